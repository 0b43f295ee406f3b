#pragma once
// A client's local copy of one host object. Setting its position sets the target it glides to;
// every rendered frame it covers about 10 x frame time of the remaining distance.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ClientObj : public engine::Component {
 public:
  int Indificator = 0;
  engine::Vector3 TestLerpPosition;
  float TestVelocity = 10;
  float TestDistance = 0;

  engine::Vector3 position() const;
  void SetPosition(engine::Vector3 target) { TestLerpPosition = target; }
  float rotation() const;  // degrees about the screen axis
  void SetRotation(float degrees);

  void Update() override;
};
