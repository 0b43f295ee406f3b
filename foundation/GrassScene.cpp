#include "foundation/GrassScene.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"

void RegisterGrassScene() {
  engine::SceneManager::Register("Grass", [] { engine::NewObject("Ground"); });
}
