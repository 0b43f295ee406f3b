/*
 * Parses by starting from loopback and the default port and overwriting only what the text
 * supplies; the environment lookup goes through the same parser.
 */
#include "platform/rooms/RoomEndpoint.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/rooms/RoomServer.h"

namespace engine {

std::optional<RoomEndpoint> ParseRoomEndpoint(const std::string& text) {
  RoomEndpoint e{"127.0.0.1", kDefaultRoomPort};
  size_t colon = text.rfind(':');
  std::string host = colon == std::string::npos ? text : text.substr(0, colon);
  if (!host.empty()) e.host = host;
  if (colon != std::string::npos) {
    std::string port = text.substr(colon + 1);
    // Digits only, so strtol never meets a sign or space; at most five, so even 99999 fits a long
    // and reaches the range check.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != port.npos)
      return std::nullopt;
    long p = std::strtol(port.c_str(), nullptr, 10);
    if (p < 1 || p > 65535) return std::nullopt;
    e.port = static_cast<uint16_t>(p);
  }
  // Without the empty check, empty text would pass as the plain defaults.
  if (e.host.find_first_of(" \t/\\") != std::string::npos || text.empty()) return std::nullopt;
  return e;
}

std::optional<RoomEndpoint> RoomEndpointFromEnvironment() {
  const char* v = std::getenv("GRIMHOLD_ROOMS");
  if (v == nullptr || *v == '\0') return std::nullopt;
  auto e = ParseRoomEndpoint(v);
  if (!e) Log::Error(std::string("rooms: GRIMHOLD_ROOMS is not host:port: ") + v);
  return e;
}

}  // namespace engine
