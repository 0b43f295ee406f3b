// Envelopes per second from a link host to 1 and to 50 clients on loopback, against raw sockets
// in the same run: a raw side doing the link's work at the link's pace (JSON per envelope, a
// batch encoded per worker pass, sends paced by the client's pings), and an unpaced raw side
// that only moves bytes.
//
// Each iteration moves all 100 replicated objects on each of 20 fixed steps (2000 envelopes
// per client) and waits until every client has counted every envelope. Clients are plain wire
// readers that ping at a set interval (25 ms like the game's client).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Records.h"
#include "platform/core/Runtime.h"
#include "platform/net/Socket.h"
#include "platform/net/Thread.h"
#include "platform/net/Utf16.h"
#include "tcplink/InternetIO.h"
#include "tcplink/LinkWire.h"
#include "tcplink/Server.h"
#include "tcplink/ServerObj.h"

namespace {

constexpr int kObjects = 100;
constexpr int kSteps = 20;
constexpr long long kPerClient = static_cast<long long>(kObjects) * kSteps;

using Clock = std::chrono::steady_clock;

// Counts envelope terminators (the UTF-16LE unit 0x2588) and pings every 25 ms.
class Reader {
 public:
  // pingMs 0: never pings (raw baseline).
  Reader(std::unique_ptr<engine::net::TcpStream> s, int pingMs) : stream_(std::move(s)) {
    thread_ = std::make_unique<engine::net::Thread>([this, pingMs] { Run(pingMs); });
  }
  ~Reader() {
    running_ = false;
    stream_->Shutdown();
    thread_.reset();
  }
  long long Count() const { return count_.load(); }

 private:
  void Run(int pingMs) {
    const bool ping = pingMs > 0;
    const std::string ping_bytes = engine::net::Utf8ToUtf16Le("Ping");
    auto next_ping = Clock::now();
    std::vector<char> buf(1 << 16);
    bool odd = false;  // a unit split across reads
    unsigned char lo = 0;
    while (running_) {
      std::string error;
      if (ping && Clock::now() >= next_ping) {
        if (!stream_->SendAll(ping_bytes, error)) return;
        next_ping += std::chrono::milliseconds(pingMs);
      }
      auto r = stream_->Receive(buf.data(), buf.size(), ping ? 1 : 5);
      if (r.status == engine::net::IoStatus::Timeout) continue;
      if (r.status != engine::net::IoStatus::Ok) return;
      long long found = 0;
      size_t i = 0;
      if (odd && r.bytes > 0) {
        found += lo == 0x88 && static_cast<unsigned char>(buf[0]) == 0x25;
        i = 1;
        odd = false;
      }
      for (; i + 1 < r.bytes; i += 2)
        found += static_cast<unsigned char>(buf[i]) == 0x88 &&
                 static_cast<unsigned char>(buf[i + 1]) == 0x25;
      if (i < r.bytes) {
        odd = true;
        lo = static_cast<unsigned char>(buf[i]);
      }
      count_.fetch_add(found);
    }
  }

