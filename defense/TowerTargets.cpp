/*
 * Answers nearest-enemy questions from a grid that is rebuilt at the first question of a fixed
 * step. Rebuild collects the enemies' colliders into scratch_, sorts them by cell into entries_
 * and stamps the cached component lists in known_; objects created later in the step go to late_.
 * Nearest scans late_ and then rings of cells outwards, with Consider holding the best so far.
 * Questions the grid cannot serve fall back to NearestByQuery, and both paths must keep the same
 * tie rule.
 */
#include "defense/TowerTargets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

using engine::Collider2D;
using engine::GameObject;
using engine::Vector2;

namespace {
constexpr float kCell = 32;              // world units: a few enemies wide
constexpr size_t kMostCells = 1u << 18;  // a larger spread takes larger cells
constexpr float kRoundingSlack = 1;      // world units: cells and distances are floats
const std::string kEnemyTag = "Enemy";
}  // namespace

TowerTargets& TowerTargets::Get() {
  static TowerTargets instance;
  return instance;
}

GameObject* TowerTargets::NearestByQuery(Vector2 from, float range) {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  uint64_t bestId = 0;
  // The nearest enemy in sight; of equally near ones, the one whose collider is oldest (as a
  // walk of the hits in creation order would keep).
  engine::Physics2D::ForEachOverlapCircle(from, range, [&](Collider2D* c) {
    GameObject* go = c->gameObject();
    // A collider on a child of the enemy's body counts as the enemy.
    if (go && !go->CompareTag(kEnemyTag))
      if (engine::Rigidbody2D* body = c->attachedRigidbody()) go = body->gameObject();
    if (!go || !go->CompareTag(kEnemyTag) || go->IsDestroying()) return;
    float d = Vector2::Distance(from, go->transform()->position2D());
    if (d < bestDistance || (d == bestDistance && c->id() < bestId)) {
      bestDistance = d;
      bestId = c->id();
      best = go;
    }
  });
  return best;
}

TowerTargets::Known& TowerTargets::KnownOf(GameObject* enemy) {
  Known& k = known_[enemy];
  const auto& comps = enemy->components();
  // The cached colliders are reused only if the handle and the whole component list match, so an
  // added, removed or replaced component forces a new gathering.
  bool same = k.handle == enemy->Handle() && k.components.size() == comps.size();
  for (size_t i = 0; same && i < comps.size(); ++i) same = k.components[i] == comps[i].get();
  if (!same) {
    k.handle = enemy->Handle();
    k.components.clear();
    for (const auto& c : comps) k.components.push_back(c.get());
    k.colliders = enemy->GetComponents<Collider2D>();
  }
  k.seenAt = generation_;
  return k;
}

void TowerTargets::AddChildColliders(GameObject* enemy, GameObject* under, const Entry& proto,
                                     std::vector<Entry>& into) {
  for (GameObject* child : under->children()) {
    // A collider on a child counts as the enemy when it rides on the enemy's body; a child
    // tagged "Enemy" is an enemy of its own.
    if (!child->CompareTag(kEnemyTag))
      for (Collider2D* c : child->GetComponents<Collider2D>()) {
        engine::Rigidbody2D* body = c->attachedRigidbody();
        if (!body || body->gameObject() != enemy) continue;
        // The copy keeps the enemy's place, not the child's, because distance is measured to the
        // enemy; only the collider and its id differ.
        Entry e = proto;
        e.collider = c;
        e.id = c->id();
        reach_ = std::max(reach_, engine::Physics2D::ReachFrom(*c, e.at));
        into.push_back(e);
      }
    AddChildColliders(enemy, child, proto, into);
  }
}

