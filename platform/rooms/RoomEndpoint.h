#pragma once
// Where the game finds its room server: "host:port" text, as given on the command line or in
// the environment variable GRIMHOLD_ROOMS. Without one the game hosts an embedded server on
// loopback at the default port and connects to it (a second instance on the same machine finds
// the port taken and simply connects to the first one's server).
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct RoomEndpoint {
  std::string host;
  uint16_t port = 0;
  bool operator==(const RoomEndpoint&) const = default;
};

// "host:port", "host" (default port) or ":port" (loopback); nullopt for anything else.
std::optional<RoomEndpoint> ParseRoomEndpoint(const std::string& text);
// GRIMHOLD_ROOMS parsed, or nullopt when unset or invalid (invalid also logs an error).
std::optional<RoomEndpoint> RoomEndpointFromEnvironment();

}  // namespace engine
