// The phone budget: each mode's heaviest real scene played on one core, frame by frame, with
// every frame drawn into an off-screen target of a phone's landscape size (800 x 360). Reports
// the frame time p50/p99/max (CPU time of the one thread) and the share of it spent in physics,
// navigation, the game's own components (logic) and drawing. A phone core is two to three times
// slower than a desktop one, and a 60 Hz frame is 16.7 ms.
//
// Scenes: the base defense level 7 peak (bench/support/DefensePeak.h), and survival at its most
// crowded: the hero stands where the most spawn points of all groups lie in their rings, every
// group spawns there three times, and the crowd has 5 s to close in. Nothing dies.
//
//   build/bin/bench_frames --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <sched.h>

#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/DefensePeak.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderPipeline.h"
#include "survival/MapSurvivalScene.h"
#include "survival/SpawnSurvival.h"

using namespace engine;

namespace {

constexpr int kFrames = 300, kWarmFrames = 30;
constexpr int kWidth = 800, kHeight = 360;

// One core for the whole run: the one it started on.
void PinToThisCore() {
  int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

bool OpenTarget(benchmark::State& state) {
  static bool open = false;
  std::string error;
  if (!open && !Graphics::Get().OpenOffscreen(kWidth, kHeight, error)) {
    state.SkipWithError(("no off-screen target: " + error).c_str());
    return false;
  }
  open = true;
  return true;
}

// kFrames frames of one fixed step and one drawing each, timed and split, after a few untimed
// ones that fill the picture caches (every sprite size rasterised once).
void PlayFrames(benchmark::State& state) {
  Runtime& rt = Runtime::Get();
  for (int f = 0; f < kWarmFrames; ++f) {
    rt.Step();
    RenderPipeline::DrawFrame();
  }
  rt.SetProfiling(true);
  rt.ResetProfile();
  benchreport::StepClock frames(kFrames);
  double drawMs = 0, stepMs = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      frames.Begin();
      double t0 = benchreport::StepClock::NowMs();
      rt.Step();
      double t1 = benchreport::StepClock::NowMs();
      RenderPipeline::DrawFrame();
      SDL_RenderFlush(Graphics::Get().renderer());
      double t2 = benchreport::StepClock::NowMs();
      frames.End();
      stepMs += t1 - t0;
      drawMs += t2 - t1;
    }
  }
  double physicsMs = rt.SystemSeconds(&PhysicsWorld::Get()) * 1e3;
  double navMs = rt.SystemSeconds(&NavSystem::Get()) * 1e3;
  rt.SetProfiling(false);
  double total = stepMs + drawMs;
  frames.Report(state);
  state.counters["physics_pct"] = 100 * physicsMs / total;
  state.counters["navigation_pct"] = 100 * navMs / total;
  state.counters["logic_pct"] = 100 * (stepMs - physicsMs - navMs) / total;
  state.counters["drawing_pct"] = 100 * drawMs / total;
  state.counters["enemies"] = static_cast<double>(FindGameObjectsWithTag("Enemy").size());
}

void BM_DefenseLevel7PeakFrames(benchmark::State& state) {
  PinToThisCore();
  if (!OpenTarget(state)) return;
  defensepeak::ScratchSave save;
  defensepeak::Peak peak;
  std::string error;
  if (!defensepeak::Build(peak, error)) return state.SkipWithError(error.c_str());
  PlayFrames(state);
  Runtime::Get().Reset();
  SceneManager::ResetForTests();
}

// The spawn point with the most points of every group in that group's ring around it.
Vector2 MostCrowdedSpot(SpawnSurvival& spawner) {
  Vector2 best;
  int bestCount = -1;
  for (int g = 0; g < SpawnSurvival::kGroupCount; ++g)
    for (const auto& at : spawner.PointsOf(g)) {
      if (!at) continue;
      Vector2 p = at->transform()->position2D();
      int count = 0;
      for (int h = 0; h < SpawnSurvival::kGroupCount; ++h)
        for (const auto& other : spawner.PointsOf(h))
          if (other &&
              SpawnSurvival::InRing(h, Vector2::Distance(p, other->transform()->position2D())))
            ++count;
      if (count > bestCount) {
        bestCount = count;
        best = p;
      }
    }
  return best;
}

void BM_SurvivalCrowdedFrames(benchmark::State& state) {
  PinToThisCore();
  if (!OpenTarget(state)) return;
  defensepeak::ScratchSave save;
  Log::SetStderr(false);
  Runtime::Get().Reset();
  NavSystem::Get().Invalidate();
  SetupGame::ResetRoundState();
  Random::Seed(3);
  RegisterMapSurvivalScene();
  if (!SceneManager::LoadSceneNow("MapSurvival")) return state.SkipWithError("no MapSurvival");
  Runtime::Get().Step();
  auto* spawner = FindObjectOfType<SpawnSurvival>();
  GameObject* hero = FindWithTag("Player");
  if (!spawner || !hero) return state.SkipWithError("MapSurvival has no spawner or hero");
  Player::curHp = Player::maxHp = 1e9f;
  hero->transform()->SetPosition(MostCrowdedSpot(*spawner));
  Runtime::Get().Step();
  for (int wave = 0; wave < 3; ++wave) {
    for (int g = 0; g < SpawnSurvival::kGroupCount; ++g) spawner->SpawnGroup(g);
    for (GameObject* e : FindGameObjectsWithTag("Enemy"))
      if (auto* enemy = e->GetComponent<Enemy>()) enemy->curHp = enemy->maxHp = 1e9f;
    for (int i = 0; i < 50; ++i) Runtime::Get().Step();
  }
  for (int i = 0; i < 250; ++i) Runtime::Get().Step();
  PlayFrames(state);
  Runtime::Get().Reset();
  SceneManager::ResetForTests();
}

BENCHMARK(BM_DefenseLevel7PeakFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurvivalCrowdedFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  using namespace benchreport;
  std::vector<RowMaker> rows;
  for (const char* fn : {"BM_DefenseLevel7PeakFrames", "BM_SurvivalCrowdedFrames"})
    for (const char* c : {"p50_ms", "p99_ms", "physics_pct", "navigation_pct", "logic_pct",
                          "drawing_pct", "enemies"})
      rows.push_back(CounterOf(std::string("one-core frame, ") + (fn + 3) + " " + c, fn, c,
                               std::string(c) == "enemies"                       ? ""
                               : std::string(c).find("pct") != std::string::npos ? "%"
                                                                                 : "ms"));
  return Main(argc, argv, "bench_frames", rows);
}
