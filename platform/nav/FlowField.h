#pragma once
// The way to one goal cell from every cell of a grid: walking costs from a Dijkstra search
// (straight steps 10, diagonal 14, no cutting past blocked corners) and, per cell, the unit
// direction towards its cheapest neighbour. Many agents read one field.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavGrid.h"

namespace engine {

class FlowField {
 public:
  static constexpr uint32_t kUnreachable = 0xFFFFFFFFu;

  // Searches the whole grid from the goal cell. A goal inside blocked cells (a core, a tower)
  // takes the blocked cells joined to it within a few cells as its goal area.
  void Compute(const NavGrid& grid, int goalIndex);

  int Goal() const { return goal_; }
  bool Valid() const { return goal_ >= 0; }
  uint32_t Cost(int index) const { return cost_[static_cast<size_t>(index)]; }
  bool Reachable(int index) const { return cost_[static_cast<size_t>(index)] != kUnreachable; }
  // Zero in the goal area and in cells that cannot reach it.
  Vector2 Direction(int index) const { return dir_[static_cast<size_t>(index)]; }
  bool InGoalArea(int index) const { return Reachable(index) && Cost(index) == 0; }

  // The direction to walk at a world point, blended between the four nearest cell centres so
  // that agents turn smoothly. False when the point is outside the grid or no cell near it can
  // reach the goal; `atGoal` is set when the point's own cell is in the goal area.
  bool Sample(const NavGrid& grid, Vector2 p, Vector2& direction, bool& atGoal) const;

 private:
  int goal_ = -1;
  std::vector<uint32_t> cost_;
  std::vector<Vector2> dir_;
  std::vector<std::vector<int>> buckets_;  // the search's bucket queue, kept between computes
};

}  // namespace engine
