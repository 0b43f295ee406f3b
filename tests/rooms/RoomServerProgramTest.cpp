// The grimhold-rooms program: serves two headless clients, exits 0 on SIGTERM after telling
// them, and answers a bad command line with its usage and exit code 2.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/rooms/RoomTestKit.h"

namespace {

using namespace engine;
using namespace roomtest;

// Runs the server program as a child process and judges it from outside, by its printed lines, its
// log file, its exit code and what two real clients see. The order matters: the listening line is
// read before the clients start, and the remaining output is read before the exit code is
// collected. Exit codes tell the cases apart: 0 for a requested stop, 1 for a port in use, 2 for a
// bad command line.
TEST(RoomServerProgram, ServesTwoClientsAndClosesOnSigterm) {
  uint16_t port = FreeUdpPort();
  ASSERT_NE(port, 0);
  std::string log = ::testing::TempDir() + "/rooms-program-" + std::to_string(getpid()) + ".log";
  // Process ids can repeat, and a leftover log could satisfy the searches below.
  std::remove(log.c_str());
  Child server;
  ASSERT_TRUE(server.Spawn(kRoomsProgram,
                           {"--bind", "127.0.0.1", "--port", std::to_string(port), "--log", log}));
  EXPECT_EQ(server.ReadLine(), "grimhold-rooms: listening on 127.0.0.1:" + std::to_string(port));

  Player a("A", port), b("B", port);
  ASSERT_TRUE(ConnectAll({&a, &b}));
  for (Player* p : {&a, &b}) p->View(1, {"SyncCurrentLevel"});
  ASSERT_TRUE(a.client.CreateRoom("01234", {2, 10000, true, true}));
  ASSERT_TRUE(Pump({&a}, [&] { return a.client.InRoom(); }));
  ASSERT_TRUE(b.client.JoinRoom("01234"));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.client.InRoom(); }));
  ASSERT_TRUE(a.client.Rpc(1, "SyncCurrentLevel", RoomTarget::All, {int32_t{2}}));
  // Target All runs on the sender inside Rpc, so only b's copy has to travel through the server.
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.calls.size() == 1; }));

  kill(server.pid, SIGTERM);
  ASSERT_TRUE(
      Pump({&a, &b}, [&] { return a.rec.Count("disconnected") && b.rec.Count("disconnected"); }));
  EXPECT_EQ(a.rec.lastError, RoomError::ServerClosing);
  EXPECT_EQ(b.rec.lastError, RoomError::ServerClosing);
  std::string rest = server.ReadAll();
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_NE(rest.find("grimhold-rooms: closed"), std::string::npos) << rest;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("INFO\trooms: listening on 127.0.0.1:"), std::string::npos);
  // One room, "01234", and the connections of a and b.
  EXPECT_NE(text.str().find("INFO\trooms: closing 1 rooms and 2 connections"), std::string::npos);
}

TEST(RoomServerProgram, BadCommandLinesPrintUsageAndExit2) {
  // 70000 does not fit a 16-bit port, and the lone --port has no value to read.
  for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                        {"--port", "70000"},
                                        {"--port"},
                                        {"--max-rooms", "0"},
                                        {"--threads", "17"},
                                        {"--directory", "no-port"},
                                        {"--public-address", "127.0.0.1:7000"}}) {
    Child c;
    ASSERT_TRUE(c.Spawn(kRoomsProgram, args));
    std::string text = c.ReadAll();
    EXPECT_EQ(c.Wait(), 2) << args[0];
    EXPECT_NE(text.find("usage: grimhold-rooms"), std::string::npos) << text;
  }
}

TEST(RoomServerProgram, PortInUseIsAClearError) {
  Server taken;
  Child c;
  // No --bind is given, so the address in the expected message is the program's own choice.
  ASSERT_TRUE(c.Spawn(kRoomsProgram, {"--port", std::to_string(taken.Port())}));
  std::string text = c.ReadAll();
  EXPECT_EQ(c.Wait(), 1);
  EXPECT_NE(text.find("Cannot listen on 127.0.0.1:"), std::string::npos) << text;
}

}  // namespace
