#include "platform/rooms/RoomIoShard.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "platform/rooms/EnetSupport.h"
#include "platform/rooms/RoomProtocol.h"

namespace engine::rooms_io {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSocketBufferBytes = 4 << 20;
// ENet walks every peer of a host on each service and flush, so a pass per datagram would
// spend the core on those walks: a quiet pass waits out the rest of its period (or until the
// logic posts something), letting datagrams gather into the next batch. Busy passes run back
// to back.
constexpr auto kPassPeriod = std::chrono::microseconds(500);
constexpr size_t kBusyPass = 128;
// A pass that read nothing sleeps on the socket (and the logic's wake) instead of walking the
// peers every period: an idle server costs next to no processor. ENet's own timers (pings,
// resends, timeouts) keep their pace at this granularity.
constexpr int kIdleWaitMs = 25;

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

// ---- inbox ------------------------------------------------------------------------------

void RoomInbox::Push(std::vector<RoomIoEvent>& events) {
  {
    std::lock_guard lock(mutex_);
    if (events_.empty()) {
      events_.swap(events);
    } else {
      for (RoomIoEvent& e : events) events_.push_back(std::move(e));
    }
  }
  events.clear();
  ready_.notify_one();
}

void RoomInbox::Take(std::vector<RoomIoEvent>& out, std::chrono::microseconds wait) {
  out.clear();
  std::unique_lock lock(mutex_);
  ready_.wait_for(lock, wait, [&] { return !events_.empty() || woken_; });
  woken_ = false;
  out.swap(events_);
}

void RoomInbox::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  ready_.notify_one();
}

void RoomInbox::DropAll() {
  std::lock_guard lock(mutex_);
  for (RoomIoEvent& e : events_)
    if (e.packet) enet_packet_destroy(e.packet);
  events_.clear();
}

// ---- shard ------------------------------------------------------------------------------

RoomIoShard::RoomIoShard(size_t index, RoomInbox& inbox)
    : index_(index), inbox_(inbox), wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

RoomIoShard::~RoomIoShard() {
  Stop();
  if (wakeFd_ >= 0) close(wakeFd_);
}

