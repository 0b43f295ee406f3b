#pragma once
// The host's worker for one accepted connection. Each pass reads two batches of the client's
// text, then writes out every envelope queued for this client since the last pass.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/Socket.h"
#include "platform/net/Utf16.h"
#include "tcplink/LinkWire.h"

class InternetIO;

class ClientObject {
 public:
  ClientObject(std::unique_ptr<engine::net::TcpStream> client_, ::InternetIO* io,
               size_t batchLimit = kLinkDefaultBatchLimit,
               size_t queueLimit = kLinkDefaultQueueLimit);

  std::unique_ptr<engine::net::TcpStream> client;
  ::InternetIO* InternetIO;  // outlives the worker: it joins every worker before it goes
  std::atomic<float> LastTimeActive{0};

  // The worker thread's body: runs until the connection fails or is shut down.
  void Process();
  // Encodes the text and writes it; throws on a failed write.
  void Send_Client(const std::string& message, engine::net::TcpStream& stream);
  // One batch in 1024-byte reads; throws when the connection fails.
  std::string Get_Client(engine::net::TcpStream& stream);

  // Main thread: one envelope text for this client. Past the queue limit the client is
  // stopped (with a warning) and takes nothing more.
  void Queue(const std::string& envelopeJson);
  size_t QueuedCount() const;
  // What the queued envelopes take, their bookkeeping included.
  size_t QueuedBytes() const;
  static size_t CostOf(const std::string& envelopeJson) {
    return envelopeJson.size() + sizeof(std::string) + 16;
  }
  // Main thread: empties the queue and disconnects the peer with a warning saying why; it takes
  // nothing more.
  void Drop(const std::string& why);
  bool Dropped() const;
  // Any thread: ends the connection, waking a blocked read or write.
  void Stop() { client->Shutdown(); }
  bool Finished() const { return finished_.load(); }
  // Completed passes and batches read, for tests and diagnostics.
  long long Passes() const { return passes_.load(); }
  long long BatchesRead() const { return batches_.load(); }

 private:
  std::string ReadBatch(engine::net::TcpStream& stream, size_t block);

  mutable std::mutex queue_mutex_;
  std::vector<std::string> InternetActionJson;  // guarded by queue_mutex_
  size_t queued_bytes_ = 0;                     // guarded by queue_mutex_
  bool over_limit_ = false;                     // guarded by queue_mutex_
  engine::net::Utf16LeDecoder decoder_;         // worker thread only
  size_t batch_limit_;
  size_t queue_limit_;
  std::atomic<bool> finished_{false};
  std::atomic<long long> passes_{0};
  std::atomic<long long> batches_{0};
};
