/*
 * Wraps ENet's start-up, address and packet calls for the room code and remembers how the start-up
 * went.
 */
#include "platform/rooms/EnetSupport.h"

#include <mutex>

namespace engine::enet_support {

bool EnsureInitialized() {
  static std::once_flag once;
  static bool ok = false;
  // A failed start is not retried: the flag is spent either way, and later callers read the stored
  // false.
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  return ok;
}

bool ResolveAddress(const std::string& host, uint16_t port, ENetAddress& out) {
  out.port = port;
  if (host.empty() || host == "0.0.0.0" || host == "*") {
    out.host = ENET_HOST_ANY;
    return true;
  }
  // A numeric address is parsed first, so the name lookup, which may block, is left to real host
  // names.
  if (enet_address_set_host_ip(&out, host.c_str()) == 0) return true;
  return enet_address_set_host(&out, host.c_str()) == 0;
}

std::string AddressText(const ENetAddress& address) {
  char ip[64] = {0};
  if (enet_address_get_host_ip(&address, ip, sizeof ip) != 0) return "?";
  return std::string(ip) + ":" + std::to_string(address.port);
}

ENetPacket* MakePacket(const std::vector<uint8_t>& bytes, bool reliable) {
  return enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

}  // namespace engine::enet_support
