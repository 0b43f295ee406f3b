#pragma once
// Ties a RoomClient to the scene runtime: services it at the start of every frame (so all room
// callbacks run on the main thread, between frames) and serves the room-wide scene loads through
// the engine's SceneManager, resuming the client's message queue once the scene has loaded.
#include <string>

#include "platform/core/Runtime.h"
#include "platform/rooms/RoomClient.h"

namespace engine {

class RoomClientSystem : public ISystem {
 public:
  explicit RoomClientSystem(RoomClient& client = RoomClient::Main());
  ~RoomClientSystem() override;

  // Adds itself to the runtime (and removes itself when destroyed).
  void Install();

  void BeginFrame() override;
  int SystemOrder() const override { return -100; }  // before input and physics

  bool WaitingForScene() const { return !waitingFor_.empty(); }

 private:
  RoomClient& client_;
  std::string waitingFor_;
  bool installed_ = false;
};

}  // namespace engine
