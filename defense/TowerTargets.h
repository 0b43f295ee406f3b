#pragma once
// What the towers aim at: every collider of an object tagged "Enemy", bucketed in a grid of the
// enemies' places once per fixed step, so that each tower looks at the few cells round it,
// nearest first, instead of every shape in its sight (walls, projectiles and the whole crowd).
//
// The answer is the one of a physics query of the vision circle: the nearest enemy (by the
// distance of the objects' places) with a collider the circle overlaps, of equally near ones the
// one whose collider is oldest. Enemies stand still while the components step (physics moves
// them after every FixedUpdate), so the places taken at the step's first question hold for the
// whole step; enemies made during the step join at the next question. Outside a fixed step, or
// with queries that sync transforms first, every question is a physics query.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Collider2D;
class Component;
}  // namespace engine

class TowerTargets {
 public:
  static TowerTargets& Get();

  // The enemy a tower at `from` with this sight aims at, or null.
  engine::GameObject* Nearest(engine::Vector2 from, float range);
  // The same through a physics query: the reference the grid keeps to.
  static engine::GameObject* NearestByQuery(engine::Vector2 from, float range);

 private:
  TowerTargets() = default;
  struct Entry {
    engine::Vector2 at;            // the enemy's place when indexed
    engine::Object* const* alive;  // the enemy's handle: null once it is gone
    engine::GameObject* enemy;
    engine::Collider2D* collider;
    uint64_t id;
  };
  // Colliders of an enemy as last gathered, kept while its components stay the same.
  struct Known {
    std::shared_ptr<engine::Object*> handle;  // tells a new object at a reused address apart
    std::vector<engine::Component*> components;
    std::vector<engine::Collider2D*> colliders;
    uint64_t seenAt = 0;
  };

  void Rebuild();
  void TakeNewObjects();
  void AddEnemy(engine::GameObject* enemy, std::vector<Entry>& into);
  void AddChildColliders(engine::GameObject* enemy, engine::GameObject* under, const Entry& proto,
                         std::vector<Entry>& into);
  Known& KnownOf(engine::GameObject* enemy);
  void Consider(const Entry& e, engine::Vector2 from, float range, engine::GameObject*& best,
                float& bestDistance, uint64_t& bestId) const;
  int CellX(float x) const;
  int CellY(float y) const;

  long long built_step_ = -1;
  engine::Ref<engine::GameObject> first_;  // the oldest object then: gone after a reset
  uint64_t generation_ = 0;
  size_t objects_seen_ = 0;  // the runtime's object list was this long when last read
  float cell_ = 32;
  engine::Vector2 origin_;
  int width_ = 0, height_ = 0;
  float reach_ = 0;             // the farthest any indexed collider reaches from its enemy's place
  std::vector<Entry> entries_;  // by cell
  std::vector<uint32_t> cell_start_;
  std::vector<Entry> late_;  // enemies made since the grid was built, this step
  std::vector<Entry> scratch_;
  std::vector<uint32_t> cell_of_, cursor_;
  std::vector<engine::Collider2D*> gathered_;
  std::unordered_map<const engine::GameObject*, Known> known_;
};
