// What the server refuses: spoofed senders, acting outside one's room, foreign views, broken
// bytes, floods. Hostile input comes from raw connections; honest clients watch that nothing
// reaches them and that they carry on unaffected.
#include <gtest/gtest.h>

#include "platform/rooms/WireWriter.h"
#include "tests/rooms/RoomTestKit.h"

namespace {

using namespace engine;
using namespace roomtest;

// A raw peer in a room with one honest player (actor 1, master); the raw peer is actor 2.
struct RawRoom {
  Server server;
  Player honest{"Honest", server.Port()};
  RawPeer raw;

  void SetUp() {
    ASSERT_TRUE(ConnectAll({&honest}));
    honest.View(7, {"Spawn"});
    ASSERT_TRUE(honest.client.CreateRoom("trust", {4, 0, true, true}));
    ASSERT_TRUE(Pump({&honest}, [&] { return honest.client.InRoom(); }));
    ASSERT_TRUE(raw.Hello(server.Port()));
    raw.Send(JoinRoomMsg{"trust"});
    JoinedRoomMsg joined;
    ASSERT_TRUE(raw.WaitFor(&joined));
    ASSERT_EQ(joined.localActor, 2);
    ASSERT_TRUE(Pump({&honest}, [&] { return honest.rec.Has("entered:2"); }));
  }

