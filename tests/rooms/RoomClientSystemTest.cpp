// The runtime side: the client serviced by the frame loop, room scene loads through the engine's
// SceneManager with the message queue held until the scene is built, and endpoint parsing.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/rooms/RoomClientSystem.h"
#include "platform/rooms/RoomEndpoint.h"
#include "tests/rooms/RoomTestKit.h"

namespace {

using namespace engine;
using namespace roomtest;

// Drives a guest client through the engine's frame loop to check that a call sent right behind a
// scene load is delivered only after that scene is built, then runs endpoint parsing over a table.
// The master is serviced by hand, the guest by Runtime::Step. Runtime and SceneManager are
// process-wide, so the scene test resets both at its start and end.
TEST(RoomClientSystem, RoomSceneLoadGoesThroughTheSceneManagerAndHoldsCallsUntilBuilt) {
  Runtime::Get().Reset();
  SceneManager::ResetForTests();
  std::vector<std::string> log;
  SceneManager::Register("Menu", [&] { log.push_back("built Menu"); });
  SceneManager::Register("MapWaves", [&] {
    NewObject("Director");
    log.push_back("built MapWaves");
  });
  SceneManager::LoadSceneNow("Menu");

  Server server;
  Player master("A", server.Port()), guest("B", server.Port());
  // The master's loader builds nothing and turns the queue on at once, so the scene entries in log
  // come from the guest alone.
  master.client.SetSceneLoader(
      [&](const std::string&) { master.client.SetMessageQueueRunning(true); });
  RoomClientSystem system(guest.client);  // the guest's frames run the real scene loads
  system.Install();
  guest.client.SetAutomaticallySyncScene(true);
  RoomView director(1);
  // The active scene is read when the call arrives, so a call delivered too early would be logged
  // under Menu.
  director.SetMethod(
      "SyncCurrentLevel", [&](const std::vector<RoomValue>& args, const RoomCallInfo&) {
        log.push_back("call in " + SceneManager::ActiveSceneName() + " " + Describe(args));
      });
  guest.client.RegisterView(director);

  auto frames = [&](const std::function<bool()>& pred) {
    auto until = std::chrono::steady_clock::now() + kWait;
    while (!pred() && std::chrono::steady_clock::now() < until) {
      master.client.Service();
      Runtime::Get().Step();  // services the guest's client at the start of the frame
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a condition met by the last pass still counts at the
    // deadline.
    return pred();
  };
  ASSERT_TRUE(frames([&] { return master.rec.Has("connected") && guest.rec.Has("connected"); }));
  ASSERT_TRUE(master.client.CreateRoom("01234", {2, 10000, true, true}));
  ASSERT_TRUE(frames([&] { return master.client.InRoom(); }));
  ASSERT_TRUE(guest.client.JoinRoom("01234"));
  ASSERT_TRUE(frames([&] { return guest.client.InRoom(); }));

  ASSERT_TRUE(master.client.LoadLevel("MapWaves"));
  // Sent without waiting for the guest to load, which leaves the holding back to the guest's side.
  ASSERT_TRUE(master.client.Rpc(1, "SyncCurrentLevel", RoomTarget::Others, {int32_t{1}}));
  // "built Menu" is there from the start, so this waits for two more entries.
  ASSERT_TRUE(frames([&] { return log.size() >= 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"built Menu", "built MapWaves", "call in MapWaves 1"}));
  EXPECT_FALSE(system.WaitingForScene());
  EXPECT_TRUE(guest.client.IsMessageQueueRunning());
  EXPECT_NE(Find("Director"), nullptr);
  // Locals go in reverse order, so director would be destroyed before guest; it is unregistered
  // while both exist.
  guest.client.UnregisterView(director);
  Runtime::Get().Reset();
  SceneManager::ResetForTests();
}

TEST(RoomEndpoint, ParsesHostAndPort) {
  struct Case {
    const char* text;
    std::optional<RoomEndpoint> want;
  };
  for (const Case& c : std::vector<Case>{
           {"192.168.1.20:7000", RoomEndpoint{"192.168.1.20", 7000}},
           {"rooms.lan", RoomEndpoint{"rooms.lan", kDefaultRoomPort}},
           {":7001", RoomEndpoint{"127.0.0.1", 7001}},
           {"host:", std::nullopt},
           {"host:0", std::nullopt},
           {"host:65536", std::nullopt},
           {"host:12a", std::nullopt},
           {"", std::nullopt},
           {"bad host:1", std::nullopt},
       })
    EXPECT_EQ(ParseRoomEndpoint(c.text), c.want) << c.text;
}

}  // namespace
