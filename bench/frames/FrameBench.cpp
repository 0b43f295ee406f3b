// The phone budget: each mode's heaviest real scene played on one core, frame by frame, with
// every frame drawn into an off-screen target of a phone's landscape size (800 x 360). Reports
// the frame time p50/p99/max (CPU time of the one thread) and the share of it spent in physics,
// navigation, the game's own components (logic) and drawing. A phone core is two to three times
// slower than a desktop one, and a 60 Hz frame is 16.7 ms.
//
// Scenes: the base defense level 7 peak (bench/support/DefensePeak.h); survival at its most
// crowded: the hero stands where the most spawn points of all groups lie in their rings, every
// group spawns there three times, and the crowd has 5 s to close in; and online waves with a
// late wave's whole list alive (see BM_OnlineWavesCrowdedFrames). Nothing dies.
//
//   build/bin/bench_frames --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/DefensePeak.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "online/MPGameSlots.h"
#include "online/MPPlayer.h"
#include "online/MPRoomObjects.h"
#include "online/MPSpawnController.h"
#include "online/MapWavesScene.h"
#include "online/OnlineSession.h"
#include "online/WaveProtocol.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderPipeline.h"
#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomServer.h"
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
void PlayFrames(benchmark::State& state, const std::function<void()>& between = {}) {
  Runtime& rt = Runtime::Get();
  for (int f = 0; f < kWarmFrames; ++f) {
    if (between) between();
    rt.Step();
    RenderPipeline::DrawFrame();
  }
  rt.SetProfiling(true);
  rt.ResetProfile();
  benchreport::StepClock frames(kFrames);
  double drawMs = 0, stepMs = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      if (between) between();  // work of the other side, not of this phone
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
  defensepeak::FreshRound();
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

// Online waves at its most crowded: a room of two on a room server of the benchmark's own on
// loopback (a free port), the main client its master playing "MapWaves" and a second client,
// serviced between the frames, standing in for the other player (its player stands at its start).
// Wave kWavesWave's whole list is released one enemy every third step through the director's
// own calls, and the crowd has 5 s to close in. Nothing dies: enemies and players get hit points
// beyond reach.
constexpr int kWavesWave = 10;

struct WavesRoom {
  std::unique_ptr<RoomServer> server;
  RoomClient partner;
  bool Open(std::string& error) {
    RoomServerSettings settings;
    settings.bindAddress = "127.0.0.1";
    settings.port = 0;
    settings.shutdownGraceMs = 100;
    server = std::make_unique<RoomServer>(settings);
    if (!server->Start()) {
      error = "the room server did not start: " + server->LastError();
      return false;
    }
    RoomConnectSettings to{"127.0.0.1", server->Port(), "grimhold"};
    RoomClient& main = RoomClient::Main();
    main.SetNickName("Bench");
    partner.SetNickName("Partner");
    if (!main.Connect(to) || !partner.Connect(to) ||
        !Pump([&] { return main.IsConnected() && partner.IsConnected(); })) {
      error = "no connection to the room server on loopback";
      return false;
    }
    main.CreateRoom("BENCH", {2, 10000});
    if (!Pump([&] { return main.InRoom(); })) return (error = "no room made", false);
    partner.JoinRoom("BENCH");
    if (!Pump([&] { return partner.InRoom() && main.PlayerList().size() == 2; }))
      return (error = "the partner did not join", false);
    return true;
  }
  // Services both clients until pred holds; false after 5 s.
  bool Pump(const std::function<bool()>& pred) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pred()) {
      RoomClient::Main().Service();
      partner.Service();
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Close() {
    RoomClient::Main().Disconnect();
    partner.Disconnect();
    if (server) server->Stop();
  }
};

void BM_OnlineWavesCrowdedFrames(benchmark::State& state) {
  PinToThisCore();
  if (!OpenTarget(state)) return;
  defensepeak::ScratchSave save;
  defensepeak::FreshRound();
  online::InstallSession();  // the runtime services the main client every frame, as in the game
  WavesRoom room;
  std::string error;
  if (!room.Open(error)) {
    room.Close();
    return state.SkipWithError(error.c_str());
  }
  RegisterMapWavesScene();
  auto fail = [&](const char* why) {
    Runtime::Get().Reset();
    SceneManager::ResetForTests();
    room.Close();
    state.SkipWithError(why);
  };
  if (!SceneManager::LoadSceneNow("MapWaves")) return fail("MapWaves did not load");
  Runtime::Get().Step();
  auto* director = FindObjectOfType<MPSpawnController>();
  auto* objects = FindObjectOfType<MPRoomObjects>();
  if (!director || !objects || !director->AdminControl)
    return fail("MapWaves has no director of its own");
  // The other player, standing at the second start.
  Vector2 start = objects->Starts.size() > 1 ? objects->Starts[1] : Vector2{};
  std::vector<int32_t> weaponViews;
  for (size_t i = 0; i < MPGameSlots::WeaponTemplates().size(); ++i)
    weaponViews.push_back(room.partner.AllocateViewId());
  room.partner.Instantiate(wire::kPlayerTemplate, start.x, start.y, 0, {weaponViews});
  auto step = [&] {
    room.partner.Service();
    Runtime::Get().Step();
  };
  if (!room.Pump([&] { return FindObjectsOfType<MPPlayer>().size() == 2; }))
    return fail("the other player did not arrive");
  for (MPPlayer* p : FindObjectsOfType<MPPlayer>()) p->maxHp = p->LocalCorHp = 1e9f;

  director->OnlineGameData.CurrentLevel = kWavesWave;
  director->GenerateWave();
  const size_t wave = director->OnlineGameData.MobsIds.size();
  while (director->OnlineGameData.MustSpawnAtIndex < static_cast<int>(wave)) {
    director->TrySpawnOneMob();
    for (int i = 0; i < 3; ++i) step();
  }
  // Every spawn call comes back through the server before it is carried out.
  if (!room.Pump([&] {
        step();
        return director->SpawnLog.size() >= wave;
      }))
    return fail("the wave's spawns did not come back");
  for (GameObject* e : FindGameObjectsWithTag("Enemy"))
    if (auto* enemy = e->GetComponent<Enemy>()) enemy->curHp = enemy->maxHp = 1e9f;
  for (int i = 0; i < 250; ++i) step();
  PlayFrames(state, [&] { room.partner.Service(); });
  state.counters["wave"] = kWavesWave;
  Runtime::Get().Reset();
  SceneManager::ResetForTests();
  room.Close();
}

BENCHMARK(BM_DefenseLevel7PeakFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurvivalCrowdedFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineWavesCrowdedFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  using namespace benchreport;
  std::vector<RowMaker> rows;
  for (const char* fn :
       {"BM_DefenseLevel7PeakFrames", "BM_SurvivalCrowdedFrames", "BM_OnlineWavesCrowdedFrames"})
    for (const char* c : {"p50_ms", "p99_ms", "physics_pct", "navigation_pct", "logic_pct",
                          "drawing_pct", "enemies"})
      rows.push_back(CounterOf(std::string("one-core frame, ") + (fn + 3) + " " + c, fn, c,
                               std::string(c) == "enemies"                       ? ""
                               : std::string(c).find("pct") != std::string::npos ? "%"
                                                                                 : "ms"));
  return Main(argc, argv, "bench_frames", rows);
}
