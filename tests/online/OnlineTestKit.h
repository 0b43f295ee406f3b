#pragma once
// Two online clients in one test process against a real room server on a free loopback port:
// each client has its own RoomClient, in one room of two, the first one the master. Given faults,
// both clients reach the server through a loopback relay that delays and drops datagrams.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomServer.h"
#include "tests/support/UdpRelay.h"

namespace onlinetest {

using namespace std::chrono_literals;

struct Room2 {
  std::unique_ptr<engine::RoomServer> server;
  std::unique_ptr<testsupport::UdpRelay> relay;
  engine::RoomClient a, b;  // a creates the room and is its master

  bool Open(const std::string& room = "01234",
            std::optional<testsupport::UdpRelay::Faults> faults = std::nullopt) {
    engine::RoomServerSettings settings;
    settings.port = 0;
    settings.shutdownGraceMs = 100;
    server = std::make_unique<engine::RoomServer>(settings);
    if (!server->Start()) return false;
    uint16_t port = server->Port();
    if (faults) {
      relay = std::make_unique<testsupport::UdpRelay>(port, *faults);
      if (!relay->Start()) return false;
      port = relay->Port();
    }
    engine::RoomConnectSettings to{"127.0.0.1", port, "grimhold"};
    a.SetNickName("Alice");
    b.SetNickName("Bob");
    if (!a.Connect(to) || !b.Connect(to)) return false;
    if (!Pump([&] { return a.IsConnected() && b.IsConnected(); })) return false;
    a.CreateRoom(room, {2, 10000});
    if (!Pump([&] { return a.InRoom(); })) return false;
    b.JoinRoom(room);
    return Pump([&] { return b.InRoom() && a.PlayerList().size() == 2; });
  }
  void Close() {
    a.Disconnect();
    b.Disconnect();
    if (relay) relay->Stop();
    if (server) server->Stop();
  }

  // Services both clients (and steps the scene when `step`) until pred holds; false after 5 s.
  bool Pump(const std::function<bool()>& pred, bool step = false,
            std::chrono::milliseconds timeout = 5000ms) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (true) {
      a.Service();
      b.Service();
      if (step) engine::Runtime::Get().Step();
      if (pred()) return true;
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(1ms);
    }
  }
  // Steps the scene n times, servicing both clients before each step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      a.Service();
      b.Service();
      engine::Runtime::Get().Step();
    }
  }
};

}  // namespace onlinetest
