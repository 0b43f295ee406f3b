// How far the other player is drawn from where its owner really is, over the real wire: two room
// clients through a loopback relay that delays each datagram 80 ms +- 20 ms one way and drops
// 3 %, the owner streaming its pose at the game's rates (serialization 11/s, send 20/s) while it
// walks at the player's speed and turns every 0.7 s, the other client drawing it (a) 100 ms
// behind, interpolated (RemoteMotion), (b) at the newest pose received. Counters: mean and 95th
// percentile of the distance in world units, sampled every 5 ms for 10 s, and the drawn
// player's fastest apparent speed between two samples (how much it jumps; the owner walks at 95).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "online/RemoteMotion.h"
#include "platform/core/Log.h"
#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomServer.h"
#include "tests/support/UdpRelay.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The owner's walk: 95 units/s, a new heading every 0.7 s (seeded).
struct Walk {
  std::vector<engine::Vector2> turns;  // heading per 0.7 s segment
  engine::Vector2 At(double t) const {
    engine::Vector2 p{0, 0};
    double left = t;
    for (const engine::Vector2& h : turns) {
      const double dt = std::min(left, 0.7);
      p = p + h * static_cast<float>(95 * dt);
      left -= dt;
      if (left <= 0) break;
    }
    return p;
  }
};

void BM_OtherPlayerDrawnError(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::RoomServerSettings settings;
  settings.port = 0;
  engine::RoomServer server(settings);
  server.Start();
  testsupport::UdpRelay relay(server.Port(), {80, 20, 0.03, 11});
  relay.Start();
  engine::RoomClient owner, viewer;
  engine::RoomConnectSettings to{"127.0.0.1", relay.Port(), "grimhold"};
  owner.Connect(to);
  viewer.Connect(to);
  auto both = [&](auto pred, double seconds) {
    auto t0 = Clock::now();
    while (!pred() && Seconds(t0) < seconds) {
      owner.Service();
      viewer.Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  };
  both([&] { return owner.IsConnected() && viewer.IsConnected(); }, 10);
  owner.CreateRoom("drift", {2, 0});
  both([&] { return owner.InRoom(); }, 10);
  viewer.JoinRoom("drift");
  both([&] { return viewer.InRoom() && owner.PlayerList().size() == 2; }, 10);

  std::mt19937 rng(5);
  std::uniform_real_distribution<float> angle(0, 6.2831853f);
  Walk walk;
  for (int i = 0; i < 40; ++i) {
    float a = angle(rng);
    walk.turns.push_back({std::cos(a), std::sin(a)});
  }
  const int32_t id = owner.AllocateViewId();
  const auto t0 = Clock::now();
  engine::RoomView sending(id), receiving(id);
  sending.onStreamWrite = [&](std::vector<engine::RoomValue>& out) {
    const double t = Seconds(t0);
    const engine::Vector2 p = walk.At(t);
    out = {100.0f, p.x, p.y, 0.0f, static_cast<float>(t)};
  };
  RemoteMotion motion;
  receiving.onStreamRead = [&](const std::vector<engine::RoomValue>& v,
                               const engine::RoomCallInfo&) {
    const float* x = engine::RoomArg<float>(v, 1);
    const float* y = engine::RoomArg<float>(v, 2);
    const float* t = engine::RoomArg<float>(v, 4);
    if (x && y && t) motion.Add(*t, Seconds(t0), {{*x, *y}, 0});
  };
  owner.RegisterView(sending);
  viewer.RegisterView(receiving);

  std::vector<double> smooth, newest;
  // The drawn player's fastest apparent speed between two samples (the owner walks at 95): how
  // much it jumps instead of moving.
  double jumpSmooth = 0, jumpNewest = 0, lastAt = 0;
  engine::Vector2 lastSmooth, lastNewest;
  for (auto _ : state) {
    while (Seconds(t0) < 11) {
      owner.Service();
      viewer.Service();
      const double now = Seconds(t0);
      RemoteMotion::Pose pose;
      if (now > 1 && motion.HasPose()) {  // past the first second: the clocks are learned
        const engine::Vector2 truth = walk.At(now);
        motion.delay = static_cast<float>(state.range(0)) / 1000;
        motion.At(now, pose);
        smooth.push_back(engine::Vector2::Distance(truth, pose.position));
        const double dt = std::max(now - lastAt, 1e-3);
        lastAt = now;
        if (smooth.size() > 1)
          jumpSmooth =
              std::max(jumpSmooth, engine::Vector2::Distance(lastSmooth, pose.position) / dt);
        lastSmooth = pose.position;
        motion.delay = 0;
        motion.At(now, pose);
        newest.push_back(engine::Vector2::Distance(truth, pose.position));
        if (newest.size() > 1)
          jumpNewest =
              std::max(jumpNewest, engine::Vector2::Distance(lastNewest, pose.position) / dt);
        lastNewest = pose.position;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double d : v) s += d;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
  };
  auto p95 = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(0.95 * static_cast<double>(v.size() - 1))];
  };
  state.counters["interp_mean"] = mean(smooth);
  state.counters["interp_p95"] = p95(smooth);
  state.counters["newest_mean"] = mean(newest);
  state.counters["newest_p95"] = p95(newest);
  state.counters["interp_maxspeed"] = jumpSmooth;
  state.counters["newest_maxspeed"] = jumpNewest;
  state.counters["samples"] = static_cast<double>(smooth.size());
  state.counters["dropped"] = static_cast<double>(relay.Dropped());
  owner.Disconnect();
  viewer.Disconnect();
  relay.Stop();
  server.Stop();
}
BENCHMARK(BM_OtherPlayerDrawnError)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
