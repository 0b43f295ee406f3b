// Several room servers behind one room directory on a real Redis of the test's own: placement,
// joins by code and at random across servers, the room list of all servers, a killed server, and
// the directory going away and coming back.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "platform/core/Log.h"
#include "platform/rooms/RoomDirectory.h"
#include "tests/rooms/RoomTestKit.h"

namespace {

using namespace engine;
using namespace roomtest;
using Verdict = DirectoryAnswer::Verdict;

bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout = kWait) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// ---- the directory client on its own ----------------------------------------------------------

RoomDirectorySettings ClientSettings(const Redis& redis, const std::string& id) {
  RoomDirectorySettings s;
  s.port = redis.Port();
  s.keyPrefix = "test:";
  s.serverId = id;
  s.publicAddress = id + ".example:7777";
  return s;
}

// A directory client that keeps every answer it got.
struct Directory {
  RoomDirectory dir;
  std::vector<DirectoryAnswer> got;

  Directory(const Redis& redis, const std::string& id) : dir(ClientSettings(redis, id)) {
    dir.Start(nullptr);
  }
  void Take() {
    std::vector<DirectoryAnswer> more;
    dir.TakeAnswers(more);
    for (DirectoryAnswer& a : more) got.push_back(std::move(a));
  }
  DirectoryAnswer Wait(uint64_t ticket) {
    DirectoryAnswer found;
    found.address = "(no answer)";
    WaitFor([&] {
      Take();
      for (const DirectoryAnswer& a : got)
        if (a.ticket == ticket) return found = a, true;
      return false;
    });
    return found;
  }
  // Waits until everything sent before has been written (the worker keeps the order).
  void Flush() { Wait(dir.Adopt("-")); }
  // The latest periodic list names the room.
  bool Lists(const std::string& name) {
    Take();
    for (auto it = got.rbegin(); it != got.rend(); ++it)
      if (it->kind == DirectoryAnswer::Kind::List)
        return std::any_of(it->rooms.begin(), it->rooms.end(),
                           [&](const RoomListEntry& e) { return e.name == name; });
    return false;
  }
};

DirectoryRoom RoomOf(const std::string& name, bool open, uint16_t seats, uint16_t max,
                     std::vector<std::string> users = {}) {
  return DirectoryRoom{name, open, true, seats, seats, max, std::move(users)};
}

TEST(RoomDirectoryClient, PlacesClaimsAndHandsOffBetweenServers) {
  Log::SetStderr(false);
  Redis redis;
  ASSERT_TRUE(redis.Start());
  Directory a(redis, "a"), b(redis, "b");
  ASSERT_TRUE(WaitFor([&] { return a.dir.IsUp() && b.dir.IsUp(); }));

  // Equal load: a new room stays where it was asked for; a code is never given twice.
  EXPECT_EQ(a.Wait(a.dir.Place("01234", "ua", "ta")).verdict, Verdict::Here);
  a.dir.Publish(RoomOf("01234", true, 1, 2, {"ua"}));
  a.dir.SetLoad(1);
  a.Flush();
  EXPECT_EQ(b.Wait(b.dir.Place("01234", "ub", "tb")).verdict, Verdict::Taken);
  // a holds more: the next room goes to b, and b can prove the player's user id once.
  DirectoryAnswer moved = a.Wait(a.dir.Place("05555", "ux", "token-x"));
  EXPECT_EQ(moved.verdict, Verdict::There);
  EXPECT_EQ(moved.address, "b.example:7777");
  DirectoryAnswer adopted = b.Wait(b.dir.Adopt("token-x"));
  EXPECT_EQ(adopted.verdict, Verdict::Here);
  EXPECT_EQ(adopted.userId, "ux");
  EXPECT_EQ(b.Wait(b.dir.Adopt("token-x")).verdict, Verdict::NoSuchRoom);  // used up
  EXPECT_EQ(b.Wait(b.dir.Adopt("guessed")).verdict, Verdict::NoSuchRoom);

  // Seats: one left in 01234; a claim holds it against the next player, not against itself.
  DirectoryAnswer seat = b.Wait(b.dir.Claim("01234", "uc", "tc"));
  EXPECT_EQ(seat.verdict, Verdict::There);
  EXPECT_EQ(seat.address, "a.example:7777");
  EXPECT_EQ(b.Wait(b.dir.Claim("01234", "ud", "td")).verdict, Verdict::Full);
  EXPECT_EQ(b.Wait(b.dir.Claim("01234", "uc", "tc")).verdict, Verdict::There);
  EXPECT_EQ(b.Wait(b.dir.Claim("09999", "uc", "tc")).verdict, Verdict::NoSuchRoom);
  // The reserved 05555 is not joinable before its server has made it.
  EXPECT_EQ(a.Wait(a.dir.Claim("05555", "ud", "td")).verdict, Verdict::NoSuchRoom);

  // Random join: the oldest open room with a seat; a closed one is refused by code.
  a.dir.Publish(RoomOf("02222", true, 0, 2));
  a.Flush();
  DirectoryAnswer random = b.Wait(b.dir.ClaimRandom("ue", "te"));
  EXPECT_EQ(random.verdict, Verdict::There);
  EXPECT_EQ(random.room, "02222");
  a.dir.Publish(RoomOf("02222", false, 1, 2));
  a.Flush();
  EXPECT_EQ(b.Wait(b.dir.Claim("02222", "uf", "tf")).verdict, Verdict::Closed);
  EXPECT_EQ(b.Wait(b.dir.ClaimRandom("uf", "tf")).verdict, Verdict::NoRoom);

  // b lists a's visible rooms; once a says goodbye they are gone.
  EXPECT_TRUE(WaitFor([&] { return b.Lists("01234") && b.Lists("02222"); }));
  a.dir.Stop();
  EXPECT_EQ(b.Wait(b.dir.Claim("01234", "ug", "tg")).verdict, Verdict::NoSuchRoom);
  EXPECT_TRUE(WaitFor([&] { return !b.Lists("01234"); }));
}

TEST(RoomDirectoryClient, AProtectedDirectoryTakesOnlyTheRightPassword) {
  Log::SetStderr(false);
  Redis redis({"--requirepass", "s3cret"});
  ASSERT_TRUE(redis.Start());
  RoomDirectorySettings s = ClientSettings(redis, "a");
  s.password = "wrong";
  RoomDirectory wrong(s);
  s.password = "s3cret";
  RoomDirectory right(s);
  wrong.Start(nullptr);
  right.Start(nullptr);
  EXPECT_TRUE(WaitFor([&] { return right.IsUp(); }));
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(wrong.IsUp());
}

// ---- room servers -----------------------------------------------------------------------------

RoomServerSettings DirectorySettings(const Redis& redis) {
  RoomServerSettings s;
  s.port = 0;
  s.directory = redis.Address();
  s.directoryTtlMs = 2000;
  return s;
}

bool Listed(const Player& p, const std::string& name) { return p.rec.Room(name) != nullptr; }

class TwoServers : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    ASSERT_TRUE(redis.Start());
    a = std::make_unique<Server>(DirectorySettings(redis));
    b = std::make_unique<Server>(DirectorySettings(redis));
    ASSERT_TRUE(WaitFor([&] { return (*a)->Stats().directoryUp && (*b)->Stats().directoryUp; }));
  }
  Redis redis;
  std::unique_ptr<Server> a, b;
};

TEST_F(TwoServers, RoomOfAJoinedByCodeFromBWithTheSameUserId) {
  Player host("Host", a->Port()), guest("Guest", b->Port());
  ASSERT_TRUE(ConnectAll({&host, &guest}));
  std::string guestId = guest.client.UserId();
  ASSERT_TRUE(guest.client.JoinLobby());
  ASSERT_TRUE(host.client.CreateRoom("01234", {2, 10000, true, true}));
  ASSERT_TRUE(
      Pump({&host, &guest}, [&] { return host.client.InRoom() && Listed(guest, "01234"); }));
  EXPECT_EQ(host.client.ServerAddress().port, a->Port());

  ASSERT_TRUE(guest.client.JoinRoom("01234"));
  ASSERT_TRUE(Pump({&host, &guest}, [&] { return guest.client.InRoom(); }))
      << guest.rec.lastMessage;
  EXPECT_EQ(guest.client.ServerAddress().port, a->Port());
  EXPECT_EQ(guest.client.UserId(), guestId);
  EXPECT_EQ(guest.rec.Count("connected"), 1u);  // the move is no new connection to the game
  EXPECT_EQ(host.client.PlayerList().size(), 2u);
  EXPECT_EQ((*b)->Stats().redirects, 1u);

  // They play together on A; a dropped guest comes back into its slot with its user id.
  for (Player* p : {&host, &guest}) p->View(1, {"SyncCurrentLevel"});
  ASSERT_TRUE(host.client.Rpc(1, "SyncCurrentLevel", RoomTarget::All, {int32_t{3}}));
  ASSERT_TRUE(Pump({&host, &guest}, [&] { return guest.calls.size() == 1; }));
  int32_t actor = guest.Actor();
  guest.client.Disconnect();
  ASSERT_TRUE(Pump({&host, &guest}, [&] { return guest.rec.Has("disconnected:0"); }));
  ASSERT_TRUE(guest.client.Connect(guest.client.ServerAddress()));
  ASSERT_TRUE(Pump({&guest}, [&] { return guest.client.IsConnected(); }));
  EXPECT_EQ(guest.client.UserId(), guestId);
  ASSERT_TRUE(guest.client.JoinRoom("01234"));
  ASSERT_TRUE(Pump({&host, &guest}, [&] { return guest.client.InRoom(); }));
  EXPECT_EQ(guest.Actor(), actor);

  // Refusals keep their codes and messages across servers.
  Player late("Late", b->Port());
  ASSERT_TRUE(ConnectAll({&late}));
  for (auto [code, want, message] :
       {std::tuple{"01234", RoomError::RoomFull, "Room \"01234\" is full"},
        std::tuple{"04040", RoomError::NoSuchRoom, "No room named \"04040\""}}) {
    late.rec.events.clear();
    ASSERT_TRUE(late.client.JoinRoom(code));
    ASSERT_TRUE(Pump({&late}, [&] { return late.rec.Count("joinFailed"); })) << code;
    EXPECT_EQ(late.rec.lastError, want);
    EXPECT_EQ(late.rec.lastMessage, message);
    EXPECT_EQ(late.client.ServerAddress().port, b->Port());
  }
}

TEST_F(TwoServers, NewRoomsGoToTheLeastLoadedServerAndEveryLobbySeesThemAll) {
  Player first("First", a->Port()), second("Second", a->Port());
  Player watchA("WatchA", a->Port()), watchB("WatchB", b->Port());
  ASSERT_TRUE(ConnectAll({&first, &second, &watchA, &watchB}));
  ASSERT_TRUE(watchA.client.JoinLobby());
  ASSERT_TRUE(watchB.client.JoinLobby());
  ASSERT_TRUE(first.client.CreateRoom("01111", {2, 10000, true, true}));
  ASSERT_TRUE(Pump({&first}, [&] { return first.client.InRoom(); }));
  EXPECT_EQ(first.client.ServerAddress().port, a->Port());
  // A holds one room, B none: the next room asked of A is made on B.
  ASSERT_TRUE(second.client.CreateRoom("02222", {2, 10000, true, true}));
  ASSERT_TRUE(Pump({&second}, [&] { return second.client.InRoom(); })) << second.rec.lastMessage;
  EXPECT_EQ(second.client.ServerAddress().port, b->Port());
  EXPECT_TRUE(second.rec.Has("created"));
  EXPECT_EQ((*a)->Stats().rooms, 1u);
  EXPECT_EQ((*b)->Stats().rooms, 1u);

  ASSERT_TRUE(Pump({&first, &second, &watchA, &watchB}, [&] {
    return Listed(watchA, "01111") && Listed(watchA, "02222") && Listed(watchB, "01111") &&
           Listed(watchB, "02222");
  }));
  const RoomListEntry* e = watchA.rec.Room("02222");
  EXPECT_EQ(e->playerCount, 1);
  EXPECT_EQ(e->maxPlayers, 2);

  // Random join from B takes the oldest room, A's; the full room leaves both lists.
  Player randomB("RandomB", b->Port());
  ASSERT_TRUE(ConnectAll({&randomB}));
  ASSERT_TRUE(randomB.client.JoinRandomRoom());
  ASSERT_TRUE(Pump({&first, &randomB}, [&] { return randomB.client.InRoom(); }));
  EXPECT_EQ(randomB.client.CurrentRoom()->name, "01111");
  EXPECT_EQ(randomB.client.ServerAddress().port, a->Port());
  ASSERT_TRUE(first.client.SetRoomOpen(false));
  ASSERT_TRUE(first.client.SetRoomVisible(false));
  ASSERT_TRUE(Pump({&first, &randomB, &watchA, &watchB},
                   [&] { return !Listed(watchA, "01111") && !Listed(watchB, "01111"); }));

  // The code of a room on another server is still refused for a new room.
  Player copy("Copy", a->Port());
  ASSERT_TRUE(ConnectAll({&copy}));
  ASSERT_TRUE(copy.client.CreateRoom("02222", {2, 10000, true, true}));
  ASSERT_TRUE(Pump({&copy}, [&] { return copy.rec.Count("createFailed"); }));
  EXPECT_EQ(copy.rec.lastError, RoomError::NameTaken);
}

