#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// A sliding gate leaf changes the walls every step it moves; rebuilding at most every 10 steps
// (0.2 s) keeps that to a handful of builds.
constexpr uint64_t kWallRebuildSteps = 10;
// An arrived crowd member weighs this many times its mass against one still walking: the crowd
// packs round its goal instead of squeezing into it.
constexpr float kArrivedWeight = 10;
// Rounds of the crowd's overlap solve per step, and the share of a round's summed moves taken
// (under 1: a member pushed from several sides does not overshoot).
constexpr int kCrowdRounds = 4;
constexpr float kCrowdRelax = 0.8f;
// Marks a steered agent's slot in the neighbour table's buckets.
constexpr uint32_t kSteeredBit = 1u << 31;
// A unit direction for splitting two agents that stand exactly on each other, from whole-number
// arithmetic and one square root, so every processor picks the same one.
Vector2 SplitDirection(uint32_t k) {
  uint32_t h = k * 2654435761u;
  int64_t x = static_cast<int64_t>(h & 0xffffu) - 32768, y = static_cast<int64_t>(h >> 16) - 32768;
  if (x == 0 && y == 0) return {1, 0};
  double len = std::sqrt(static_cast<double>(x * x + y * y));  // an exact sum: no rounding
  return {static_cast<float>(static_cast<double>(x) / len),
          static_cast<float>(static_cast<double>(y) / len)};
}
}  // namespace

NavSystem& NavSystem::Get() {
  static NavSystem s;
  return s;
}

void NavSystem::Register(NavAgent* agent) {
  if (agent->slot_ >= 0) return;
  if (!in_runtime_) {
    Runtime::Get().AddSystem(this);
    in_runtime_ = true;
  }
  agent->slot_ = static_cast<int>(agents_.size());
  agents_.push_back(agent);
}

void NavSystem::Unregister(NavAgent* agent) {
  int slot = agent->slot_;
  if (slot < 0 || slot >= static_cast<int>(agents_.size()) || agents_[slot] != agent) return;
  // Swap-remove keeps removal O(1); order only matters for separation ties, which are symmetric.
  agents_[slot] = agents_.back();
  agents_[slot]->slot_ = slot;
  agents_.pop_back();
  agent->slot_ = -1;
}

void NavSystem::SetGrid(NavGrid grid) {
  seen_clock_ = Time::fixedStepCount;
  grid_ = std::move(grid);
  grid_ready_ = true;
  from_scene_ = false;
  fields_.clear();
}

void NavSystem::Invalidate() {
  grid_ready_ = false;
  fields_.clear();
}

void NavSystem::BeforeSceneUnload() { Invalidate(); }

const FlowField* NavSystem::FieldFor(int goalCell) const {
  auto it = fields_.find(goalCell);
  return it == fields_.end() ? nullptr : it->second.field.get();
}

NavSystem::FieldEntry& NavSystem::UseField(int goalCell) {
  auto [it, added] = fields_.try_emplace(goalCell);
  FieldEntry& e = it->second;
  if (added) {
    if (!spare_.empty()) {
      e.field = std::move(spare_.back());
      spare_.pop_back();
    } else {
      e.field = std::make_unique<FlowField>();
    }
  }
  if (e.usedAt != step_) {
    e.usedAt = step_;
    e.need.clear();
  }
  return e;
}

void NavSystem::ComputeField(int goalCell, FieldEntry& e) {
  e.field->Compute(grid_, goalCell, &e.need);
  e.computed = true;
  ++computations_;
}

