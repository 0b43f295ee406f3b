/*
 * Runs one client link over ENet and turns what happens on it into RoomConnectionEvents. Connect
 * only starts the handshake: `connected` turns true when Poll sees ENet's connect event, and until
 * then sends are refused. Incoming messages, the end of a handshake and the end of a polite
 * disconnect are all noticed in Poll, so the caller has to keep calling it. A new Connect drops
 * the previous host and peer first.
 */
#include "platform/rooms/RoomConnection.h"

#include "platform/rooms/EnetSupport.h"

namespace engine {

namespace es = enet_support;

struct RoomConnection::Impl {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool connected = false;
  uint64_t malformed = 0;

  // The peer lives in the host's memory, so it is reset before the host is destroyed. The reset
  // sends nothing to the other end.
  void Destroy() {
    if (peer) enet_peer_reset(peer);
    peer = nullptr;
    if (host) enet_host_destroy(host);
    host = nullptr;
    connected = false;
  }
};

RoomConnection::RoomConnection() : impl_(std::make_unique<Impl>()) {}
// Says goodbye so the server frees the slot now rather than at its time-out.
RoomConnection::~RoomConnection() { DisconnectNow(); }

void RoomConnection::DisconnectNow() {
  if (impl_->peer && impl_->connected) {
    enet_peer_disconnect_now(impl_->peer, 0);
    // ENet has already reset the peer in this call, so Destroy must not touch it again.
    impl_->peer = nullptr;
  }
  impl_->Destroy();
}

bool RoomConnection::Connect(const std::string& host, uint16_t port) {
  impl_->Destroy();
  if (!es::EnsureInitialized()) return false;
  ENetAddress addr;
  if (!es::ResolveAddress(host, port, addr) || addr.host == ENET_HOST_ANY) return false;
  impl_->host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!impl_->host) return false;
  impl_->host->maximumPacketSize = RoomLimits::kServerMessageBytes + 64;
  impl_->peer = enet_host_connect(impl_->host, &addr, kChannelCount, 0);
  if (!impl_->peer) {
    impl_->Destroy();
    return false;
  }
  return true;
}

void RoomConnection::Disconnect() {
  if (impl_->peer && impl_->connected) {
    enet_peer_disconnect_later(impl_->peer, 0);
    enet_host_flush(impl_->host);
  } else {
    // A handshake still under way is dropped on the spot, and no Disconnected event comes of it.
    impl_->Destroy();
  }
}

void RoomConnection::Close() { impl_->Destroy(); }

bool RoomConnection::Send(const RoomMessage& message) {
  std::vector<uint8_t> bytes = EncodeRoomMessage(message);
  if (bytes.empty()) return false;
  bool stream = std::holds_alternative<StreamMsg>(message);
  return SendBytes(bytes, !stream, stream ? kStreamChannel : kReliableChannel);
}

bool RoomConnection::SendBytes(const std::vector<uint8_t>& bytes, bool reliable, uint8_t channel) {
  if (!impl_->peer || !impl_->connected) return false;
  ENetPacket* p = es::MakePacket(bytes, reliable);
  if (enet_peer_send(impl_->peer, channel, p) != 0) {
    // ENet takes over the packet only when the send succeeds; otherwise it is still ours to free.
    enet_packet_destroy(p);
    return false;
  }
  return true;
}

void RoomConnection::Flush() {
  if (impl_->host) enet_host_flush(impl_->host);
}

void RoomConnection::Poll(std::vector<RoomConnectionEvent>& out, uint32_t timeoutMs) {
  if (!impl_->host) return;
  ENetEvent ev;
  int r = enet_host_service(impl_->host, &ev, timeoutMs);
  while (r > 0) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT:
        impl_->connected = true;
        out.push_back({RoomConnectionEvent::Kind::Connected, {}, 0});
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        impl_->connected = false;
        // ENet has reset the peer by the time it reports this, so the pointer is dropped without
        // another reset.
        impl_->peer = nullptr;
        out.push_back({RoomConnectionEvent::Kind::Disconnected, {}, ev.data});
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        RoomConnectionEvent e;
        if (DecodeRoomMessage(ev.packet->data, ev.packet->dataLength, e.message)) {
          out.push_back(std::move(e));
        } else {
          impl_->malformed++;
        }
        enet_packet_destroy(ev.packet);
        break;
      }
      default:
        break;
    }
    if (!impl_->host) break;
    // Takes events ENet has already gathered, without waiting again, so timeoutMs is spent at most
    // once per Poll.
    r = enet_host_check_events(impl_->host, &ev);
  }
  if (impl_->host && !impl_->peer) {  // disconnected: the host is no longer needed
    enet_host_destroy(impl_->host);
    impl_->host = nullptr;
  }
}

bool RoomConnection::IsConnected() const { return impl_->connected; }
bool RoomConnection::IsConnecting() const { return impl_->peer && !impl_->connected; }
uint64_t RoomConnection::MalformedCount() const { return impl_->malformed; }
uint32_t RoomConnection::RoundTripMs() const {
  return impl_->peer ? impl_->peer->roundTripTime : 0;
}

}  // namespace engine