  std::unique_ptr<engine::net::TcpStream> stream_;
  std::atomic<bool> running_{true};
  std::atomic<long long> count_{0};
  std::unique_ptr<engine::net::Thread> thread_;
};

bool WaitFor(const std::vector<std::unique_ptr<Reader>>& readers, long long each) {
  auto until = Clock::now() + std::chrono::seconds(60);
  for (const auto& r : readers)
    while (r->Count() < each) {
      if (Clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  return true;
}

void BM_LinkHostEnvelopes(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const int ping_ms = static_cast<int>(state.range(1));
  engine::Log::SetStderr(false);
  engine::Runtime::Get().Reset();
  std::vector<ServerObj*> objs;
  InternetIO* io = nullptr;
  {
    engine::BuildScope build;
    for (int i = 0; i < kObjects; ++i)
      objs.push_back(engine::NewObject("Cube")->AddComponent<ServerObj>("LinkCube"));
    engine::GameObject* host = engine::NewObject("Host");
    io = host->AddComponent<InternetIO>();
    io->port = 0;
    io->StartLoops = true;
    host->AddComponent<Server>();
  }
  engine::Runtime::Get().Step();
  while (io->ListeningPort() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::vector<std::unique_ptr<Reader>> readers;
  for (int c = 0; c < clients; ++c) {
    std::string error;
    auto s = engine::net::TcpStream::Connect("127.0.0.1", io->ListeningPort(), error);
    if (!s) {
      state.SkipWithError(error.c_str());
      return;
    }
    readers.push_back(std::make_unique<Reader>(std::move(s), ping_ms));
  }
  while (io->ClientObjectsCount() < static_cast<size_t>(clients))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));

  long long expected = 0;
  float x = 0;
  for (auto _ : state) {
    for (int s = 0; s < kSteps; ++s) {
      x += 0.1f;
      for (ServerObj* o : objs) o->SetPosition({x, 2 * x, 0});
      engine::Runtime::Get().Step();
    }
    expected += kPerClient;
    if (!WaitFor(readers, expected)) {
      state.SkipWithError("clients did not receive every envelope in time");
      break;
    }
  }
  state.SetItemsProcessed(expected * clients);
  state.counters["envelopes/s"] =
      benchmark::Counter(static_cast<double>(expected * clients), benchmark::Counter::kIsRate);
  readers.clear();
  engine::Runtime::Get().Reset();
}

// The link's work done by hand: per step the 100 envelopes are written as JSON and queued for
// every client; one thread per client waits for its two batches of client text, as a link
// worker does (the client's pings pace it), then encodes what is queued as one batch and sends
// it. The same pacing as the host, without the engine's objects, queues and per-envelope sends.
void BM_RawPacedEnvelopes(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const int ping_ms = static_cast<int>(state.range(1));
  std::string error;
  auto listener = engine::net::TcpListener::Listen("127.0.0.1", 0, error);
  std::vector<std::unique_ptr<Reader>> readers;
  std::vector<std::unique_ptr<engine::net::TcpStream>> senders;
  for (int c = 0; c < clients; ++c) {
    auto s = engine::net::TcpStream::Connect("127.0.0.1", listener->Port(), error);
    senders.push_back(listener->Accept(error));
    readers.push_back(std::make_unique<Reader>(std::move(s), ping_ms));
  }
  struct Queue {
    std::mutex m;
    std::vector<std::string> json;
  };
  std::vector<Queue> queues(static_cast<size_t>(clients));
  std::vector<std::unique_ptr<engine::net::Thread>> threads;
  for (int c = 0; c < clients; ++c) {
    threads.push_back(std::make_unique<engine::net::Thread>([&, c] {
      engine::net::TcpStream& stream = *senders[c];
      engine::net::Utf16LeDecoder decoder;
      std::string text, err;
      for (;;) {
        if (!ReadLinkBatch(stream, decoder, kLinkSmallBlock, kLinkDefaultBatchLimit, text, err) ||
            !ReadLinkBatch(stream, decoder, kLinkLargeBlock, kLinkDefaultBatchLimit, text, err))
          return;
        std::vector<std::string> pending;
        {
          std::lock_guard lock(queues[c].m);
          pending.swap(queues[c].json);
        }
        std::string batch;
        for (const std::string& j : pending) (batch += j) += kLinkEnvelopeEnd;
        if (!batch.empty() && !stream.SendAll(EncodeLinkText(batch), err)) return;
      }
    }));
  }
  long long expected = 0;
  float x = 0;
  for (auto _ : state) {
    for (int s = 0; s < kSteps; ++s) {
      x += 0.1f;
      for (int i = 0; i < kObjects; ++i) {
        DataGameObject d("LinkCube", true, LinkVector3(x, 2 * x, 0), LinkQuaternion());
        d.Indificator = i;
        std::string json = engine::ToJson(InternetAction(d));
        for (Queue& q : queues) {
          std::lock_guard lock(q.m);
          q.json.push_back(json);
        }
      }
    }
    expected += kPerClient;
    if (!WaitFor(readers, expected)) {
      state.SkipWithError("readers did not receive every envelope in time");
      break;
    }
  }
  for (auto& s : senders) s->Shutdown();
  threads.clear();
  state.SetItemsProcessed(expected * clients);
  state.counters["envelopes/s"] =
      benchmark::Counter(static_cast<double>(expected * clients), benchmark::Counter::kIsRate);
  readers.clear();
}

// The same bytes (one batch per step per client) written by one thread per client over raw
// sockets as fast as they go, unpaced: what the transfer itself costs.
void BM_RawSocketEnvelopes(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  std::string error;
  auto listener = engine::net::TcpListener::Listen("127.0.0.1", 0, error);
  std::string step_batch;
  for (int i = 0; i < kObjects; ++i) {
    DataGameObject d("LinkCube", true, LinkVector3(1.1f, 2.2f, 0), LinkQuaternion());
    d.Indificator = i;
    step_batch += LinkEnvelopeText(InternetAction(d));
  }
  const std::string wire = EncodeLinkText(step_batch);

  std::vector<std::unique_ptr<Reader>> readers;
  std::vector<std::unique_ptr<engine::net::TcpStream>> senders;
  for (int c = 0; c < clients; ++c) {
    auto s = engine::net::TcpStream::Connect("127.0.0.1", listener->Port(), error);
    senders.push_back(listener->Accept(error));
    readers.push_back(std::make_unique<Reader>(std::move(s), 0));
  }
  std::mutex m;
  std::condition_variable cv;
  long long generation = 0;
  bool quit = false;
  std::vector<std::unique_ptr<engine::net::Thread>> threads;
  for (int c = 0; c < clients; ++c) {
    threads.push_back(std::make_unique<engine::net::Thread>([&, c] {
      long long seen = 0;
      for (;;) {
        {
          std::unique_lock lock(m);
          cv.wait(lock, [&] { return quit || generation != seen; });
          if (quit) return;
          seen = generation;
        }
        std::string err;
        for (int s = 0; s < kSteps; ++s) senders[c]->SendAll(wire, err);
      }
    }));
  }
  long long expected = 0;
  for (auto _ : state) {
    {
      std::lock_guard lock(m);
      ++generation;
    }
    cv.notify_all();
    expected += kPerClient;
    if (!WaitFor(readers, expected)) {
      state.SkipWithError("readers did not receive every envelope in time");
      break;
    }
  }
  {
    std::lock_guard lock(m);
    quit = true;
  }
  cv.notify_all();
  threads.clear();
  state.SetItemsProcessed(expected * clients);
  state.counters["envelopes/s"] =
      benchmark::Counter(static_cast<double>(expected * clients), benchmark::Counter::kIsRate);
  readers.clear();
}

// Arguments: clients, ping interval in ms (25 as the game's client; 1 shows the host's own limit,
// since each worker pass waits for two batches of client text).
void PacedArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"clients", "ping_ms"})->Args({1, 25})->Args({50, 25})->Args({1, 1})->Args({50, 1});
  b->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LinkHostEnvelopes)->Apply(PacedArgs);
BENCHMARK(BM_RawPacedEnvelopes)->Apply(PacedArgs);
BENCHMARK(BM_RawSocketEnvelopes)
    ->ArgNames({"clients"})
    ->Arg(1)
    ->Arg(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  using namespace benchreport;
  // The host against the raw side doing the same work at the same pace; the unpaced raw figure
  // (BM_RawSocketEnvelopes) shows what the wire alone would allow.
  return Main(
      argc, argv, "bench_tcplink",
      {RatioOf("link host / raw paced link, time per 2,000 envelopes a client",
               "BM_LinkHostEnvelopes", "BM_RawPacedEnvelopes", -1, true),
       CounterOf("raw unpaced sockets", "BM_RawSocketEnvelopes", "envelopes/s", "envelopes/s")});
}
