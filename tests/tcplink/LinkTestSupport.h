#pragma once
// Helpers for the link tests: bounded waits, a raw wire-level peer, and a fixture that gives
// every test a fresh runtime.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Socket.h"
#include "platform/net/Thread.h"
#include "platform/net/Utf16.h"
#include "tcplink/DataGameObject.h"
#include "tcplink/InternetAction.h"

namespace linktest {

// Polls until the condition holds, at most `limit` (a safety net, never a speed check).
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Steps the runtime until the condition holds (bounded the same way).
inline bool StepUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  return WaitUntil(
      [&] {
        if (done()) return true;
        engine::Runtime::Get().Step();
        return done();
      },
      limit);
}

// A peer that speaks only the wire format: UTF-16LE text, envelopes ended by U+2588.
class RawPeer {
 public:
  explicit RawPeer(int port) {
    std::string error;
    stream_ = engine::net::TcpStream::Connect("127.0.0.1", port, error);
    EXPECT_TRUE(stream_) << error;
  }
  ~RawPeer() { Close(); }

  bool ok() const { return stream_ != nullptr; }
  engine::net::TcpStream& stream() { return *stream_; }

  bool Send(const std::string& utf8) {
    std::string error;
    return stream_->SendAll(engine::net::Utf8ToUtf16Le(utf8), error);
  }
  // Sends "Ping" every `every` from a thread of its own, like the game's client.
  void StartPinging(std::chrono::milliseconds every = std::chrono::milliseconds(5)) {
    pinging_ = true;
    pinger_ = std::make_unique<engine::net::Thread>([this, every] {
      while (pinging_ && Send("Ping")) std::this_thread::sleep_for(every);
    });
  }
  // The next n envelope texts (without their terminators); fewer if the limit passes first.
  std::vector<std::string> ReadEnvelopes(
      size_t n, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::vector<std::string> out;
    auto until = std::chrono::steady_clock::now() + limit;
    const std::string end = "\xE2\x96\x88";
    for (;;) {
      size_t at;
      while (out.size() < n && (at = text_.find(end)) != std::string::npos) {
        out.push_back(text_.substr(0, at));
        text_.erase(0, at + end.size());
      }
      if (out.size() >= n || std::chrono::steady_clock::now() > until) return out;
      char buf[4096];
      engine::net::IoResult r = stream_->Receive(buf, sizeof buf, 20);
      if (r.status == engine::net::IoStatus::Ok)
        text_ += decoder_.Feed(std::string_view(buf, r.bytes));
      else if (r.status != engine::net::IoStatus::Timeout)
        return out;
    }
  }
  // True once the other side has closed the connection (bounded wait).
  bool WaitClosed(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      char buf[4096];
      engine::net::IoResult r = stream_->Receive(buf, sizeof buf, 20);
      if (r.status == engine::net::IoStatus::Closed || r.status == engine::net::IoStatus::Error)
        return true;
    }
    return false;
  }
  void Close() {
    pinging_ = false;
    if (stream_) stream_->Shutdown();
    pinger_.reset();
  }

 private:
  std::unique_ptr<engine::net::TcpStream> stream_;
  std::atomic<bool> pinging_{false};
  std::unique_ptr<engine::net::Thread> pinger_;
  engine::net::Utf16LeDecoder decoder_;
  std::string text_;
};

// While it lives, every thread the process starts asks for a stack no system can give, so
// starting one fails as it does when a host runs out of threads or memory.
class NoNewThreads {
 public:
  NoNewThreads() {
    pthread_getattr_default_np(&saved_);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, size_t{1} << 46);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }
  ~NoNewThreads() {
    pthread_setattr_default_np(&saved_);
    pthread_attr_destroy(&saved_);
  }
  NoNewThreads(const NoNewThreads&) = delete;
  NoNewThreads& operator=(const NoNewThreads&) = delete;

 private:
  pthread_attr_t saved_;
};

// Descriptors this process holds open now.
inline size_t OpenDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The record inside one envelope text.
inline DataGameObject RecordOf(const std::string& envelope) {
  auto action = engine::FromJson<InternetAction>(envelope);
  EXPECT_TRUE(action) << envelope;
  if (!action) return {};
  EXPECT_EQ(action->Type, "DataGameObject");
  auto record = engine::FromJson<DataGameObject>(action->DataJson);
  EXPECT_TRUE(record) << action->DataJson;
  return record ? *record : DataGameObject{};
}

inline size_t CountLines(const engine::LogCapture& log, const std::string& message) {
  size_t n = 0;
  for (const auto& l : log.Lines()) n += l.message == message;
  return n;
}

inline bool HasLineStartingWith(const engine::LogCapture& log, const std::string& prefix) {
  for (const auto& l : log.Lines())
    if (l.message.rfind(prefix, 0) == 0) return true;
  return false;
}

// Every test starts and ends with an empty runtime; destroying the link objects joins their
// threads, so the captured log is only read once no thread writes to it.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    engine::Runtime::Get().Reset();
    engine::SceneManager::ResetForTests();
  }
  void TearDown() override { engine::Runtime::Get().Reset(); }
};

}  // namespace linktest
