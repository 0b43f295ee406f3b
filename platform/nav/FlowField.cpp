#include "platform/nav/FlowField.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr uint32_t kStep[8] = {10, 10, 10, 10, 14, 14, 14, 14};
constexpr int kGoalAreaReach = 3;  // cells around a blocked goal that still count as the goal
}  // namespace

void FlowField::Compute(const NavGrid& grid, int goalIndex) {
  const int w = grid.Width(), h = grid.Height(), n = grid.CellCount();
  goal_ = -1;
  cost_.assign(static_cast<size_t>(n), kUnreachable);
  dir_.assign(static_cast<size_t>(n), Vector2{});
  if (goalIndex < 0 || goalIndex >= n) return;
  goal_ = goalIndex;

  // Dial's algorithm: costs grow by at most 14 per step, so 15 rotating buckets suffice.
  buckets_.resize(15);
  for (auto& b : buckets_) b.clear();
  size_t queued = 0;
  auto push = [&](int i, uint32_t c) {
    buckets_[c % 15].push_back(i);
    ++queued;
  };

  const int gx = goalIndex % w, gy = goalIndex / w;
  if (grid.BlockedIndex(goalIndex)) {
    // Flood the blocked cells joined to the goal, close to it; each is a goal cell.
    std::vector<int> stack{goalIndex};
    cost_[static_cast<size_t>(goalIndex)] = 0;
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      push(i, 0);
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
      }
    }
  } else {
    cost_[static_cast<size_t>(goalIndex)] = 0;
    push(goalIndex, 0);
  }

  uint32_t current = 0;
  while (queued > 0) {
    auto& bucket = buckets_[current % 15];
    if (bucket.empty()) {
      ++current;
      continue;
    }
    int i = bucket.back();
    bucket.pop_back();
    --queued;
    uint32_t c = cost_[static_cast<size_t>(i)];
    if (c != current) continue;  // a stale entry: a cheaper way was found later
    int x = i % w, y = i / w;
    for (int k = 0; k < 8; ++k) {
      int nx = x + kDx[k], ny = y + kDy[k];
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
      int j = ny * w + nx;
      if (grid.BlockedIndex(j)) continue;
      // A diagonal step needs both cells beside it open (blocked goal cells count as open).
      if (k >= 4) {
        int a = y * w + nx, b = ny * w + x;
        if ((grid.BlockedIndex(a) && cost_[static_cast<size_t>(a)] != 0) ||
            (grid.BlockedIndex(b) && cost_[static_cast<size_t>(b)] != 0))
          continue;
      }
      uint32_t nc = c + kStep[k];
      if (nc < cost_[static_cast<size_t>(j)]) {
        cost_[static_cast<size_t>(j)] = nc;
        push(j, nc);
      }
    }
  }

  // Each reachable cell points at its cheapest neighbour.
  for (int i = 0; i < n; ++i) {
    uint32_t c = cost_[static_cast<size_t>(i)];
    if (c == kUnreachable || c == 0) continue;
    int x = i % w, y = i / w, best = -1;
    uint32_t bestCost = c;
    for (int k = 0; k < 8; ++k) {
      int nx = x + kDx[k], ny = y + kDy[k];
      if (!grid.InBounds(nx, ny)) continue;
      int j = grid.Index(nx, ny);
      uint32_t nc = cost_[static_cast<size_t>(j)];
      if (nc == kUnreachable || nc + kStep[k] != c) continue;  // only steps on a shortest way
      if (nc < bestCost || best < 0) {
        bestCost = nc;
        best = k;
      }
    }
    if (best >= 0) dir_[static_cast<size_t>(i)] = Vector2(kDx[best], kDy[best]).Normalized();
  }
}

bool FlowField::Sample(const NavGrid& grid, Vector2 p, Vector2& direction, bool& atGoal) const {
  atGoal = false;
  if (!Valid()) return false;
  int cx, cy;
  if (!grid.CellOf(p, cx, cy)) return false;
  int own = grid.Index(cx, cy);
  if (InGoalArea(own)) {
    atGoal = true;
    direction = {};
    return true;
  }
  // Blend the four cell centres around p, leaving out cells that cannot reach the goal.
  float cs = grid.CellSize();
  float fx = (p.x - grid.Origin().x) / cs - 0.5f, fy = (p.y - grid.Origin().y) / cs - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Vector2 sum{};
  float weight = 0;
  for (int k = 0; k < 4; ++k) {
    int x = x0 + (k & 1), y = y0 + (k >> 1);
    if (!grid.InBounds(x, y)) continue;
    int i = grid.Index(x, y);
    if (!Reachable(i) || grid.BlockedIndex(i)) continue;
    float wgt = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
    sum += dir_[static_cast<size_t>(i)] * wgt;
    weight += wgt;
  }
  if (weight > 1e-4f && sum.SqrLength() > 1e-8f) {
    direction = sum.Normalized();
    return true;
  }
  if (Reachable(own) && dir_[static_cast<size_t>(own)].SqrLength() > 0) {
    direction = dir_[static_cast<size_t>(own)];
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
