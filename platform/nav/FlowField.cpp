#include "platform/nav/FlowField.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr uint32_t kStep[8] = {10, 10, 10, 10, 14, 14, 14, 14};
constexpr float kD = 0.70710678f;
const Vector2 kUnit[8] = {{1, 0},   {-1, 0},   {0, 1},    {0, -1},
                          {kD, kD}, {kD, -kD}, {-kD, kD}, {-kD, -kD}};
constexpr int kGoalAreaReach = 3;  // cells around a blocked goal that still count as the goal
constexpr uint8_t kNoDir = 255;
}  // namespace

bool FlowField::Knows(const NavGrid& grid, int index) const {
  if (complete_ || Reachable(index)) return true;
  if (!grid.BlockedIndex(index)) return false;
  int x = index % grid.Width(), y = index / grid.Width();
  for (int k = 0; k < 8; ++k)
    if (grid.InBounds(x + kDx[k], y + kDy[k]) && Reachable(grid.Index(x + kDx[k], y + kDy[k])))
      return true;
  return false;
}

Vector2 FlowField::Direction(int index) const {
  uint8_t d = dir_[static_cast<size_t>(index)];
  return d == kNoDir ? Vector2{} : kUnit[d];
}

void FlowField::Compute(const NavGrid& grid, int goalIndex, const std::vector<int>* needed,
                        uint32_t margin) {
  const int w = grid.Width(), h = grid.Height(), n = grid.CellCount();
  goal_ = -1;
  complete_ = true;
  cost_.assign(static_cast<size_t>(n), kUnreachable);
  dir_.assign(static_cast<size_t>(n), kNoDir);
  vis_.assign(static_cast<size_t>(n), 0.0f);
  settled_.clear();
  if (goalIndex < 0 || goalIndex >= n) return;
  goal_ = goalIndex;

  // Cells that must be settled before the search may stop.
  size_t needLeft = 0;
  if (needed) {
    if (need_mark_.size() != static_cast<size_t>(n)) {
      need_mark_.assign(static_cast<size_t>(n), 0);
      need_stamp_ = 0;
    }
    ++need_stamp_;
    auto mark = [&](int c) {
      if (need_mark_[static_cast<size_t>(c)] == need_stamp_) return;
      need_mark_[static_cast<size_t>(c)] = need_stamp_;
      ++needLeft;
    };
    for (int c : *needed) {
      if (c < 0 || c >= n) continue;
      if (!grid.BlockedIndex(c)) {
        mark(c);
        continue;
      }
      // An agent in a cell a wall partly covers walks out through the open cells around it.
      int x = c % w, y = c / w;
      for (int k = 0; k < 8; ++k)
        if (grid.InBounds(x + kDx[k], y + kDy[k]) && !grid.Blocked(x + kDx[k], y + kDy[k]))
          mark(grid.Index(x + kDx[k], y + kDy[k]));
    }
  }
  uint32_t limit = needed && needLeft == 0 ? margin : kUnreachable;

  // Dial's algorithm: costs grow by at most 14 per step, so 15 rotating buckets suffice.
  buckets_.resize(15);
  for (auto& b : buckets_) b.clear();
  size_t queued = 0;
  auto push = [&](int i, uint32_t c) {
    buckets_[c % 15].push_back(i);
    ++queued;
  };

  const int gx = goalIndex % w, gy = goalIndex / w;
  const bool blockedGoal = grid.BlockedIndex(goalIndex);
  cost_[static_cast<size_t>(goalIndex)] = 0;
  push(goalIndex, 0);
  if (blockedGoal) {
    // Flood the blocked cells joined to the goal, close to it; each is a goal cell.
    std::vector<int> stack{goalIndex};
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      int x = i % w, y = i / w;
      for (int k = 0; k < 4; ++k) {
        int nx = x + kDx[k], ny = y + kDy[k];
        if (!grid.InBounds(nx, ny) || std::abs(nx - gx) > kGoalAreaReach ||
            std::abs(ny - gy) > kGoalAreaReach)
          continue;
        int j = grid.Index(nx, ny);
        if (!grid.BlockedIndex(j) || cost_[static_cast<size_t>(j)] == 0) continue;
        cost_[static_cast<size_t>(j)] = 0;
        stack.push_back(j);
        push(j, 0);
      }
    }
  }
  // Open for walking: free, or part of the goal area.
  auto open = [&](int j) { return !grid.BlockedIndex(j) || cost_[static_cast<size_t>(j)] == 0; };
  // Open for walking, as one byte per cell for the search's inner loop.
  walk_.resize(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j) walk_[static_cast<size_t>(j)] = open(j) ? 1 : 0;

  uint32_t current = 0;
  while (queued > 0) {
    auto& bucket = buckets_[current % 15];
    if (bucket.empty()) {
      ++current;
      if (current > limit) {
        complete_ = false;
        break;
      }
      continue;
    }
    int i = bucket.back();
    bucket.pop_back();
    --queued;
    uint32_t c = cost_[static_cast<size_t>(i)];
    if (c != current) continue;  // a stale entry: a cheaper way was found later
    if (c > limit) {
      cost_[static_cast<size_t>(i)] = kUnreachable;
      complete_ = false;
      break;
    }
    settled_.push_back(i);
    const int x = i % w, y = i / w;

    // Line of sight from the goal, interpolated from the one or two cells the straight line
    // crosses just before this one; they are nearer the goal and so already settled.
    if (c == 0) {
      vis_[static_cast<size_t>(i)] = 1;
    } else if (!grid.BlockedIndex(i)) {
      int dx = x - gx, dy = y - gy, ax = std::abs(dx), ay = std::abs(dy);
      int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
      float v;
      if (ax >= ay) {
        float t = static_cast<float>(ay) / static_cast<float>(ax);
        float vh = vis_[static_cast<size_t>(grid.Index(x - sx, y))];
        float vd = ay > 0 ? vis_[static_cast<size_t>(grid.Index(x - sx, y - sy))] : 0;
        v = (1 - t) * vh + t * vd;
        if (ax == ay && !(open(grid.Index(x - sx, y)) && open(grid.Index(x, y - sy)))) v = 0;
      } else {
        float t = static_cast<float>(ax) / static_cast<float>(ay);
        float vv = vis_[static_cast<size_t>(grid.Index(x, y - sy))];
        float vd = ax > 0 ? vis_[static_cast<size_t>(grid.Index(x - sx, y - sy))] : 0;
        v = (1 - t) * vv + t * vd;
      }
      vis_[static_cast<size_t>(i)] = v;
    }

    if (needLeft > 0 && need_mark_[static_cast<size_t>(i)] == need_stamp_) {
      need_mark_[static_cast<size_t>(i)] = 0;
      if (--needLeft == 0) limit = c + margin;
    }

    const uint8_t* walk = walk_.data();
    uint32_t* cost = cost_.data();
    auto relax = [&](int j, uint32_t nc) {
      if (nc < cost[j]) {
        cost[j] = nc;
        push(j, nc);
      }
    };
    if (x > 0 && y > 0 && x < w - 1 && y < h - 1) {
      // Inside the border: no bounds to check. A diagonal step needs both cells beside it open.
      const int east = i + 1, west = i - 1, up = i + w, down = i - w;
      if (walk[east]) relax(east, c + 10);
      if (walk[west]) relax(west, c + 10);
      if (walk[up]) relax(up, c + 10);
      if (walk[down]) relax(down, c + 10);
      if (walk[east] && walk[up] && walk[up + 1]) relax(up + 1, c + 14);
      if (walk[east] && walk[down] && walk[down + 1]) relax(down + 1, c + 14);
      if (walk[west] && walk[up] && walk[up - 1]) relax(up - 1, c + 14);
      if (walk[west] && walk[down] && walk[down - 1]) relax(down - 1, c + 14);
      continue;
    }
    for (int k = 0; k < 8; ++k) {
      int nx = x + kDx[k], ny = y + kDy[k];
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
      int j = ny * w + nx;
      if (!walk[j]) continue;
      if (k >= 4 && !(walk[y * w + nx] && walk[ny * w + x])) continue;
      relax(j, c + kStep[k]);
    }
  }
  if (!complete_) {
    // Tentative costs beyond the stop are not final: forget them.
    for (auto& b : buckets_) {
      for (int i : b)
        if (cost_[static_cast<size_t>(i)] > limit) cost_[static_cast<size_t>(i)] = kUnreachable;
      b.clear();
    }
  }

  // Each settled cell points at its cheapest neighbour on a shortest way.
  for (int i : settled_) {
    uint32_t c = cost_[static_cast<size_t>(i)];
    if (c == 0) continue;
    int x = i % w, y = i / w;
    for (int k = 0; k < 8; ++k) {
      int nx = x + kDx[k], ny = y + kDy[k];
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
      uint32_t nc = cost_[static_cast<size_t>(ny * w + nx)];
      if (nc != kUnreachable && nc + kStep[k] == c) {
        dir_[static_cast<size_t>(i)] = static_cast<uint8_t>(k);
        break;
      }
    }
  }
}

