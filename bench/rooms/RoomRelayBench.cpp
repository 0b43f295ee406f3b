// Room relay under load, against a raw ENet echo of the same packets in the same run.
//
// One room server on loopback holds ROOMS rooms of two clients. Every client sends 20 calls a
// second (reliable, to the other player) and streams 11 times a second (unreliable sequenced),
// for SECONDS seconds. The baseline is an ENet server that sends every packet straight back to
// its sender, fed by the same clients with the same bytes at the same rates. Reported: events
// delivered per second, p50/p99 latency from send to delivery, and the server's CPU (all its
// threads, in % of one core). At that load both sides keep up, so their throughput ratio is 1 by
// construction: BM_RoomRelaySaturated measures capacity instead, doubling every client's rates
// until p99 passes 10 ms or events are lost, and reports each side's highest sustained events
// per second and their ratio.
//
// The room server runs THREADS network threads (sockets sharing the port) and its room thread;
// the echo runs the same number of sockets on its port, each on a thread of its own, so the two
// spread ENet's work the same way and differ only in what they do with a packet.
//
// 2,000 client connections do not need 2,000 ENet hosts: the clients' peers are spread over a
// few client hosts (CLIENT_HOSTS, each serviced by one of CLIENT_THREADS threads), as a load
// generator would. ROOMS_BENCH_ROOMS, ROOMS_BENCH_SECONDS and ROOMS_BENCH_THREADS override the
// defaults.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchReport.h"
#include "platform/core/Log.h"
#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomEndpoint.h"
#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/RoomServer.h"
#include "tests/support/ChildProcess.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kCallsPerSecond = 20;
constexpr int kStreamsPerSecond = 11;
constexpr int kClientHosts = 8;
constexpr int kClientThreads = 4;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::max(1, std::atoi(v)) : fallback;
}

// prefix + number (built by appending: GCC 12 misreads "x" + std::to_string as overlapping).
std::string Named(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

double ThreadCpu() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

const Clock::time_point kEpoch = Clock::now();
int32_t NowUs() {
  return static_cast<int32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kEpoch).count());
}