void NavSystem::BuildNeighbourTable(float dt) {
  float r = 1;
  reach_bound_ = 0;
  snap_.resize(agents_.size());
  for (size_t i = 0; i < agents_.size(); ++i) {
    const NavAgent* a = agents_[i];
    r = std::max(r, a->separationRadius);
    // Crowd members look one step ahead: their bodies and their moves.
    reach_bound_ = std::max(reach_bound_, a->separationRadius);
    if (a->crowdRadius > 0) {
      r = std::max(r, 2 * a->crowdRadius + 2 * a->maxSpeed * Time::fixedDeltaTime);
      reach_bound_ = std::max(reach_bound_, 2 * a->crowdRadius + 2 * a->maxSpeed * dt);
    }
    snap_[i] = {a->position_,   a->separationRadius,        a->crowdRadius,  a->maxSpeed,
                a->field_cell_, a->canMove && a->has_goal_, a->arrived_prev_};
  }
  hash_cell_ = r;
  uint32_t size = 64;
  while (size < agents_.size() * 2) size <<= 1;
  hash_mask_ = size - 1;
  bucket_start_.assign(size + 1, 0);
  agent_bucket_.resize(agents_.size());
  auto key = [&](Vector2 p) {
    int32_t cx = static_cast<int32_t>(std::floor(p.x / hash_cell_));
    int32_t cy = static_cast<int32_t>(std::floor(p.y / hash_cell_));
    return (static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u) &
           hash_mask_;
  };
  for (size_t i = 0; i < agents_.size(); ++i) {
    uint32_t b = key(snap_[i].position);
    agent_bucket_[i] = b;
    ++bucket_start_[b + 1];
  }
  for (uint32_t b = 0; b < size; ++b) bucket_start_[b + 1] += bucket_start_[b];
  bucket_items_.resize(agents_.size());
  bucket_places_.resize(agents_.size());
  std::vector<uint32_t>& fill = bucket_fill_;
  fill.assign(bucket_start_.begin(), bucket_start_.end() - 1);
  for (size_t i = 0; i < agents_.size(); ++i) {
    uint32_t k = fill[agent_bucket_[i]]++;
    bucket_items_[k] = static_cast<uint32_t>(i) | (snap_[i].steered ? kSteeredBit : 0);
    bucket_places_[k] = snap_[i].position;
  }
}

void NavSystem::FindNeighbours(float dt) {
  // Every agent that will be steered walks the nine buckets round it once; each pair near
  // enough for separation or for the crowd solve is kept once, then listed for both sides.
  const size_t n = agents_.size();
  pairs_.clear();
  // No pair reaches further than the largest reach of one member doubled (half the sum of two
  // members' reaches is at most the larger one): farther candidates are passed over before
  // their data is read.
  const float bound = reach_bound_ * 1.001f, bound2 = bound * bound;
  for (size_t i = 0; i < n; ++i) {
    const Snapshot& a = snap_[i];
    if (!a.steered) continue;
    Vector2 p = a.position;
    int32_t cx = static_cast<int32_t>(std::floor(p.x / hash_cell_));
    int32_t cy = static_cast<int32_t>(std::floor(p.y / hash_cell_));
    uint32_t seen[9];
    int nseen = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        uint32_t b = (static_cast<uint32_t>(cx + dx) * 73856093u ^
                      static_cast<uint32_t>(cy + dy) * 19349663u) &
                     hash_mask_;
        // Neighbouring cells may hash alike; visit each bucket once.
        if (std::find(seen, seen + nseen, b) != seen + nseen) continue;
        seen[nseen++] = b;
        for (uint32_t k = bucket_start_[b]; k < bucket_start_[b + 1]; ++k) {
          const uint32_t item = bucket_items_[k], j = item & ~kSteeredBit;
          // A steered pair is found from i < j.
          if (j == i || ((item & kSteeredBit) && j < i)) continue;
          if ((p - bucket_places_[k]).SqrLength() >= bound2) continue;
          const Snapshot& o = snap_[j];
          float reach = std::max(a.separationRadius, o.separationRadius);
          if (a.crowdRadius > 0 && o.crowdRadius > 0)
            reach = std::max(reach, a.crowdRadius + o.crowdRadius + (a.maxSpeed + o.maxSpeed) * dt);
          if ((p - o.position).SqrLength() < reach * reach)
            pairs_.push_back({static_cast<uint32_t>(i), j});
        }
      }
    }
  }
  // Each agent's neighbours, side by side.
  neighbour_start_.assign(n + 1, 0);
  for (const auto& [i, j] : pairs_) {
    ++neighbour_start_[i + 1];
    ++neighbour_start_[j + 1];
  }
  for (size_t i = 0; i < n; ++i) neighbour_start_[i + 1] += neighbour_start_[i];
  neighbours_.resize(pairs_.size() * 2);
  bucket_fill_.assign(neighbour_start_.begin(), neighbour_start_.end() - 1);
  for (const auto& [i, j] : pairs_) {
    neighbours_[bucket_fill_[i]++] = j;
    neighbours_[bucket_fill_[j]++] = i;
  }
}

Vector2 NavSystem::Separation(const NavAgent& a, bool& touchesArrived, bool& crowded) const {
  touchesArrived = false;
  crowded = false;
  float r = a.separationRadius;
  if (r <= 0) return {};
  Vector2 p = a.position_, push{};
  const uint32_t slot = static_cast<uint32_t>(a.slot_);
  for (uint32_t k = neighbour_start_[slot]; k < neighbour_start_[slot + 1]; ++k) {
    const Snapshot& o = snap_[neighbours_[k]];
    Vector2 d = p - o.position;
    float d2 = d.SqrLength();
    if (d2 >= r * r) continue;
    crowded = true;
    if (o.arrivedPrev && o.fieldCell == a.field_cell_) touchesArrived = true;
    if (d2 < 1e-8f) {
      // Exactly stacked: split them by their slots, the same way on every run.
      push += SplitDirection(static_cast<uint32_t>(a.slot_));
      continue;
    }
    float dist = std::sqrt(d2);
    push += d * ((1 - dist / r) / dist);
  }
  return push;
}

