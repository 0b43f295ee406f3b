// A real room server on loopback with two and three real clients.
#include <gtest/gtest.h>

#include "tests/rooms/RoomTestKit.h"

namespace {

using namespace engine;
using namespace roomtest;

// Drives a real server inside the test process with real clients over loopback UDP, and checks the
// room rules by what the clients record. A test starts a Server, connects Players, often gathers
// them with MeetIn, then makes a client call and pumps until an event or a state shows the
// outcome. A true result from a client call does not mean the operation succeeded: joining an
// unknown room returns true and fails later through a callback. Callbacks reach a player while it
// is being serviced, so a Pump has to list the players whose events it waits for.
constexpr int kErr(RoomError e) { return static_cast<int>(e); }

// Every behaviour with one network thread and with several: then the clients are spread over
// sockets sharing the port while their rooms live on one thread.
class RoomService : public ::testing::TestWithParam<size_t> {
 protected:
  // The default argument is evaluated at each call, so a plain Settings() follows the running
  // test's parameter. A test can also pass its own thread count, as the port-sharing test at the
  // end does.
  static RoomServerSettings Settings(size_t ioThreads = GetParam()) {
    RoomServerSettings s;
    s.ioThreads = ioThreads;
    return s;
  }
};

// The lambda names the instances after the thread count, so they end in /1 and /4 instead of the
// indexes 0 and 1.
INSTANTIATE_TEST_SUITE_P(NetworkThreads, RoomService, ::testing::Values(size_t{1}, size_t{4}),
                         [](const auto& info) { return std::to_string(info.param); });

TEST_P(RoomService, ConnectRefusesOtherAppIdsAndVersionsWithAReason) {
  Server server(Settings());
  // The three clients start connecting as they are constructed. The second differs from the first
  // only in its app id and the third only in its version, so each refusal has a single possible
  // cause.
  Player ok("Ok", server.Port());
  Player app("App", server.Port(), "someone-else");
  Player version("Old", server.Port(), kDefaultRoomAppId, "0");
  ASSERT_TRUE(Pump({&ok, &app, &version}, [&] {
    return ok.rec.Has("connected") && app.rec.Count("disconnected") &&
           version.rec.Count("disconnected");
  }));
  EXPECT_FALSE(ok.client.UserId().empty());
  // 32 characters at four bits each make the 128 bits.
  EXPECT_EQ(ok.client.UserId().size(), 32u);  // 128 random bits
  EXPECT_EQ(app.rec.lastError, RoomError::WrongAppId);
  EXPECT_NE(app.rec.lastMessage.find("someone-else"), std::string::npos);
  EXPECT_EQ(version.rec.lastError, RoomError::WrongGameVersion);
  EXPECT_NE(version.rec.lastMessage.find("\"0\""), std::string::npos);
  EXPECT_FALSE(app.rec.Has("connected"));
  // One refusal for the app id and one for the version; the accepted client must not be counted.
  EXPECT_EQ(server->Stats().connectionsRefused, 2u);

  Player other("Other", server.Port());
  ASSERT_TRUE(ConnectAll({&other}));
  EXPECT_NE(other.client.UserId(), ok.client.UserId());
}

TEST_P(RoomService, CreateJoinByNameAndTheRefusals) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port()), c("C", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b, &c}));

  // No such room.
  ASSERT_TRUE(c.client.JoinRoom("nope"));
  ASSERT_TRUE(Pump({&c}, [&] { return c.rec.Count("joinFailed"); }));
  // The error code is part of the event text, so one comparison checks both the kind of failure
  // and its reason.
  EXPECT_EQ(c.rec.events.back(), "joinFailed:" + std::to_string(kErr(RoomError::NoSuchRoom)));

  MeetIn("01234", a, {&b});
  EXPECT_TRUE(a.rec.Has("created"));
  EXPECT_FALSE(b.rec.Has("created"));
  // Actor numbers follow the order of entry. MeetIn waits until a is in the room before b asks to
  // join, so a is 1 and b is 2 on every run.
  EXPECT_EQ(a.Actor(), 1);
  EXPECT_EQ(b.Actor(), 2);
  EXPECT_TRUE(a.client.IsMasterClient());
  EXPECT_FALSE(b.client.IsMasterClient());
  // MeetIn waits only for b's own view of the join. Without this wait a might still see one player
  // when the count is checked below.
  ASSERT_TRUE(Pump({&a, &b}, [&] { return a.rec.Has("entered:2"); }));
  ASSERT_NE(a.client.CurrentRoom(), nullptr);
  EXPECT_EQ(a.client.CurrentRoom()->name, "01234");
  EXPECT_EQ(a.client.CurrentRoom()->playerCount, 2);
  EXPECT_EQ(a.client.CurrentRoom()->maxPlayers, 2);
  auto list = b.client.PlayerList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].nickname, "A");
  EXPECT_EQ(list[1].nickname, "B");
  EXPECT_TRUE(list[1].isLocal);
  EXPECT_EQ(list[0].userId, a.client.UserId());
  EXPECT_EQ(b.client.MasterClient()->actorNumber, 1);

  // Full.
  ASSERT_TRUE(c.client.JoinRoom("01234"));
  // Counts add up over the whole test: the first failure was the join of "nope", so the second is
  // this one.
  ASSERT_TRUE(Pump({&c}, [&] { return c.rec.Count("joinFailed") == 2; }));
  EXPECT_EQ(c.rec.events.back(), "joinFailed:" + std::to_string(kErr(RoomError::RoomFull)));
  EXPECT_NE(c.rec.lastMessage.find("full"), std::string::npos);

  // Same name twice.
  ASSERT_TRUE(c.client.CreateRoom("01234", {}));
  ASSERT_TRUE(Pump({&c}, [&] { return c.rec.Count("createFailed"); }));
  EXPECT_EQ(c.rec.lastError, RoomError::NameTaken);
  EXPECT_FALSE(c.client.InRoom());

  // Closed: only the master may close it.
  EXPECT_FALSE(b.client.SetRoomOpen(false));
  // Four places with one taken: when a is turned away below, the reason cannot be a full room.
  ASSERT_TRUE(c.client.CreateRoom("closed", {4, 0, true, true}));
  ASSERT_TRUE(Pump({&c}, [&] { return c.client.InRoom(); }));
  ASSERT_TRUE(c.client.SetRoomOpen(false));
  ASSERT_TRUE(Pump({&c}, [&] { return c.rec.Has("flags:closed:visible"); }));
  ASSERT_TRUE(a.client.LeaveRoom(false));
  // Has compares the whole text, so "left:1" also shows that a went for good; a kept slot would
  // read "left:1:inactive".
  ASSERT_TRUE(Pump({&a, &b}, [&] { return a.rec.Has("leftRoom") && b.rec.Has("left:1"); }));
  ASSERT_TRUE(a.client.JoinRoom("closed"));
  ASSERT_TRUE(Pump({&a}, [&] { return a.rec.Count("joinFailed"); }));
  EXPECT_EQ(a.rec.lastError, RoomError::RoomClosed);
  EXPECT_NE(a.rec.lastMessage.find("closed"), std::string::npos);
}

