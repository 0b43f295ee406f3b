/*
 * Accepts peers on one thread, gives each a worker thread, and lets the main thread hand the same
 * envelope to all of them. MainLoop fills two lists, threads and clients, each with its own mutex;
 * FixedUpdate prunes both and advances the clock that the workers read. QueueForAll keeps a byte
 * budget for all peers together, on top of the limit each client applies itself. StopAll takes
 * things down in a fixed order: listener, accepting thread, clients, worker threads.
 */
#include "tcplink/InternetIO.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

using engine::Log;

void InternetIO::Start() {
  OutputData = "SOME DATA";
  Log::Info("StartMain");
  StartMain();
  Log::Info("StartMain OK");
}

void InternetIO::StartMain() {
  if (!StartLoops || main_thread_) return;  // the game itself never listens
  // The thread's body uses this object, so StopAll has to join it before the component goes away.
  main_thread_ = std::make_unique<engine::net::Thread>([this] { MainLoop(); });
}

void InternetIO::MainLoop() {
  Log::Info("InternetIO");
  std::string error;
  std::shared_ptr<engine::net::TcpListener> l =
      engine::net::TcpListener::Listen(BindAddress, port, error);
  if (!l) {
    Log::Warning("Ошибка в главном потоке:" + error);
    return;
  }
  {
    std::lock_guard lock(listener_mutex_);
    // StopAll may have run before the listener was published and found nothing to shut down.
    // Without this check the loop would block in Accept and the join in StopAll would wait for it.
    if (stopping_) return;
    listener = l;
  }
  listening_port_.store(l->Port());
  Log::Info("Ожидание подключений... 127.0.0.1 V3_" + std::to_string(l->Port()));
  for (;;) {
    Log::Info("WHILE =" + OutputData);
    std::unique_ptr<engine::net::TcpStream> stream = l->Accept(error);
    if (!stream) {
      if (!l->IsShutDown()) Log::Warning("Ошибка в главном потоке:" + error);
      break;
    }
    const std::string peer = stream->PeerAddress();
    size_t live = 0;
    {
      // Counts running threads instead of using the list's size, since finished ones stay listed
      // until the next FixedUpdate.
      std::lock_guard lock(threads_mutex_);
      for (const auto& t : AllUsersTreads) live += t->IsAlive();
    }
    if (live >= MaxConnections) {
      Log::Warning("Link: refusing " + peer + ": " + std::to_string(MaxConnections) +
                   " peers are connected already");
      continue;  // the stream closes here
    }
    auto client = std::make_shared<ClientObject>(std::move(stream), this, BatchLimit, QueueLimit);
    Log::Info("Создаем новый поток для обслуживания нового клиента");
    std::unique_ptr<engine::net::Thread> thread =
        engine::net::Thread::TryStart([client] { client->Process(); }, error);
    if (!thread) {
      Log::Warning("Link: refusing " + peer + ": " + error);
      continue;
    }
    {
      std::lock_guard lock(threads_mutex_);
      AllUsersTreads.push_back(std::move(thread));
    }
    {
      std::lock_guard lock(clients_mutex_);
      ClientObjects.push_back(client);
    }
  }
  l->Shutdown();
  std::lock_guard lock(listener_mutex_);
  listener.reset();
}

void InternetIO::FixedUpdate() {
  {
    std::lock_guard lock(time_mutex_);
    GlobalTimeServer += engine::Time::fixedDeltaTime;
  }
  std::vector<std::unique_ptr<engine::net::Thread>> ended;
  {
    std::lock_guard lock(threads_mutex_);
    Log::Info("AllUsersTreads.Count" + std::to_string(AllUsersTreads.size()));
    // The index moves on only when an entry stays. With threads A, B, C and B finished, erasing B
    // puts C into slot 1, so i remains 1 and C is looked at next.
    for (size_t i = 0; i < AllUsersTreads.size();) {
      if (AllUsersTreads[i]->IsAlive()) {
        Log::Info("Tread " + std::to_string(i) + " работает");
        ++i;
        continue;
      }
      Log::Info("Tread " + std::to_string(i) + " не работает");
      ended.push_back(std::move(AllUsersTreads[i]));
      AllUsersTreads.erase(AllUsersTreads.begin() + static_cast<long>(i));
      Log::Info("Tread " + std::to_string(i) + " удален из списка потоков");
    }
  }
  if (!ended.empty()) {
    // A finished worker's client takes no more envelopes: its queue would only grow.
    std::lock_guard lock(clients_mutex_);
    std::erase_if(ClientObjects, [](const auto& c) { return c->Finished(); });
  }
  // `ended` joins here: those bodies have already returned.
}

