#pragma once
// The console server: accepts any number of clients, one thread each, and answers every message
// with "test" (UTF-16LE, no terminator). It shares the link's port and encoding, not its records.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/Socket.h"
#include "platform/net/Thread.h"
#include "platform/net/Utf16.h"
#include "tcplink/LinkWire.h"

namespace ConsoleServer {

// Everything the server prints goes through one of these, a whole line per call.
using Print = std::function<void(const std::string& line)>;

struct Options {
  std::string bind_address = engine::net::kLoopback;  // "0.0.0.0" to serve the LAN
  int port = kLinkPort;                               // 0 takes a free port
  size_t batch_limit = kLinkDefaultBatchLimit;
  // Connections served at once; past it a newcomer is refused (closed) with a line.
  size_t max_connections = 256;
};

class ClientObject {
 public:
  ClientObject(std::unique_ptr<engine::net::TcpStream> client_, Print print, size_t batchLimit);

  // The worker's body: "WORK22", read the client's text, print it, reply "test"; until an
  // error. Then the socket is closed at once, so a peer still sending is reset, not stalled.
  void Process();
  // Any thread: ends the connection, waking a blocked read or write.
  void Stop();

 private:
  std::mutex client_mutex_;
  std::unique_ptr<engine::net::TcpStream> client;  // guarded by client_mutex_ against Stop
  Print print_;
  size_t batch_limit_;
};

class Program {
 public:
  Program(Options options, Print print);
  ~Program();

  // Listens and serves until Stop(); 0 after a stop, 1 when it cannot listen.
  int Main();
  // From any thread (a signal's, a test's): stops accepting, ends every worker, and Main returns.
  void Stop();
  // 0 until listening.
  int ListeningPort() const { return port_.load(); }
  size_t LiveWorkers() const;

  static constexpr const char* zero = "WORK22";

 private:
  void Say(const std::string& line);
  void Reap();  // drops the workers that have ended

  Options options_;
  Print print_;
  std::mutex print_mutex_;
  mutable std::mutex mutex_;
  std::shared_ptr<engine::net::TcpListener> listener_;  // guarded by mutex_
  bool stopping_ = false;                               // guarded by mutex_
  struct Worker {
    std::shared_ptr<ClientObject> client;
    std::unique_ptr<engine::net::Thread> thread;
  };
  std::vector<Worker> workers_;  // guarded by mutex_
  std::atomic<int> port_{0};
};

}  // namespace ConsoleServer