TEST_P(RoomService, JoinRandomFindsAnOpenVisibleRoomWithSpaceOrFails) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port()), c("C", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b, &c}));

  ASSERT_TRUE(b.client.JoinRandomRoom());
  ASSERT_TRUE(Pump({&b}, [&] { return b.rec.Count("randomFailed"); }));
  EXPECT_EQ(b.rec.lastError, RoomError::NoRandomRoom);
  // A failed random join leaves the client connected and able to ask again, which the next step
  // relies on.
  EXPECT_EQ(b.client.GetState(), RoomClient::State::ConnectedToMaster);

  // Hidden and closed rooms are not found; an open visible one is.
  ASSERT_TRUE(c.client.CreateRoom("hidden", {2, 0, true, false}));
  ASSERT_TRUE(Pump({&c}, [&] { return c.client.InRoom(); }));
  ASSERT_TRUE(b.client.JoinRandomRoom());
  ASSERT_TRUE(Pump({&b}, [&] { return b.rec.Count("randomFailed") == 2; }));

  ASSERT_TRUE(a.client.CreateRoom("", {2, 0, true, true}));  // the server names it
  ASSERT_TRUE(Pump({&a}, [&] { return a.client.InRoom(); }));
  std::string name = a.client.CurrentRoom()->name;
  EXPECT_FALSE(name.empty());
  ASSERT_TRUE(b.client.JoinRandomRoom());
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.client.InRoom(); }));
  // Two rooms now have a free place, the hidden one and a's. The name shows that the right one was
  // picked.
  EXPECT_EQ(b.client.CurrentRoom()->name, name);
  EXPECT_EQ(b.Actor(), 2);

  // Now it is full: nothing left for a third.
  Player d("D", server.Port());
  ASSERT_TRUE(ConnectAll({&d}));
  ASSERT_TRUE(d.client.JoinRandomRoom());
  ASSERT_TRUE(Pump({&d}, [&] { return d.rec.Count("randomFailed"); }));
}

