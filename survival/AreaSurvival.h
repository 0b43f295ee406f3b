#pragma once
// On the player: entering a named area zone shows the area's name in the round display. The
// zone's tag selects the name; zones of any other tag say nothing.
#include <string>

#include "platform/core/Component.h"

class AreaSurvival : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // The display name of an area tag, or "" when the tag names no area.
  static std::string AreaName(const std::string& tag);
};
