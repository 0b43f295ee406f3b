#pragma once
// The walkable grid of a scene: square cells of a few world units over a rectangle; a cell is
// blocked when a static collider covers any part of it.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class NavGrid {
 public:
  NavGrid() = default;
  // Cells of cellSize units covering [min, max]; all walkable. An empty or inverted rectangle or
  // a cell size of 0 or less gives an empty grid.
  NavGrid(Vector2 min, Vector2 max, float cellSize);

  bool Empty() const { return width_ == 0 || height_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int CellCount() const { return width_ * height_; }
  float CellSize() const { return cell_; }
  Vector2 Origin() const { return origin_; }

  bool InBounds(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < width_ && cy < height_; }
  int Index(int cx, int cy) const { return cy * width_ + cx; }
  // The cell holding a world point; false when the point lies outside the grid.
  bool CellOf(Vector2 p, int& cx, int& cy) const;
  int CellIndexOf(Vector2 p) const;  // -1 outside
  Vector2 CellCenter(int cx, int cy) const {
    return {origin_.x + (cx + 0.5f) * cell_, origin_.y + (cy + 0.5f) * cell_};
  }

  bool Blocked(int cx, int cy) const { return !InBounds(cx, cy) || blocked_[Index(cx, cy)] != 0; }
  bool BlockedIndex(int i) const { return blocked_[static_cast<size_t>(i)] != 0; }
  void SetBlocked(int cx, int cy, bool on);

  // Blocks every cell that an axis-aligned box, a circle or a convex polygon (world points)
  // touches. Each returns the number of cells it newly blocked.
  int BlockBox(Vector2 min, Vector2 max);
  int BlockCircle(Vector2 center, float radius);
  int BlockPolygon(const std::vector<Vector2>& points);
  // A thick segment: the cells within halfWidth of the line from a to b (edge colliders).
  int BlockSegment(Vector2 a, Vector2 b, float halfWidth);

  int BlockedCount() const;

 private:
  template <class Inside>
  int BlockCellsIn(Vector2 min, Vector2 max, Inside inside);

  Vector2 origin_{};
  float cell_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> blocked_;
};

}  // namespace engine