TEST_P(RoomService, LobbyGetsRoomListUpdates) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port()), watcher("W", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b, &watcher}));
  // The room is created before the watcher enters the lobby, so the first list has to carry rooms
  // that already exist and not just later changes.
  ASSERT_TRUE(a.client.CreateRoom("early", {2, 0, true, true}));
  ASSERT_TRUE(Pump({&a}, [&] { return a.client.InRoom(); }));

  ASSERT_TRUE(watcher.client.JoinLobby());
  ASSERT_TRUE(Pump({&watcher}, [&] { return watcher.rec.Count("roomList"); }));
  EXPECT_TRUE(watcher.client.InLobby());
  ASSERT_NE(watcher.rec.Room("early"), nullptr);
  EXPECT_EQ(watcher.rec.Room("early")->playerCount, 1);
  EXPECT_EQ(watcher.rec.Room("early")->maxPlayers, 2);

  ASSERT_TRUE(b.client.JoinRoom("early"));
  // Recorder replaces its entry for a room on each update, so the pointer is looked up again on
  // each pass and tested for null before use.
  ASSERT_TRUE(Pump({&a, &b, &watcher}, [&] {
    return watcher.rec.Room("early") && watcher.rec.Room("early")->playerCount == 2;
  }));
  // Closing and hiding a started game takes it off the list.
  ASSERT_TRUE(a.client.SetRoomOpen(false));
  ASSERT_TRUE(a.client.SetRoomVisible(false));
  // The lobby reports this as an entry marked removed, on which Recorder forgets the room and the
  // lookup gives null.
  ASSERT_TRUE(Pump({&a, &b, &watcher}, [&] { return watcher.rec.Room("early") == nullptr; }));

  ASSERT_TRUE(watcher.client.LeaveLobby());
  ASSERT_TRUE(Pump({&watcher}, [&] { return watcher.rec.Has("leftLobby"); }));
  EXPECT_FALSE(watcher.client.InLobby());
}

TEST_P(RoomService, PropertiesAreBroadcastStoredAndGivenToLateJoiners) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port()), c("C", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b, &c}));
  // Three places instead of the two used elsewhere, so that c can still join later.
  MeetIn("props", a, {&b}, {3, 0, true, true});

  ASSERT_TRUE(b.client.SetLocalPlayerProperties({{"IsPlayerReady", true},
                                                 {"idSkin", std::string("Skin 2")},
                                                 {"hp", 12.5f},
                                                 {"level", int32_t{3}},
                                                 {"ids", std::vector<int32_t>{4, 5}}}));
  // The player who makes the change gets the update event too, not just the others.
  ASSERT_TRUE(Pump({&a, &b}, [&] { return a.rec.Count("props:2") && b.rec.Count("props:2"); }));
  EXPECT_TRUE(a.rec.Has("props:2:IsPlayerReady=true:hp=12.5:idSkin=\"Skin 2\":ids=[4,5]:level=3"));
  const RoomPlayer* seen = a.client.GetPlayer(2);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(*FindRoomProperty<bool>(seen->customProperties, "IsPlayerReady"), true);
  EXPECT_EQ(*FindRoomProperty<std::string>(b.client.LocalPlayer().customProperties, "idSkin"),
            "Skin 2");

  // A change merges; the later joiner gets the stored state with the player list.
  ASSERT_TRUE(b.client.SetLocalPlayerProperties({{"IsPlayerReady", false}}));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return a.rec.Count("props:2") == 2; }));
  ASSERT_TRUE(c.client.JoinRoom("props"));
  ASSERT_TRUE(Pump({&a, &b, &c}, [&] { return c.client.InRoom(); }));
  const RoomPlayer* late = c.client.GetPlayer(2);
  ASSERT_NE(late, nullptr);
  // Still five keys: the second write named only IsPlayerReady, so it replaced that value and left
  // the other four alone.
  EXPECT_EQ(late->customProperties.size(), 5u);
  EXPECT_EQ(*FindRoomProperty<bool>(late->customProperties, "IsPlayerReady"), false);
  EXPECT_EQ(*FindRoomProperty<float>(late->customProperties, "hp"), 12.5f);
  EXPECT_EQ(*FindRoomProperty<std::vector<int32_t>>(late->customProperties, "ids"),
            (std::vector<int32_t>{4, 5}));
}