void TowerTargets::AddEnemy(GameObject* enemy, std::vector<Entry>& into) {
  Known& k = KnownOf(enemy);
  // The alive pointer aims into the handle that known_ owns, so that record must outlast the
  // entry. Rebuild prunes only records without the current generation stamp.
  Entry proto{enemy->transform()->position2D(), k.handle.get(), enemy, nullptr, 0};
  for (Collider2D* c : k.colliders) {
    Entry e = proto;
    e.collider = c;
    e.id = c->id();
    reach_ = std::max(reach_, engine::Physics2D::ReachFrom(*c, e.at));
    into.push_back(e);
  }
  // Child colliders are gathered anew each time, as KnownOf compares only the enemy's own
  // components and would miss a change on a child.
  if (enemy->childCount() > 0) AddChildColliders(enemy, enemy, proto, into);
}

int TowerTargets::CellX(float x) const {
  // Clamped before the cast, since converting a float beyond the int range is undefined. The
  // result may still lie outside the grid.
  return static_cast<int>(std::clamp(std::floor((x - origin_.x) / cell_), -1e7f, 1e7f));
}

int TowerTargets::CellY(float y) const {
  return static_cast<int>(std::clamp(std::floor((y - origin_.y) / cell_), -1e7f, 1e7f));
}

void TowerTargets::Rebuild() {
  ++generation_;
  const std::vector<GameObject*>& objects = engine::Runtime::Get().Objects();
  scratch_.clear();
  late_.clear();
  // Must return to zero before the AddEnemy calls, which raise it to the farthest reach among this
  // step's colliders.
  reach_ = 0;
  for (GameObject* g : objects)
    if (!g->IsDestroying() && g->CompareTag(kEnemyTag)) AddEnemy(g, scratch_);
  objects_seen_ = objects.size();
  first_ = objects.empty() ? nullptr : objects.front();
  built_step_ = engine::Time::fixedStepCount;

  // The grid over the enemies' places, its cells filled in order (a counting sort).
  entries_.clear();
  width_ = height_ = 0;
  if (!scratch_.empty()) {
    Vector2 lo = scratch_[0].at, hi = lo;
    for (const Entry& e : scratch_) {
      lo = {std::min(lo.x, e.at.x), std::min(lo.y, e.at.y)};
      hi = {std::max(hi.x, e.at.x), std::max(hi.y, e.at.y)};
    }
    origin_ = lo;
    cell_ = kCell;
    // Doubles the cell until the grid fits. A spread of 32768 by 32768 gives 1025 x 1025 cells at
    // size 32 and 513 x 513 = 263169 at 64, both above 262144, so it settles at 128 with 257 x
    // 257.
    for (;;) {
      width_ = CellX(hi.x) + 1;
      height_ = CellY(hi.y) + 1;
      if (static_cast<size_t>(width_) * static_cast<size_t>(height_) <= kMostCells) break;
      cell_ *= 2;
    }
    cell_start_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) + 1, 0);
    cell_of_.resize(scratch_.size());
    for (size_t i = 0; i < scratch_.size(); ++i) {
      int cx = std::clamp(CellX(scratch_[i].at.x), 0, width_ - 1);
      int cy = std::clamp(CellY(scratch_[i].at.y), 0, height_ - 1);
      cell_of_[i] = static_cast<uint32_t>(cy * width_ + cx);
      // Counted one place ahead so that the running sum yields start offsets. Entries in cells
      // 2,0,2 of three give 0,1,0,2, summed to 0,1,1,3: cell 0 owns entry 0, cell 1 none, cell 2
      // entries 1 and 2.
      ++cell_start_[cell_of_[i] + 1];
    }
    for (size_t c = 1; c < cell_start_.size(); ++c) cell_start_[c] += cell_start_[c - 1];
    cursor_.assign(cell_start_.begin(), cell_start_.end() - 1);
    entries_.resize(scratch_.size());
    for (size_t i = 0; i < scratch_.size(); ++i) entries_[cursor_[cell_of_[i]]++] = scratch_[i];
  }

  // Forget enemies long gone (their handles and component lists).
  if (known_.size() > 2 * scratch_.size() + 64)
    std::erase_if(known_, [&](const auto& kv) { return kv.second.seenAt != generation_; });
}

