#include <gtest/gtest.h>

#include <sstream>

#include "LinkTestSupport.h"
#include "tcplink/ConsoleClient.h"
#include "tcplink/ConsoleServer.h"

using linktest::RawPeer;
using linktest::WaitUntil;

namespace {

// The console server on a thread of its own, printing into a list the test can read.
class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    Start({});
  }
  // (Re)starts the server with these options, on a free port.
  void Start(ConsoleServer::Options o) {
    if (program) {
      program->Stop();
      runner.reset();
    }
    o.port = 0;
    program = std::make_unique<ConsoleServer::Program>(o, [this](const std::string& line) {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    });
    runner = std::make_unique<engine::net::Thread>([this] { exit_code = program->Main(); });
    ASSERT_TRUE(WaitUntil([&] { return program->ListeningPort() > 0; }));
  }
  void TearDown() override {
    program->Stop();
    runner.reset();  // joins Main, which joins every worker
    EXPECT_EQ(exit_code, 0);
  }
  size_t Count(const std::string& line) {
    std::lock_guard lock(mutex);
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex);
    return lines;
  }
  // Runs the console client on the given input; returns what it wrote.
  std::string RunClient(const std::string& input, int* rc = nullptr) {
    ConsoleClient::Options o;
    o.port = program->ListeningPort();
    std::istringstream in(input);
    std::string out;
    int code = ConsoleClient::Main(o, in, [&](const std::string& t) { out += t; });
    if (rc) *rc = code;
    return out;
  }

  std::mutex mutex;
  std::vector<std::string> lines;
  std::unique_ptr<ConsoleServer::Program> program;
  std::unique_ptr<engine::net::Thread> runner;
  int exit_code = -1;
};

TEST_F(Console, EachTypedLineGetsOneTestReplyAndOneWork22Line) {
  int rc = -1;
  std::string out = RunClient("Вася\nпривет █\nвторая строка\n", &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(out, "127.0.0.1 Введите свое имя:Вася: Сервер: test\nВася: Сервер: test\nВася: \n");
  // One "WORK22" before each exchange, and the worker's next one until it saw the client go.
  ASSERT_TRUE(WaitUntil([&] { return program->LiveWorkers() == 0; }));
  std::vector<std::string> l = Lines();
  std::vector<std::string> expected = {
      "Ожидание подключений... 127.0.0.1 V3_" + std::to_string(program->ListeningPort()),
      "WORK22",
      "Вася: привет █",
      "WORK22",
      "Вася: вторая строка",
      "WORK22",
      "connection closed by the peer"};
  EXPECT_EQ(l, expected);
}

TEST_F(Console, ClientDisconnectingEndsOnlyItsWorker) {
  RawPeer staying(program->ListeningPort());
  ASSERT_TRUE(WaitUntil([&] { return program->LiveWorkers() == 1; }));
  RunClient("A\nhello\n");
  ASSERT_TRUE(WaitUntil([&] { return program->LiveWorkers() == 1; }));
  // The server still accepts, and the first peer's worker still answers.
  EXPECT_EQ(RunClient("B\nagain\n"), "127.0.0.1 Введите свое имя:B: Сервер: test\nB: \n");
  ASSERT_TRUE(staying.Send("still here"));
  engine::net::Utf16LeDecoder d;
  std::string reply;
  ASSERT_TRUE(WaitUntil([&] {
    char buf[64];
    auto r = staying.stream().Receive(buf, sizeof buf, 10);
    if (r.status == engine::net::IoStatus::Ok) reply += d.Feed({buf, r.bytes});
    return reply == "test";
  }));
  EXPECT_TRUE(WaitUntil([&] { return program->LiveWorkers() == 1; }));  // B's worker ends too
  EXPECT_EQ(Count("still here"), 1u);
}

// Past the cap, and whenever a worker thread cannot start, a connection is refused with a line.
TEST_F(Console, ConnectionsPastTheCapOrWithoutAThreadAreRefused) {
  ConsoleServer::Options o;
  o.max_connections = 1;
  Start(o);
  RawPeer first(program->ListeningPort());
  ASSERT_TRUE(WaitUntil([&] { return program->LiveWorkers() == 1; }));
  RawPeer second(program->ListeningPort());
  EXPECT_TRUE(second.WaitClosed());
  first.Close();
  ASSERT_TRUE(WaitUntil([&] { return program->LiveWorkers() == 0; }));
  {
    linktest::NoNewThreads none;
    RawPeer starved(program->ListeningPort());
    EXPECT_TRUE(starved.WaitClosed());
  }
  EXPECT_EQ(RunClient("A\nhello\n"), "127.0.0.1 Введите свое имя:A: Сервер: test\nA: \n");
  size_t refused = 0;
  for (const std::string& l : Lines()) refused += l.rfind("Refusing 127.0.0.1:", 0) == 0;
  EXPECT_EQ(refused, 2u);
}

// A peer past the batch limit has its socket closed at once (so its further sends are reset
// by the kernel, not stalled against a full window), not at the next accept.
TEST_F(Console, PeerPastTheBatchLimitIsClosedAtOnce) {
  ConsoleServer::Options o;
  o.batch_limit = 4096;
  Start(o);
  const size_t before = linktest::OpenDescriptors();
  RawPeer flood(program->ListeningPort());  // one descriptor of the test's own
  ASSERT_TRUE(WaitUntil([&] { return program->LiveWorkers() == 1; }));
  flood.Send(std::string(16 * 1024, 'x'));
  ASSERT_TRUE(WaitUntil([&] { return program->LiveWorkers() == 0; }));
  EXPECT_TRUE(WaitUntil([&] { return linktest::OpenDescriptors() == before + 1; }))
      << linktest::OpenDescriptors() - before << " descriptors more than before";
}

TEST_F(Console, ClientWithoutServerReportsTheFailure) {
  ConsoleClient::Options o;
  o.port = program->ListeningPort();
  program->Stop();
  runner.reset();
  std::istringstream in("name\nline\n");
  std::string out;
  EXPECT_EQ(ConsoleClient::Main(o, in, [&](const std::string& t) { out += t; }), 1);
  EXPECT_NE(out.find("cannot connect to 127.0.0.1:"), std::string::npos) << out;
  runner = std::make_unique<engine::net::Thread>([] {});
}

}  // namespace
