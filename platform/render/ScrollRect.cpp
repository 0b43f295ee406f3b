/*
 * Scrolls a content element by changing its anchoredPosition under a view. Edges are compared in
 * screen pixels, and the resulting shift is divided by the parent's scale to get back to the
 * content's units. A drag works from the positions stored at its start, while LateUpdate handles
 * the wheel and keeps the content in bounds between drags.
 */
#include "platform/render/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Input.h"
#include "platform/render/UILayout.h"

namespace engine {
namespace {
// Shift (in pixels) that brings [c0, c1] over [v0, v1]: a short content aligns to `startHigh`
// (the top for vertical lists, the left for horizontal ones).
float Correction(float c0, float c1, float v0, float v1, bool startHigh) {
  // For a view of 0..100, content at 0..60 moves up by 40 to meet the top, or stays at 0 when it
  // aligns low.
  if (c1 - c0 <= v1 - v0) return startHigh ? v1 - c1 : v0 - c0;
  // Longer content may not leave a gap at either end: 10..210 over 0..100 moves by -10.
  if (c0 > v0) return v0 - c0;
  if (c1 < v1) return v1 - c1;
  return 0;
}

// Pixels per unit of the space the content's anchored position is measured in (its parent's).
Vector2 ParentScale(const RectTransform* c) {
  UIFrame f;
  const GameObject* p = c->gameObject()->parent();
  // A missing frame or a zero scale gives 1, because callers divide by the result.
  if (!p || !ui::FrameOf(p, f) || f.sx == 0 || f.sy == 0) return {1, 1};
  return {f.sx, f.sy};
}
}  // namespace

// Without a viewport, the element's own rectangle serves as the view.
RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::Clamp() {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  Rect cr = c->ScreenRect(), vr = v->ScreenRect();
  Vector2 scale = ParentScale(c);
  if (horizontal)
    c->anchoredPosition.x +=
        Correction(cr.xMin(), cr.xMax(), vr.xMin(), vr.xMax(), false) / scale.x;
  if (vertical)
    c->anchoredPosition.y += Correction(cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax(), true) / scale.y;
}

// 1 is the top and 0 the bottom; content that fits counts as 1. With a view at y 100, height 200,
// and content at y -100, height 600, the room is 400 and the result 0.5.
float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return 1;
  Rect cr = c->ScreenRect(), vr = v->ScreenRect();
  float room = cr.height - vr.height;
  if (room <= 0) return 1;
  return std::clamp((vr.y - cr.y) / room, 0.0f, 1.0f);
}

// The reverse of the getter: t is held to 0..1, and content that fits is not moved.
void ScrollRect::SetVerticalNormalizedPosition(float t) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  Rect cr = c->ScreenRect(), vr = v->ScreenRect();
  float room = cr.height - vr.height;
  if (room <= 0) return;
  float want_y = vr.y - std::clamp(t, 0.0f, 1.0f) * room;  // content bottom, pixels
  c->anchoredPosition.y += (want_y - cr.y) / ParentScale(c).y;
}

// Runs from 0 at the left to 1 at the right; content that fits counts as 0.
float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return 0;
  Rect cr = c->ScreenRect(), vr = v->ScreenRect();
  float room = cr.width - vr.width;
  if (room <= 0) return 0;
  return std::clamp((vr.x - cr.x) / room, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  Rect cr = c->ScreenRect(), vr = v->ScreenRect();
  float room = cr.width - vr.width;
  if (room <= 0) return;
  float want_x = vr.x - std::clamp(t, 0.0f, 1.0f) * room;
  c->anchoredPosition.x += (want_x - cr.x) / ParentScale(c).x;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  dragging_ = true;
  start_content_ = content->anchoredPosition;
  start_pointer_ = e.pressPosition;  // the content follows the finger from where it went down
}

// Each position is worked out from the drag's start, not added up from deltas. After pulling past
// an end, the content therefore moves again only once the finger has come back over the excess.
void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!dragging_ || !c || !v) return;
  Vector2 s = ParentScale(c);
  Vector2 d = e.position - start_pointer_;
  if (horizontal) c->anchoredPosition.x = start_content_.x + d.x / s.x;
  if (vertical) c->anchoredPosition.y = start_content_.y + d.y / s.y;
  Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  Vector2 wheel = Input::mouseScrollDelta();
  // The wheel acts only while the mouse is over the view.
  if ((wheel.x != 0 || wheel.y != 0) && v->ScreenRect().Contains(Input::mousePosition())) {
    // Wheel up shows what is above: the content moves down.
    if (vertical) c->anchoredPosition.y -= wheel.y * scrollSensitivity;
    // scrollSensitivity counts in the content's own units, so no pixel scale is applied.
    if (horizontal) c->anchoredPosition.x += wheel.x * scrollSensitivity;
  }
  // Also catches content or a view that changed size without any input; during a drag, OnDrag does
  // the clamping.
  if (!dragging_) Clamp();
}

}  // namespace engine
