/*
 * Keeps one blocked byte per cell, row by row, and turns world shapes into blocked cells. Boxes,
 * circles and polygons each hand their bounds and an overlap test to one shared loop, which clamps
 * the bounds to the grid and tests the cells still free; a segment becomes a thin polygon or a
 * small circle. Shapes only add blocked cells, so their order does not change the result. On an
 * empty grid they block nothing and return 0.
 */
#include "platform/nav/NavGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

NavGrid::NavGrid(Vector2 min, Vector2 max, float cellSize) {
  // The comparisons are negated so that NaN fails them too; returning here leaves width and height
  // 0, the empty state.
  if (!(cellSize > 0) || !(max.x > min.x) || !(max.y > min.y)) return;
  // Rounded up so the last cell covers the rest: 105 units in cells of 10 give 11 cells. Doubles
  // keep the product below from overflowing an int.
  double w = std::ceil((max.x - min.x) / cellSize), h = std::ceil((max.y - min.y) / cellSize);
  // A grid beyond 16 million cells is a broken scene, not a map.
  if (w * h > 16.0e6) return;
  origin_ = min;
  cell_ = cellSize;
  width_ = std::max(1, static_cast<int>(w));
  height_ = std::max(1, static_cast<int>(h));
  blocked_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

bool NavGrid::CellOf(Vector2 p, int& cx, int& cy) const {
  if (Empty()) return false;
  float fx = (p.x - origin_.x) / cell_, fy = (p.y - origin_.y) / cell_;
  // Checked before the cast, which cuts towards zero and would put -0.5 in cell 0.
  if (!(fx >= 0) || !(fy >= 0) || fx >= width_ || fy >= height_) return false;
  cx = static_cast<int>(fx);
  cy = static_cast<int>(fy);
  return true;
}

int NavGrid::CellIndexOf(Vector2 p) const {
  int cx, cy;
  return CellOf(p, cx, cy) ? Index(cx, cy) : -1;
}

void NavGrid::SetBlocked(int cx, int cy, bool on) {
  if (InBounds(cx, cy)) blocked_[Index(cx, cy)] = on ? 1 : 0;
}

int NavGrid::BlockedCount() const {
  return static_cast<int>(std::count(blocked_.begin(), blocked_.end(), 1));
}

// Walks the cells overlapping [min, max] and blocks those whose box the shape touches.
template <class Inside>
int NavGrid::BlockCellsIn(Vector2 min, Vector2 max, Inside inside) {
  if (Empty()) return 0;
  int x0 = static_cast<int>(std::floor((min.x - origin_.x) / cell_));
  int y0 = static_cast<int>(std::floor((min.y - origin_.y) / cell_));
  int x1 = static_cast<int>(std::floor((max.x - origin_.x) / cell_));
  int y1 = static_cast<int>(std::floor((max.y - origin_.y) / cell_));
  // A shape wholly outside ends with its first cell past its last, and the loops do not run.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1);
  y1 = std::min(y1, height_ - 1);
  int added = 0;
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) {
      uint8_t& b = blocked_[Index(cx, cy)];
      if (b) continue;
      Vector2 lo{origin_.x + cx * cell_, origin_.y + cy * cell_};
      if (inside(lo, lo + Vector2{cell_, cell_})) {
        b = 1;
        ++added;
      }
    }
  }
  return added;
}

int NavGrid::BlockBox(Vector2 min, Vector2 max) {
  if (!(max.x >= min.x) || !(max.y >= min.y)) return 0;
  return BlockCellsIn(min, max, [&](Vector2 lo, Vector2 hi) {
    // Strict comparisons: a box from 10 to 20 does not block the cell that starts at 20, though
    // the loop visits it.
    return lo.x < max.x && hi.x > min.x && lo.y < max.y && hi.y > min.y;
  });
}

int NavGrid::BlockCircle(Vector2 c, float r) {
  if (!(r > 0)) return 0;
  return BlockCellsIn(c - Vector2{r, r}, c + Vector2{r, r}, [&](Vector2 lo, Vector2 hi) {
    // The point of the cell nearest the centre; it is the centre itself when that lies in the
    // cell.
    Vector2 q{std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y)};
    return (q - c).SqrLength() < r * r;
  });
}

namespace {
// Separating axis test of a convex polygon against a box.
bool PolygonTouchesBox(const std::vector<Vector2>& poly, Vector2 lo, Vector2 hi) {
  Vector2 box[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  // The axis need not be of unit length, as both projections stretch alike. Shapes that merely
  // touch count as separated.
  auto separated = [&](Vector2 axis) {
    float pmin = 1e30f, pmax = -1e30f, bmin = 1e30f, bmax = -1e30f;
    for (Vector2 p : poly) {
      float d = Vector2::Dot(p, axis);
      pmin = std::min(pmin, d);
      pmax = std::max(pmax, d);
    }
    for (Vector2 p : box) {
      float d = Vector2::Dot(p, axis);
      bmin = std::min(bmin, d);
      bmax = std::max(bmax, d);
    }
    return pmax <= bmin || bmax <= pmin;
  };
  if (separated({1, 0}) || separated({0, 1})) return false;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vector2 e = poly[(i + 1) % poly.size()] - poly[i];
    // A zero-length edge, from a repeated point, would project everything to 0 and so report a gap
    // that is not there.
    if (e.SqrLength() > 0 && separated({-e.y, e.x})) return false;
  }
  return true;
}
}  // namespace

int NavGrid::BlockPolygon(const std::vector<Vector2>& points) {
  if (points.size() < 3) return 0;
  Vector2 lo = points[0], hi = points[0];
  for (Vector2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return BlockCellsIn(lo, hi,
                      [&](Vector2 a, Vector2 b) { return PolygonTouchesBox(points, a, b); });
}

int NavGrid::BlockSegment(Vector2 a, Vector2 b, float halfWidth) {
  Vector2 d = b - a;
  float len = d.Length();
  // Too short to give a direction to divide by, so it blocks a dot around its start.
  if (len < 1e-6f) return BlockCircle(a, std::max(halfWidth, 1e-3f));
  // From (0,0) to (10,0) with half width 0.5, the offset is (0,0.5) and the strip spans y from
  // -0.5 to 0.5, with square ends at both points.
  Vector2 n = Vector2{-d.y, d.x} / len * std::max(halfWidth, 1e-3f);
  return BlockPolygon({a - n, b - n, b + n, a + n});
}

}  // namespace engine
