// Enemies chasing the player: N enemies from the "Zombie0" template (navigation agent, body,
// Enemy fixed step facing and attacking) against raw Box2D moving the same N circles at the
// same point with the same speed, one fixed step per iteration, in the same run, size by size
// (raw, then engine). Each run reports its per-step mean/p50/p99/max and its own peak resident
// memory (the high-water mark is reset before each size is built).
//
//   build/bin/bench_combat --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/EngineCrowd.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kW = 3000, kH = 3000;
const Vector2 kPlayer{1500, 1500};
constexpr int kWarmup = 20, kSteps = 150;
const int kSizes[] = {1000, 2000, 5000, 10000};

// Places on rings round the player, 300 units out and more, 16 units apart (a zombie is 14
// wide): the run measures the chase, a crowd closing in from all sides.
std::vector<Vector2> Places(int n) { return enginecrowd::RingPlaces(n, kPlayer); }

void BM_EnemiesChasingThePlayer(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  Runtime::Get().Reset();
  benchreport::PeakMemory memory;
  std::vector<Vector2> places = Places(n);
  enginecrowd::Build(n, kW, kH, kPlayer, [&](int i) { return places[static_cast<size_t>(i)]; });
  for (int i = 0; i < kWarmup; ++i) Runtime::Get().Step();
  // Where a step goes: navigation's and physics' fixed steps (CPU time, the runtime's profile),
  // and inside Box2D's step its broadphase and its contact update and solve (Box2D's own
  // profile, wall clock); the rest is the enemies' own logic.
  Runtime& rt = Runtime::Get();
  rt.SetProfiling(true);
  rt.ResetProfile();
  double broadphase = 0, contacts = 0;
  benchreport::TimeSteps(state, [&] {
    rt.Step();
    const b2Profile& p = PhysicsWorld::Get().world().GetProfile();
    broadphase += p.broadphase;
    contacts += p.collide + p.solve - p.broadphase;  // Box2D counts its broadphase in solve
  });
  const double steps = static_cast<double>(state.iterations());
  state.counters["nav_ms"] = rt.SystemSeconds(&NavSystem::Get()) * 1e3 / steps;
  state.counters["physics_ms"] = rt.SystemSeconds(&PhysicsWorld::Get()) * 1e3 / steps;
  state.counters["b2broadphase_ms"] = broadphase / steps;
  state.counters["b2contacts_ms"] = contacts / steps;
  rt.SetProfiling(false);
  memory.Report(state);
  state.counters["enemies"] = n;
  // Out of Box2D's broadphase at the end: nothing they could meet within a few meters.
  state.counters["dormant"] = PhysicsWorld::Get().dormantCount();
  Runtime::Get().Reset();
}

void BM_RawBox2DCirclesToAPoint(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  benchreport::PeakMemory memory;
  std::vector<Vector2> places = Places(n);
  enginecrowd::RawTwinRun(state, n, kW, kH, kPlayer, kWarmup,
                          [&](int i) { return places[static_cast<size_t>(i)]; });
  memory.Report(state);
}

}  // namespace

int main(int argc, char** argv) {
  for (int n : kSizes) {
    benchmark::RegisterBenchmark("BM_RawBox2DCirclesToAPoint", BM_RawBox2DCirclesToAPoint)
        ->Arg(n)
        ->Iterations(kSteps)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EnemiesChasingThePlayer", BM_EnemiesChasingThePlayer)
        ->Arg(n)
        ->Iterations(kSteps)
        ->Unit(benchmark::kMillisecond);
  }
  using namespace benchreport;
  return Main(argc, argv, "bench_combat",
              {WithTarget(RatioOf("crowd engine / raw Box2D, mean step",
                                  "BM_EnemiesChasingThePlayer", "BM_RawBox2DCirclesToAPoint"),
                          " 5000", 0.35),
               WithTarget(
                   [](const Results& res) {
                     std::vector<Row> rows;
                     for (const auto& [name, d] : res)
                       if (d.function == "BM_EnemiesChasingThePlayer" && d.Counter("mean_ms") > 0)
                         rows.push_back({"crowd p99 / mean step " + d.args,
                                         d.Counter("p99_ms") / d.Counter("mean_ms"), "x"});
                     return rows;
                   },
                   " 5000", 2.0),
               CounterOf("crowd engine peak memory", "BM_EnemiesChasingThePlayer", "peakMB", "MB"),
               CounterOf("crowd raw peak memory", "BM_RawBox2DCirclesToAPoint", "peakMB", "MB")});
}