TEST_P(RoomService, PropertyWriteForAnotherPlayerIsRefused) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b}));
  MeetIn("owner", a, {&b});
  // The call returns true although 2 is b's number. The client sends it, and the server is the one
  // that refuses and counts it as forbidden.
  ASSERT_TRUE(a.client.SetPlayerProperties(2, {{"IsPlayerReady", true}}));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return a.rec.Count("refused"); }));
  EXPECT_EQ(a.rec.events.back(),
            "refused:" + std::to_string(static_cast<int>(RoomOperation::SetPlayerProperties)) +
                ":" + std::to_string(kErr(RoomError::NotOwner)));
  // An absence can only be checked after waiting: a wrongly relayed update gets time to arrive
  // before the counts are expected to be zero.
  Settle({&a, &b});
  EXPECT_EQ(a.rec.Count("props"), 0u);
  EXPECT_EQ(b.rec.Count("props"), 0u);
  EXPECT_TRUE(b.client.LocalPlayer().customProperties.empty());
  EXPECT_EQ(server->Stats().forbidden, 1u);
}

// Three clients: A and B send interleaved calls to every target; C only listens.
TEST_P(RoomService, CallTargetsAndTheirOrderings) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port()), c("C", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b, &c}));
  // Joining one after another makes a actor 1, b actor 2 and c actor 3. The expected call texts
  // below start with these numbers.
  MeetIn("calls", a, {&b, &c}, {3, 0, true, true});
  for (Player* p : {&a, &b, &c}) p->View(7, {"Spawn", "Target", "Pick"});

  // All: the sender runs it inside the call, before anything is relayed.
  ASSERT_TRUE(a.client.Rpc(7, "Spawn", RoomTarget::All, {int32_t{3}, int32_t{1}}));
  // Nothing has been pumped since the call, so the entry can only come from the sender running it
  // directly.
  ASSERT_EQ(a.calls, (std::vector<std::string>{"1>Spawn(3,1)"}));
  // Others: never back to the sender.
  ASSERT_TRUE(b.client.Rpc(7, "Target", RoomTarget::Others, {int32_t{0}, std::string("1001")}));
  // By now c has both calls, and a has its own Spawn plus b's Target. The Settle after it leaves
  // time for a stray copy to reach b, which must still hold Spawn alone.
  ASSERT_TRUE(Pump({&a, &b, &c}, [&] { return c.calls.size() == 2 && a.calls.size() == 2; }));
  Settle({&a, &b, &c});
  EXPECT_EQ(b.calls, (std::vector<std::string>{"1>Spawn(3,1)"}));
  EXPECT_EQ(a.calls[1], "2>Target(0,\"1001\")");

  // AllViaServer from two senders at once: one common order on every client, the senders
  // included, and each sender's own calls in send order.
  for (Player* p : {&a, &b, &c}) p->calls.clear();
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(a.client.Rpc(7, "Pick", RoomTarget::AllViaServer, {int32_t{100 + i}}));
    // Not run by the sender before the server relays it (checked before any Service call,
    // so a busy machine cannot let the relay arrive first).
    if (i == 0) {
      EXPECT_TRUE(a.calls.empty());
    }
    ASSERT_TRUE(b.client.Rpc(7, "Pick", RoomTarget::AllViaServer, {int32_t{200 + i}}));
    // Servicing both senders inside the loop lets their calls go out side by side, instead of as
    // one block of 20 after another.
    a.client.Service();
    b.client.Service();
  }
  ASSERT_TRUE(Pump({&a, &b, &c}, [&] {
    return a.calls.size() == 40 && b.calls.size() == 40 && c.calls.size() == 40;
  }));
  // c sends nothing, so its list serves as the reference order: both senders must have run the 40
  // calls exactly as c did.
  EXPECT_EQ(a.calls, c.calls);
  EXPECT_EQ(b.calls, c.calls);
  std::vector<std::string> fromA, fromB;
  // The first character is the sender's actor number, which is a single digit here. With 40 calls
  // in total, 20 from a leave 20 from b, so the indexing of fromB below stays in range.
  for (const std::string& s : c.calls) (s[0] == '1' ? fromA : fromB).push_back(s);
  ASSERT_EQ(fromA.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(fromA[i], "1>Pick(" + std::to_string(100 + i) + ")");
    EXPECT_EQ(fromB[i], "2>Pick(" + std::to_string(200 + i) + ")");
  }

  // Every argument type arrives as sent.
  for (Player* p : {&a, &b, &c}) p->calls.clear();
  // One value of each kind a RoomValue can hold. 0.25 is exact in binary and prints back
  // unchanged, and the Cyrillic text checks that bytes outside ASCII survive.
  ASSERT_TRUE(b.client.Rpc(
      7, "Spawn", RoomTarget::Others,
      {int32_t{-5}, 0.25f, true, std::string("Вы админ"), std::vector<int32_t>{0, 11, 7}}));
  ASSERT_TRUE(Pump({&a, &b, &c}, [&] { return c.calls.size() == 1; }));
  EXPECT_EQ(c.calls[0], "2>Spawn(-5,0.25,true,\"Вы админ\",[0,11,7])");

  // A call for a view this client does not have is dropped and counted, not fatal.
  ASSERT_TRUE(a.client.Rpc(99, "Spawn", RoomTarget::Others));
  ASSERT_TRUE(Pump({&a, &b, &c}, [&] { return c.client.UndeliveredCount() == 1; }));
}

