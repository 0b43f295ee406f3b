// The peak of a base defense round: level 7 of the real "MapDefenseBase" scene with its whole
// enemy list alive at once (348 enemies of the level's kinds heading for the cores, towers and
// hero along the map's paths) and 20 towers firing from the shared pool, one fixed step per
// iteration. Against it, in the same run: raw Box2D doing the peak's physics (the level's walls
// and standing shapes copied from the scene's world, a circle of each enemy pushed straight at
// its target), which the target ratio is taken against; and, as a second line, the crowd
// benchmark's setup (bench/combat: "Zombie0" enemies on rings closing in on the player in an
// open field) with the same enemy count and raw Box2D moving the same number of circles at one
// point in that open field.
//
// How the peak is reached: bench/support/DefensePeak.h.
//
//   build/bin/bench_defense --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/DefensePeak.h"
#include "bench/support/EngineCrowd.h"
#include "bench/support/RawCrowd.h"
#include "combat/Enemy.h"
#include "defense/AIFindDefense.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr int kSteps = 150;

void BM_DefenseLevel7Peak(benchmark::State& state) {
  defensepeak::ScratchSave save;
  defensepeak::Peak peak;
  std::string error;
  if (!defensepeak::Build(peak, error)) return state.SkipWithError(error.c_str());
  TowerAmmunitionController* pool = peak.pool;
  SpawnEnemyController* enemies = peak.enemies;
  SpawnTowerController* towers = peak.towers;
  int placed = peak.placed;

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
  int n = defensepeak::PeakEnemyCount();
  std::vector<Vector2> places = enginecrowd::RingPlaces(n, kPlayer);
  enginecrowd::Build(n, kW, kH, kPlayer, [&](int i) { return places[static_cast<size_t>(i)]; });
  for (int i = 0; i < kWarmup; ++i) Runtime::Get().Step();
  benchreport::TimeSteps(state, [&] { Runtime::Get().Step(); });
  state.counters["enemies"] = n;
  Runtime::Get().Reset();
}

// The raw Box2D twin of the peak itself: the scene's solid standing shapes (the map's walls, the
// cores, the towers and the hero) copied from its world once the peak is reached, and a circle
// of each enemy's radius where it stands, pushed straight at its target at its speed. The
// circles meet each other too, as a plain Box2D crowd does.
void BM_RawBox2DLevel7WithWalls(benchmark::State& state) {
  rawcrowd::RawCrowd crowd;
  std::vector<Vector2> goals;
  std::vector<float> speeds;
  {
    defensepeak::ScratchSave save;
    defensepeak::Peak peak;
    std::string error;
    if (!defensepeak::Build(peak, error)) return state.SkipWithError(error.c_str());
    crowd.CopySolidShapes(PhysicsWorld::Get().world(), [](b2Body* b) {
      auto* link = reinterpret_cast<const PhysicsBody*>(b->GetUserData().pointer);
      return link && link->object && !link->object->CompareTag("Enemy");
    });
    for (const auto& ai : peak.enemies->AllAIFindDefense) {
      if (!ai) continue;
      GameObject* g = ai->gameObject();
      auto* circle = g->GetComponent<CircleCollider2D>();
      Enemy* e = ai->enemy();
      if (!circle || !e) continue;
      crowd.AddMover(g->transform()->position2D(), circle->radius(), 2);
      GameObject* target = e->target.get();
      goals.push_back(target ? target->transform()->position2D() : g->transform()->position2D());
      speeds.push_back(e->Speed);
    }
    Runtime::Get().Reset();
    SceneManager::ResetForTests();
  }
  for (int i = 0; i < kWarmup; ++i) crowd.Step(goals, speeds);
  benchreport::TimeSteps(state, [&] { crowd.Step(goals, speeds); });
  state.counters["enemies"] = static_cast<double>(goals.size());
  state.counters["walls"] = crowd.world().GetBodyCount() - static_cast<double>(goals.size());
  state.counters["contacts"] = crowd.world().GetContactCount();
}

void BM_RawBox2DCirclesToAPoint(benchmark::State& state) {
  int n = defensepeak::PeakEnemyCount();
  std::vector<Vector2> places = enginecrowd::RingPlaces(n, kPlayer);
  enginecrowd::RawTwinRun(state, n, kW, kH, kPlayer, kWarmup,
                          [&](int i) { return places[static_cast<size_t>(i)]; });
}

}  // namespace

BENCHMARK(BM_RawBox2DLevel7WithWalls)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2DCirclesToAPoint)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdChasingThePlayer)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefenseLevel7Peak)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  using namespace benchreport;
  return Main(argc, argv, "bench_defense",
              {RatioOf("defense level 7 peak / raw Box2D with its walls, mean step",
                       "BM_DefenseLevel7Peak", "BM_RawBox2DLevel7WithWalls", 1.5),
               RatioOf("defense level 7 peak / raw Box2D in an open field, mean step",
                       "BM_DefenseLevel7Peak", "BM_RawBox2DCirclesToAPoint"),
               RatioOf("same-size crowd / raw Box2D twin, mean step", "BM_CrowdChasingThePlayer",
                       "BM_RawBox2DCirclesToAPoint"),
               CounterOf("defense level 7 peak p99 step", "BM_DefenseLevel7Peak", "p99_ms", "ms")},
              {"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=true"});
}
