/*
 * Supplies the machinery the room tests share: a server in the test process, clients whose
 * callbacks and incoming calls become strings, and the loop that drives them while waiting. A
 * Player starts connecting in its constructor, Recorder turns callbacks into event texts, and
 * tests look these up whole or by prefix, so changing a text breaks the tests that match it.
 * Settle, ConnectAll and MeetIn are built on Pump. RawPeer speaks bare protocol messages over a
 * connection instead of going through a RoomClient.
 */
#include "tests/rooms/RoomTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/core/Log.h"

namespace roomtest {

using namespace engine;

// The case numbers are positions in the RoomValue variant: bool, int32_t, float, string, list.
// They must follow its order, because std::get throws when the type does not match the one held.
std::string Describe(const RoomValue& v) {
  switch (v.index()) {
    case 0:
      return std::get<bool>(v) ? "true" : "false";
    case 1:
      return std::to_string(std::get<int32_t>(v));
    case 2: {
      char buf[32];
      // Six significant digits without trailing zeros, so 12.5f gives 12.5 and 0.17f gives 0.17.
      std::snprintf(buf, sizeof buf, "%g", std::get<float>(v));
      return buf;
    }
    case 3: {
      std::string s = "\"";
      s += std::get<std::string>(v);
      s += '"';
      return s;
    }
    default: {
      std::string s = "[";
      for (int32_t x : std::get<std::vector<int32_t>>(v)) {
        // Longer than the opening bracket means that a number is already there. An empty list
        // gives [].
        if (s.size() > 1) s += ',';
        s += std::to_string(x);
      }
      s += ']';
      return s;
    }
  }
}

std::string Describe(const std::vector<RoomValue>& args) {
  std::string s;
  for (const RoomValue& v : args) {
    // A described value is never empty, since even an empty string has its quotes, so an empty s
    // means the first argument.
    if (!s.empty()) s += ',';
    s += Describe(v);
  }
  return s;
}

// Matches the whole event text, while Count matches its beginning: after "left:2:inactive",
// Has("left:2") is false but Count("left:2") is 1.
bool Recorder::Has(const std::string& e) const {
  return std::find(events.begin(), events.end(), e) != events.end();
}

size_t Recorder::Count(const std::string& prefix) const {
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test.
  return std::count_if(events.begin(), events.end(),
                       [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

// The pointer leads into rooms and may dangle after the next list update, so look it up again
// after pumping.
const RoomListEntry* Recorder::Room(const std::string& name) const {
  for (const RoomListEntry& e : rooms)
    if (e.name == name) return &e;
  return nullptr;
}

void Recorder::OnDisconnected(RoomError code, const std::string& message) {
  // Shared by the failure, refusal and disconnect callbacks, so it holds just the latest of them;
  // the events list keeps them all.
  lastError = code;
  lastMessage = message;
  events.push_back("disconnected:" + std::to_string(static_cast<int>(code)));
}

void Recorder::OnRoomListUpdate(const std::vector<RoomListEntry>& list) {
  // Counts the entries of this update, removed ones included, not the rooms known so far.
  events.push_back("roomList:" + std::to_string(list.size()));
  for (const RoomListEntry& e : list) {
    // Dropping the old entry first keeps one entry per name, and a removed room is simply not
    // added again.
    std::erase_if(rooms, [&](const RoomListEntry& r) { return r.name == e.name; });
    if (!e.removed) rooms.push_back(e);
  }
}

void Recorder::OnCreateRoomFailed(RoomError code, const std::string& message) {
  lastError = code;
  lastMessage = message;
  events.push_back("createFailed:" + std::to_string(static_cast<int>(code)));
}

void Recorder::OnJoinRoomFailed(RoomError code, const std::string& message) {
  lastError = code;
  lastMessage = message;
  events.push_back("joinFailed:" + std::to_string(static_cast<int>(code)));
}

void Recorder::OnJoinRandomFailed(RoomError code, const std::string& message) {
  lastError = code;
  lastMessage = message;
  events.push_back("randomFailed:" + std::to_string(static_cast<int>(code)));
}

void Recorder::OnPlayerEnteredRoom(const RoomPlayer& p) {
  events.push_back("entered:" + std::to_string(p.actorNumber));
}

void Recorder::OnPlayerLeftRoom(const RoomPlayer& p) {
  events.push_back("left:" + std::to_string(p.actorNumber) + (p.isInactive ? ":inactive" : ""));
}

void Recorder::OnMasterClientSwitched(const RoomPlayer& p) {
  events.push_back("master:" + std::to_string(p.actorNumber));
}

void Recorder::OnPlayerPropertiesUpdate(const RoomPlayer& p, const RoomProperties& changed) {
  std::string s = "props:" + std::to_string(p.actorNumber);
  for (const auto& [k, v] : changed) s += ":" + k + "=" + Describe(v);
  events.push_back(s);
}

void Recorder::OnRoomFlagsUpdate(bool open, bool visible) {
  events.push_back(std::string("flags:") + (open ? "open" : "closed") + ":" +
                   (visible ? "visible" : "hidden"));
}

void Recorder::OnNetworkInstantiate(const RoomObjectInfo& o) {
  events.push_back("instantiate:" + std::to_string(o.viewId) + ":" + o.templateName +
                   (o.isMine ? ":mine" : ""));
}

void Recorder::OnNetworkDestroy(int32_t viewId) {
  events.push_back("destroy:" + std::to_string(viewId));
}

void Recorder::OnOperationRefused(RoomOperation op, RoomError code, const std::string& message) {
  lastError = code;
  lastMessage = message;
  events.push_back("refused:" + std::to_string(static_cast<int>(op)) + ":" +
                   std::to_string(static_cast<int>(code)));
}

Server::Server(RoomServerSettings settings) {
  Log::SetStderr(false);
  settings.bindAddress = "127.0.0.1";
  // Port 0 lets the system choose a free one, so servers running side by side do not collide. It
  // overrides what the caller set, and tests read the real number from Port().
  settings.port = 0;
  settings.shutdownGraceMs = 500;
  server_ = std::make_unique<RoomServer>(settings);
  // A constructor cannot use the ASSERT macros, so a failed start ends the whole test process.
  if (!server_->Start()) std::abort();
}

Server::~Server() { server_->Stop(); }

Player::Player(const std::string& nickname, uint16_t port, const std::string& appId,
               const std::string& version) {
  // The name, version, rates and callback target are set before Connect, so the greeting can carry
  // them and no early callback is missed.
  client.SetNickName(nickname);
  client.SetGameVersion(version);
  client.SetSendRate(20);
  client.SetSerializationRate(11);
  client.AddCallbackTarget(&rec);
  client.Connect({"127.0.0.1", port, appId});
}

// The client was given the address of rec, so it is taken back before either member is destroyed.
Player::~Player() { client.RemoveCallbackTarget(&rec); }

RoomView& Player::View(int32_t viewId, std::initializer_list<std::string> methods) {
  // Held by pointer because the client keeps using a registered view: growing the vector moves the
  // pointers but not the views.
  views_.push_back(std::make_unique<RoomView>(viewId));
  RoomView& v = *views_.back();
  for (const std::string& m : methods) {
    // Copies the method name, since the list it comes from is gone by the time a call arrives. It
    // also keeps this, so a Player must stay at its address.
    v.SetMethod(m, [this, m](const std::vector<RoomValue>& args, const RoomCallInfo& info) {
      calls.push_back(std::to_string(info.senderActor) + ">" + m + "(" + Describe(args) + ")");
    });
  }
  client.RegisterView(v);
  return v;
}

// Services all listed players, then tests the condition, and only then the deadline, so even a
// zero timeout makes one full pass. Returns false when time runs out.
bool Pump(std::initializer_list<Player*> players, const std::function<bool()>& pred,
          std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    for (Player* p : players) p->client.Service();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(1ms);
  }
}

// The condition is never true, so this runs for the full time. Use it before checking that
// something did not happen.
void Settle(std::initializer_list<Player*> players, std::chrono::milliseconds time) {
  Pump(
      players, [] { return false; }, time);
}

bool ConnectAll(std::initializer_list<Player*> players) {
  return Pump(players, [&] {
    for (Player* p : players)
      if (!p->rec.Has("connected")) return false;
    return true;
  });
}

// ASSERT needs a function returning void, so a failure here ends only MeetIn and is recorded as a
// test failure. Joining one at a time fixes the actor numbers: a is 1 and the others follow in
// list order.
void MeetIn(const std::string& name, Player& a, std::initializer_list<Player*> others,
            RoomOptions options) {
  ASSERT_TRUE(a.client.CreateRoom(name, options));
  ASSERT_TRUE(Pump({&a}, [&] { return a.client.InRoom(); }));
  for (Player* p : others) {
    ASSERT_TRUE(p->client.JoinRoom(name));
    ASSERT_TRUE(Pump({&a, p}, [&] { return p->client.InRoom(); })) << p->rec.lastMessage;
  }
}

bool RawPeer::Connect(uint16_t port) {
  if (!conn.Connect("127.0.0.1", port)) return false;
  auto until = std::chrono::steady_clock::now() + kWait;
  while (!conn.IsConnected() && std::chrono::steady_clock::now() < until) Poll();
  return conn.IsConnected();
}

bool RawPeer::Hello(uint16_t port, const std::string& nickname) {
  if (!Connect(port)) return false;
  // Sends the same app id and the same rates, 20 and 11, as Player does. The result is false if no
  // welcome arrives in time.
  Send(HelloMsg{kDefaultRoomAppId, "1", nickname, "", 20, 11});
  return WaitFor<WelcomeMsg>();
}

void RawPeer::Send(const RoomMessage& m) {
  conn.Send(m);
  // Sent out at once, because a RawPeer has no Service call that would do it later.
  conn.Flush();
}

void RawPeer::Poll() {
  std::vector<RoomConnectionEvent> events;
  conn.Poll(events, 1);
  for (RoomConnectionEvent& e : events) {
    if (e.kind == RoomConnectionEvent::Kind::Message) {
      // Messages stay in the inbox in order of arrival.
      inbox.push_back(std::move(e.message));
    } else if (e.kind == RoomConnectionEvent::Kind::Disconnected) {
      disconnected = true;
      disconnectCode = e.disconnectCode;
    }
  }
}

// ---- child processes ----------------------------------------------------------------------

const std::string kRoomsProgram = std::string(GRIMHOLD_BIN_DIR) + "/grimhold-rooms";

// Opens a server on port 0 just to learn a number the system considers free. Returns 0 if that
// fails, so the caller has to check before using it.
uint16_t FreeUdpPort() {
  RoomServerSettings s;
  s.port = 0;
  RoomServer probe(s);
  return probe.Open() ? probe.Port() : 0;
}

}  // namespace roomtest
