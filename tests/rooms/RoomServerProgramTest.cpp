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

extern char** environ;

namespace {

using namespace engine;
using namespace roomtest;

const std::string kProgram = std::string(GRIMHOLD_BIN_DIR) + "/grimhold-rooms";

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of its stdout

  bool Spawn(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kProgram.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid, kProgram.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    out = fds[0];
    return rc == 0;
  }

  std::string ReadLine() {
    std::string line;
    char c;
    while (read(out, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
  }

  std::string ReadAll() {
    std::string all;
    char buf[256];
    ssize_t n;
    while ((n = read(out, buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(n));
    return all;
  }

  int Wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    if (out >= 0) close(out);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      Wait();
    }
  }
};

uint16_t FreePort() {
  RoomServerSettings s;
  s.port = 0;
  RoomServer probe(s);
  return probe.Open() ? probe.Port() : 0;
}

TEST(RoomServerProgram, ServesTwoClientsAndClosesOnSigterm) {
  uint16_t port = FreePort();
  ASSERT_NE(port, 0);
  std::string log = ::testing::TempDir() + "/rooms-program-" + std::to_string(getpid()) + ".log";
  std::remove(log.c_str());
  Child server;
  ASSERT_TRUE(server.Spawn({"--bind", "127.0.0.1", "--port", std::to_string(port), "--log", log}));
  EXPECT_EQ(server.ReadLine(), "grimhold-rooms: listening on 127.0.0.1:" + std::to_string(port));

  Player a("A", port), b("B", port);
  ASSERT_TRUE(ConnectAll({&a, &b}));
  for (Player* p : {&a, &b}) p->View(1, {"SyncCurrentLevel"});
  ASSERT_TRUE(a.client.CreateRoom("01234", {2, 10000, true, true}));
  ASSERT_TRUE(Pump({&a}, [&] { return a.client.InRoom(); }));
  ASSERT_TRUE(b.client.JoinRoom("01234"));
  ASSERT_TRUE(Pump({&a, &b}, [&] { return b.client.InRoom(); }));
  ASSERT_TRUE(a.client.Rpc(1, "SyncCurrentLevel", RoomTarget::All, {int32_t{2}}));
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
  EXPECT_NE(text.str().find("INFO\trooms: closing 1 rooms and 2 connections"), std::string::npos);
}

TEST(RoomServerProgram, BadCommandLinesPrintUsageAndExit2) {
  for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                        {"--port", "70000"},
                                        {"--port"},
                                        {"--max-rooms", "0"},
                                        {"--threads", "17"}}) {
    Child c;
    ASSERT_TRUE(c.Spawn(args));
    std::string text = c.ReadAll();
    EXPECT_EQ(c.Wait(), 2) << args[0];
    EXPECT_NE(text.find("usage: grimhold-rooms"), std::string::npos) << text;
  }
}

TEST(RoomServerProgram, PortInUseIsAClearError) {
  Server taken;
  Child c;
  ASSERT_TRUE(c.Spawn({"--port", std::to_string(taken.Port())}));
  std::string text = c.ReadAll();
  EXPECT_EQ(c.Wait(), 1);
  EXPECT_NE(text.find("Cannot listen on 127.0.0.1:"), std::string::npos) << text;
}

}  // namespace