TEST_P(RoomService, MasterSwitchesWhenTheMasterLeavesAndWhenItDisconnects) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port()), c("C", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b, &c}));
  MeetIn("master", a, {&b, &c}, {3, 0, true, true});
  EXPECT_EQ(c.client.CurrentRoom()->masterActor, 1);

  ASSERT_TRUE(a.client.LeaveRoom(false));
  // Both remaining clients must learn of the switch, as each answers IsMasterClient from its own
  // copy of the room.
  ASSERT_TRUE(Pump({&a, &b, &c}, [&] { return b.rec.Has("master:2") && c.rec.Has("master:2"); }));
  EXPECT_TRUE(b.client.IsMasterClient());
  EXPECT_FALSE(c.client.IsMasterClient());
  EXPECT_TRUE(c.rec.Has("left:1"));

  b.client.Disconnect();
  // a is no longer pumped because it has left the room; only b and c have anything to process.
  ASSERT_TRUE(Pump({&b, &c}, [&] { return c.rec.Has("master:3"); }));
  EXPECT_TRUE(c.client.IsMasterClient());
  // Disconnecting inside a room reports the leaving as well, so game code can clean up in one
  // callback for both cases.
  EXPECT_TRUE(b.rec.Has("leftRoom"));
  EXPECT_EQ(b.rec.lastMessage, "Disconnected by the client");
  EXPECT_EQ(c.client.PlayerList().size(), 1u);
  // The new master may now change the room.
  ASSERT_TRUE(c.client.SetRoomOpen(false));
  ASSERT_TRUE(Pump({&c}, [&] { return c.rec.Has("flags:closed:visible"); }));
}

TEST_P(RoomService, InactivePlayerRejoinsWithItsActorNumberWithinTheTimeToLive) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port()), c("C", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b, &c}));
  // The second option is the time to live of a left slot. 10000 is far more than the steps below
  // need, so the slot cannot run out in the middle of the test.
  MeetIn("ttl", a, {&b}, {2, 10000, true, true});
  ASSERT_TRUE(b.client.SetLocalPlayerProperties({{"idSkin", std::string("S")}}));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return a.rec.Count("props:2"); }));

  // True asks to keep the slot, which turns the departure into "left:2:inactive" for a.
  ASSERT_TRUE(b.client.LeaveRoom(true));
  ASSERT_TRUE(
      Pump({&a, &b}, [&] { return a.rec.Has("left:2:inactive") && b.rec.Has("leftRoom"); }));
  // PlayerList leaves out inactive players while AllPlayers includes them, hence 1 against 2.
  EXPECT_EQ(a.client.PlayerList().size(), 1u);
  EXPECT_EQ(a.client.AllPlayers().size(), 2u);
  // The kept slot is not free for somebody else.
  ASSERT_TRUE(c.client.JoinRoom("ttl"));
  // One active player and one kept slot fill both places, so c is refused as if b were still
  // there.
  ASSERT_TRUE(Pump({&c}, [&] { return c.rec.Count("joinFailed"); }));
  EXPECT_EQ(c.rec.lastError, RoomError::RoomFull);

  ASSERT_TRUE(b.client.JoinRoom("ttl"));
  // The first "entered:2" came from MeetIn and the second marks the return. The number is again 2,
  // and the skin set before leaving is still stored.
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.client.InRoom() && a.rec.Count("entered:2") == 2; }));
  EXPECT_EQ(b.Actor(), 2);
  EXPECT_EQ(*FindRoomProperty<std::string>(b.client.LocalPlayer().customProperties, "idSkin"), "S");

  // A dropped connection keeps the slot too; the same client reconnecting proves its user id.
  std::string userId = b.client.UserId();
  b.client.Disconnect();
  ASSERT_TRUE(Pump({&a, &b}, [&] {
    return a.rec.Count("left:2:inactive") == 2 && b.rec.Count("disconnected");
  }));
  ASSERT_TRUE(b.client.Connect({"127.0.0.1", server.Port(), kDefaultRoomAppId}));
  // Count matches from the start of the text, so "disconnected" events are not mistaken for
  // "connected" ones.
  ASSERT_TRUE(Pump({&b}, [&] { return b.rec.Count("connected") == 2; }));
  EXPECT_EQ(b.client.UserId(), userId);
  ASSERT_TRUE(b.client.JoinRoom("ttl"));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.client.InRoom(); }));
  EXPECT_EQ(b.Actor(), 2);
}