  // A call through the raw peer that must arrive proves everything sent before it was handled.
  void Barrier(int tag) {
    size_t before = honest.calls.size();
    raw.Send(CallMsg{0, RoomTarget::Others, 7, "Spawn", {int32_t{tag}}});
    ASSERT_TRUE(Pump({&honest}, [&] { return honest.calls.size() > before; }));
    EXPECT_EQ(honest.calls.back(), "2>Spawn(" + std::to_string(tag) + ")");
  }
};

TEST(RoomTrust, SpoofedSenderIsRefusedAndTheRealSenderIsStamped) {
  RawRoom r;
  r.SetUp();
  r.raw.Send(CallMsg{1, RoomTarget::Others, 7, "Spawn", {int32_t{666}}});  // "from actor 1"
  OperationFailedMsg fail;
  ASSERT_TRUE(r.raw.WaitFor(&fail));
  EXPECT_EQ(fail.operation, RoomOperation::Call);
  EXPECT_EQ(fail.code, RoomError::NotOwner);
  r.Barrier(1);
  EXPECT_EQ(r.honest.calls, std::vector<std::string>{"2>Spawn(1)"});  // the spoof never came
  // Spoofed creation, scene load and stream sender are refused the same way.
  r.raw.Send(InstantiateMsg{1, 1005, "OnlinePlayer", 0, 0, 0, {}});
  r.raw.Send(StreamMsg{1, 1, {StreamEntry{2001, {1.f}}}});
  r.Barrier(2);
  EXPECT_EQ(r.server->Stats().spoofed, 3u);
  EXPECT_EQ(r.honest.rec.Count("instantiate"), 0u);
}

TEST(RoomTrust, OwnershipMasterAndRoomRulesAreEnforced) {
  RawRoom r;
  r.SetUp();
  struct Case {
    const char* what;
    RoomMessage message;
    RoomOperation operation;
    RoomError code;
  };
  std::vector<Case> cases = {
      {"foreign properties", SetPlayerPropertiesMsg{1, {{"IsPlayerReady", true}}},
       RoomOperation::SetPlayerProperties, RoomError::NotOwner},
      {"close the room", SetRoomFlagsMsg{SetRoomFlagsMsg::kOpen, false, true},
       RoomOperation::SetRoomFlags, RoomError::NotMaster},
      {"load a scene", LoadSceneMsg{0, "MapWaves"}, RoomOperation::LoadScene, RoomError::NotMaster},
      {"create a foreign view", InstantiateMsg{0, 1001, "OnlinePlayer", 0, 0, 0, {}},
       RoomOperation::Instantiate, RoomError::NotOwner},
      {"create a scene view", InstantiateMsg{0, 5, "Director", 0, 0, 0, {}},
       RoomOperation::Instantiate, RoomError::NotOwner},
      {"join a second room", JoinRoomMsg{"other"}, RoomOperation::JoinRoom,
       RoomError::AlreadyInRoom},
  };
  for (const Case& c : cases) {
    r.raw.Send(c.message);
    OperationFailedMsg fail;
    ASSERT_TRUE(r.raw.WaitFor(&fail)) << c.what;
    EXPECT_EQ(fail.operation, c.operation) << c.what;
    EXPECT_EQ(fail.code, c.code) << c.what;
  }
  // Streams for views it does not own are dropped without an answer.
  r.raw.Send(StreamMsg{0, 1, {StreamEntry{1001, {0.f}}}});
  r.raw.Send(StreamMsg{0, 2, {StreamEntry{5, {0.f}}}});
  r.Barrier(1);
  EXPECT_EQ(r.honest.rec.Count("props"), 0u);
  EXPECT_EQ(r.honest.rec.Count("flags"), 0u);
  EXPECT_EQ(r.honest.rec.Count("instantiate"), 0u);
  EXPECT_TRUE(r.honest.client.CurrentRoom()->isOpen);
  EXPECT_EQ(r.server->Stats().forbidden, 7u);

  // Its own view and its own properties are fine.
  r.raw.Send(InstantiateMsg{0, 2001, "OnlinePlayer", 1, 2, 3, {}});
  r.raw.Send(SetPlayerPropertiesMsg{2, {{"idSkin", std::string("S")}}});
  ASSERT_TRUE(Pump({&r.honest}, [&] {
    return r.honest.rec.Has("instantiate:2001:OnlinePlayer") && r.honest.rec.Count("props:2");
  }));
}

TEST(RoomTrust, NothingCanBeDoneOutsideARoom) {
  Server server;
  RawPeer raw;
  ASSERT_TRUE(raw.Hello(server.Port()));
  raw.Send(CallMsg{0, RoomTarget::All, 7, "Spawn", {}});
  raw.Send(SetPlayerPropertiesMsg{0, {{"a", true}}});
  raw.Send(LeaveRoomMsg{false});
  for (int i = 0; i < 3; ++i) {
    OperationFailedMsg fail;
    ASSERT_TRUE(raw.WaitFor(&fail));
    EXPECT_EQ(fail.code, RoomError::NotInRoom);
  }
}

TEST(RoomTrust, MalformedOversizedAndOutOfOrderMessagesAreDroppedAndCounted) {
  RawRoom r;
  r.SetUp();
  const RoomServerStats before = r.server->Stats();
  auto sendBytes = [&](std::vector<uint8_t> b, bool reliable = true, uint8_t channel = 0) {
    ASSERT_TRUE(r.raw.conn.SendBytes(b, reliable, channel));
    r.raw.conn.Flush();
  };
  sendBytes({0xde, 0xad, 0xbe, 0xef});  // no such type
  std::vector<uint8_t> call = EncodeRoomMessage(CallMsg{0, RoomTarget::Others, 7, "Spawn", {true}});
  sendBytes(std::vector<uint8_t>(call.begin(), call.end() - 1));  // cut short
  sendBytes(EncodeRoomMessage(WelcomeMsg{"x", "y"}));             // server-only
  sendBytes(EncodeRoomMessage(StreamMsg{0, 9, {}}), true, 0);     // stream on the wrong channel
  sendBytes(std::vector<uint8_t>(RoomLimits::kClientMessageBytes + 1, 0x17));    // oversized
  sendBytes(EncodeRoomMessage(HelloMsg{"grimhold", "1", "again", "", 20, 11}));  // second hello
  // Streams: a sequence older than the last one is dropped.
  sendBytes(EncodeRoomMessage(StreamMsg{0, 5, {StreamEntry{2001, {1.f}}}}), false, 1);
  r.Barrier(1);
  sendBytes(EncodeRoomMessage(StreamMsg{0, 3, {StreamEntry{2001, {2.f}}}}), false, 1);
  r.Barrier(2);

  RoomServerStats s = r.server->Stats();
  EXPECT_EQ(s.malformed - before.malformed, 4u);
  EXPECT_EQ(s.oversized - before.oversized, 1u);
  EXPECT_EQ(s.outOfOrder - before.outOfOrder, 2u);
  EXPECT_EQ(s.relayedStreams - before.relayedStreams, 1u);
  EXPECT_EQ(r.honest.calls, (std::vector<std::string>{"2>Spawn(1)", "2>Spawn(2)"}));
  EXPECT_FALSE(r.raw.disconnected);

  // Before its hello a connection can do nothing but say hello.
  RawPeer early;
  ASSERT_TRUE(early.Connect(r.server.Port()));
  early.Send(JoinRoomMsg{"trust"});
  early.Send(HelloMsg{"grimhold", "1", "late hello", "", 20, 11});
  ASSERT_TRUE(early.WaitFor<WelcomeMsg>());
  EXPECT_EQ(early.CountOf<JoinedRoomMsg>(), 0u);
  EXPECT_EQ(r.server->Stats().outOfOrder - before.outOfOrder, 3u);
}

TEST(RoomTrust, FlooderIsDisconnectedAndTheOthersCarryOn) {
  RoomServerSettings settings;
  settings.floodBurst = 200;
  settings.floodRate = 100;
  Server server(settings);
  Player a("A", server.Port()), b("B", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b}));
  for (Player* p : {&a, &b}) p->View(7, {"Spawn"});
  MeetIn("calm", a, {&b});

  RawPeer flood;
  ASSERT_TRUE(flood.Hello(server.Port()));
  flood.Send(JoinRoomMsg{"calm"});  // full: refused, but it keeps sending
  for (int i = 0; i < 1000; ++i) flood.conn.Send(LeaveLobbyMsg{});
  flood.conn.Flush();
  RefusedMsg why;
  ASSERT_TRUE(flood.WaitFor(&why));
  EXPECT_EQ(why.code, RoomError::Flooding);
  auto until = std::chrono::steady_clock::now() + kWait;
  while (!flood.disconnected && std::chrono::steady_clock::now() < until) flood.Poll();
  EXPECT_TRUE(flood.disconnected);
  EXPECT_EQ(server->Stats().floodDisconnects, 1u);

  ASSERT_TRUE(a.client.Rpc(7, "Spawn", RoomTarget::Others, {int32_t{5}}));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.calls.size() == 1; }));
  EXPECT_EQ(b.calls[0], "1>Spawn(5)");
  EXPECT_TRUE(a.client.InRoom());
}

}  // namespace
