#pragma once
// Thin TCP over POSIX sockets. A stream or listener may be shut down from any thread while
// another thread is blocked in it: the blocked call returns at once (Closed / null), and the
// descriptor itself is released only by the destructor, so it can never be reused under a
// thread that still holds it.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine::net {

inline constexpr const char* kLoopback = "127.0.0.1";

enum class IoStatus { Ok, Timeout, Closed, Error };

struct IoResult {
  IoStatus status = IoStatus::Ok;
  size_t bytes = 0;
  std::string error;  // for Closed and Error
};

class TcpStream {
 public:
  // Connects to host:port (a name or a numeric address). Gives up after timeoutMs, or as soon as
  // *keepTrying turns false; null with a one-line reason on failure.
  static std::unique_ptr<TcpStream> Connect(const std::string& host, int port, std::string& error,
                                            int timeoutMs = 5000,
                                            const std::atomic<bool>* keepTrying = nullptr);
  explicit TcpStream(int fd);
  ~TcpStream();
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  // Writes every byte (false with a reason when the peer is gone or the stream is shut down).
  bool SendAll(std::string_view bytes, std::string& error);
  // Waits up to timeoutMs (-1: no limit) for data, then reads at most size bytes. Closed when the
  // peer ended the connection or the stream was shut down.
  IoResult Receive(void* buffer, size_t size, int timeoutMs = -1);
  // True when a read would not block right now (data waiting, or the connection has ended).
  bool DataAvailable() const;
  // Ends both directions and wakes blocked reads and writes. Safe from any thread, repeatable.
  void Shutdown();
  bool IsShutDown() const { return shut_down_.load(); }
  std::string PeerAddress() const;

 private:
  int fd_;
  std::atomic<bool> shut_down_{false};
};

class TcpListener {
 public:
  // Listens on bindAddress:port ("127.0.0.1" for this machine only, "0.0.0.0" for every
  // interface); port 0 takes a free port (see Port()).
  static std::unique_ptr<TcpListener> Listen(const std::string& bindAddress, int port,
                                             std::string& error, int backlog = 64);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Waits up to timeoutMs (-1: no limit) for the next connection; null with a reason on error,
  // on time-out or once shut down.
  std::unique_ptr<TcpStream> Accept(std::string& error, int timeoutMs = -1);
  int Port() const { return port_; }
  // Stops accepting and wakes a blocked Accept. Safe from any thread, repeatable.
  void Shutdown();
  bool IsShutDown() const { return shut_down_.load(); }

 private:
  TcpListener(int fd, int port);
  int fd_;
  int wake_[2];  // a self-pipe: writing to it wakes a blocked Accept
  int port_;
  std::atomic<bool> shut_down_{false};
};

}  // namespace engine::net
