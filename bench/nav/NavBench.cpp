// Crowds heading for one point: N circles driven by navigation through the engine's physics,
// against the same circles driven straight at the point (engine physics, and raw Box2D with the
// same shapes and iterations), one fixed step per iteration. Plus the cost of one flow field
// over a large map grid and of sampling it.
//
//   build/bin/bench_nav --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/RawCrowd.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/nav/FlowField.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kW = 1600, kH = 1000;  // map, world units
constexpr float kRadius = 3;           // agent circle
constexpr float kSpeed = 70;
constexpr int kWarmup = 20, kSteps = 200;
const Vector2 kGoal{1450, 500};

// Pillars between the crowd and the goal.
std::vector<Vector2> Pillars() {
  std::vector<Vector2> p;
  for (int i = 0; i < 6; ++i) p.push_back({900, 150.0f + i * 140});
  return p;
}
constexpr float kPillarRadius = 30;

Vector2 Start(int i, int n) {
  int cols = static_cast<int>(std::ceil(std::sqrt(n * 0.6)));
  return {60.0f + (i % cols) * 8.0f, 60.0f + (i / cols) * 8.0f};
}

// Drives its body straight at the goal, as a crowd without navigation would.
struct StraightMover : Component {
  Rigidbody2D* rb = nullptr;
  void Awake() override { rb = gameObject()->GetComponent<Rigidbody2D>(); }
  void FixedUpdate() override {
    rb->SetVelocity((kGoal - transform()->position2D()).Normalized() * kSpeed);
  }
};

void BuildScene(int n, bool nav) {
  Runtime::Get().Reset();
  NavSystem::Get().Invalidate();
  GameObject* border = NewObject("border");
  border->AddComponent<EdgeCollider2D>(
      std::vector<Vector2>{{0, 0}, {kW, 0}, {kW, kH}, {0, kH}, {0, 0}});
  for (Vector2 p : Pillars()) {
    GameObject* g = NewObject("pillar");
    g->transform()->SetPosition(p);
    g->AddComponent<CircleCollider2D>(kPillarRadius);
  }
  GameObject* goal = NewObject("goal");
  goal->transform()->SetPosition(kGoal);
  for (int i = 0; i < n; ++i) {
    GameObject* g = NewObject("agent");
    g->transform()->SetPosition(Start(i, n));
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetFixedRotation(true);
    g->AddComponent<CircleCollider2D>(kRadius);
    if (nav) {
      auto* a = g->AddComponent<NavAgent>();
      a->destination = goal;
      a->maxSpeed = kSpeed;
      a->separationRadius = kRadius * 2.5f;
    } else {
      g->AddComponent<StraightMover>();
    }
  }
}

void RunEngine(benchmark::State& state, bool nav) {
  int n = static_cast<int>(state.range(0));
  BuildScene(n, nav);
  for (int i = 0; i < kWarmup; ++i) Runtime::Get().Step();
  benchreport::TimeSteps(state, [&] { Runtime::Get().Step(); });
  state.counters["agents"] = n;
  state.counters["fields"] = static_cast<double>(NavSystem::Get().FieldComputations());
  state.counters["contacts"] = PhysicsWorld::Get().contactCount();
  Runtime::Get().Reset();
}

void BM_CrowdNavigation(benchmark::State& state) { RunEngine(state, true); }
void BM_CrowdStraightEnginePhysics(benchmark::State& state) { RunEngine(state, false); }

// The same world in Box2D itself: meters = units x 0.1, velocities set before each step.
void BM_CrowdStraightRawBox2D(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  rawcrowd::RawCrowd crowd;
  crowd.AddBorder(kW, kH);
  for (Vector2 p : Pillars()) crowd.AddFixedCircle(p, kPillarRadius);
  for (int i = 0; i < n; ++i) crowd.AddMover(Start(i, n), kRadius);
  for (int i = 0; i < kWarmup; ++i) crowd.Step(kGoal, kSpeed);
  benchreport::TimeSteps(state, [&] { crowd.Step(kGoal, kSpeed); });
  state.counters["agents"] = n;
  state.counters["contacts"] = crowd.world().GetContactCount();
}

// One field over a 512 x 512 grid (4096 units at 8 per cell) with scattered obstacles.
NavGrid BigGrid() {
  NavGrid g({0, 0}, {4096, 4096}, 8);
  Random::Seed(7);
  for (int i = 0; i < 600; ++i) {
    Vector2 c{Random::Range(0, 4096), Random::Range(0, 4096)};
    if (i % 2)
      g.BlockCircle(c, Random::Range(10, 60));
    else
      g.BlockBox(c, c + Vector2{Random::Range(8, 200), Random::Range(8, 40)});
  }
  return g;
}

void BM_FlowFieldCompute512(benchmark::State& state) {
  NavGrid g = BigGrid();
  FlowField f;
  int goal = g.CellIndexOf({2048, 2048});
  for (auto _ : state) {
    f.Compute(g, goal);
    benchmark::DoNotOptimize(f.Cost(0));
  }
  state.counters["cells"] = g.CellCount();
}

// The usual recompute: the goal moved a cell, and its walkers stand within 600 units of it.
void BM_FlowFieldComputeAroundCrowd(benchmark::State& state) {
  NavGrid g = BigGrid();
  FlowField f;
  std::vector<int> need;
  for (int i = 0; i < 5000; ++i) {
    Vector2 p =
        Vector2{2048, 2048} + Vector2(Random::Range(100, 600), 0).Rotated(Random::Range(0, 360));
    need.push_back(g.CellIndexOf(p));
  }
  int goal = g.CellIndexOf({2048, 2048});
  for (auto _ : state) {
    f.Compute(g, goal, &need);
    benchmark::DoNotOptimize(f.Cost(0));
  }
  state.counters["complete"] = f.Complete();
}

void BM_FlowFieldSample(benchmark::State& state) {
  NavGrid g = BigGrid();
  FlowField f;
  f.Compute(g, g.CellIndexOf({2048, 2048}));
  std::vector<Vector2> pts;
  for (int i = 0; i < 4096; ++i) pts.push_back({Random::Range(0, 4096), Random::Range(0, 4096)});
  size_t i = 0;
  for (auto _ : state) {
    Vector2 d;
    bool atGoal, straight;
    benchmark::DoNotOptimize(f.Sample(g, pts[i++ & 4095], d, atGoal, straight));
    benchmark::DoNotOptimize(d);
  }
}

}  // namespace

BENCHMARK(BM_CrowdStraightRawBox2D)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdStraightEnginePhysics)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdNavigation)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowFieldCompute512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowFieldComputeAroundCrowd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowFieldSample);

int main(int argc, char** argv) {
  using namespace benchreport;
  return Main(argc, argv, "bench_nav",
              {RatioOf("navigated crowd / raw Box2D straight, mean step", "BM_CrowdNavigation",
                       "BM_CrowdStraightRawBox2D"),
               RatioOf("engine physics straight / raw Box2D straight, mean step",
                       "BM_CrowdStraightEnginePhysics", "BM_CrowdStraightRawBox2D")});
}
