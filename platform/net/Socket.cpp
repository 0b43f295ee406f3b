/*
 * Opens TCP connections and listening sockets and moves bytes over them, reporting failures as a
 * status or a one-line reason. Connect and Listen both resolve the name first, then try the
 * addresses in order and keep the first that works, with error carrying the latest failure from
 * one try to the next. Waits go through poll where a timeout or a cancel matters. Shutdown sets an
 * atomic flag before it wakes the blocked thread, through shutdown() on a stream and a pipe on a
 * listener, and the woken call reads that flag to tell a local stop from other endings.
 */
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>

namespace engine::net {
namespace {

std::string ErrnoText(int err) { return std::system_category().message(err); }

// Small messages (pings, envelopes) must leave at once rather than wait for an ACK.
void SetNoDelay(int fd) {
  int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool SetBlocking(int fd, bool blocking) {
  int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return fcntl(fd, F_SETFL, flags) == 0;
}

// Owns the getaddrinfo list, so every early return frees it. The addrinfo pointers walked in
// Connect and Listen are valid only while this object lives.
struct AddrInfo {
  addrinfo* list = nullptr;
  ~AddrInfo() {
    if (list) freeaddrinfo(list);
  }
};

bool Resolve(const std::string& host, int port, bool passive, AddrInfo& out, std::string& error) {
  if (port < 0 || port > 65535) {
    error = "port out of range: " + std::to_string(port);
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = passive ? AI_PASSIVE : 0;
  std::string service = std::to_string(port);
  // An empty host becomes a null node: with AI_PASSIVE that yields the wildcard address, without
  // it the loopback address.
  int rc = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &out.list);
  if (rc != 0) {
    error = "cannot resolve '" + host + "': " + gai_strerror(rc);
    return false;
  }
  return true;
}

// Waits for a non-blocking connect in short slices, so a cancel is noticed quickly.
bool FinishConnect(int fd, int timeoutMs, const std::atomic<bool>* keepTrying, std::string& error) {
  // The steady clock keeps the deadline right when the wall clock is changed.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (keepTrying && !keepTrying->load()) {
      error = "connect cancelled";
      return false;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) {
      error = "connect timed out";
      return false;
    }
    pollfd p{fd, POLLOUT, 0};
    // With 120 ms left the waits are 50, 50 and about 20 ms, so a cancel is seen within roughly 50
    // ms.
    int rc = poll(&p, 1, static_cast<int>(std::min<long long>(left, 50)));
    if (rc < 0 && errno != EINTR) {
      error = ErrnoText(errno);
      return false;
    }
    if (rc > 0) {
      // A socket turns writable when the connect fails too; only SO_ERROR tells the two outcomes
      // apart, with 0 for success.
      int err = 0;
      socklen_t len = sizeof err;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
      if (err != 0) {
        error = ErrnoText(err);
        return false;
      }
      return true;
    }
  }
}

}  // namespace

std::unique_ptr<TcpStream> TcpStream::Connect(const std::string& host, int port, std::string& error,
                                              int timeoutMs, const std::atomic<bool>* keepTrying) {
  AddrInfo ai;
  if (!Resolve(host, port, false, ai, error)) return nullptr;
  error = "no address for '" + host + "'";
  for (addrinfo* a = ai.list; a; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      error = ErrnoText(errno);
      continue;
    }
    // A blocking connect would wait for as long as the system likes, past timeoutMs and deaf to
    // keepTrying.
    bool ok = SetBlocking(fd, false);
    if (ok && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      // An interrupted connect goes on in the background, so it is waited for like one in progress
      // rather than called again.
      if (errno == EINPROGRESS || errno == EINTR) {
        ok = FinishConnect(fd, timeoutMs, keepTrying, error);
      } else {
        error = ErrnoText(errno);
        ok = false;
      }
    }
    // SendAll and Receive count on a blocking descriptor: neither handles EAGAIN as a reason to
    // wait.
    if (ok && SetBlocking(fd, true)) {
      SetNoDelay(fd);
      error.clear();
      return std::make_unique<TcpStream>(fd);
    }
    close(fd);
    // After a cancel the remaining addresses are not tried.
    if (keepTrying && !keepTrying->load()) break;
  }
  error = "cannot connect to " + host + ":" + std::to_string(port) + ": " + error;
  return nullptr;
}

TcpStream::TcpStream(int fd) : fd_(fd) {}

TcpStream::~TcpStream() {
  if (fd_ >= 0) close(fd_);
}

