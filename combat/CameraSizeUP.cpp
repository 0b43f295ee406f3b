#include "combat/CameraSizeUP.h"

#include "combat/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

bool CameraSizeUP::bCameraSize = false;

engine::Camera* CameraSizeUP::PlayerCamera() {
  Player* player = engine::FindObjectOfType<Player>();
  if (player && player->cam) return player->cam.get();
  return engine::FindObjectOfType<engine::Camera>();
}

void CameraSizeUP::Start() {
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (scene != "MapSurvival" && scene != "MapDefenseBase") return;
  SizeCameraMin = 130;
  // A round starts at the normal size, so the shared state starts there too: a round that
  // ended zoomed out would otherwise leave every opening zone of the next one dead.
  bCameraSize = false;
}

void CameraSizeUP::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()->CompareTag("Player")) return;
  engine::Camera* camera = PlayerCamera();
  if (triggerOpen && !bCameraSize) {
    engine::Log::Info("Enter Camera Size");
    bCameraSize = true;
    if (camera) camera->orthographicSize = static_cast<float>(SizeCameraMax);
  } else if (triggerExit && bCameraSize) {
    engine::Log::Info("Exit Camera Size");
    bCameraSize = false;
    if (camera) camera->orthographicSize = static_cast<float>(SizeCameraMin);
  }
}