TEST_P(RoomService, SlotExpiresAfterTheTimeToLive) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b}));
  // A time to live of 200 is short enough to wait out, unlike the 10000 in the rejoin test.
  MeetIn("short", a, {&b}, {2, 200, true, true});
  ASSERT_TRUE(b.client.LeaveRoom(true));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return a.rec.Has("left:2:inactive"); }));
  // A second event follows when the slot runs out. Has needs an exact match, so the earlier
  // "left:2:inactive" does not satisfy it.
  ASSERT_TRUE(Pump({&a, &b}, [&] { return a.rec.Has("left:2"); }));  // for good now
  ASSERT_TRUE(b.client.JoinRoom("short"));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.client.InRoom(); }));
  // A number is not handed out again after its slot expires: the room had given out 1 and 2, so
  // the same client now comes in as 3.
  EXPECT_EQ(b.Actor(), 3);

  // Without a time-to-live the flag has no effect: the player simply leaves.
  Player c("C", server.Port()), d("D", server.Port());
  ASSERT_TRUE(ConnectAll({&c, &d}));
  MeetIn("nottl", c, {&d}, {2, 0, true, true});
  ASSERT_TRUE(d.client.LeaveRoom(true));
  ASSERT_TRUE(Pump({&c, &d}, [&] { return c.rec.Has("left:2"); }));
  EXPECT_EQ(c.client.AllPlayers().size(), 1u);
}

TEST_P(RoomService, SceneLoadAndObjectsAreReplayedToLateJoiners) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b}));
  std::vector<std::string> loadedA, loadedB;
  a.client.SetAutomaticallySyncScene(true);
  b.client.SetAutomaticallySyncScene(true);
  // Loading a level stops the client's message queue, and the loader has to start it again once
  // the scene is ready. These loaders finish at once, so they do so immediately.
  a.client.SetSceneLoader([&](const std::string& s) {
    loadedA.push_back(s);
    a.client.SetMessageQueueRunning(true);
  });
  b.client.SetSceneLoader([&](const std::string& s) {
    loadedB.push_back(s);
    b.client.SetMessageQueueRunning(true);
  });
  ASSERT_TRUE(a.client.CreateRoom("late", {2, 0, true, true}));
  ASSERT_TRUE(Pump({&a}, [&] { return a.client.InRoom(); }));
  ASSERT_TRUE(a.client.LoadLevel("MapWaves"));
  // The master's own loader runs inside LoadLevel, so the result is there without pumping.
  EXPECT_EQ(loadedA, std::vector<std::string>{"MapWaves"});
  int32_t id = a.client.Instantiate("OnlinePlayer", 10, 20, 0, {std::string("Skin 1")});
  // View ids carry their owner: actor number times 1000 plus a running number. Actor 1 gets 1001
  // and then 1002, and actor 2 starts at 2001.
  EXPECT_EQ(id, 1001);
  EXPECT_TRUE(a.rec.Has("instantiate:1001:OnlinePlayer:mine"));
  EXPECT_EQ(a.client.Instantiate("OnlinePlayer", 0, 0), 1002);
  // Destroyed before b joins, so the replay must leave it out.
  ASSERT_TRUE(a.client.DestroyNetworkObject(1002));
  // Gives these messages time to reach the server, so that b's join really is a late one.
  Settle({&a});

  ASSERT_TRUE(b.client.JoinRoom("late"));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.rec.Count("instantiate"); }));
  EXPECT_EQ(loadedB, std::vector<std::string>{"MapWaves"});
  EXPECT_EQ(b.client.CurrentRoom()->scene, "MapWaves");
  EXPECT_TRUE(b.rec.Has("instantiate:1001:OnlinePlayer"));
  EXPECT_FALSE(b.rec.Has("instantiate:1002:OnlinePlayer"));
  // A reference into the client's table. It must not be used after a leaves below, because that
  // removes the entry.
  const RoomObjectInfo& o = b.client.NetworkObjects().at(1001);
  EXPECT_EQ(o.ownerActor, 1);
  EXPECT_EQ(o.x, 10);
  EXPECT_EQ(o.data, std::vector<RoomValue>{std::string("Skin 1")});
  // 2001 divided by 1000 gives 2, which is b, and 1001 gives 1, which is a. An id such as 5 gives
  // 0 and names no actor, so it goes to whoever is master.
  EXPECT_TRUE(b.client.IsMine(2001));
  EXPECT_FALSE(b.client.IsMine(1001));
  EXPECT_FALSE(b.client.IsMine(5));  // scene views belong to the master
  EXPECT_TRUE(a.client.IsMine(5));
  EXPECT_EQ(b.client.AllocateViewId(), 2001);

  // The owner leaving for good takes its objects with it.
  ASSERT_TRUE(a.client.LeaveRoom(false));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.rec.Has("left:1"); }));
  // The destruction of 1001 is reported to b without a separate call by a, and after that b's
  // object table is empty.
  EXPECT_TRUE(b.rec.Has("destroy:1001"));
  EXPECT_TRUE(b.client.NetworkObjects().empty());
  EXPECT_TRUE(b.client.IsMine(5));  // b is master now
}

