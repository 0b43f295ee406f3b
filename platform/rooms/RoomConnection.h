#pragma once
// One client connection to a room server: an ENet host with a single peer, speaking
// RoomMessages. RoomClient builds on it; tests use it to send what a well-behaved client never
// would (other senders, other players' properties, broken bytes).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rooms/RoomProtocol.h"

namespace engine {

struct RoomConnectionEvent {
  enum class Kind { Connected, Disconnected, Message };
  Kind kind = Kind::Message;
  RoomMessage message;          // for Message
  uint32_t disconnectCode = 0;  // for Disconnected: the server's RoomError, or 0
};

class RoomConnection {
 public:
  RoomConnection();
  ~RoomConnection();  // drops the connection without notice
  RoomConnection(const RoomConnection&) = delete;
  RoomConnection& operator=(const RoomConnection&) = delete;

  // Starts connecting; a Connected or Disconnected event follows. False if the address cannot
  // be resolved or ENet cannot start.
  bool Connect(const std::string& host, uint16_t port);
  // Polite close: the server hears of it at once; a Disconnected event follows.
  void Disconnect();
  // Immediate close without telling the server (it notices by time-out).
  void Close();
  // Immediate close that tells the server; no Disconnected event follows.
  void DisconnectNow();

  // Queues a message: streams unreliable on the stream channel, the rest reliable and ordered.
  bool Send(const RoomMessage& message);
  // Queues raw bytes as they are, for tests of the server's input checks.
  bool SendBytes(const std::vector<uint8_t>& bytes, bool reliable, uint8_t channel);
  // Hands everything queued to the socket now.
  void Flush();

  // Services the network for up to timeoutMs (0: without waiting) and appends what arrived.
  // Packets that do not decode are dropped and counted.
  void Poll(std::vector<RoomConnectionEvent>& out, uint32_t timeoutMs = 0);

  bool IsConnected() const;
  bool IsConnecting() const;
  uint64_t MalformedCount() const;
  uint32_t RoundTripMs() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
