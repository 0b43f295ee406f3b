/*
 * Supplies the rectangle arithmetic for layout, clipping and hit tests; the low edges belong to a
 * rectangle and the high edges don't.
 */
#pragma once
// An axis-aligned rectangle, y up: (x, y) is the bottom-left corner.
#include <algorithm>

#include "platform/core/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Of two rectangles side by side, only one contains a point on their shared edge.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  // Rectangles that merely touch don't overlap.
  bool Overlaps(const Rect& o) const {
    return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
  }
  // Rectangles that lie apart give a zero size, never a negative one: x 0..10 and 20..30 give x
  // 20, width 0.
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  // Compares the floats exactly, which suits spotting an unchanged clip.
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
