#pragma once
// The game's room-service session: the main room client serviced every frame (its room-wide
// scene loads go through the scene manager), and, when GRIMHOLD_ROOMS names no server, an
// embedded server on loopback that the game hosts itself (a second copy of the game on the same
// machine finds the port taken and plays through the first one's server).
#include <optional>

#include "platform/rooms/RoomClient.h"

namespace online {

// Installs the main client's frame service once per process.
void InstallSession();
// Where to connect: GRIMHOLD_ROOMS, else the loopback default, starting the embedded server
// there first if none answers on that port yet.
engine::RoomConnectSettings ConnectTarget();

}  // namespace online
