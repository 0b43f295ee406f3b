/*
 * Serves each connection on its own thread, while the thread that runs Main accepts newcomers and
 * keeps the list of workers. Stop sets a flag and shuts the listener down; Main then leaves its
 * loop, stops the remaining clients and joins their threads. Lines from all these threads go
 * through Say, whose separate mutex keeps them from overlapping.
 */
#include "tcplink/ConsoleServer.h"

namespace ConsoleServer {

ClientObject::ClientObject(std::unique_ptr<engine::net::TcpStream> client_, Print print,
                           size_t batchLimit)
    : client(std::move(client_)), print_(std::move(print)), batch_limit_(batchLimit) {}

void ClientObject::Process() {
  engine::net::TcpStream& stream = *client;
  engine::net::Utf16LeDecoder decoder;
  const std::string reply = EncodeLinkText("test");
  for (;;) {
    print_(Program::zero);
    std::string text, error;
    if (!ReadLinkBatch(stream, decoder, kLinkLargeBlock, batch_limit_, text, error)) {
      print_(error);
      break;
    }
    print_(text);
    if (!stream.SendAll(reply, error)) {
      print_(error);
      break;
    }
  }
  // With the lock held, a concurrent Stop finds either a live stream or null, not one that is
  // being destroyed.
  std::lock_guard lock(client_mutex_);
  client.reset();  // closes the socket: unread bytes make the kernel reset the peer
}

void ClientObject::Stop() {
  std::lock_guard lock(client_mutex_);
  if (client) client->Shutdown();
}

Program::Program(Options options, Print print)
    : options_(std::move(options)), print_(std::move(print)) {}

Program::~Program() {
  Stop();
  std::vector<Worker> left;
  {
    std::lock_guard lock(mutex_);
    left.swap(workers_);
  }
  // Every client is stopped before the first join, because a worker blocked in a read returns only
  // after its socket is shut down.
  for (auto& w : left) w.client->Stop();
  left.clear();  // joins
}

void Program::Say(const std::string& line) {
  std::lock_guard lock(print_mutex_);
  if (print_) print_(line);
}

int Program::Main() {
  std::string error;
  std::shared_ptr<engine::net::TcpListener> l =
      engine::net::TcpListener::Listen(options_.bind_address, options_.port, error);
  if (!l) {
    Say(error);
    return 1;
  }
  {
    std::lock_guard lock(mutex_);
    // Stop may come before the listener exists. Since the flag and listener_ share one lock, a
    // stop is either seen here or finds the listener and shuts it down.
    if (stopping_) return 0;
    listener_ = l;
  }
  port_.store(l->Port());
  Say("Ожидание подключений... 127.0.0.1 V3_" + std::to_string(l->Port()));
  for (;;) {
    std::unique_ptr<engine::net::TcpStream> stream = l->Accept(error);
    if (!stream) {
      // A requested stop also makes Accept return null, so only other failures are printed.
      if (!l->IsShutDown()) Say(error);
      break;
    }
    // Ended workers leave the list here, when the next connection arrives. LiveWorkers tests each
    // thread, so the limit check does not depend on this.
    Reap();
    const std::string peer = stream->PeerAddress();
    if (LiveWorkers() >= options_.max_connections) {
      Say("Refusing " + peer + ": " + std::to_string(options_.max_connections) +
          " connections are served already");
      continue;  // the stream closes here
    }
    auto client = std::make_shared<ClientObject>(
        std::move(stream), [this](const std::string& s) { Say(s); }, options_.batch_limit);
    // The lambda holds its own reference to the client, which keeps it alive for as long as the
    // thread's body runs.
    std::unique_ptr<engine::net::Thread> thread =
        engine::net::Thread::TryStart([client] { client->Process(); }, error);
    if (!thread) {
      Say("Refusing " + peer + ": " + error);
      continue;
    }
    std::lock_guard lock(mutex_);
    workers_.push_back({client, std::move(thread)});
  }
  l->Shutdown();
  std::vector<Worker> left;
  {
    std::lock_guard lock(mutex_);
    listener_.reset();
    left.swap(workers_);
  }
  for (auto& w : left) w.client->Stop();
  left.clear();  // joins every worker
  port_.store(0);
  return 0;
}

void Program::Stop() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  if (listener_) listener_->Shutdown();
}

void Program::Reap() {
  // Declared outside the locked block so that the threads are destroyed, and joined, after mutex_
  // is released.
  std::vector<Worker> ended;
  {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->thread->IsAlive()) {
        ++it;
      } else {
        ended.push_back(std::move(*it));
        it = workers_.erase(it);
      }
    }
  }
}

size_t Program::LiveWorkers() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& w : workers_) n += w.thread->IsAlive();
  return n;
}

}  // namespace ConsoleServer
