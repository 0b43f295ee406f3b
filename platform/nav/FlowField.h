#pragma once
// The way to one goal cell from the cells of a grid: walking costs from a Dijkstra search
// (straight steps 10, diagonal 14, no cutting past blocked corners), per cell the step towards
// its cheapest neighbour, and whether the cell sees the goal in a straight line (then agents
// walk straight at the goal instead of in the grid's eight directions). Many agents read one
// field.
//
// The search can stop early: given the cells that agents stand on, it settles those and a
// margin beyond them, and leaves the rest unknown. A cell that was not settled is either
// unreachable (when the search ran out) or unknown (when it stopped early).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavGrid.h"

namespace engine {

class FlowField {
 public:
  static constexpr uint32_t kUnreachable = 0xFFFFFFFFu;
  static constexpr uint32_t kDefaultMargin = 240;  // cost beyond the farthest agent: 24 cells

  // Searches from the goal cell. With `needed` (cell indexes, -1 ignored) the search stops
  // once all of them are settled and the cost has grown `margin` past the last of them. A goal
  // inside blocked cells (a core, a tower) takes the blocked cells joined to it within a few
  // cells as its goal area.
  void Compute(const NavGrid& grid, int goalIndex, const std::vector<int>* needed = nullptr,
               uint32_t margin = kDefaultMargin);

  int Goal() const { return goal_; }
  bool Valid() const { return goal_ >= 0; }
  // The search ran until nothing was left: every unsettled cell is unreachable.
  bool Complete() const { return complete_; }
  uint32_t Cost(int index) const { return cost_[static_cast<size_t>(index)]; }
  bool Reachable(int index) const { return cost_[static_cast<size_t>(index)] != kUnreachable; }
  // A cell whose way the field does not know because the search stopped before it.
  bool Unknown(int index) const { return !complete_ && !Reachable(index); }
  // The field has a way for an agent standing in this cell (for a blocked cell: from one of
  // the open cells around it), or knows there is none.
  bool Knows(const NavGrid& grid, int index) const;
  // Unit step towards the goal; zero in the goal area and where there is no way.
  Vector2 Direction(int index) const;
  bool InGoalArea(int index) const { return Reachable(index) && Cost(index) == 0; }
  bool SeesGoal(int index) const { return vis_[static_cast<size_t>(index)] >= kSeen; }

  // How to walk at a world point. `straight`: the point's cell sees the goal, so walk straight
  // at it. Otherwise `direction` is blended from the four nearest cell centres so that agents
  // turn smoothly. False when the point is outside the grid or no cell near it has a way;
  // `atGoal` is set when the point's own cell is in the goal area.
  bool Sample(const NavGrid& grid, Vector2 p, Vector2& direction, bool& atGoal,
              bool& straight) const;

 private:
  static constexpr float kSeen = 0.99f;
  int goal_ = -1;
  bool complete_ = false;
  std::vector<uint32_t> cost_;
  std::vector<uint8_t> dir_;   // 0..7 into the step table, 255 none
  std::vector<float> vis_;     // 1: the straight line to the goal is open, 0: it is not
  std::vector<int> settled_;   // cells in the order the search settled them
  std::vector<uint8_t> walk_;  // free or goal area
  std::vector<std::vector<int>> buckets_;
  std::vector<uint32_t> need_mark_;
  uint32_t need_stamp_ = 0;
};

}  // namespace engine
