// The peak of a base defense round: level 7 of the real "MapDefenseBase" scene with its whole
// enemy list alive at once (348 enemies of the level's kinds heading for the cores, towers and
// hero along the map's paths) and 20 towers firing from the shared pool, one fixed step per
// iteration. Against it, in the same run: the crowd benchmark's setup (bench/combat: "Zombie0"
// enemies on rings closing in on the player in an open field) with the same enemy count, and raw
// Box2D moving the same number of circles at one point.
//
// Nothing dies during the measurement, so the crowd stays at its peak: enemies, cores, towers and
// the hero get hit points beyond reach, and the pool holds rounds enough for every volley. The
// enemies are released one every third step (the level's own pace is one every 1.1 s); 5 s after
// the last one the towers go up on the places with the most enemies around, and the clock starts
// 5 s later.
//
//   build/bin/bench_defense --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/EngineCrowd.h"
#include "bench/support/RawCrowd.h"
#include "combat/CombatTemplates.h"
#include "combat/EnemyTable.h"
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
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Prefs.h"

using namespace engine;

namespace {

constexpr int kPeakLevel = 7;
constexpr int kTowers = 20;
constexpr int kStepsPerRelease = 3;
constexpr int kWalkSteps = 250;  // 5 s after the last release
constexpr int kSteps = 150;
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

void BM_DefenseLevel7Peak(benchmark::State& state) {
  Log::SetStderr(false);
  ScratchSave save;
  Runtime::Get().Reset();
  NavSystem::Get().Invalidate();
  SetupGame::ResetRoundState();
  Random::Seed(3);
  RegisterMapDefenseBaseScene();
  if (!SceneManager::LoadSceneNow("MapDefenseBase")) {
    state.SkipWithError("MapDefenseBase did not load");
    return;
  }
  Runtime::Get().Step();
  GameObject* holder = FindWithTag("CoreController");
  auto* levels = holder ? holder->GetComponent<LevelController>() : nullptr;
  auto* enemies = holder ? holder->GetComponent<SpawnEnemyController>() : nullptr;
  auto* towers = holder ? holder->GetComponent<SpawnTowerController>() : nullptr;
  auto* pool = holder ? holder->GetComponent<TowerAmmunitionController>() : nullptr;
  if (!levels || !enemies || !towers || !pool) {
    state.SkipWithError("the scene has no defense controllers");
    return;
  }
  // Levels 0 to 6 done, level 7 triggered.
  while (levels->CurrentLevel < kPeakLevel) levels->CompleteLevel();
  levels->TriggerLevel(kPeakLevel);

  for (EnemyConfig& c : enemies->EnemyConfig) c.Hp = kBeyondReach;
  for (Core* c : FindObjectsOfType<Core>(true)) c->Hp = c->MaxHp = kBeyondReach;
  Player::curHp = Player::maxHp = kBeyondReach;
  for (TowerAmmo& a : pool->TowerAmmo_All) a.Count = 1000000;

  LevelEnemy& list = enemies->LevelEnemy[kPeakLevel];
  while (list.HaveEnemy()) {
    enemies->SpawnInRandomPlace();
    for (int i = 0; i < kStepsPerRelease; ++i) Runtime::Get().Step();
  }
  for (int i = 0; i < kWalkSteps; ++i) Runtime::Get().Step();
  int placed = PlaceTowers(*towers, kTowers);
  Runtime::Get().Step();  // the towers' start-up
  for (auto& t : towers->AliveTowers)
    if (t) t->HpCurrent = t->HpMax = kBeyondReach;
  for (int i = 0; i < kWalkSteps; ++i) Runtime::Get().Step();

  long long roundsBefore = 0, roundsAfter = 0;
  for (const TowerAmmo& a : pool->TowerAmmo_All) roundsBefore += a.Count;
  benchreport::TimeSteps(state, [&] { Runtime::Get().Step(); });
  for (const TowerAmmo& a : pool->TowerAmmo_All) roundsAfter += a.Count;

  state.counters["enemies"] = enemies->AliveEnemyCount();
  state.counters["towers"] = static_cast<double>(towers->ReturnAliveTowers().size());
  state.counters["placed"] = placed;
  int inRange = 0;  // towers with an enemy in sight at the end
  for (auto& t : towers->ReturnAliveTowers()) inRange += t->FindEnemy() ? 1 : 0;
  state.counters["inRange"] = inRange;
  state.counters["rounds"] = static_cast<double>(roundsBefore - roundsAfter);  // fired while timed
  state.counters["lost"] = SetupGame::GameLose ? 1 : 0;
  Runtime::Get().Reset();
  SceneManager::ResetForTests();
}

// ---- The crowd benchmark's setup (bench/combat/CrowdBench.cpp), at the peak's enemy count.

constexpr float kW = 3000, kH = 3000;
const Vector2 kPlayer{1500, 1500};
constexpr int kWarmup = 20;

void BM_CrowdChasingThePlayer(benchmark::State& state) {
  int n = PeakEnemyCount();
  std::vector<Vector2> places = enginecrowd::RingPlaces(n, kPlayer);
  enginecrowd::Build(n, kW, kH, kPlayer, [&](int i) { return places[static_cast<size_t>(i)]; });
  for (int i = 0; i < kWarmup; ++i) Runtime::Get().Step();
  benchreport::TimeSteps(state, [&] { Runtime::Get().Step(); });
  state.counters["enemies"] = n;
  Runtime::Get().Reset();
}

void BM_RawBox2DCirclesToAPoint(benchmark::State& state) {
  int n = PeakEnemyCount();
  std::vector<Vector2> places = enginecrowd::RingPlaces(n, kPlayer);
  enginecrowd::RawTwinRun(state, n, kW, kH, kPlayer, kWarmup,
                          [&](int i) { return places[static_cast<size_t>(i)]; });
}

}  // namespace

BENCHMARK(BM_RawBox2DCirclesToAPoint)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdChasingThePlayer)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefenseLevel7Peak)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  using namespace benchreport;
  return Main(argc, argv, "bench_defense",
              {RatioOf("defense level 7 peak / raw Box2D twin, mean step", "BM_DefenseLevel7Peak",
                       "BM_RawBox2DCirclesToAPoint", 1.5),
               RatioOf("same-size crowd / raw Box2D twin, mean step", "BM_CrowdChasingThePlayer",
                       "BM_RawBox2DCirclesToAPoint"),
               CounterOf("defense level 7 peak p99 step", "BM_DefenseLevel7Peak", "p99_ms", "ms")},
              {"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=true"});
}
