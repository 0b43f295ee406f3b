/*
 * Turns pointer events into a stick value and a knob position. The first pointer to press owns the
 * stick, and other pointers are ignored until it lifts or the component is disabled.
 */
#include "platform/render/Joystick.h"

#include "platform/core/GameObject.h"

namespace engine {

void Joystick::OnPointerDown(PointerEventData& e) {
  if (pointer_ >= 0) return;  // already held by another finger
  pointer_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (e.pointerId == pointer_) Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == pointer_) Release();
}

void Joystick::OnDisable() { Release(); }

void Joystick::Release() {
  pointer_ = -1;
  input_ = {};
  if (RectTransform* h = handle.get()) h->anchoredPosition = {};
}

void Joystick::Follow(Vector2 p) {
  RectTransform* base = gameObject()->GetComponent<RectTransform>();
  if (!base) return;
  Rect r = base->ScreenRect();
  Vector2 radius{r.width * 0.5f, r.height * 0.5f};
  if (radius.x <= 0 || radius.y <= 0) return;
  Vector2 v{(p.x - r.center().x) / radius.x, (p.y - r.center().y) / radius.y};
  if (axis == Axis::Horizontal) v.y = 0;
  if (axis == Axis::Vertical) v.x = 0;
  // Measured after the locked axis is zeroed, so movement along that axis cannot leave the dead
  // zone.
  float m = v.Length();
  if (m < deadZone) {
    v = {};
  } else if (m > 1) {
    v = v / m;
  }
  input_ = v;
  if (RectTransform* h = handle.get()) {
    // The radius is in screen pixels, hence the division: v.x 0.5, radius 100, scale 2 and range 1
    // give 25.
    Vector2 s = base->PixelScale();
    h->anchoredPosition = {v.x * radius.x / s.x * handleRange, v.y * radius.y / s.y * handleRange};
  }
}

}  // namespace engine
