#pragma once
// ENet helpers shared by the room server and the client connection. Internal to platform/rooms:
// only .cpp files include it, so ENet's header stays out of the public ones.
#include <enet/enet.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::enet_support {

// enet_initialize once per process (thread-safe). False if ENet cannot start.
bool EnsureInitialized();

// Resolves "127.0.0.1", "0.0.0.0", "::"-less host names to an IPv4 address. False on failure.
bool ResolveAddress(const std::string& host, uint16_t port, ENetAddress& out);

std::string AddressText(const ENetAddress& address);

// A packet of these bytes: reliable on the reliable channel, else unreliable (sequenced).
ENetPacket* MakePacket(const std::vector<uint8_t>& bytes, bool reliable);

}  // namespace engine::enet_support