// Loops because send may take only part: of 10 bytes it may accept 6, then done is 6 and the next
// call offers the last 4. On failure some bytes may already have gone out, and the caller isn't
// told how many.
bool TcpStream::SendAll(std::string_view bytes, std::string& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    if (shut_down_.load()) {
      error = "connection shut down";
      return false;
    }
    // MSG_NOSIGNAL makes a vanished peer an EPIPE error here instead of a SIGPIPE, which by
    // default ends the process.
    ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = shut_down_.load() ? "connection shut down" : ErrnoText(errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

IoResult TcpStream::Receive(void* buffer, size_t size, int timeoutMs) {
  IoResult r;
  // A local Shutdown also makes recv return 0, so the flag decides whether the peer is named as
  // the cause.
  auto closed = [&](std::string why) {
    r.status = IoStatus::Closed;
    r.error = shut_down_.load() ? "connection shut down" : std::move(why);
    return r;
  };
  if (shut_down_.load()) return closed("");
  pollfd p{fd_, POLLIN, 0};
  for (;;) {
    int rc = poll(&p, 1, timeoutMs);
    if (rc < 0 && errno == EINTR) continue;
    if (rc < 0) {
      r.status = IoStatus::Error;
      r.error = ErrnoText(errno);
      return r;
    }
    if (rc == 0) {
      r.status = IoStatus::Timeout;
      return r;
    }
    break;
  }
  for (;;) {
    ssize_t n = recv(fd_, buffer, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return closed("connection closed by the peer");
    if (n < 0) {
      if (errno == ECONNRESET || errno == EPIPE) return closed("connection reset by the peer");
      r.status = shut_down_.load() ? IoStatus::Closed : IoStatus::Error;
      r.error = shut_down_.load() ? "connection shut down" : ErrnoText(errno);
      return r;
    }
    r.bytes = static_cast<size_t>(n);
    return r;
  }
}

// Readiness includes hang-up and error states, so true doesn't promise bytes: the next Receive may
// report Closed.
bool TcpStream::DataAvailable() const {
  pollfd p{fd_, POLLIN, 0};
  int rc;
  do {
    rc = poll(&p, 1, 0);
  } while (rc < 0 && errno == EINTR);
  return rc > 0;
}

void TcpStream::Shutdown() {
  // Only the first caller gets past the exchange. The flag is set before the wake-up, so the woken
  // thread finds it already true.
  if (shut_down_.exchange(true)) return;
  shutdown(fd_, SHUT_RDWR);
}

std::string TcpStream::PeerAddress() const {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return "";
  char host[NI_MAXHOST], serv[NI_MAXSERV];
  if (getnameinfo(reinterpret_cast<sockaddr*>(&ss), len, host, sizeof host, serv, sizeof serv,
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0)
    return "";
  return std::string(host) + ":" + serv;
}

std::unique_ptr<TcpListener> TcpListener::Listen(const std::string& bindAddress, int port,
                                                 std::string& error, int backlog) {
  AddrInfo ai;
  if (!Resolve(bindAddress, port, true, ai, error)) return nullptr;
  error = "no address for '" + bindAddress + "'";
  for (addrinfo* a = ai.list; a; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      error = ErrnoText(errno);
      continue;
    }
    int on = 1;
    // Lets a restarted server bind its port while old connections linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, backlog) != 0) {
      error = ErrnoText(errno);
      close(fd);
      continue;
    }
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    // For port 0 the system picks the number, so it is read back from the socket; otherwise the
    // requested port stands.
    int bound = port;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len) == 0) {
      if (ss.ss_family == AF_INET)
        bound = ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
      else if (ss.ss_family == AF_INET6)
        bound = ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
    }
    SetBlocking(fd, false);  // Accept polls first; a connection gone by then must not block it
    auto l = std::unique_ptr<TcpListener>(new TcpListener(fd, bound));
    // From here l owns fd, so returning null closes it; the wake_ entries are still -1 and the
    // destructor skips them.
    if (pipe(l->wake_) != 0) {
      error = ErrnoText(errno);
      return nullptr;
    }
    for (int w : l->wake_) fcntl(w, F_SETFD, FD_CLOEXEC);
    // The write end is non-blocking so that Shutdown can never hang on it.
    SetBlocking(l->wake_[1], false);
    error.clear();
    return l;
  }
  error = "cannot listen on " + bindAddress + ":" + std::to_string(port) + ": " + error;
  return nullptr;
}

TcpListener::TcpListener(int fd, int port) : fd_(fd), wake_{-1, -1}, port_(port) {}

TcpListener::~TcpListener() {
  close(fd_);
  for (int w : wake_)
    if (w >= 0) close(w);
}

// The deadline is fixed once, so retries after an interruption or a lost connection don't extend
// the wait.
std::unique_ptr<TcpStream> TcpListener::Accept(std::string& error, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (shut_down_.load()) {
      error = "listener shut down";
      return nullptr;
    }
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline - std::chrono::steady_clock::now())
                      .count();
      // Clamped at 0 because poll takes a negative timeout as no limit.
      wait = static_cast<int>(std::max<long long>(left, 0));
    }
    pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    int rc = poll(p, 2, wait);
    if (rc < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText(errno);
      return nullptr;
    }
    if (rc == 0) {
      error = "no connection in time";
      return nullptr;
    }
    // Checked before the listening socket, so a shutdown wins over a connection waiting at the
    // same moment. The pipe byte is never read and stays readable.
    if (p[1].revents || shut_down_.load()) {
      error = "listener shut down";
      return nullptr;
    }
    if (!(p[0].revents & POLLIN)) {
      error = "listener failed";
      return nullptr;
    }
    int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // The peer gave up between poll and accept, or a transient shortage: try again.
      if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN || errno == EPROTO) continue;
      error = ErrnoText(errno);
      return nullptr;
    }
    SetNoDelay(fd);
    return std::make_unique<TcpStream>(fd);
  }
}

void TcpListener::Shutdown() {
  if (shut_down_.exchange(true)) return;
  char b = 1;
  [[maybe_unused]] ssize_t n = write(wake_[1], &b, 1);
}

}  // namespace engine::net
