#pragma once
// The peak of a base defense round, shared by the defense and frame benchmarks: level 7 of the
// real "MapDefenseBase" scene with its whole enemy list alive at once (348 enemies of the level's
// kinds heading for the cores, towers and hero along the map's paths) and 20 towers firing from
// the shared pool.
//
// Nothing dies, so the crowd stays at its peak: enemies, cores, towers and the hero get hit
// points beyond reach, and the pool holds rounds enough for every volley. The enemies are released
// one every third step (the level's own pace is one every 1.1 s); 5 s after the last one the
// towers go up on the places with the most enemies around, and the peak is reached 5 s later.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/Player.h"
#include "defense/Core.h"
#include "defense/DefenseBaseScene.h"
#include "defense/DefenseTable.h"
#include "defense/LevelController.h"
#include "defense/PlaceSpawnTower.h"
#include "defense/SpawnEnemyController.h"
#include "defense/SpawnTowerController.h"
#include "defense/Tower.h"
#include "defense/TowerAmmunitionController.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavSystem.h"
#include "platform/prefs/Prefs.h"

namespace defensepeak {
using namespace engine;

constexpr int kPeakLevel = 7;
constexpr int kTowers = 20;
constexpr int kStepsPerRelease = 3;
constexpr int kWalkSteps = 250;  // 5 s after the last release
constexpr float kBeyondReach = 1e9f;

// The level's list without its pauses: the most enemies it can have alive at once.
int PeakEnemyCount() {
  int n = 0;
  const std::vector<LevelEnemy> levels = SpawnEnemyController::DefaultLevelEnemy();
  for (const LevelEnemyPair& p : levels[kPeakLevel].List)
    if (p.Id >= 0) n += p.CountEnemy;
  return n;
}

// A save of its own for the run, removed at the end.
struct ScratchSave {
  std::string dir;
  ScratchSave() {
    char tmpl[] = "/tmp/grimhold-bench-defense-XXXXXX";
    dir = mkdtemp(tmpl);
    Prefs::Open(dir);
  }
  ~ScratchSave() {
    Prefs::Close();
    std::filesystem::remove_all(dir);
  }
};

// The towers of a class in the templates' order.
std::vector<std::string> TowersOfClass(const std::string& type) {
  std::vector<std::string> out;
  for (const TowerTemplate& t : DefenseTable::Towers())
    if (t.TypeTower == type) out.push_back(t.NameTower);
  return out;
}

// Living enemies within reach of a point.
int EnemiesNear(Vector2 at, float reach) {
  int n = 0;
  for (GameObject* e : FindGameObjectsWithTag("Enemy"))
    if (Vector2::Distance(at, e->transform()->position2D()) <= reach) ++n;
  return n;
}

// Builds towers on the free places with the most enemies around, as a player builds where the
// fight is (places of earlier levels included: a round that got this far has built on them),
// cycling through each class's six towers.
int PlaceTowers(SpawnTowerController& spawner, int count) {
  constexpr float kShortestSight = 100;  // the least RangeVision of the towers
  std::vector<std::pair<int, PlaceSpawnTower*>> places;
  for (PlaceSpawnTower* p : FindObjectsOfType<PlaceSpawnTower>())
    places.emplace_back(EnemiesNear(p->transform()->position2D(), kShortestSight), p);
  std::stable_sort(places.begin(), places.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  int placed = 0;
  for (const auto& [near, p] : places) {
    if (placed == count) break;
    std::vector<std::string> kinds = TowersOfClass(p->TypeTower);
    if (kinds.empty() || !p->SpawnPoint() || p->Taken()) continue;
    spawner.CurrentSpawnPoint = p->SpawnPoint();
    spawner.InSpecialSpawnSlot = p->InSpecialSpawnSlot;
    if (spawner.SpawnTower(kinds[static_cast<size_t>(placed) % kinds.size()])) ++placed;
  }
  return placed;
}

struct Peak {
  LevelController* levels = nullptr;
  SpawnEnemyController* enemies = nullptr;
  SpawnTowerController* towers = nullptr;
  TowerAmmunitionController* pool = nullptr;
  int placed = 0;  // towers built
};

// A quiet log, an empty runtime, a fresh round and the seed every scene benchmark plays with.
inline void FreshRound() {
  Log::SetStderr(false);
  Runtime::Get().Reset();
  NavSystem::Get().Invalidate();
  SetupGame::ResetRoundState();
  Random::Seed(3);
}

// Loads the scene (with the save of `save`) and brings it to its peak; false with a reason.
inline bool Build(Peak& peak, std::string& error) {
  FreshRound();
  RegisterMapDefenseBaseScene();
  if (!SceneManager::LoadSceneNow("MapDefenseBase")) {
    error = "MapDefenseBase did not load";
    return false;
  }
  Runtime::Get().Step();
  GameObject* holder = FindWithTag("CoreController");
  peak.levels = holder ? holder->GetComponent<LevelController>() : nullptr;
  peak.enemies = holder ? holder->GetComponent<SpawnEnemyController>() : nullptr;
  peak.towers = holder ? holder->GetComponent<SpawnTowerController>() : nullptr;
  peak.pool = holder ? holder->GetComponent<TowerAmmunitionController>() : nullptr;
  if (!peak.levels || !peak.enemies || !peak.towers || !peak.pool) {
    error = "the scene has no defense controllers";
    return false;
  }
  LevelController* levels = peak.levels;
  SpawnEnemyController* enemies = peak.enemies;
  // Levels 0 to 6 done, level 7 triggered.
  while (levels->CurrentLevel < kPeakLevel) levels->CompleteLevel();
  levels->TriggerLevel(kPeakLevel);

  for (EnemyConfig& c : enemies->EnemyConfig) c.Hp = kBeyondReach;
  for (Core* c : FindObjectsOfType<Core>(true)) c->Hp = c->MaxHp = kBeyondReach;
  Player::curHp = Player::maxHp = kBeyondReach;
  for (TowerAmmo& a : peak.pool->TowerAmmo_All) a.Count = 1000000;

  LevelEnemy& list = enemies->LevelEnemy[kPeakLevel];
  while (list.HaveEnemy()) {
    enemies->SpawnInRandomPlace();
    for (int i = 0; i < kStepsPerRelease; ++i) Runtime::Get().Step();
  }
  for (int i = 0; i < kWalkSteps; ++i) Runtime::Get().Step();
  peak.placed = PlaceTowers(*peak.towers, kTowers);
  Runtime::Get().Step();  // the towers' start-up
  for (auto& t : peak.towers->AliveTowers)
    if (t) t->HpCurrent = t->HpMax = kBeyondReach;
  for (int i = 0; i < kWalkSteps; ++i) Runtime::Get().Step();
  return true;
}

}  // namespace defensepeak