TEST_P(RoomService, CallsArrivingDuringASceneLoadAreHeldNotDropped) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b}));
  std::string pending;
  b.client.SetAutomaticallySyncScene(true);
  // This loader only notes the scene and never restarts the queue, so b stays in the loading state
  // until the test ends it.
  b.client.SetSceneLoader([&](const std::string& s) { pending = s; });  // loads "slowly"
  // The master must restart its own queue, or its side would stay in the loading state as well.
  a.client.SetSceneLoader([&](const std::string&) { a.client.SetMessageQueueRunning(true); });
  MeetIn("hold", a, {&b});
  for (Player* p : {&a, &b}) p->View(1, {"SyncMobsIds", "SyncCurrentLevel"});

  ASSERT_TRUE(a.client.SetRoomOpen(false));
  ASSERT_TRUE(a.client.SetRoomVisible(false));
  ASSERT_TRUE(a.client.LoadLevel("MapWaves"));
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(a.client.Rpc(1, "SyncCurrentLevel", RoomTarget::All, {int32_t{i}}));
  ASSERT_TRUE(a.client.SetLocalPlayerProperties({{"PlayerLoadedLevel", true}}));
  // Five calls and one property change make at least six held messages.
  ASSERT_TRUE(Pump({&a, &b}, [&] { return !pending.empty() && b.client.HeldMessageCount() >= 6; }));
  // More servicing must not leak anything: with the queue stopped, neither calls nor property
  // callbacks may run.
  Settle({&a, &b});
  EXPECT_FALSE(b.client.IsMessageQueueRunning());
  EXPECT_TRUE(b.calls.empty());
  EXPECT_EQ(b.rec.Count("props"), 0u);

  b.client.SetMessageQueueRunning(true);  // the scene is there
  // One Service is enough to hand over the whole backlog, in the order in which it was sent.
  b.client.Service();
  ASSERT_EQ(b.calls.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(b.calls[i], "1>SyncCurrentLevel(" + std::to_string(i) + ")");
  EXPECT_TRUE(b.rec.Has("props:1:PlayerLoadedLevel=true"));
  EXPECT_EQ(b.client.HeldMessageCount(), 0u);
}