// The raw baseline: every packet goes back to its sender on its channel with its flags.
class EchoServer {
 public:
  EchoServer(size_t peers, int sockets) : peers_(peers), sockets_(sockets) {}
  bool Start() {
    ENetAddress addr{};
    enet_address_set_host_ip(&addr, "127.0.0.1");
    addr.port = 0;
    for (int i = 0; i < sockets_; ++i) {
      ENetHost* h = enet_host_create(nullptr, peers_, kChannelCount, 0, 0);
      int on = 1;
      if (!h || setsockopt(h->socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 ||
          enet_socket_bind(h->socket, &addr) != 0)
        return false;
      enet_socket_set_option(h->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);  // as the room server
      enet_socket_set_option(h->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
      enet_socket_get_address(h->socket, &h->address);
      addr.port = h->address.port;
      hosts_.push_back(h);
    }
    port_ = addr.port;
    cpu_ = std::vector<std::atomic<double>>(hosts_.size());
    for (size_t i = 0; i < hosts_.size(); ++i) threads_.emplace_back([this, i] { Loop(i); });
    return true;
  }
  void Stop() {
    stop_ = true;
    for (auto& t : threads_) t.join();
    threads_.clear();
    for (ENetHost* h : hosts_) enet_host_destroy(h);
    hosts_.clear();
  }
  uint16_t Port() const { return port_; }
  double Cpu() const {
    double total = 0;
    for (const auto& c : cpu_) total += c;
    return total;
  }

 private:
  // The same pass structure as the room server's network threads (read, hand back, flush; a
  // quiet pass waits out the rest of its period).
  void Loop(size_t index) {
    ENetHost* host = hosts_[index];
    double start = ThreadCpu();
    while (!stop_) {
      auto passStart = Clock::now();
      size_t handled = 0;
      ENetEvent ev;
      int r = enet_host_service(host, &ev, 0);
      while (r > 0) {
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
          ++handled;
          // The same bytes back, reliable on the reliable channel, streams unreliable.
          bool reliable = ev.packet->flags & ENET_PACKET_FLAG_RELIABLE;
          ENetPacket* copy = enet_packet_create(ev.packet->data, ev.packet->dataLength,
                                                reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
          if (enet_peer_send(ev.peer, ev.channelID, copy) != 0) enet_packet_destroy(copy);
          enet_packet_destroy(ev.packet);
        }
        r = enet_host_check_events(host, &ev);
      }
      enet_host_flush(host);
      cpu_[index] = ThreadCpu() - start;
      if (handled < 128) std::this_thread::sleep_until(passStart + std::chrono::microseconds(500));
    }
  }
  size_t peers_;
  int sockets_;
  std::vector<ENetHost*> hosts_;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<std::atomic<double>> cpu_;
  std::vector<std::thread> threads_;
};

struct Client {
  ENetPeer* peer = nullptr;
  int index = 0;
  bool connected = false, welcomed = false, joined = false;
  int32_t actor = 0;
  uint32_t streamSequence = 0;
  int32_t callCounter = 0;
  Clock::time_point nextCall, nextStream;
  std::string token;  // from the welcome, for a move to another server
  RoomMessage retry;  // what to ask the server it is sent to
  bool moving = false;
  uint16_t port = 0;  // the server it ends up on
};

struct Results {
  uint64_t sent = 0, received = 0;
  std::vector<int32_t> latencyUs;
};

// Clients spread over a few ENet hosts, serviced by a few threads.
class Load {
 public:
  explicit Load(int clients) : clients_(clients) {
    for (int i = 0; i < clients; ++i) clients_[i].index = i;
    for (int h = 0; h < kClientHosts; ++h) {
      hosts_.push_back(enet_host_create(nullptr, clients / kClientHosts + 2, kChannelCount, 0, 0));
      enet_socket_set_option(hosts_.back()->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
      enet_socket_set_option(hosts_.back()->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
    }
  }
  ~Load() {
    for (ENetHost* h : hosts_) enet_host_destroy(h);
  }

  bool Connect(uint16_t port) {
    for (Client& c : clients_)
      if (!ConnectTo(c, port)) return false;
    return ServiceUntil([&] { return Count(&Client::connected) == clients_.size(); });
  }

  // Hello, answered by the room server's welcome (or by the echo itself).
  bool Greet() {
    for (Client& c : clients_)
      Send(c, HelloMsg{kDefaultRoomAppId, "1", Named("bench", c.index), "", 20, 11});
    return ServiceUntil([&] { return Count(&Client::welcomed) == clients_.size(); });
  }

  // The even clients create rooms and the odd ones join them.
  bool EnterRooms() {
    if (!Greet()) return false;
    for (Client& c : clients_)
      if (c.index % 2 == 0) Send(c, CreateRoomMsg{Named("r", c.index / 2), {2, 0, true, true}});
    if (!ServiceUntil([&] { return Count(&Client::joined) == clients_.size() / 2; })) return false;
    for (Client& c : clients_)
      if (c.index % 2 == 1) Send(c, JoinRoomMsg{Named("r", c.index / 2)});
    return ServiceUntil([&] { return Count(&Client::joined) == clients_.size(); });
  }

  // Sends for warmup + seconds at `rate` times the game's rates; counts what was sent after the
  // warm-up (ENet's round-trip estimates start at 500 ms and settle during it).
  Results Run(double seconds, double warmup = 1.0, double rate = 1) {
    callPeriod_ = std::chrono::microseconds(static_cast<long>(1e6 / (kCallsPerSecond * rate)));
    streamPeriod_ = std::chrono::microseconds(static_cast<long>(1e6 / (kStreamsPerSecond * rate)));
    auto start = Clock::now();
    measureFromUs_ = NowUs() + static_cast<int32_t>(warmup * 1e6);
    seconds += warmup;
    auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Spread the first sends over one period so the load is even, not in bursts.
    for (Client& c : clients_) {
      c.nextCall = start + std::chrono::microseconds((c.index * 7919) % callPeriod_.count());
      c.nextStream = start + std::chrono::microseconds((c.index * 104729) % streamPeriod_.count());
    }
    std::vector<Results> per(kClientThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kClientThreads; ++t)
      threads.emplace_back([&, t] { Drive(t, end, per[t]); });
    for (auto& th : threads) th.join();
    // Let what is in flight arrive (counted, not sent).
    Results all;
    for (Results& r : per) {
      all.sent += r.sent;
      all.received += r.received;
      all.latencyUs.insert(all.latencyUs.end(), r.latencyUs.begin(), r.latencyUs.end());
    }
    return all;
  }

  std::string Progress() const {
    return "connected " + std::to_string(Count(&Client::connected)) + ", welcomed " +
           std::to_string(Count(&Client::welcomed)) + ", in rooms " +
           std::to_string(Count(&Client::joined)) + " of " + std::to_string(clients_.size());
  }

  size_t Welcomed() const { return Count(&Client::welcomed); }

  void Disconnect() {
    for (Client& c : clients_) enet_peer_disconnect_now(c.peer, 0);
    for (ENetHost* h : hosts_) enet_host_flush(h);
  }

  // How many clients ended up on the server at this port.
  size_t On(uint16_t port) const {
    size_t n = 0;
    for (const Client& c : clients_) n += c.port == port;
    return n;
  }

 private:
  template <class F>
  bool ServiceUntil(F done) {
    auto until = Clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (Clock::now() > until) return false;
      for (ENetHost* h : hosts_) Service(h, nullptr);
    }
    return true;
  }

  bool ConnectTo(Client& c, uint16_t port) {
    ENetAddress addr{};
    enet_address_set_host_ip(&addr, "127.0.0.1");
    addr.port = port;
    c.port = port;
    c.peer = enet_host_connect(hosts_[c.index % kClientHosts], &addr, kChannelCount, 0);
    if (c.peer) c.peer->data = &c;
    return c.peer != nullptr;
  }

  // Sent to another server of the directory: go there with the same token and ask again.
  void Move(Client& c, const RedirectMsg& r) {
    auto at = ParseRoomEndpoint(r.address);
    enet_peer_disconnect_now(c.peer, 0);
    c.connected = c.welcomed = false;
    c.moving = true;
    if (r.operation == RoomOperation::CreateRoom) {
      c.retry = CreateRoomMsg{r.room, r.options};
    } else {
      c.retry = JoinRoomMsg{r.room};
    }
    if (at) ConnectTo(c, at->port);
  }

  size_t Count(bool Client::*flag) const {
    size_t n = 0;
    for (const Client& c : clients_) n += c.*flag;
    return n;
  }

  void Send(Client& c, const RoomMessage& m) {
    std::vector<uint8_t> bytes = EncodeRoomMessage(m);
    bool stream = std::holds_alternative<StreamMsg>(m);
    ENetPacket* p =
        enet_packet_create(bytes.data(), bytes.size(), stream ? 0 : ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(c.peer, stream ? kStreamChannel : kReliableChannel, p) != 0)
      enet_packet_destroy(p);
  }

  void Service(ENetHost* h, Results* results) {
    ENetEvent ev;
    int r = enet_host_service(h, &ev, 0);
    while (r > 0) {
      Client* c = static_cast<Client*>(ev.peer->data);
      if (ev.type == ENET_EVENT_TYPE_CONNECT && c) {
        c->connected = true;
        if (c->moving)
          Send(*c, HelloMsg{kDefaultRoomAppId, "1", Named("bench", c->index), c->token, 20, 11});
      }
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        RoomMessage m;
        if (c && DecodeRoomMessage(ev.packet->data, ev.packet->dataLength, m))
          Handle(*c, m, results);
        enet_packet_destroy(ev.packet);
      }
      r = enet_host_check_events(h, &ev);
    }
  }

  void Handle(Client& c, const RoomMessage& m, Results* results) {
    if (std::holds_alternative<WelcomeMsg>(m) || std::holds_alternative<HelloMsg>(m))
      c.welcomed = true;
    if (const auto* w = std::get_if<WelcomeMsg>(&m)) {
      c.token = w->resumeToken;
      if (c.moving) {
        c.moving = false;
        Send(c, c.retry);
      }
    }
    if (const auto* r = std::get_if<RedirectMsg>(&m)) return Move(c, *r);
    if (const auto* j = std::get_if<JoinedRoomMsg>(&m)) {
      c.joined = true;
      c.actor = j->localActor;
    }
    if (!results) return;
    int32_t sentAt = -1;
    if (const auto* call = std::get_if<CallMsg>(&m)) {
      if (!call->args.empty()) sentAt = RoomValueInt(call->args[0], -1);
    } else if (const auto* s = std::get_if<StreamMsg>(&m)) {
      if (!s->entries.empty() && !s->entries[0].values.empty())
        sentAt = RoomValueInt(s->entries[0].values[0], -1);
    }
    if (sentAt >= measureFromUs_) {
      results->received++;
      results->latencyUs.push_back(NowUs() - sentAt);
    }
  }

  void Drive(int thread, Clock::time_point end, Results& results) {
    std::vector<ENetHost*> mine;
    for (int h = thread; h < kClientHosts; h += kClientThreads) mine.push_back(hosts_[h]);
    std::vector<Client*> own;
    for (Client& c : clients_)
      if ((c.index % kClientHosts) % kClientThreads == thread) own.push_back(&c);
    const auto callPeriod = callPeriod_;
    const auto streamPeriod = streamPeriod_;
    auto drainUntil = end + std::chrono::milliseconds(300);
    while (true) {
      auto now = Clock::now();
      if (now >= drainUntil) break;
      if (now < end) {
        for (Client* c : own) {
          int32_t view = c->actor * 1000 + 1;
          bool counted = NowUs() >= measureFromUs_;
          if (now >= c->nextCall) {
            c->nextCall += callPeriod;
            Send(*c, CallMsg{0,
                             RoomTarget::Others,
                             view,
                             "SpawnMobById",
                             {NowUs(), int32_t{c->callCounter++ % 12}, int32_t{3}}});
            results.sent += counted;
          }
          if (now >= c->nextStream) {
            c->nextStream += streamPeriod;
            Send(*c, StreamMsg{0,
                               ++c->streamSequence,
                               {StreamEntry{view, {NowUs(), 87.5f, true, false, 0.17f}}}});
            results.sent += counted;
          }
        }
      }
      for (ENetHost* h : mine) {
        Service(h, &results);
        enet_host_flush(h);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  std::vector<Client> clients_;
  std::vector<ENetHost*> hosts_;
  int32_t measureFromUs_ = 0;
  std::chrono::microseconds callPeriod_{1000000 / kCallsPerSecond};
  std::chrono::microseconds streamPeriod_{1000000 / kStreamsPerSecond};
};

double Percentile(std::vector<int32_t>& v, double q) {
  if (v.empty()) return 0;
  size_t k = std::min(v.size() - 1, static_cast<size_t>(q * v.size()));
  std::nth_element(v.begin(), v.begin() + k, v.end());
  return v[k] / 1000.0;
}

// A server for `clients` bench clients on loopback that all connect before any says hello.
RoomServerSettings LoadServerSettings(int clients, int threads) {
  RoomServerSettings settings;
  settings.port = 0;
  settings.maxClients = clients + 16;
  settings.maxClientsPerAddress = settings.maxClients;
  settings.maxSilentClients = settings.maxClients;
  settings.ioThreads = threads;
  return settings;
}

// Drives the same clients first through a room server, then through the raw echo with the same
// peers and sockets: onRoom(load, server) and onEcho(load, echo) run the load once the clients
// are in. False (with the benchmark skipped) when a side did not come up.
template <class OnRoom, class OnEcho>
bool BothSides(benchmark::State& state, int clients, int threads, OnRoom onRoom, OnEcho onEcho) {
  const RoomServerSettings settings = LoadServerSettings(clients, threads);
  {
    RoomServer server(settings);
    if (!server.Start()) {
      state.SkipWithError("room server did not start");
      return false;
    }
    Load load(clients);
    if (!load.Connect(server.Port()) || !load.EnterRooms()) {
      state.SkipWithError(
          ("room clients did not get into their rooms: " + load.Progress()).c_str());
      return false;
    }
    onRoom(load, server);
    load.Disconnect();
    server.Stop();
  }
  EchoServer echo(settings.maxClients + 16, threads);
  if (!echo.Start()) {
    state.SkipWithError("echo server did not start");
    return false;
  }
  bool ok = true;
  {
    Load load(clients);
    if (!load.Connect(echo.Port()) || !load.Greet()) {
      state.SkipWithError(("echo clients did not connect: " + load.Progress()).c_str());
      ok = false;
    } else {
      onEcho(load, echo);
      load.Disconnect();
    }
  }
  echo.Stop();
  return ok;
}

void BM_RoomRelayVsRawEcho(benchmark::State& state) {
  Log::SetStderr(false);
  enet_initialize();
  const int rooms = EnvInt("ROOMS_BENCH_ROOMS", 1000);
  const double seconds = EnvInt("ROOMS_BENCH_SECONDS", 8);
  const int threads = EnvInt("ROOMS_BENCH_THREADS", 4);
  const int clients = rooms * 2;
  for (auto _ : state) {
    Results room, raw;
    double roomCpu = 0, echoCpu = 0;
    bool ok = BothSides(
        state, clients, threads,
        [&](Load& load, RoomServer& server) {
          double cpu0 = server.Stats().cpuSeconds;
          room = load.Run(seconds);
          roomCpu = server.Stats().cpuSeconds - cpu0;
        },
        // The raw echo, same clients, same bytes, same rates.
        [&](Load& load, EchoServer& echo) {
          double cpu0 = echo.Cpu();
          raw = load.Run(seconds);
          echoCpu = echo.Cpu() - cpu0;
        });
    if (!ok) return;

    double roomRate = room.received / seconds, rawRate = raw.received / seconds;
    const double busy = seconds + 1.3;  // CPU is read over warm-up + measured window + drain
    state.counters["clients"] = clients;
    state.counters["threads"] = threads;
    state.counters["room_sent_per_s"] = room.sent / seconds;
    state.counters["room_events_per_s"] = roomRate;
    state.counters["room_p50_ms"] = Percentile(room.latencyUs, 0.50);
    state.counters["room_p99_ms"] = Percentile(room.latencyUs, 0.99);
    state.counters["room_server_cpu_pct"] = 100.0 * roomCpu / busy;
    state.counters["echo_sent_per_s"] = raw.sent / seconds;
    state.counters["echo_events_per_s"] = rawRate;
    state.counters["echo_p50_ms"] = Percentile(raw.latencyUs, 0.50);
    state.counters["echo_p99_ms"] = Percentile(raw.latencyUs, 0.99);
    state.counters["echo_server_cpu_pct"] = 100.0 * echoCpu / busy;
    state.counters["throughput_ratio"] = rawRate > 0 ? roomRate / rawRate : 0;
  }
}

// ---- saturation: how much each side sustains ----

constexpr double kSaturatedP99Ms = 10;
constexpr double kLostShare = 0.001;  // more than 0.1% of the sent events not delivered

struct Level {
  double rate = 0;
  double sentPerS = 0, eventsPerS = 0, p99Ms = 0;
  bool sustained = false;
};

Level Offer(Load& load, double seconds, double rate) {
  Results r = load.Run(seconds, 0.5, rate);
  Level l;
  l.rate = rate;
  l.sentPerS = r.sent / seconds;
  l.eventsPerS = r.received / seconds;
  l.p99Ms = Percentile(r.latencyUs, 0.99);
  double lost = r.sent > 0 ? 1.0 - static_cast<double>(r.received) / r.sent : 1;
  l.sustained = l.p99Ms <= kSaturatedP99Ms && lost <= kLostShare;
  return l;
}

// Doubles the offered load (the game's per-client rates times 1, 2, 4, ...) until p99 passes
// 10 ms or events are lost, then narrows the last step down twice; the highest sustained
// delivered rate is the side's capacity.
Level Saturate(Load& load, double seconds, double maxRate) {
  Level best;
  double failed = 0;
  for (double rate = 1; rate <= maxRate; rate *= 2) {
    Level l = Offer(load, seconds, rate);
    if (!l.sustained) {
      failed = rate;
      break;
    }
    best = l;
  }
  for (int i = 0; i < 2 && failed > 0 && best.rate > 0; ++i) {
    Level l = Offer(load, seconds, std::sqrt(best.rate * failed));
    if (l.sustained)
      best = l;
    else
      failed = l.rate;
  }
  return best;
}

void BM_RoomRelaySaturated(benchmark::State& state) {
  Log::SetStderr(false);
  enet_initialize();
  const int rooms = EnvInt("ROOMS_BENCH_ROOMS", 1000);
  const double seconds = EnvInt("ROOMS_BENCH_SATURATE_SECONDS", 2);
  const int threads = EnvInt("ROOMS_BENCH_THREADS", 4);
  const int maxRate = EnvInt("ROOMS_BENCH_MAX_RATE", 64);
  const int clients = rooms * 2;
  for (auto _ : state) {
    Level room, raw;
    if (!BothSides(
            state, clients, threads,
            [&](Load& load, RoomServer&) { room = Saturate(load, seconds, maxRate); },
            [&](Load& load, EchoServer&) { raw = Saturate(load, seconds, maxRate); }))
      return;
    state.counters["clients"] = clients;
    state.counters["room_rate"] = room.rate;  // times the game's rates, 0: not even 1
    state.counters["room_max_events_per_s"] = room.eventsPerS;
    state.counters["room_p99_ms"] = room.p99Ms;
    state.counters["echo_rate"] = raw.rate;
    state.counters["echo_max_events_per_s"] = raw.eventsPerS;
    state.counters["echo_p99_ms"] = raw.p99Ms;
    state.counters["saturated_ratio"] = raw.eventsPerS > 0 ? room.eventsPerS / raw.eventsPerS : 0;
  }
}

// ---- several servers behind the room directory ----

bool WaitDirectory(std::initializer_list<RoomServer*> servers) {
  auto until = Clock::now() + std::chrono::seconds(5);
  for (RoomServer* s : servers)
    while (!s->Stats().directoryUp)
      if (Clock::now() > until)
        return false;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return true;
}

// Two servers of ROOMS rooms each behind the directory against one server of 2 x ROOMS rooms, in
// the same run, at the game's rates. Every client connects to the first server; the directory
// places about every other room on the second and sends its players there (so it also measures
// the moves). Each server runs THREADS network threads, as if it had a machine of its own; here
// both share this one.
void BM_RoomRelayTwoServersVsOne(benchmark::State& state) {
  Log::SetStderr(false);
  enet_initialize();
  const int rooms = EnvInt("ROOMS_BENCH_ROOMS", 1000);
  const double seconds = EnvInt("ROOMS_BENCH_SECONDS", 8);
  const int threads = EnvInt("ROOMS_BENCH_THREADS", 4);
  const int clients = rooms * 4;
  const RoomServerSettings settings = LoadServerSettings(clients, threads);
  for (auto _ : state) {
    Results one, two;
    double oneCpu = 0, twoCpu = 0;
    size_t onA = 0, onB = 0;
    {
      RoomServer server(settings);
      Load load(clients);
      if (!server.Start() || !load.Connect(server.Port()) || !load.EnterRooms())
        return state.SkipWithError(("one server: " + load.Progress()).c_str());
      double cpu0 = server.Stats().cpuSeconds;
      one = load.Run(seconds);
      oneCpu = server.Stats().cpuSeconds - cpu0;
      load.Disconnect();
    }
    {
      testsupport::Redis redis;
      if (!redis.Start()) return state.SkipWithError("redis-server did not start");
      RoomServerSettings s = settings;
      s.directory = redis.Address();
      RoomServer a(s), b(s);
      if (!a.Start() || !b.Start() || !WaitDirectory({&a, &b}))
        return state.SkipWithError("the two servers did not join the directory");
      Load load(clients);
      if (!load.Connect(a.Port()) || !load.EnterRooms())
        return state.SkipWithError(("two servers: " + load.Progress()).c_str());
      onA = load.On(a.Port());
      onB = load.On(b.Port());
      double cpu0 = a.Stats().cpuSeconds + b.Stats().cpuSeconds;
      two = load.Run(seconds);
      twoCpu = a.Stats().cpuSeconds + b.Stats().cpuSeconds - cpu0;
      load.Disconnect();
    }
    const double busy = seconds + 1.3;
    state.counters["clients"] = clients;
    state.counters["one_events_per_s"] = one.received / seconds;
    state.counters["one_p50_ms"] = Percentile(one.latencyUs, 0.50);
    state.counters["one_p99_ms"] = Percentile(one.latencyUs, 0.99);
    state.counters["one_server_cpu_pct"] = 100.0 * oneCpu / busy;
    state.counters["two_events_per_s"] = two.received / seconds;
    state.counters["two_p50_ms"] = Percentile(two.latencyUs, 0.50);
    state.counters["two_p99_ms"] = Percentile(two.latencyUs, 0.99);
    state.counters["two_servers_cpu_pct"] = 100.0 * twoCpu / busy;
    state.counters["clients_on_a"] = static_cast<double>(onA);
    state.counters["clients_on_b"] = static_cast<double>(onB);
    state.counters["two_vs_one_throughput"] =
        one.received > 0 ? static_cast<double>(two.received) / one.received : 0;
  }
}

// One player joining a two-player room by code: on the server it is connected to, against
// through the directory from another server (seat claim, move, reconnect, join). JOINS of each,
// alternating, with fresh clients; the time runs from JoinRoom to OnJoinedRoom.
void BM_RoomJoinThroughDirectory(benchmark::State& state) {
  Log::SetStderr(false);
  const int joins = EnvInt("ROOMS_BENCH_JOINS", 200);
  testsupport::Redis redis;
  if (!redis.Start()) return state.SkipWithError("redis-server did not start");
  RoomServerSettings s;
  s.port = 0;
  s.ioThreads = 1;
  s.directory = redis.Address();
  RoomServer a(s), b(s);
  if (!a.Start() || !b.Start() || !WaitDirectory({&a, &b}))
    return state.SkipWithError("the two servers did not join the directory");
  // Services both clients without the 1 ms naps of ServiceUntil, so the times are not rounded.
  auto pump = [](RoomClient& x, RoomClient& y, auto done) {
    auto until = Clock::now() + std::chrono::seconds(5);
    while (!done() && Clock::now() < until) {
      x.Service();
      y.Service();
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return done();
  };
  for (auto _ : state) {
    std::vector<int32_t> same, cross;
    for (int i = 0; i < 2 * joins; ++i) {
      bool viaDirectory = i % 2 == 1;
      RoomClient host, guest;
      host.Connect({"127.0.0.1", a.Port(), kDefaultRoomAppId});
      guest.Connect({"127.0.0.1", viaDirectory ? b.Port() : a.Port(), kDefaultRoomAppId});
      std::string name = Named("j", i);
      if (!pump(host, guest, [&] { return host.IsConnected() && guest.IsConnected(); }) ||
          !host.CreateRoom(name, {2, 0, true, true}) ||
          !pump(host, guest, [&] { return host.InRoom(); }) ||
          host.ServerAddress().port != a.Port())
        return state.SkipWithError("the host did not get its room on the first server");
      std::this_thread::sleep_for(std::chrono::milliseconds(3));  // the room reaches the directory
      auto t0 = Clock::now();
      guest.JoinRoom(name);
      if (!pump(host, guest, [&] { return guest.InRoom(); }))
        return state.SkipWithError("the guest did not get into the room");
      auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
      (viaDirectory ? cross : same).push_back(static_cast<int32_t>(us));
      guest.Disconnect();
      host.Disconnect();
      pump(host, guest, [&] {
        return host.GetState() == RoomClient::State::Disconnected &&
               guest.GetState() == RoomClient::State::Disconnected;
      });
    }
    state.counters["joins"] = joins;
    state.counters["same_server_p50_ms"] = Percentile(same, 0.50);
    state.counters["same_server_p99_ms"] = Percentile(same, 0.99);
    state.counters["directory_p50_ms"] = Percentile(cross, 0.50);
    state.counters["directory_p99_ms"] = Percentile(cross, 0.99);
  }
}

// ---- an idle crowd: connections that never say hello ----

// `attempts` ENet connections to the server from 100 other loopback addresses (127.0.0.2 and
// up), none of which ever says hello; with `reconnect`, each one dropped connects again at once
// while the crowd lasts.
class IdleCrowd {
 public:
  IdleCrowd(uint16_t port, int attempts, bool reconnect) : reconnect_(reconnect) {
    enet_address_set_host_ip(&server_, "127.0.0.1");
    server_.port = port;
    const int perHost = (attempts + kAddresses - 1) / kAddresses;
    for (int i = 0; i < kAddresses; ++i) {
      ENetAddress bind{};
      enet_address_set_host_ip(&bind, ("127.0.0." + std::to_string(2 + i)).c_str());
      ENetHost* h = enet_host_create(&bind, static_cast<size_t>(perHost) + 1, kChannelCount, 0, 0);
      if (!h) continue;
      hosts_.push_back(h);
      for (int k = 0; k < perHost && attempts_ < attempts; ++k, ++attempts_)
        enet_host_connect(h, &server_, kChannelCount, 0);
    }
    thread_ = std::thread([this] { Loop(); });
  }
  ~IdleCrowd() {
    stop_ = true;
    thread_.join();
    for (ENetHost* h : hosts_) {
      for (size_t i = 0; i < h->peerCount; ++i) enet_peer_reset(&h->peers[i]);
      enet_host_destroy(h);
    }
  }
  long long Attempts() const { return attempts_.load(); }

 private:
  static constexpr int kAddresses = 100;
  void Loop() {
    while (!stop_) {
      for (ENetHost* h : hosts_) {
        ENetEvent ev;
        while (enet_host_service(h, &ev, 0) > 0) {
          if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
          if (ev.type == ENET_EVENT_TYPE_DISCONNECT && reconnect_) {  // back, still silent
            enet_host_connect(h, &server_, kChannelCount, 0);
            ++attempts_;
          }
        }
      }
      // A light attacker: the crowd must not win by taking the machine's cores from the server.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  const bool reconnect_;
  ENetAddress server_{};
  std::vector<ENetHost*> hosts_;
  std::atomic<long long> attempts_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Honest rooms' call latency on a quiet server, then while 4000 idle connections are attempted
// (ROOMS_CROWD_ATTEMPTS; ROOMS_CROWD_RECONNECT=1: each dropped one comes back at once); and how
// many newcomers get in during the attack. ROOMS_CROWD_SILENT and ROOMS_CROWD_HELLO_MS set the
// server's share of silent connections and its hello time (1000, 5000 ms).
void BM_RoomRelayUnderIdleCrowd(benchmark::State& state) {
  Log::SetStderr(false);
  enet_initialize();
  const int rooms = EnvInt("ROOMS_CROWD_ROOMS", 50);
  const int attempts = EnvInt("ROOMS_CROWD_ATTEMPTS", 4000);
  const double seconds = EnvInt("ROOMS_CROWD_SECONDS", 4);
  const int newcomers = 20;
  for (auto _ : state) {
    RoomServerSettings settings;
    settings.port = 0;
    settings.ioThreads = 2;
    settings.helloTimeoutMs = static_cast<uint32_t>(EnvInt("ROOMS_CROWD_HELLO_MS", 5000));
    settings.maxSilentClients = static_cast<size_t>(EnvInt("ROOMS_CROWD_SILENT", 1000));
    settings.maxClientsPerAddress = static_cast<size_t>(rooms * 2 + newcomers);  // the honest side
    RoomServer server(settings);
    if (!server.Start()) return state.SkipWithError("the room server did not start");
    Load honest(rooms * 2);
    if (!honest.Connect(server.Port()) || !honest.EnterRooms())
      return state.SkipWithError(("honest clients: " + honest.Progress()).c_str());
    Results quiet = honest.Run(seconds);
    Results crowded;
    size_t admitted = 0;
    long long tried = 0;
    {
      IdleCrowd crowd(server.Port(), attempts, EnvInt("ROOMS_CROWD_RECONNECT", 0) != 0);
      std::this_thread::sleep_for(std::chrono::seconds(1));  // let it take its places
      crowded = honest.Run(seconds);
      Load late(newcomers);
      if (late.Connect(server.Port())) late.Greet();
      admitted = late.Welcomed();
      late.Disconnect();
      tried = crowd.Attempts();
    }
    honest.Disconnect();
    const RoomServerStats st = server.Stats();
    server.Stop();
    const double quietP99 = Percentile(quiet.latencyUs, 0.99);
    const double crowdP99 = Percentile(crowded.latencyUs, 0.99);
    state.counters["honest_clients"] = rooms * 2;
    state.counters["crowd_attempts"] = static_cast<double>(tried);
    state.counters["quiet_p99_ms"] = quietP99;
    state.counters["crowd_p99_ms"] = crowdP99;
    state.counters["p99_ratio"] = quietP99 > 0 ? crowdP99 / quietP99 : 0;
    state.counters["newcomers_admitted"] = static_cast<double>(admitted);
    state.counters["newcomers_tried"] = newcomers;
    state.counters["silent_dropped"] = static_cast<double>(st.silentDropped);
  }
}

BENCHMARK(BM_RoomRelayVsRawEcho)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RoomRelayTwoServersVsOne)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RoomJoinThroughDirectory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RoomRelaySaturated)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RoomRelayUnderIdleCrowd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  using namespace benchreport;
  return Main(
      argc, argv, "bench_rooms",
      {CounterOf("relay p99 at the game's load", "BM_RoomRelayVsRawEcho", "room_p99_ms", "ms"),
       CounterOf("relay highest sustained (p99 <= 10 ms, no loss)", "BM_RoomRelaySaturated",
                 "room_max_events_per_s", "events/s"),
       CounterOf("raw ENet echo highest sustained", "BM_RoomRelaySaturated",
                 "echo_max_events_per_s", "events/s"),
       CounterOf("relay / raw echo, saturated", "BM_RoomRelaySaturated", "saturated_ratio", "x"),
       CounterOf("relay p99, one server of 2 x ROOMS rooms", "BM_RoomRelayTwoServersVsOne",
                 "one_p99_ms", "ms"),
       CounterOf("relay p99, two servers of ROOMS rooms behind the directory",
                 "BM_RoomRelayTwoServersVsOne", "two_p99_ms", "ms"),
       CounterOf("two servers / one server, events delivered", "BM_RoomRelayTwoServersVsOne",
                 "two_vs_one_throughput", "x"),
       CounterOf("join p99, same server", "BM_RoomJoinThroughDirectory", "same_server_p99_ms",
                 "ms"),
       CounterOf("join p99, through the directory", "BM_RoomJoinThroughDirectory",
                 "directory_p99_ms", "ms"),
       CounterOf("honest p99 under an idle crowd / quiet", "BM_RoomRelayUnderIdleCrowd",
                 "p99_ratio", "x"),
       CounterOf("newcomers admitted during the crowd (of 20)", "BM_RoomRelayUnderIdleCrowd",
                 "newcomers_admitted", "")});
}
