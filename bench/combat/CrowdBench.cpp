// Enemies chasing the player: N enemies from the "Zombie0" template (navigation agent, body,
// Enemy fixed step facing and attacking) against raw Box2D moving the same N circles at the
// same point with the same speed, one fixed step per iteration, in the same run. Peak resident
// memory of the process is reported after each run.
//
//   build/bin/bench_combat --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/EngineCrowd.h"
#include "bench/support/RawCrowd.h"
#include "combat/CombatTemplates.h"
#include "combat/EnemyTable.h"
#include "foundation/SetupGame.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kW = 3000, kH = 3000;
const Vector2 kPlayer{1500, 1500};
constexpr int kWarmup = 20, kSteps = 150;

// Spawn places on rings around the player, 300 units out and more: the run measures the chase,
// a crowd closing in from all sides (a crowd squeezed onto one point is a different, pathological
// load for Box2D: several hundred ms a step for 5,000 straight movers).
Vector2 SpawnPlace(int i) {
  float ring = 300.0f + static_cast<float>(i / 400) * 18.0f;
  float a = static_cast<float>(i % 400) * (360.0f / 400.0f) + static_cast<float>(i / 400) * 7.0f;
  return kPlayer + Vector2(ring, 0).Rotated(a);
}

double PeakResidentMB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_EnemiesChasingThePlayer(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  enginecrowd::Build(n, kW, kH, kPlayer, SpawnPlace);
  for (int i = 0; i < kWarmup; ++i) Runtime::Get().Step();
  for (auto _ : state) Runtime::Get().Step();
  state.counters["enemies"] = n;
  state.counters["peakMB"] = PeakResidentMB();
  Runtime::Get().Reset();
}

void BM_RawBox2DCirclesToAPoint(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  enginecrowd::RawTwinRun(state, n, kW, kH, kPlayer, kWarmup, SpawnPlace);
  state.counters["peakMB"] = PeakResidentMB();
}

}  // namespace

BENCHMARK(BM_RawBox2DCirclesToAPoint)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnemiesChasingThePlayer)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