void NavSystem::SolveCrowd(float dt) {
  // Where every crowd member would stand after this step, then a few rounds of moving
  // overlapping pairs apart (in proportion to how easily each moves): the positions a crowd of
  // solid bodies would take, turned back into velocities.
  const size_t n = agents_.size();
  predicted_.resize(n);
  corrections_.resize(n);
  weights_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const NavAgent* a = agents_[i];
    predicted_[i] = a->steered_ ? a->position_ + a->desired_ * dt : a->position_;
    // One that is not steered stands as it is; one that has arrived gives way reluctantly.
    weights_[i] = !a->steered_ || a->crowdRadius <= 0
                      ? 0
                      : 1.0f / (a->mass_ * (a->reached_ ? kArrivedWeight : 1.0f));
  }
  const float pushOut = settings_.crowdPushOut;
  // What does not change over the rounds, once: the pairs that can move, their reach and how
  // far apart they stand now; the members kept out of their goals.
  crowd_pairs_.clear();
  for (const auto& [i, j] : pairs_) {
    if (snap_[i].crowdRadius <= 0 || snap_[j].crowdRadius <= 0) continue;
    if (weights_[i] + weights_[j] <= 0) continue;
    crowd_pairs_.push_back({i, j, snap_[i].crowdRadius + snap_[j].crowdRadius,
                            (snap_[i].position - snap_[j].position).Length(), weights_[i],
                            weights_[j]});
  }
  guards_.clear();
  for (size_t i = 0; i < n; ++i) {
    const NavAgent* a = agents_[i];
    if (weights_[i] <= 0 || !a->has_goal_ || a->stoppingDistance <= 0) continue;
    guards_.push_back({static_cast<uint32_t>(i), a->goal_, a->stoppingDistance});
  }
  for (int round = 0; round < kCrowdRounds; ++round) {
    std::fill(corrections_.begin(), corrections_.end(), Vector2{});
    for (const CrowdPair& c : crowd_pairs_) {
      const uint32_t i = c.i, j = c.j;
      Vector2 d = predicted_[i] - predicted_[j];
      float reach = c.reach;
      float d2 = d.SqrLength();
      if (d2 >= reach * reach) continue;
      float dist = std::sqrt(d2);
      Vector2 dir;
      if (dist < 1e-4f) {
        // Exactly stacked: split them by their places in the list, the same way every run.
        dir = SplitDirection(i);
      } else {
        dir = d * (1.0f / dist);
      }
      // A pair already overlapping opens by its share a step; one about to closes no further.
      float now = c.now;
      float allowed = now < reach ? now + (reach - now) * pushOut : reach;
      float depth = allowed - dist;
      if (depth <= 0) continue;
      float wi = c.wi, wj = c.wj, w = wi + wj;
      corrections_[i] += dir * (depth * wi / w);
      corrections_[j] -= dir * (depth * wj / w);
    }
    for (size_t i = 0; i < n; ++i) predicted_[i] += corrections_[i] * kCrowdRelax;
    // Nobody is pushed into its own goal (the body it walks to stands there).
    for (const GoalGuard& g : guards_) {
      Vector2 d = predicted_[g.slot] - g.goal;
      float dist = d.Length();
      if (dist < g.stop && dist > 1e-4f) predicted_[g.slot] = g.goal + d * (g.stop / dist);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    NavAgent* a = agents_[i];
    if (!a->steered_ || a->crowdRadius <= 0) continue;
    Vector2 v = (predicted_[i] - a->position_) * (1.0f / dt);
    // Pushed no faster than twice its own speed: a squeezed crowd opens over a few steps.
    float len = v.Length(), most = 2 * a->maxSpeed;
    if (len > most) v = v * (most / len);
    a->desired_ = v;
  }
}

