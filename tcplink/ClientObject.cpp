/*
 * Runs a fixed read, read, write cycle with one peer on a worker thread, while the main thread
 * feeds it through a queue guarded by a mutex. A failed read or write is turned into an exception,
 * which is the way out of the loop in Process. Queue and Drop work from the other side: they bound
 * the bytes waiting and, past the limit, shut the socket down so that the worker's blocked call
 * returns.
 */
#include "tcplink/ClientObject.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "tcplink/InternetIO.h"

using engine::Log;

ClientObject::ClientObject(std::unique_ptr<engine::net::TcpStream> client_, ::InternetIO* io,
                           size_t batchLimit, size_t queueLimit)
    : client(std::move(client_)),
      InternetIO(io),
      batch_limit_(batchLimit),
      queue_limit_(queueLimit) {}

// One decoder_ serves both block sizes, so whatever it holds between calls carries over to the
// next batch.
std::string ClientObject::ReadBatch(engine::net::TcpStream& stream, size_t block) {
  std::string text, error;
  if (!ReadLinkBatch(stream, decoder_, block, batch_limit_, text, error))
    throw std::runtime_error(error);
  batches_.fetch_add(1);
  return text;
}

void ClientObject::Process() {
  Log::Info("Process ()");
  engine::net::TcpStream& stream = *client;
  try {
    for (;;) {
      LastTimeActive.store(InternetIO ? InternetIO->GetGlobalTimeServer() : 0.0f);
      Log::Info("  while (true)");
      std::string text = ReadBatch(stream, kLinkSmallBlock);
      Log::Info("Клиент: {0}" + text);
      std::string again = Get_Client(stream);
      Log::Info(" Get_Client получили сообщение от клиента:" + again);
      std::vector<std::string> pending;
      {
        // Only the swap happens under the lock. The sends below can block on a slow peer, and
        // Queue on the main thread must not wait for them.
        std::lock_guard lock(queue_mutex_);
        pending.swap(InternetActionJson);
        queued_bytes_ = 0;
      }
      for (const std::string& json : pending) {
        Log::Info("Send_Client()=" + json);
        Send_Client(json + kLinkEnvelopeEnd, stream);
      }
      Log::Info("Data send OK");
      passes_.fetch_add(1);
    }
  } catch (const std::exception& e) {
    Log::Warning(e.what());
  }
  stream.Shutdown();
  // Set last, once the socket is shut down: InternetIO removes a client from its list when this is
  // true.
  finished_.store(true);
}

void ClientObject::Send_Client(const std::string& message, engine::net::TcpStream& stream) {
  std::string error;
  if (!stream.SendAll(EncodeLinkText(message), error)) throw std::runtime_error(error);
}

std::string ClientObject::Get_Client(engine::net::TcpStream& stream) {
  std::string text = ReadBatch(stream, kLinkLargeBlock);
  Log::Info(text);
  return text;
}

void ClientObject::Queue(const std::string& envelopeJson) {
  std::unique_lock lock(queue_mutex_);
  if (over_limit_) return;
  // A 100-byte envelope where std::string takes 32 bytes costs 100 + 32 + 16 = 148. A total
  // exactly at the limit is still accepted.
  if (queued_bytes_ + CostOf(envelopeJson) > queue_limit_) {
    // Drop locks the same mutex, which is not recursive, so holding it here would deadlock.
    lock.unlock();
    Drop("is not reading: more than " + std::to_string(queue_limit_) + " bytes waiting");
    return;
  }
  queued_bytes_ += CostOf(envelopeJson);
  InternetActionJson.push_back(envelopeJson);
}

void ClientObject::Drop(const std::string& why) {
  {
    std::lock_guard lock(queue_mutex_);
    // The first call wins; later ones return here, so the warning and the shutdown happen once.
    if (over_limit_) return;
    over_limit_ = true;
    std::vector<std::string>().swap(InternetActionJson);  // gives the memory back
    queued_bytes_ = 0;
  }
  std::string peer = client->PeerAddress();
  Log::Warning("Link: " + (peer.empty() ? std::string("a peer") : peer) + " " + why +
               "; disconnecting");
  client->Shutdown();  // wakes the worker's blocked read; it ends and is removed
}

bool ClientObject::Dropped() const {
  std::lock_guard lock(queue_mutex_);
  return over_limit_;
}

size_t ClientObject::QueuedBytes() const {
  std::lock_guard lock(queue_mutex_);
  return queued_bytes_;
}

size_t ClientObject::QueuedCount() const {
  std::lock_guard lock(queue_mutex_);
  return InternetActionJson.size();
}
