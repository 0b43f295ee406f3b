#include "online/OnlineSession.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/rooms/RoomClientSystem.h"
#include "platform/rooms/RoomEndpoint.h"
#include "platform/rooms/RoomServer.h"

namespace online {

namespace {
std::unique_ptr<engine::RoomServer>& Embedded() {
  static std::unique_ptr<engine::RoomServer> server;
  return server;
}
}  // namespace

void InstallSession() {
  // Made after the main client, so destroyed before it at exit (the runtime outlives both).
  static engine::RoomClientSystem system(engine::RoomClient::Main());
  static const bool installed = (system.Install(), true);
  (void)installed;
}

engine::RoomConnectSettings ConnectTarget() {
  engine::RoomConnectSettings settings;
  if (auto endpoint = engine::RoomEndpointFromEnvironment()) {
    settings.host = endpoint->host;
    settings.port = endpoint->port;
    return settings;
  }
  if (!Embedded()) {
    engine::RoomServerSettings s;
    s.bindAddress = settings.host;
    s.port = settings.port;
    s.ioThreads = 1;
    auto server = std::make_unique<engine::RoomServer>(s);
    if (server->Start()) {
      engine::Log::Info("Room server on 127.0.0.1:" + std::to_string(server->Port()));
      Embedded() = std::move(server);
    } else {
      // Taken: another copy of the game hosts it; play through that one.
      engine::Log::Info("Room server port taken; using the one already there");
    }
  }
  return settings;
}

}  // namespace online
