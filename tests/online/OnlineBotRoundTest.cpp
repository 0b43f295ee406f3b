// Two real game processes play an online round from the menu with --bot online, through a relay
// that delays every datagram by 80 ms +- 20 ms each way and drops 3 % of them: both reach the
// map, spawn the same enemies under the same numbers and print equal digests.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <regex>
#include <string>

#include "platform/rooms/RoomServer.h"
#include "tests/support/RunGrimhold.h"
#include "tests/support/UdpRelay.h"

namespace {

// Runs two game processes at once against one room server behind a lossy relay, then compares
// fields from the last line each printed. Values are compared as raw text: a string keeps its
// quotes, and a missing field reads as empty.
std::string Field(const std::string& line, const std::string& name) {
  std::smatch m;
  std::regex re("\"" + name + "\":(\"[^\"]*\"|[^,}]*)");
  return std::regex_search(line, m, re) ? m[1].str() : "";
}

// Trailing newlines are skipped first, so "a\nb\n\n" gives "b"; output that is empty or only
// newlines gives "".
std::string LastLine(const std::string& out) {
  size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  size_t start = out.rfind('\n', end);
  return out.substr(start == std::string::npos ? 0 : start + 1,
                    end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(OnlineBotRound, TwoProcessesThroughALossyRelayEndWithEqualDigests) {
  engine::RoomServerSettings settings;
  // Port 0 lets the system pick a free port, so Port() is read only after Start().
  settings.port = 0;
  settings.shutdownGraceMs = 100;
  engine::RoomServer server(settings);
  ASSERT_TRUE(server.Start()) << server.LastError();
  testsupport::UdpRelay relay(server.Port(), {80, 20, 0.03, 7});
  ASSERT_TRUE(relay.Start());

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gh_online_bots_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const std::string env = "GRIMHOLD_ROOMS=127.0.0.1:" + std::to_string(relay.Port());
  auto play = [&](int seed) {
    // Each seed gets its own data directory, so the two processes share no saved files.
    const std::string data = (dir / std::to_string(seed)).string();
    return testsupport::RunGrimhold("--headless --scene Menu --bot online --steps 650 --seed " +
                                        std::to_string(seed) + " --data-dir " + data,
                                    false, env);
  };
  // With a deferred launch the first game would run to its end before the second began.
  auto a = std::async(std::launch::async, play, 1);
  auto b = std::async(std::launch::async, play, 2);
  // Both games must have exited before the relay and server stop.
  testsupport::RunResult ra = a.get(), rb = b.get();
  relay.Stop();
  server.Stop();
  std::filesystem::remove_all(dir);

  ASSERT_EQ(ra.code, 0) << ra.out;
  ASSERT_EQ(rb.code, 0) << rb.out;
  const std::string la = LastLine(ra.out), lb = LastLine(rb.out);
  EXPECT_EQ(Field(la, "scene"), "\"MapWaves\"") << la;
  EXPECT_EQ(Field(lb, "scene"), "\"MapWaves\"") << lb;
  // Two rounds without any enemies would also agree with each other.
  EXPECT_NE(Field(la, "spawned"), "0") << la;
  EXPECT_EQ(Field(la, "spawned"), Field(lb, "spawned")) << la << "\n" << lb;
  EXPECT_EQ(Field(la, "digest"), Field(lb, "digest")) << la << "\n" << lb;
  // Shows that the round really met packet loss.
  EXPECT_GT(relay.Dropped(), 0u);
}

}  // namespace