void RoomIoShard::Rouse() {
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

void RoomIoShard::SleepIdle() {
  if (wakeFd_ < 0) return;  // no eventfd: the period wait alone paces the loop
  pollfd fds[2] = {{host_->socket, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  if (poll(fds, 2, kIdleWaitMs) > 0 && (fds[1].revents & POLLIN)) {
    uint64_t count = 0;
    [[maybe_unused]] ssize_t n = read(wakeFd_, &count, sizeof count);
  }
}

bool RoomIoShard::Open(const ENetAddress& address, size_t peers, size_t maxPacketBytes, bool shared,
                       std::string& error) {
  if (host_) return true;
  if (!shared) {
    host_ = enet_host_create(&address, peers, kChannelCount, 0, 0);
  } else {
    // Unbound first, so the socket can join the port's group before it binds.
    host_ = enet_host_create(nullptr, peers, kChannelCount, 0, 0);
    int on = 1;
    if (host_ && (setsockopt(host_->socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 ||
                  enet_socket_bind(host_->socket, &address) != 0)) {
      enet_host_destroy(host_);
      host_ = nullptr;
    }
  }
  if (!host_) {
    error = "address in use or not available";
    return false;
  }
  host_->maximumPacketSize = maxPacketBytes;
  // Thousands of clients can burst faster than one pass drains the socket; a deeper buffer
  // (up to the system's limit) keeps those datagrams instead of dropping them.
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
  ENetAddress bound{};
  if (enet_socket_get_address(host_->socket, &bound) == 0) host_->address = bound;
  port_ = bound.port ? bound.port : address.port;
  idOfPeer_.assign(host_->peerCount, 0);
  return true;
}

void RoomIoShard::Start() {
  if (thread_.joinable() || !host_) return;
  thread_ = std::thread([this] { Loop(); });
}

void RoomIoShard::Post(std::vector<RoomIoAction>& actions) {
  if (actions.empty()) return;
  bool wasEmpty;
  {
    std::lock_guard lock(mutex_);
    wasEmpty = posted_.empty();
    if (wasEmpty) {
      posted_.swap(actions);
    } else {
      for (RoomIoAction& a : actions) posted_.push_back(std::move(a));
    }
  }
  actions.clear();
  if (wasEmpty) {
    wake_.notify_one();
    Rouse();
  }
}

void RoomIoShard::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  Rouse();
  if (thread_.joinable()) thread_.join();
  Close();
}

void RoomIoShard::Close() {
  if (!host_) return;
  std::vector<RoomIoAction> last;
  {
    std::lock_guard lock(mutex_);
    last.swap(posted_);
  }
  Carry(last);
  enet_host_flush(host_);
  enet_host_destroy(host_);
  host_ = nullptr;
  peers_.clear();
}

void RoomIoShard::CountBytes() {
  // ENet's totals are 32-bit and wrap; the deltas are added up here.
  const uint32_t out = host_->totalSentData, in = host_->totalReceivedData;
  sent_.fetch_add(static_cast<uint32_t>(out - lastSent_), std::memory_order_relaxed);
  received_.fetch_add(static_cast<uint32_t>(in - lastReceived_), std::memory_order_relaxed);
  lastSent_ = out;
  lastReceived_ = in;
}

void RoomIoShard::Loop() {
  double cpuStart = ThreadCpuSeconds();
  std::vector<RoomIoEvent> events;
  std::vector<RoomIoAction> actions;
  while (true) {
    auto passStart = Clock::now();
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      actions.swap(posted_);
    }
    size_t handled = Pass(events, actions);
    CountBytes();
    cpu_.store(ThreadCpuSeconds() - cpuStart, std::memory_order_relaxed);
    if (handled >= kBusyPass) continue;
    // Quiet: until the period ends, only send what the logic posts (one peer walk, not three).
    std::unique_lock lock(mutex_);
    while (wake_.wait_until(lock, passStart + kPassPeriod, [&] {
      return stop_ || !posted_.empty();
    }) && !stop_) {
      actions.swap(posted_);
      lock.unlock();
      Carry(actions);
      actions.clear();
      enet_host_flush(host_);
      CountBytes();
      lock.lock();
    }
    if (handled == 0 && posted_.empty() && !stop_) {
      lock.unlock();
      SleepIdle();
    }
  }
  cpu_.store(ThreadCpuSeconds() - cpuStart, std::memory_order_relaxed);
}

// Sends what the logic asked for, reads what has arrived, hands it on and flushes. Returns
// the number of events read.
size_t RoomIoShard::Pass(std::vector<RoomIoEvent>& events, std::vector<RoomIoAction>& actions) {
  Carry(actions);
  actions.clear();
  events.clear();
  ENetEvent ev;
  int r = enet_host_service(host_, &ev, 0);
  while (r > 0) {
    size_t slot = static_cast<size_t>(ev.peer - host_->peers);
    RoomIoEvent out;
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        ConnectionId id = (nextSerial_++ << 8) | index_;
        idOfPeer_[slot] = id;
        peers_[id] = ev.peer;
        out.kind = RoomIoEvent::Kind::Connect;
        out.connection = id;
        out.address = enet_support::AddressText(ev.peer->address);
        events.push_back(std::move(out));
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        if (idOfPeer_[slot] != 0) {
          out.kind = RoomIoEvent::Kind::Disconnect;
          out.connection = idOfPeer_[slot];
          peers_.erase(idOfPeer_[slot]);
          idOfPeer_[slot] = 0;
          events.push_back(std::move(out));
        }
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (idOfPeer_[slot] == 0) {
          enet_packet_destroy(ev.packet);
          break;
        }
        out.kind = RoomIoEvent::Kind::Receive;
        out.connection = idOfPeer_[slot];
        out.channel = ev.channelID;
        out.packet = ev.packet;
        events.push_back(std::move(out));
        break;
      default:
        break;
    }
    r = enet_host_check_events(host_, &ev);
  }
  size_t handled = events.size();
  if (!events.empty()) inbox_.Push(events);
  enet_host_flush(host_);
  return handled;
}

void RoomIoShard::Carry(std::vector<RoomIoAction>& actions) {
  // Consecutive sends of the same bytes (one message to several players) share one packet.
  ENetPacket* packet = nullptr;
  const std::vector<uint8_t>* packetBytes = nullptr;
  bool packetReliable = false;
  auto release = [&] {
    if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
    packet = nullptr;
    packetBytes = nullptr;
  };
  for (RoomIoAction& a : actions) {
    auto it = peers_.find(a.connection);
    if (it == peers_.end()) continue;  // gone meanwhile
    if (a.kind == RoomIoAction::Kind::DisconnectLater) {
      enet_peer_disconnect_later(it->second, a.code);
      continue;
    }
    if (!a.bytes) continue;
    if (packetBytes != a.bytes.get() || packetReliable != a.reliable) {
      release();
      packet = enet_support::MakePacket(*a.bytes, a.reliable);
      packetBytes = a.bytes.get();
      packetReliable = a.reliable;
      if (!packet) continue;
    }
    enet_peer_send(it->second, a.channel, packet);
  }
  release();
}

}  // namespace engine::rooms_io
