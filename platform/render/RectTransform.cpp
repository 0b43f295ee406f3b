/*
 * Turns anchors, pivot, position and size into rectangles, and edge distances back into those
 * fields. Nothing is cached here, so a changed field shows in the next query. Compute works within
 * one parent rectangle, while the screen queries rely on ui::FrameOf.
 */
#include "platform/render/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/UILayout.h"

namespace engine {

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
          anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size 100 and position
// 0, changing the offset from -50 to -30 gives size 80 and position 10, so the other edge stays at
// 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vector2{d.x * pivot.x, d.y * pivot.y};
}

// Uneven margins shift the centre: left 30 and right 10 give position 10 and size -40.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
}

void RectTransform::Place(Vector2 at, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = pivot = at;
  sizeDelta = size;
  anchoredPosition = position;
}

Rect RectTransform::Compute(const Rect& p) const {
  Vector2 a0{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
  Vector2 a1{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
  Vector2 size = (a1 - a0) + sizeDelta;
  Vector2 at{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x,
             a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Rect RectTransform::ScreenRect() const {
  UIFrame f;
  if (!ui::FrameOf(gameObject(), f)) return {};
  return f.Screen();
}

// Without a canvas the scale is 1, not 0, so it can be divided by.
Vector2 RectTransform::PixelScale() const {
  UIFrame f;
  if (!ui::FrameOf(gameObject(), f)) return {1, 1};
  return {f.sx, f.sy};
}

}  // namespace engine
