#pragma once
// Shows a tower place plainly while it can take a tower (its level is under way and it is free)
// and faintly otherwise, so the player sees where to build.
#include "platform/core/Component.h"
#include "platform/render/Color.h"

class TowerPlaceMarker : public engine::Component {
 public:
  engine::Color usable = engine::Color::White();
  float idleAlpha = 0.18f;

  void Update() override;
};
