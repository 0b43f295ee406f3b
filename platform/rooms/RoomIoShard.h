#pragma once
// One network thread of the room server. Each shard owns an ENet host on the server's port;
// with several shards the sockets share the port (SO_REUSEPORT) and the kernel keeps each
// client on one of them, so ENet's per-packet work (acks, resends, one datagram per peer and
// flush) is spread over cores while the room logic stays on one thread. A shard turns ENet
// events into RoomIoEvents for the logic and carries out the logic's RoomIoActions for its own
// peers. Internal to platform/rooms: only .cpp files include it.
#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::rooms_io {

// Unique for the server's life (ENet reuses peer slots, so a peer pointer is not an identity).
// The low byte is the index of the shard that holds the connection.
using ConnectionId = uint64_t;
constexpr size_t kMaxShards = 64;
inline size_t ShardOf(ConnectionId id) { return static_cast<size_t>(id & 0xff); }

struct RoomIoEvent {
  enum class Kind : uint8_t { Connect, Disconnect, Receive };
  Kind kind = Kind::Receive;
  ConnectionId connection = 0;
  uint8_t channel = 0;
  ENetPacket* packet = nullptr;  // Receive: the taker destroys it
  std::string address;           // Connect: "ip:port"
};

struct RoomIoAction {
  enum class Kind : uint8_t { Send, DisconnectLater };
  Kind kind = Kind::Send;
  ConnectionId connection = 0;
  uint8_t channel = 0;
  bool reliable = true;
  uint32_t code = 0;                                  // DisconnectLater: the reason sent
  std::shared_ptr<const std::vector<uint8_t>> bytes;  // Send: shared by every receiver
};

// The shards' events on their way to the logic thread, in arrival order per shard.
class RoomInbox {
 public:
  void Push(std::vector<RoomIoEvent>& events);  // moves them in and wakes the taker
  // Moves what has arrived into `out` (cleared first), waiting up to `wait` for something.
  void Take(std::vector<RoomIoEvent>& out, std::chrono::microseconds wait);
  // Destroys the packets of events nobody will take.
  void DropAll();
  // Ends the taker's current wait without an event (another source has work for it).
  void Wake();

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<RoomIoEvent> events_;
  bool woken_ = false;
};

class RoomIoShard {
 public:
  RoomIoShard(size_t index, RoomInbox& inbox);
  ~RoomIoShard();  // stops, joins, closes the host
  RoomIoShard(const RoomIoShard&) = delete;
  RoomIoShard& operator=(const RoomIoShard&) = delete;

  // Binds the host. `shared`: the port is shared with sibling shards. False with `error`.
  bool Open(const ENetAddress& address, size_t peers, size_t maxPacketBytes, bool shared,
            std::string& error);
  uint16_t Port() const { return port_; }
  bool IsOpen() const { return host_ != nullptr; }

  void Start();
  // From the logic thread: queues the actions (moved out) and wakes the shard.
  void Post(std::vector<RoomIoAction>& actions);
  // Carries out what was posted, stops the thread and closes the host.
  void Stop();
  double CpuSeconds() const { return cpu_.load(std::memory_order_relaxed); }
  // UDP payload bytes this thread's socket sent and received (ENet's own counters).
  uint64_t BytesSent() const { return sent_.load(std::memory_order_relaxed); }
  uint64_t BytesReceived() const { return received_.load(std::memory_order_relaxed); }

 private:
  void Loop();
  size_t Pass(std::vector<RoomIoEvent>& events, std::vector<RoomIoAction>& actions);
  void Carry(std::vector<RoomIoAction>& actions);
  void Close();
  // The idle sleep: until a datagram arrives, the logic posts, or a short timeout.
  void SleepIdle();
  void Rouse();  // ends an idle sleep

  size_t index_;
  RoomInbox& inbox_;
  ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  uint64_t nextSerial_ = 1;
  std::vector<ConnectionId> idOfPeer_;  // by peer slot
  std::unordered_map<ConnectionId, ENetPeer*> peers_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<RoomIoAction> posted_;
  bool stop_ = false;
  std::thread thread_;
  std::atomic<double> cpu_{0};
  std::atomic<uint64_t> sent_{0}, received_{0};
  uint32_t lastSent_ = 0, lastReceived_ = 0;
  int wakeFd_ = -1;  // an eventfd the logic's posts and Stop write to
  void CountBytes();
};

}  // namespace engine::rooms_io
