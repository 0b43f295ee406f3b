#pragma once
// The client's connection to a host: a sending loop (keep-alive "Ping" every 25 ms) and a
// receiving loop (batches split into actions for Client), each on its own thread. In the game
// StartMainClient() starts nothing; the loops run only where StartLoops is set (the link debug
// run, tests). Destroying the component (application quit included) ends and joins both.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/net/Socket.h"
#include "platform/net/Thread.h"
#include "tcplink/InternetActionInbox.h"
#include "tcplink/LinkWire.h"

class Client;

class ClientConnection : public engine::Component {
 public:
  engine::Ref<::Client> Client;  // found in the scene when not set
  std::atomic<bool> MainTreadActive{false};
  // Settings: the host to connect to, its port, the batch limit, and whether to connect at all.
  std::string ServerAddress = engine::net::kLoopback;
  int port = kLinkPort;
  size_t BatchLimit = kLinkDefaultBatchLimit;
  bool StartLoops = false;

  void StartMainClient();
  void StartMainClientInput(std::shared_ptr<engine::net::TcpStream> stream);
  // The two loops' bodies.
  void MainLoopClient();
  void MainLoopClientInput(std::shared_ptr<engine::net::TcpStream> stream);

  // Batches received so far, for tests and diagnostics.
  long long BatchesReceived() const { return batches_.load(); }
  bool Connected() const { return connected_.load(); }
  // True while the sending loop runs (main thread).
  bool Running() const { return send_thread_ && send_thread_->IsAlive(); }
  // Clears MainTreadActive, wakes both loops and joins them.
  void StopAll();

  void Awake() override;
  void Start() override;
  void OnDestroy() override { StopAll(); }

 private:
  std::shared_ptr<InternetActionInbox> inbox_;  // Client's list, captured on the main thread
  std::mutex stream_mutex_;
  std::shared_ptr<engine::net::TcpStream> stream_;  // guarded by stream_mutex_
  std::unique_ptr<engine::net::Thread> send_thread_;
  std::unique_ptr<engine::net::Thread> receive_thread_;  // set by the sending thread only
  std::atomic<long long> batches_{0};
  std::atomic<bool> connected_{false};
};
