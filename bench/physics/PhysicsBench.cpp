// 5,000 dynamic circles crowding towards one point, steered every step: once through the engine
// (objects, Rigidbody2D, CircleCollider2D, a steering component, Runtime::Step) and once in
// raw Box2D with the same bodies, shapes, mass and steering. Prints the engine/raw ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/RawCrowd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
using namespace engine;

constexpr int kBodies = 5000;
constexpr int kSteps = 200;    // 4 s of play: the crowd forms in the last third
constexpr float kRadius = 3;   // units
constexpr float kSpeed = 100;  // units/s
constexpr float kSpacing = 8;  // units between starting places
constexpr float kM = Physics2D::kMetersPerUnit;

std::vector<Vector2> StartingPlaces() {
  std::vector<Vector2> out;
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kBodies))));
  float half = (side - 1) * kSpacing * 0.5f;
  for (int i = 0; i < kBodies; ++i)
    out.push_back({(i % side) * kSpacing - half, (i / side) * kSpacing - half});
  return out;
}

class Seeker : public Component {
 public:
  void Start() override { rb_ = gameObject()->GetComponent<Rigidbody2D>(); }
  void FixedUpdate() override {
    Vector2 d = -transform()->position2D();
    float l = d.Length();
    rb_->SetVelocity(l > 1e-3f ? d * (kSpeed / l) : Vector2{});
  }

 private:
  Rigidbody2D* rb_ = nullptr;
};

void BuildEngineCrowd() {
  BuildScope build;
  for (Vector2 p : StartingPlaces()) {
    GameObject* go = NewObject("crowd");
    go->transform()->SetPosition(p);
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>(kRadius);
    go->AddComponent<Seeker>();
  }
}

void BM_EngineCrowd(benchmark::State& state) {
  benchreport::StepClock clock(kSteps);
  double contacts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Runtime::Get().Reset();
    BuildEngineCrowd();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) {
      clock.Begin();
      Runtime::Get().Step();
      clock.End();
    }
    state.PauseTiming();
    contacts += PhysicsWorld::Get().contactCount();
    Runtime::Get().Reset();
    state.ResumeTiming();
  }
  clock.Report(state);
  state.counters["final_contacts"] = contacts / static_cast<double>(state.iterations());
  state.counters["ms_per_step"] =
      benchmark::Counter(static_cast<double>(kSteps) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RawBox2DCrowd(benchmark::State& state) {
  benchreport::StepClock clock(kSteps);
  double contacts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    std::vector<b2Body*> bodies;
    for (Vector2 p : StartingPlaces()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(p.x * kM, p.y * kM);
      def.angularDamping = 0.05f;
      b2Body* b = rawcrowd::AddCircleBody(*world, def, kRadius);
      // Mass 1, as the engine's bodies have (the same arithmetic, so the same bits).
      b2MassData md;
      b->GetMassData(&md);
      md.I = (1.0f / md.mass) * md.I;
      md.mass = 1;
      b->SetMassData(&md);
      bodies.push_back(b);
    }
    // Where the game sees each body: its starting place, then its pose after every step (the
    // engine's transforms). Steering from it in world units, as the engine's component does,
    // makes both sides run the very same simulation.
    std::vector<Vector2> seen = StartingPlaces();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) {
      clock.Begin();
      for (size_t i = 0; i < bodies.size(); ++i) {
        Vector2 d = -seen[i];
        float l = d.Length();
        Vector2 v = l > 1e-3f ? d * (kSpeed / l) : Vector2{};
        bodies[i]->SetLinearVelocity(b2Vec2(v.x * kM, v.y * kM));
      }
      world->Step(Time::fixedDeltaTime, 8, 3);
      for (size_t i = 0; i < bodies.size(); ++i) {
        b2Vec2 p = bodies[i]->GetPosition();
        seen[i] = {p.x * (1.0f / kM), p.y * (1.0f / kM)};
      }
      clock.End();
    }
    state.PauseTiming();
    contacts += world->GetContactCount();
    world.reset();
    state.ResumeTiming();
  }
  clock.Report(state);
  state.counters["final_contacts"] = contacts / static_cast<double>(state.iterations());
  state.counters["ms_per_step"] =
      benchmark::Counter(static_cast<double>(kSteps) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One crowd per iteration.
BENCHMARK(BM_RawBox2DCrowd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EngineCrowd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  using namespace benchreport;
  // Repetitions run interleaved in random order so both sides see the same machine load; the
  // ratio compares the means of the repetitions (the mean aggregates when only they are shown).
  return Main(
      argc, argv, "bench_physics",
      {RatioOf("engine / raw Box2D, 5,000 bodies crowding", "BM_EngineCrowd", "BM_RawBox2DCrowd")},
      {"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=true"});
}