void TowerTargets::TakeNewObjects() {
  const std::vector<GameObject*>& objects = engine::Runtime::Get().Objects();
  // Reads only the tail of the list, which relies on new objects being appended.
  for (size_t i = objects_seen_; i < objects.size(); ++i) {
    GameObject* g = objects[i];
    if (!g->IsDestroying() && g->CompareTag(kEnemyTag)) AddEnemy(g, late_);
  }
  objects_seen_ = objects.size();
}

void TowerTargets::Consider(const Entry& e, Vector2 from, float range, GameObject*& best,
                            float& bestDistance, uint64_t& bestId) const {
  float d = Vector2::Distance(from, e.at);
  if (!(d < bestDistance || (d == bestDistance && e.id < bestId))) return;
  // The handle is tested first, because e.enemy may only be followed while its object exists. The
  // flags are read afresh, as an enemy may be destroyed or retagged after indexing.
  if (!*e.alive || e.enemy->IsDestroying() || !e.enemy->CompareTag(kEnemyTag)) return;
  if (!engine::Physics2D::OverlapsCircle(*e.collider, from, range)) return;
  bestDistance = d;
  bestId = e.id;
  best = e.enemy;
}

GameObject* TowerTargets::Nearest(Vector2 from, float range) {
  // Non-finite values have no cell, so they go to the query along with a negative range.
  if (!engine::Time::inFixedStep || engine::Physics2D::autoSyncTransforms ||
      !std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(range) || range < 0)
    return NearestByQuery(from, range);
  const std::vector<GameObject*>& objects = engine::Runtime::Get().Objects();
  GameObject* first = objects.empty() ? nullptr : objects.front();
  // A new step, a shorter list or another first object makes the index stale as a whole; a list
  // that only grew needs just its new tail.
  if (built_step_ != engine::Time::fixedStepCount || objects.size() < objects_seen_ ||
      first_.get() != first)
    Rebuild();
  else if (objects.size() > objects_seen_)
    TakeNewObjects();

  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  uint64_t bestId = 0;
  // Late enemies are in no cell, so they are checked one by one, and before the early return for
  // an empty grid.
  for (const Entry& e : late_) Consider(e, from, range, best, bestDistance, bestId);
  if (entries_.empty()) return best;

  auto visitCell = [&](int x, int y) {
    size_t c = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    for (uint32_t i = cell_start_[c]; i < cell_start_[c + 1]; ++i)
      Consider(entries_[i], from, range, best, bestDistance, bestId);
  };
  const int cx = CellX(from.x), cy = CellY(from.y);
  // An enemy's place can lie outside the circle while its collider reaches in: range 100 with
  // reach 5 must search places up to 105 away.
  const float limit = range + reach_;
  // Rings of cells round the tower's cell, nearest first: a place k cells away is at least
  // (k - 1) cells off, so once that passes the best distance (or the sight) nothing nearer is
  // left.
  for (int k = 0;; ++k) {
    // With cells of 32, ring 3 starts at 2 * 32 - 1 = 63, so a best distance of 50 ends the search
    // there, while ring 2, at 31, is still visited.
    float ringMin = static_cast<float>(k - 1) * cell_ - kRoundingSlack;
    if (ringMin > bestDistance || ringMin > limit) break;
    int x0 = cx - k, x1 = cx + k, y0 = cy - k, y1 = cy + k;
    if (x0 < 0 && x1 >= width_ && y0 < 0 && y1 >= height_ && k > 0) break;  // past the grid
    int ya = std::max(y0, 0), yb = std::min(y1, height_ - 1);
    int xa = std::max(x0, 0), xb = std::min(x1, width_ - 1);
    for (int y = ya; y <= yb; ++y) {
      // The top and bottom rows are walked in full and the rows between only at their two ends, so
      // no cell is visited twice: ring 1 takes 3 + 2 + 3 cells.
      if (y == y0 || y == y1) {
        for (int x = xa; x <= xb; ++x) visitCell(x, y);
      } else {
        if (x0 >= 0 && x0 < width_) visitCell(x0, y);
        if (x1 != x0 && x1 >= 0 && x1 < width_) visitCell(x1, y);
      }
    }
  }
  return best;
}