bool FlowField::Sample(const NavGrid& grid, Vector2 p, Vector2& direction, bool& atGoal,
                       bool& straight) const {
  atGoal = straight = false;
  if (!Valid()) return false;
  int cx, cy;
  if (!grid.CellOf(p, cx, cy)) return false;
  int own = grid.Index(cx, cy);
  if (InGoalArea(own)) {
    atGoal = true;
    direction = {};
    return true;
  }
  if (SeesGoal(own)) {
    straight = true;
    return true;
  }
  // Blend the four cell centres around p, leaving out cells without a way.
  float cs = grid.CellSize();
  float fx = (p.x - grid.Origin().x) / cs - 0.5f, fy = (p.y - grid.Origin().y) / cs - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Vector2 sum{};
  for (int k = 0; k < 4; ++k) {
    int x = x0 + (k & 1), y = y0 + (k >> 1);
    if (!grid.InBounds(x, y)) continue;
    uint8_t d = dir_[static_cast<size_t>(grid.Index(x, y))];
    if (d == kNoDir) continue;
    float wgt = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
    sum += kUnit[d] * wgt;
  }
  if (sum.SqrLength() > 1e-8f) {
    direction = sum.Normalized();
    return true;
  }
  if (dir_[static_cast<size_t>(own)] != kNoDir) {
    direction = kUnit[dir_[static_cast<size_t>(own)]];
    return true;
  }
  // A point in a blocked cell (the open part of a cell a wall partly covers): head for the
  // cheapest open neighbour.
  int best = -1;
  uint32_t bestCost = kUnreachable;
  for (int k = 0; k < 8; ++k) {
    int x = cx + kDx[k], y = cy + kDy[k];
    if (!grid.InBounds(x, y)) continue;
    int i = grid.Index(x, y);
    if (cost_[static_cast<size_t>(i)] < bestCost && !grid.BlockedIndex(i)) {
      bestCost = cost_[static_cast<size_t>(i)];
      best = i;
    }
  }
  if (best < 0) return false;
  direction = (grid.CellCenter(best % grid.Width(), best / grid.Width()) - p).Normalized();
  return direction.SqrLength() > 0;
}

}  // namespace engine