void NavSystem::FixedStep(float dt) {
  ++step_;
  // The clock only runs backwards when the whole world was reset (tests, tools): the old grid
  // belongs to a scene that is gone.
  if (Time::fixedStepCount < seen_clock_) Invalidate();
  seen_clock_ = Time::fixedStepCount;
  if (agents_.empty()) {
    if (!fields_.empty()) fields_.clear();
    return;
  }
  if (!grid_ready_) {
    BuildFromScene();
  } else if (from_scene_ && step_ - built_step_ >= kWallRebuildSteps &&
             PhysicsWorld::Get().staticShapesVersion() != built_walls_version_) {
    BuildFromScene();  // the walls changed since
  }

  // Goals, and who walks which shared field.
  for (NavAgent* a : agents_) {
    if (!a->body_looked_up_) LookUpBody(*a);
    a->position_ = a->transform()->position2D();
    if (a->followDestination && a->destination) {
      a->goal_ = a->destination->transform()->position2D();
      a->has_goal_ = true;
    }
    if (a->searchPath && a->has_goal_) a->field_cell_ = grid_.CellIndexOf(a->goal_);
    if (a->field_cell_ >= 0 && a->canMove)
      UseField(a->field_cell_).need.push_back(grid_.CellIndexOf(a->position_));
  }
  // A field is searched once for its goal cell, as far as its walkers need; again only when a
  // walker stands where that search did not reach.
  for (auto& [cell, e] : fields_) {
    if (e.usedAt != step_) continue;
    bool search = !e.computed;
    if (!search && !e.field->Complete())
      for (int c : e.need)
        if (c >= 0 && !e.field->Knows(grid_, c)) {
          search = true;
          break;
        }
    if (search) ComputeField(cell, e);
  }
  // Fields that no agent walks any more go back to the pool.
  for (auto it = fields_.begin(); it != fields_.end();) {
    if (it->second.usedAt != step_) {
      spare_.push_back(std::move(it->second.field));
      it = fields_.erase(it);
    } else {
      ++it;
    }
  }
  if (spare_.size() > 4) spare_.resize(4);

  BuildNeighbourTable(dt);
  FindNeighbours(dt);
  const float strength = settings_.separationStrength;
  const float near = grid_.Empty() ? 0 : grid_.CellSize() * 1.5f;
  bool crowd = false;
  for (NavAgent* a : agents_) {
    a->steered_ = false;
    if (!a->canMove || !a->has_goal_) {
      a->desired_ = {};
      a->reached_ = false;
      if (a->was_moving_) {
        ApplyVelocity(*a, {}, dt);
        a->was_moving_ = false;
      }
      continue;
    }
    a->steered_ = true;
    crowd = crowd || a->crowdRadius > 0;
    Vector2 to = a->goal_ - a->position_;
    float dist = to.Length();
    float left = dist - a->stoppingDistance;
    bool touchesArrived = false, crowded = false;
    Vector2 sep = strength > 0 ? Separation(*a, touchesArrived, crowded) : Vector2{};
    FieldEntry* entry = nullptr;
    if (a->field_cell_ >= 0) {
      auto it = fields_.find(a->field_cell_);
      if (it != fields_.end()) entry = &it->second;
    }
    // Arrived: at the goal; in a crowd, close to it; or pressed against the packed crowd that
    // has already arrived around it (else a crowd would squeeze forever towards one point).
    float r = a->separationRadius;
    // A packed disc of n agents spaced r apart has a radius of about 0.56 r sqrt(n).
    float crowdDisc = r * (1.0f + 0.6f * std::sqrt(static_cast<float>(entry ? entry->arrived : 0)));
    a->reached_ =
        left <= 1e-3f || (crowded && left < 0.5f * r) || (touchesArrived && left < crowdDisc);
    if (a->reached_ && entry) ++entry->arrivedNow;
    Vector2 dir = to.Normalized();
    if (dist > near) {
      const FlowField* f = entry ? entry->field.get() : nullptr;
      Vector2 fd;
      bool atGoal = false, straight = false;
      if (f && f->Sample(grid_, a->position_, fd, atGoal, straight) && !atGoal && !straight)
        dir = fd;
    }
    // Arrive without overshooting the goal within one step.
    float speed = a->reached_ ? 0 : std::min(a->maxSpeed, left / dt);
    Vector2 v = dir * speed;
    if (sep.SqrLength() > 0) {
      v += sep.Normalized() * (std::min(sep.Length(), 2.0f) * strength * a->maxSpeed);
      float len = v.Length();
      if (len > a->maxSpeed) v = v * (a->maxSpeed / len);
    }
    a->desired_ = v;
    a->was_moving_ = true;
  }
  // Crowd members make way for one another, then every steered agent takes its velocity.
  if (crowd) SolveCrowd(dt);
  for (NavAgent* a : agents_)
    if (a->steered_) ApplyVelocity(*a, a->desired_, dt);
  for (NavAgent* a : agents_) a->arrived_prev_ = a->reached_;
  for (auto& [cell, e] : fields_) {
    e.arrived = e.arrivedNow;
    e.arrivedNow = 0;
  }
}

}  // namespace engine
