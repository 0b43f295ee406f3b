/*
 * Keeps a steady flow of enemies coming at the player. Awake makes sure there is a factory with
 * its template lists filled, then starts the spawn timer; each time that runs out, FixedUpdate
 * compares Alive with MaxAlive and may call SpawnNext. SpawnNext picks the next kind in turn and a
 * spot in a ring around the player, has the factory build the enemy there and sends its agent
 * after the player.
 */
#include "combat/EnemyStream.h"

#include <algorithm>
#include <cmath>

#include "combat/Enemy.h"
#include "combat/EnemyTable.h"
#include "foundation/SetupGame.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics2D.h"

using engine::Vector2;

void EnemyStream::Awake() {
  // A factory assigned beforehand is used as it is; the lists are filled just for one added here.
  if (!FactoryEnemy) {
    ::FactoryEnemy* f = gameObject()->GetComponent<::FactoryEnemy>();
    if (!f) {
      f = gameObject()->AddComponent<::FactoryEnemy>();
      // The factory's four lists, from the table's template names by number.
      for (const EnemyTemplate& t : EnemyTable::All()) {
        int id = t.Id;
        if (id < 0 || id >= ::FactoryEnemy::kTemplateCount) continue;
        std::vector<std::string>* list = &f->Boss;
        int first = 9;
        if (id <= 4) {
          list = &f->Zombie;
          first = 0;
        } else if (id <= 6) {
          list = &f->Fast;
          first = 5;
        } else if (id <= 8) {
          list = &f->Tank;
          first = 7;
        }
        // Turns the template number into a place in its own list: number 8 is a tank, so 8 - 7 =
        // 1. The list grows as needed, so the table's rows may come in any order.
        size_t index = static_cast<size_t>(id - first);
        if (list->size() <= index) list->resize(index + 1);
        (*list)[index] = t.Name;
      }
      f->HereSpawnEnemy = gameObject();
    }
    FactoryEnemy = f;
  }
  // One child object serves as the pose for every spawn; SpawnNext moves it each time instead of
  // creating another.
  spawnPoint_ = engine::NewObject("StreamSpawnPoint", gameObject());
  TimerManager.CreateTimer("Spawn", false);
  TimerManager.StartTimer("Spawn", SpawnPause);
}

// Enemies that are dead but not yet removed do not count, so they hold no place under MaxAlive.
int EnemyStream::Alive() const {
  int n = 0;
  if (::FactoryEnemy* f = FactoryEnemy.get())
    for (const auto& ref : f->AllEnemy)
      if (engine::GameObject* go = ref.get(); go && !go->IsDestroying())
        if (Enemy* e = go->GetComponent<Enemy>(); e && !e->die) ++n;
  return n;
}

void EnemyStream::FixedUpdate() {
  // The path agents are not round handlers: the stream holds its enemies still while play is
  // frozen (a lost round must not see the dead hero shoved about) and lets them go again after.
  bool frozen = SetupGame::Frozen();
  // Acts on the change alone, so the agents are switched once when play freezes and once when it
  // resumes.
  if (frozen != held_) {
    held_ = frozen;
    if (::FactoryEnemy* f = FactoryEnemy.get())
      for (const auto& ref : f->AllEnemy)
        if (engine::GameObject* go = ref.get())
          if (auto* agent = go->GetComponent<engine::NavAgent>()) agent->SetSwitches(!frozen);
  }
  if (frozen) return;
  TimerManager.CalculateAllTime(engine::Time::fixedDeltaTime);
  if (!TimerManager.TimerCompleteEnd("Spawn")) return;
  if (Alive() < MaxAlive) SpawnNext();
  // Restarted whether or not an enemy came: at the cap, the next try is a full SpawnPause away.
  TimerManager.StartTimer("Spawn", SpawnPause);
}

engine::GameObject* EnemyStream::SpawnNext() {
  engine::GameObject* player = engine::FindWithTag("Player");
  ::FactoryEnemy* f = FactoryEnemy.get();
  engine::GameObject* point = spawnPoint_.get();
  if (!player || !f || !point) return nullptr;
  int kind = NextKind;
  // Moves on before the row is looked up, so a number missing from the table is passed over on the
  // next call instead of stopping the stream. After the last number the turn goes back to 0.
  NextKind = (NextKind + 1) % ::FactoryEnemy::kTemplateCount;
  const EnemyTemplate* row = EnemyTable::Find(kind);
  if (!row) return nullptr;
  Vector2 centre = player->transform()->position2D();
  // A few tries for a spot on the field that no wall or prop covers; the last one is taken
  // anyway, pulled onto the field.
  Vector2 at;
  for (int attempt = 0; attempt < 8; ++attempt) {
    float a = engine::Random::Range(0, 2 * engine::kPi);
    float r = engine::Random::Range(RingMin, RingMax);
    // A random direction and distance from the player: angle 0 and distance 100 give a point 100
    // units to the right.
    at = centre + Vector2{engine::Cos(a), engine::Sin(a)} * r;
    bool inside = !HasArea || (at.x >= AreaMin.x && at.x <= AreaMax.x && at.y >= AreaMin.y &&
                               at.y <= AreaMax.y);
    if (inside && !engine::Physics2D::OverlapCircle(at, row->radius)) break;
  }
  if (HasArea) {
    // Clamping can bring the spot nearer than RingMin: with the player at x = 90 and the field
    // ending at 100, a point at x = 190 moves to 100, just 10 away along x.
    at.x = std::clamp(at.x, AreaMin.x, AreaMax.x);
    at.y = std::clamp(at.y, AreaMin.y, AreaMax.y);
  }
  point->transform()->SetPosition(at);
  point->transform()->SetRotation(0);
  engine::GameObject* enemy = f->CreateEnemy(point, EnemyTable::ConfigOf(*row));
  if (!enemy) return nullptr;
  if (auto* agent = enemy->GetComponent<engine::NavAgent>()) {
    agent->SetDestination(player);
    agent->SetSwitches(true);
  }
  return enemy;
}