TEST_P(RoomService, StreamsGoFromTheOwnerToTheOthers) {
  Server server(Settings());
  Player a("A", server.Port()), b("B", server.Port());
  ASSERT_TRUE(ConnectAll({&a, &b}));
  MeetIn("stream", a, {&b});
  // Captured by reference in the writer below, so assigning hp later changes what the next stream
  // carries.
  float hp = 100;
  std::vector<std::string> seenByB, seenByA;
  // Each object exists twice under one id: the owner's view writes and the copy on the other
  // client reads. 1001 belongs to actor 1 and 2001 to actor 2.
  RoomView mineA(1001), copyA(2001), mineB(2001), copyB(1001);
  mineA.onStreamWrite = [&](std::vector<RoomValue>& out) { out.emplace_back(hp); };
  copyA.onStreamRead = [&](const std::vector<RoomValue>& in, const RoomCallInfo& info) {
    seenByA.push_back(std::to_string(info.senderActor) + ":" + Describe(in));
  };
  mineB.onStreamWrite = [&](std::vector<RoomValue>& out) {
    out.emplace_back(true);
    out.emplace_back(false);
    out.emplace_back(0.17f);
  };
  copyB.onStreamRead = [&](const std::vector<RoomValue>& in, const RoomCallInfo& info) {
    seenByB.push_back(std::to_string(info.senderActor) + ":" + Describe(in));
  };
  // A writer on somebody else's view is never asked for values.
  RoomView foreign(1001);
  int foreignWrites = 0;
  foreign.onStreamWrite = [&](std::vector<RoomValue>&) { foreignWrites++; };
  a.client.RegisterView(mineA);
  a.client.RegisterView(copyA);
  b.client.RegisterView(mineB);
  b.client.RegisterView(foreign);
  ASSERT_TRUE(Pump({&a, &b}, [&] { return seenByA.size() >= 2; }));
  // The leading 2 is the sender's actor number. The values keep the order in which the writer
  // appended them, which is what a reader has to rely on.
  EXPECT_EQ(seenByA.front(), "2:true,false,0.17");
  EXPECT_EQ(foreignWrites, 0);

  // Has the same id as copyB on the same client, so it has to go before the reader takes its
  // place.
  b.client.UnregisterView(foreign);
  b.client.RegisterView(copyB);
  hp = 42;
  // Earlier streams may still carry 100, so the wait looks at the newest value and not at the
  // first.
  ASSERT_TRUE(Pump({&a, &b}, [&] { return !seenByB.empty() && seenByB.back() == "1:42"; }));
  // Two streams seen by a and at least one seen by b make three.
  EXPECT_GE(server->Stats().relayedStreams, 3u);
}

TEST_P(RoomService, StoppingTheServerClosesRoomsAndTellsClients) {
  // Held by pointer so that it can be destroyed at the end while both clients still exist. Hence
  // also the double step below: the pointer gives the Server wrapper, whose arrow gives the
  // RoomServer.
  auto server = std::make_unique<Server>();
  Player a("A", server->Port()), b("B", server->Port());
  ASSERT_TRUE(ConnectAll({&a, &b}));
  MeetIn("bye", a, {&b});
  (*server)->RequestStop();
  ASSERT_TRUE(
      Pump({&a, &b}, [&] { return a.rec.Count("disconnected") && b.rec.Count("disconnected"); }));
  for (Player* p : {&a, &b}) {
    EXPECT_EQ(p->rec.lastError, RoomError::ServerClosing);
    EXPECT_EQ(p->rec.lastMessage, "The room server is shutting down");
    // A server shutdown also ends the room for the client, so both the room and the connection
    // callbacks are expected.
    EXPECT_TRUE(p->rec.Has("leftRoom"));
    EXPECT_FALSE(p->client.InRoom());
  }
  server.reset();
}

}  // namespace

namespace {

using namespace engine;
using namespace roomtest;

// The game's embedded default: the first instance on a machine hosts on the fixed loopback port;
// a second one finds it taken and plays through the first one's server.
TEST_P(RoomService, SecondEmbeddedServerOnTheSamePortStepsAside) {
  Server first(Settings());
  // Neither a single socket nor a group sharing the port may join the first server's port.
  for (size_t threads : {size_t{1}, size_t{3}}) {
    RoomServerSettings s = Settings(threads);
    s.port = first.Port();
    // A plain RoomServer is needed here: the Server wrapper would replace the port with 0 and
    // abort when the start fails. With the test's own parameter this covers four pairs, 1 or 4
    // threads against 1 or 3.
    RoomServer second(s);
    EXPECT_FALSE(second.Start()) << threads;
    EXPECT_NE(second.LastError().find("Cannot listen on 127.0.0.1:" + std::to_string(first.Port())),
              std::string::npos);
  }
  // The first server must still accept clients after both failed attempts on its port.
  Player a("A", first.Port()), b("B", first.Port());
  ASSERT_TRUE(ConnectAll({&a, &b}));
  MeetIn("01234", a, {&b});
  EXPECT_EQ(first->Stats().rooms, 1u);
}

}  // namespace
