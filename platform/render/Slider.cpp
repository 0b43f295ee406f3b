/*
 * Turns pointer positions into a value and the value into anchors. A press or drag becomes a
 * fraction of the travel area, then goes the same way as SetValue: Set clamps, stores, moves the
 * visuals and only then tells the handlers. UpdateVisuals writes the fraction into the anchors of
 * the fill and handle.
 */
#include "platform/render/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The limits are sorted because std::clamp needs low <= high, and they can be crossed between
  // two setters: with the default max of 1, SetMinValue(5) leaves 5..1 for a while.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  bool changed = v != value_;
  value_ = v;
  // Runs even when the value is unchanged, as a new limit moves the fraction: 5 in 0..10 sits at
  // 0.5, in 0..20 at 0.25.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

void Slider::Awake() {
  Selectable::Awake();
  if (!targetGraphic && handleRect)
    targetGraphic = handleRect->gameObject()->GetComponent<Graphic>();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = horizontal ? 0 : 1;
  auto at = [&](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin = {0, 0};
    f->anchorMax = {1, 1};
    // For t = 0.3 the fill covers 0..0.3, or 0.7..1 when reversed.
    at(f->anchorMin, reverse ? 1 - t : 0);
    at(f->anchorMax, reverse ? 1 : t);
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin = {0, 0};
    h->anchorMax = {1, 1};
    // Both anchors meet at one point on the axis.
    at(h->anchorMin, reverse ? 1 - t : t);
    at(h->anchorMax, reverse ? 1 - t : t);
  }
}

void Slider::FollowPointer(Vector2 p) {
  // The area the handle (else the fill) travels in; the slider itself without either.
  RectTransform* area = nullptr;
  if (handleRect && handleRect->gameObject()->parent())
    area = handleRect->gameObject()->parent()->GetComponent<RectTransform>();
  if (!area && fillRect && fillRect->gameObject()->parent())
    area = fillRect->gameObject()->parent()->GetComponent<RectTransform>();
  if (!area) area = gameObject()->GetComponent<RectTransform>();
  if (!area) return;
  Rect r = area->ScreenRect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float span = horizontal ? r.width : r.height;
  if (span <= 0) return;
  float t = horizontal ? (p.x - r.x) / span : (p.y - r.y) / span;
  t = std::clamp(t, 0.0f, 1.0f);
  // Screen y grows upward, so these two directions count from the far end: 0.2 from the left is
  // 0.8 in RightToLeft.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine
