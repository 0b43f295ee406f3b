// The room directory client against a real Redis of the test's own: registration, placement,
// seat claims, token hand-offs and the periodic list.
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

// A directory client that keeps every answer it got.
struct Directory {
  RoomDirectory dir;
  std::vector<DirectoryAnswer> got;

  Directory(const Redis& redis, const std::string& id)
      : dir(RoomDirectorySettings{"127.0.0.1", redis.Port(), "test:", id, id + ".example:7777"}) {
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

}  // namespace
