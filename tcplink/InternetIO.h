#pragma once
// The host's network half: a listening thread that accepts connections and one ClientObject
// worker thread per connection. In the game StartMain() starts nothing; the listening loop runs
// only where StartLoops is set (the link debug run, tests).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/net/Socket.h"
#include "platform/net/Thread.h"
#include "tcplink/ClientObject.h"
#include "tcplink/LinkWire.h"

class Server;

class InternetIO : public engine::Component {
 public:
  engine::Ref<::Server> Server;
  // Settings: the address to listen on (loopback unless asked otherwise: "0.0.0.0" serves the
  // LAN), the port (0 takes a free one), the batch limit per peer, and whether to listen at all.
  std::string BindAddress = engine::net::kLoopback;
  int port = kLinkPort;
  size_t BatchLimit = kLinkDefaultBatchLimit;
  size_t QueueLimit = kLinkDefaultQueueLimit;
  // Bytes waiting for all peers together; past it the peers furthest behind are disconnected
  // first, so idle peers cannot take the host's memory.
  size_t TotalQueueLimit = kLinkDefaultQueueLimit;
  // Peers served at once; past it a newcomer is refused (closed) with a log line.
  size_t MaxConnections = 256;
  bool StartLoops = false;

  std::string OutputData;

  void StartMain();
  // The listening thread's body.
  void MainLoop();

  // Shared with the threads; each takes its lock.
  float GetGlobalTimeServer() const;
  size_t ClientObjectsCount() const;
  size_t AllUsersTreadsCount() const;
  void QueueForAll(const std::string& envelopeJson);
  std::vector<std::shared_ptr<ClientObject>> ClientObjectsSnapshot() const;
  // The port actually listened on, 0 until the listener is up.
  int ListeningPort() const { return listening_port_.load(); }
  // Bytes queued for every peer together.
  size_t QueuedBytesTotal() const;
  // Ends the listening loop and every worker, and joins them all. Called on destroy.
  void StopAll();

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override { StopAll(); }

 private:
  mutable std::mutex clients_mutex_;
  std::vector<std::shared_ptr<ClientObject>> ClientObjects;  // guarded by clients_mutex_
  mutable std::mutex threads_mutex_;
  std::vector<std::unique_ptr<engine::net::Thread>> AllUsersTreads;  // guarded by threads_mutex_
  mutable std::mutex time_mutex_;
  float GlobalTimeServer = 0;  // guarded by time_mutex_

  std::mutex listener_mutex_;
  std::shared_ptr<engine::net::TcpListener> listener;  // guarded by listener_mutex_
  bool stopping_ = false;                              // guarded by listener_mutex_
  std::unique_ptr<engine::net::Thread> main_thread_;
  std::atomic<int> listening_port_{0};
};
