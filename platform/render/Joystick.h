#pragma once
// An on-screen stick: press inside its round base and drag; Horizontal() and Vertical() give the
// knob's offset from the centre in -1..1 (the base's radius is 1). Inside the dead zone both read
// exactly 0; beyond the rim the direction is kept at length 1. Letting go recentres it. Each
// stick follows only the finger that pressed it, so two sticks work at once.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/RectTransform.h"

namespace engine {

class Joystick : public Component, public IDragReceiver {
 public:
  enum class Axis { Both, Horizontal, Vertical };
  float deadZone = 0.1f;  // of the radius
  float handleRange = 1;  // how far the knob travels, in radii
  Axis axis = Axis::Both;
  Ref<RectTransform> handle;  // the knob, centred on the base

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vector2 Direction() const { return input_; }
  bool isHeld() const { return pointer_ >= 0; }

  bool UseDragThreshold() const override { return false; }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Follow(Vector2 screen);
  void Release();
  Vector2 input_;
  int pointer_ = -1;
};

}  // namespace engine
