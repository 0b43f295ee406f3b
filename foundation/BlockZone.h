#pragma once
// A screen region that swallows presses: it takes them and does nothing, so nothing behind it
// (neither other screen elements nor the world) sees them.
#include "platform/core/Component.h"

class BlockZone : public engine::Component {
 public:
  void OnPointerEnter(engine::PointerEventData&) override {}
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override {}
};
