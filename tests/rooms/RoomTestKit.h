#pragma once
// Small fixtures for the room tests: an in-process server on a free loopback port, clients that
// record their callbacks as text, a raw connection that can send what a client never would, and
// child processes (the grimhold-rooms program, a private redis-server on a free loopback port).

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomConnection.h"
#include "platform/rooms/RoomServer.h"
#include "tests/support/ChildProcess.h"

namespace roomtest {

using namespace std::chrono_literals;
constexpr auto kWait = 3000ms;  // upper bound of every wait; the usual one takes milliseconds

std::string Describe(const engine::RoomValue& v);
std::string Describe(const std::vector<engine::RoomValue>& args);

// Every callback as one line of text, in arrival order.
class Recorder : public engine::IRoomCallbacks {
 public:
  std::vector<std::string> events;
  std::vector<engine::RoomListEntry> rooms;  // the lobby's view: name -> last entry, removed gone
  engine::RoomError lastError = engine::RoomError::None;
  std::string lastMessage;

  bool Has(const std::string& e) const;
  size_t Count(const std::string& prefix) const;
  const engine::RoomListEntry* Room(const std::string& name) const;

  void OnConnectedToMaster() override { events.push_back("connected"); }
  void OnDisconnected(engine::RoomError code, const std::string& message) override;
  void OnJoinedLobby() override { events.push_back("joinedLobby"); }
  void OnLeftLobby() override { events.push_back("leftLobby"); }
  void OnRoomListUpdate(const std::vector<engine::RoomListEntry>& list) override;
  void OnCreatedRoom() override { events.push_back("created"); }
  void OnCreateRoomFailed(engine::RoomError code, const std::string& message) override;
  void OnJoinedRoom() override { events.push_back("joined"); }
  void OnJoinRoomFailed(engine::RoomError code, const std::string& message) override;
  void OnJoinRandomFailed(engine::RoomError code, const std::string& message) override;
  void OnLeftRoom() override { events.push_back("leftRoom"); }
  void OnPlayerEnteredRoom(const engine::RoomPlayer& p) override;
  void OnPlayerLeftRoom(const engine::RoomPlayer& p) override;
  void OnMasterClientSwitched(const engine::RoomPlayer& p) override;
  void OnPlayerPropertiesUpdate(const engine::RoomPlayer& p,
                                const engine::RoomProperties& changed) override;
  void OnRoomFlagsUpdate(bool open, bool visible) override;
  void OnNetworkInstantiate(const engine::RoomObjectInfo& o) override;
  void OnNetworkDestroy(int32_t viewId) override;
  void OnOperationRefused(engine::RoomOperation op, engine::RoomError code,
                          const std::string& message) override;
};

class Server {
 public:
  explicit Server(engine::RoomServerSettings settings = {});
  ~Server();
  engine::RoomServer& operator*() { return *server_; }
  engine::RoomServer* operator->() { return server_.get(); }
  uint16_t Port() const { return server_->Port(); }

 private:
  std::unique_ptr<engine::RoomServer> server_;
};

// A client with its recorder and a view per id that logs the calls it gets.
class Player {
 public:
  Player(const std::string& nickname, uint16_t port,
         const std::string& appId = engine::kDefaultRoomAppId, const std::string& version = "1");
  ~Player();

  engine::RoomClient client;
  Recorder rec;
  std::vector<std::string> calls;  // "sender>method(args)" in the order they ran

  // Registers a view that records every call of these methods.
  engine::RoomView& View(int32_t viewId, std::initializer_list<std::string> methods);
  int32_t Actor() const { return client.LocalPlayer().actorNumber; }

 private:
  std::vector<std::unique_ptr<engine::RoomView>> views_;
};

// Services every client until pred holds (true) or kWait passes (false).
bool Pump(std::initializer_list<Player*> players, const std::function<bool()>& pred,
          std::chrono::milliseconds timeout = kWait);
// Services the clients for a while (to let things that should not happen have their chance).
void Settle(std::initializer_list<Player*> players, std::chrono::milliseconds time = 150ms);

// Connects and waits for OnConnectedToMaster; then into the named room (created if absent).
bool ConnectAll(std::initializer_list<Player*> players);

// a creates the room `name`; each of the others joins it in turn (gtest assertions inside).
void MeetIn(const std::string& name, Player& a, std::initializer_list<Player*> others,
            engine::RoomOptions options = {2, 10000, true, true});

// A raw wire connection, for messages a RoomClient would never send.
class RawPeer {
 public:
  engine::RoomConnection conn;
  std::vector<engine::RoomMessage> inbox;
  bool disconnected = false;
  uint32_t disconnectCode = 0;

  bool Connect(uint16_t port);                                     // transport only
  bool Hello(uint16_t port, const std::string& nickname = "raw");  // transport + Welcome
  void Send(const engine::RoomMessage& m);
  void Poll();
  // Polls until a message of type T arrives (removing it from the inbox) or kWait passes.
  template <class T>
  bool WaitFor(T* out = nullptr, std::chrono::milliseconds timeout = kWait);
  template <class T>
  size_t CountOf() const {
    size_t n = 0;
    for (const auto& m : inbox) n += std::holds_alternative<T>(m);
    return n;
  }
};

template <class T>
bool RawPeer::WaitFor(T* out, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    for (auto it = inbox.begin(); it != inbox.end(); ++it) {
      if (auto* m = std::get_if<T>(&*it)) {
        if (out) *out = *m;
        inbox.erase(it);
        return true;
      }
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    Poll();
  }
}

using testsupport::Child;
using testsupport::Redis;

// The grimhold-rooms program next to the game.
extern const std::string kRoomsProgram;
// A UDP port that was free a moment ago (for the program's --port).
uint16_t FreeUdpPort();

}  // namespace roomtest
