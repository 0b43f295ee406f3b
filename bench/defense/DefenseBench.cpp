// The peak of a base defense round: level 7 of the real "MapDefenseBase" scene with its whole
// enemy list alive at once (348 enemies of the level's kinds heading for the cores, towers and
// hero along the map's paths) and 20 towers firing from the shared pool, one fixed step per
// iteration. Against it, in the same run: the crowd benchmark's setup (bench/combat: "Zombie0"
// enemies on rings closing in on the player in an open field) with the same enemy count, and raw
// Box2D moving the same number of circles at one point.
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
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"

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

void BM_RawBox2DCirclesToAPoint(benchmark::State& state) {
  int n = defensepeak::PeakEnemyCount();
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
