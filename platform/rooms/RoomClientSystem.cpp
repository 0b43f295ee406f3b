#include "platform/rooms/RoomClientSystem.h"

#include "platform/core/SceneManager.h"

namespace engine {

RoomClientSystem::RoomClientSystem(RoomClient& client) : client_(client) {
  client_.SetSceneLoader([this](const std::string& scene) {
    if (SceneManager::LoadScene(scene)) {
      waitingFor_ = scene;
    } else {
      client_.SetMessageQueueRunning(true);  // unknown scene: nothing to wait for
    }
  });
}

RoomClientSystem::~RoomClientSystem() {
  if (installed_) Runtime::Get().RemoveSystem(this);
  client_.SetSceneLoader(nullptr);
}

void RoomClientSystem::Install() {
  Runtime::Get().AddSystem(this);
  installed_ = true;
}

void RoomClientSystem::BeginFrame() {
  // Scene loads apply at the end of a frame, so at the start of the next one it is built.
  if (!waitingFor_.empty() && !SceneManager::LoadPending() &&
      SceneManager::ActiveSceneName() == waitingFor_) {
    waitingFor_.clear();
    client_.SetMessageQueueRunning(true);
  }
  client_.Service();
}

}  // namespace engine