TEST_F(TwoServers, StoppedDirectoryKeepsOwnRoomsPlayingAndRestartRestoresTheList) {
  Player host("Host", a->Port()), mate("Mate", a->Port()), other("Other", b->Port());
  Player watch("Watch", a->Port()), seeker("Seeker", a->Port());
  ASSERT_TRUE(ConnectAll({&host, &mate, &other, &watch, &seeker}));
  MeetIn("0aaaa", host, {&mate});
  ASSERT_TRUE(other.client.CreateRoom("0bbbb", {2, 10000, true, true}));
  ASSERT_TRUE(Pump({&other}, [&] { return other.client.InRoom(); }));
  ASSERT_EQ(other.client.ServerAddress().port, b->Port());
  ASSERT_TRUE(watch.client.JoinLobby());
  std::initializer_list<Player*> all = {&host, &mate, &other, &watch, &seeker};
  ASSERT_TRUE(Pump(all, [&] { return Listed(watch, "0bbbb"); }));

  redis.Stop();
  ASSERT_TRUE(WaitFor([&] { return !(*a)->Stats().directoryUp; }));
  // A's room plays on; B's room leaves A's list, and joining it is refused with the reason.
  for (Player* p : {&host, &mate}) p->View(1, {"SyncCurrentLevel"});
  ASSERT_TRUE(host.client.Rpc(1, "SyncCurrentLevel", RoomTarget::All, {int32_t{4}}));
  ASSERT_TRUE(Pump(all, [&] { return mate.calls.size() == 1 && !Listed(watch, "0bbbb"); }));
  ASSERT_TRUE(seeker.client.JoinRoom("0bbbb"));
  ASSERT_TRUE(Pump(all, [&] { return seeker.rec.Count("joinFailed"); }));
  EXPECT_EQ(seeker.rec.lastError, RoomError::DirectoryUnavailable);
  EXPECT_NE(seeker.rec.lastMessage.find("directory cannot be reached"), std::string::npos);
  // New rooms are still made, on this server.
  Player solo("Solo", a->Port());
  ASSERT_TRUE(ConnectAll({&solo}));
  ASSERT_TRUE(solo.client.CreateRoom("0cccc", {2, 10000, true, true}));
  ASSERT_TRUE(Pump({&solo}, [&] { return solo.client.InRoom(); }));

  // The directory comes back empty; the servers' heartbeats fill it again.
  ASSERT_TRUE(redis.Start());
  ASSERT_TRUE(Pump(
      all, [&] { return Listed(watch, "0bbbb"); }, 6000ms));
  seeker.rec.events.clear();
  ASSERT_TRUE(seeker.client.JoinRoom("0bbbb"));
  ASSERT_TRUE(Pump(all, [&] { return seeker.client.InRoom(); })) << seeker.rec.lastMessage;
  EXPECT_EQ(seeker.client.ServerAddress().port, b->Port());
}

TEST(RoomDirectoryProgram, KilledServerLosesItsRoomsAndGetsNoNewOnes) {
  Log::SetStderr(false);
  Redis redis;
  ASSERT_TRUE(redis.Start());
  Server a(DirectorySettings(redis));
  uint16_t portB = FreeUdpPort();
  Child b;
  ASSERT_TRUE(b.Spawn(kRoomsProgram, {"--port", std::to_string(portB), "--threads", "1",
                                      "--directory", redis.Address()}));
  ASSERT_EQ(b.ReadLine(), "grimhold-rooms: listening on 127.0.0.1:" + std::to_string(portB));

  Player watch("Watch", a.Port()), onB("OnB", portB);
  ASSERT_TRUE(ConnectAll({&watch, &onB}));
  ASSERT_TRUE(watch.client.JoinLobby());
  // B may not have registered yet when the room is made: then it is made on B all the same.
  ASSERT_TRUE(onB.client.CreateRoom("0dead", {2, 10000, true, true}));
  ASSERT_TRUE(Pump({&onB}, [&] { return onB.client.InRoom(); }));
  ASSERT_EQ(onB.client.ServerAddress().port, portB);
  ASSERT_TRUE(Pump({&watch, &onB}, [&] { return Listed(watch, "0dead"); }));

  kill(b.pid, SIGKILL);
  b.Wait();
  // Its key expires (2 s) and its room leaves the list.
  ASSERT_TRUE(Pump(
      {&watch}, [&] { return !Listed(watch, "0dead"); }, 6000ms));
  Player seeker("Seeker", a.Port()), maker("Maker", a.Port());
  ASSERT_TRUE(ConnectAll({&seeker, &maker}));
  ASSERT_TRUE(seeker.client.JoinRoom("0dead"));
  ASSERT_TRUE(Pump({&seeker}, [&] { return seeker.rec.Count("joinFailed"); }));
  EXPECT_EQ(seeker.rec.lastError, RoomError::NoSuchRoom);
  for (const char* name : {"0new1", "0new2"}) {
    ASSERT_TRUE(maker.client.CreateRoom(name, {2, 10000, true, true}));
    ASSERT_TRUE(Pump({&maker}, [&] { return maker.client.InRoom(); })) << maker.rec.lastMessage;
    EXPECT_EQ(maker.client.ServerAddress().port, a.Port());
    ASSERT_TRUE(maker.client.LeaveRoom(false));
    ASSERT_TRUE(Pump(
        {&maker}, [&] { return maker.client.GetState() == RoomClient::State::ConnectedToMaster; }));
  }
}

}  // namespace
