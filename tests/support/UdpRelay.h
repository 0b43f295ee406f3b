#pragma once
// A loopback UDP relay for tests: clients send to its port, it forwards each client's datagrams
// to the server from a socket of that client's own (so the server tells the clients apart) and
// the server's answers back, each datagram after a fixed delay plus a uniform jitter, a given
// share of them dropped. Everything runs on one thread of its own; the draws come from its own
// seeded generator, so a run's faults repeat for the same seed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <queue>
#include <random>
#include <thread>
#include <vector>

namespace testsupport {

class UdpRelay {
 public:
  struct Faults {
    double delayMs = 0;   // one way
    double jitterMs = 0;  // +- around the delay
    double loss = 0;      // 0..1 of the datagrams, each way
    uint32_t seed = 1;
  };

  UdpRelay(uint16_t serverPort, Faults faults) : faults_(faults), rng_(faults.seed) {
    server_.sin_family = AF_INET;
    server_.sin_port = htons(serverPort);
    server_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    front_ = Bound(0);
  }
  ~UdpRelay() { Stop(); }
  UdpRelay(const UdpRelay&) = delete;
  UdpRelay& operator=(const UdpRelay&) = delete;

  uint16_t Port() const {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    getsockname(front_, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
  }
  bool Start() {
    if (front_ < 0) return false;
    thread_ = std::thread([this] { Loop(); });
    return true;
  }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (auto& [key, link] : links_) close(link.socket);
    links_.clear();
    if (front_ >= 0) close(front_);
    front_ = -1;
  }
  uint64_t Forwarded() const { return forwarded_; }
  uint64_t Dropped() const { return dropped_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Pending {
    Clock::time_point due;
    int socket;
    sockaddr_in to;
    std::vector<uint8_t> bytes;
    bool operator>(const Pending& o) const { return due > o.due; }
  };
  struct Link {
    int socket;
    sockaddr_in client;
  };

  static int Bound(uint16_t port) {
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(s);
      return -1;
    }
    return s;
  }
  static uint64_t Key(const sockaddr_in& a) {
    return (static_cast<uint64_t>(a.sin_addr.s_addr) << 16) | a.sin_port;
  }

  void Schedule(int socket, const sockaddr_in& to, const uint8_t* data, size_t n) {
    std::uniform_real_distribution<double> u(0, 1);
    if (u(rng_) < faults_.loss) {
      ++dropped_;
      return;
    }
    double ms = faults_.delayMs + (u(rng_) * 2 - 1) * faults_.jitterMs;
    if (ms < 0) ms = 0;
    auto due = Clock::now() + std::chrono::microseconds(static_cast<int64_t>(ms * 1000));
    pending_.push({due, socket, to, std::vector<uint8_t>(data, data + n)});
  }

  void Loop() {
    std::vector<uint8_t> buf(65536);
    while (!stop_) {
      std::vector<pollfd> fds{{front_, POLLIN, 0}};
      std::vector<Link*> order{nullptr};
      for (auto& [key, link] : links_) {
        fds.push_back({link.socket, POLLIN, 0});
        order.push_back(&link);
      }
      poll(fds.data(), fds.size(), 1);
      for (size_t i = 0; i < fds.size(); ++i) {
        if (!(fds[i].revents & POLLIN)) continue;
        sockaddr_in from{};
        socklen_t n = sizeof from;
        ssize_t got =
            recvfrom(fds[i].fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &n);
        if (got <= 0) continue;
        if (i == 0) {  // a client: to the server through its own socket
          auto it = links_.find(Key(from));
          if (it == links_.end()) {
            int s = Bound(0);
            if (s < 0) continue;
            it = links_.emplace(Key(from), Link{s, from}).first;
          }
          Schedule(it->second.socket, server_, buf.data(), static_cast<size_t>(got));
        } else {  // the server: back to that socket's client
          Schedule(front_, order[i]->client, buf.data(), static_cast<size_t>(got));
        }
      }
      const auto now = Clock::now();
      while (!pending_.empty() && pending_.top().due <= now) {
        const Pending& p = pending_.top();
        sendto(p.socket, p.bytes.data(), p.bytes.size(), 0,
               reinterpret_cast<const sockaddr*>(&p.to), sizeof p.to);
        ++forwarded_;
        pending_.pop();
      }
    }
  }

  Faults faults_;
  std::mt19937 rng_;
  sockaddr_in server_{};
  int front_ = -1;
  std::map<uint64_t, Link> links_;
  std::priority_queue<Pending, std::vector<Pending>, std::greater<Pending>> pending_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> forwarded_{0}, dropped_{0};
};

}  // namespace testsupport
