#pragma once
// A tiny HTTP server on 127.0.0.1 and a free port, for tests of HTTP clients. It answers every
// request with the reply set last (status, body), or holds the answer until Release(), or
// closes the connection without a word. Stopped (and its thread joined) when dropped.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/Socket.h"

namespace testsupport {

class LoopbackHttp {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool hold = false;    // wait for the next Release() before answering
    bool silent = false;  // close without answering
  };

  LoopbackHttp() {
    std::string error;
    listener_ = engine::net::TcpListener::Listen(engine::net::kLoopback, 0, error);
    if (listener_) thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttp() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      wake_.notify_all();
    }
    if (listener_) listener_->Shutdown();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  bool ok() const { return listener_ != nullptr; }
  int port() const { return listener_ ? listener_->Port() : 0; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port()) + "/settings"; }
  int requests() const { return requests_.load(); }
  // Waits (up to 10 s) until n requests have come in; false if they have not.
  bool WaitForRequests(int n) const {
    for (int i = 0; i < 1000 && requests_.load() < n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return requests_.load() >= n;
  }

  void Set(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    reply_ = std::move(reply);
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++releases_;
    wake_.notify_all();
  }

  // A port nothing listens on (taken from the system, then let go).
  static int ClosedPort() {
    std::string error;
    auto l = engine::net::TcpListener::Listen(engine::net::kLoopback, 0, error);
    return l ? l->Port() : 1;
  }

 private:
  void Serve() {
    std::string error;
    while (auto stream = listener_->Accept(error)) {
      // Read up to the end of the request head.
      std::string head;
      char buf[1024];
      while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        auto r = stream->Receive(buf, sizeof buf, 2000);
        if (r.status != engine::net::IoStatus::Ok) break;
        head.append(buf, r.bytes);
      }
      ++requests_;
      Reply reply;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        reply = reply_;
        const int seen = releases_;
        if (reply.hold) wake_.wait(lock, [&] { return releases_ != seen || stopping_; });
      }
      if (reply.silent) continue;
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                        " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                        "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
      if (stream->SendAll(out, error)) stream->SendAll(reply.body, error);
    }
  }

  std::unique_ptr<engine::net::TcpListener> listener_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  Reply reply_;
  int releases_ = 0;  // a held answer goes at the next Release()
  bool stopping_ = false;
  std::atomic<int> requests_{0};
};

}  // namespace testsupport