float InternetIO::GetGlobalTimeServer() const {
  std::lock_guard lock(time_mutex_);
  return GlobalTimeServer;
}

size_t InternetIO::ClientObjectsCount() const {
  std::lock_guard lock(clients_mutex_);
  return ClientObjects.size();
}

size_t InternetIO::AllUsersTreadsCount() const {
  std::lock_guard lock(threads_mutex_);
  return AllUsersTreads.size();
}

void InternetIO::QueueForAll(const std::string& envelopeJson) {
  // Each client's queue_mutex_ is taken while this lock is held; taking the two in the opposite
  // order elsewhere could deadlock.
  std::lock_guard lock(clients_mutex_);
  size_t taking = 0;
  size_t total = 0;
  for (auto& c : ClientObjects) {
    if (c->Dropped()) continue;
    ++taking;
    // Workers may empty their queues during this call, but bytes are added only further down. The
    // sum can therefore be too high but not too low, and subtracting a peer's current bytes later
    // cannot go below zero.
    total += c->QueuedBytes();
  }
  // Make room by dropping the peers furthest behind: a peer that reads has nothing waiting.
  while (taking > 0 && total + taking * ClientObject::CostOf(envelopeJson) > TotalQueueLimit) {
    // Example: the limit is 1000, the envelope costs 100 and three peers hold 700, 100 and 0. 800
    // + 300 is too much; dropping the first leaves 100 + 200, which fits.
    ClientObject* furthest = nullptr;
    for (auto& c : ClientObjects)
      if (!c->Dropped() && (!furthest || c->QueuedBytes() > furthest->QueuedBytes()))
        furthest = c.get();
    total -= furthest->QueuedBytes();
    --taking;
    furthest->Drop("is furthest behind, and the host would hold more than " +
                   std::to_string(TotalQueueLimit) + " bytes for its peers");
  }
  // Dropped clients ignore the call, and Queue may still drop a peer that passes its own limit.
  for (auto& c : ClientObjects) c->Queue(envelopeJson);
}

size_t InternetIO::QueuedBytesTotal() const {
  std::lock_guard lock(clients_mutex_);
  size_t total = 0;
  // The queues are locked one after another, so the sum is not a picture of a single moment.
  for (const auto& c : ClientObjects) total += c->QueuedBytes();
  return total;
}

std::vector<std::shared_ptr<ClientObject>> InternetIO::ClientObjectsSnapshot() const {
  std::lock_guard lock(clients_mutex_);
  // The copied list shares ownership, so its clients stay valid for the caller even after
  // FixedUpdate removes them here.
  return ClientObjects;
}

void InternetIO::StopAll() {
  {
    std::lock_guard lock(listener_mutex_);
    stopping_ = true;
    if (listener) listener->Shutdown();
  }
  // Joined without listener_mutex_ held, because MainLoop takes that lock on its way out. A
  // repeated StopAll finds a null pointer here and empty lists below.
  if (main_thread_) main_thread_->Join();  // no connection is added after this
  main_thread_.reset();
  std::vector<std::shared_ptr<ClientObject>> clients;
  {
    std::lock_guard lock(clients_mutex_);
    clients.swap(ClientObjects);
  }
  // Shuts down every socket before the joins below; a worker waiting in a read or write would
  // otherwise keep its join from returning.
  for (auto& c : clients) c->Stop();
  std::vector<std::unique_ptr<engine::net::Thread>> threads;
  {
    std::lock_guard lock(threads_mutex_);
    threads.swap(AllUsersTreads);
  }
  threads.clear();  // joins every worker
  listening_port_.store(0);
}
