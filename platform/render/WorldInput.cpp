/*
 * Answers tap and pointer queries for world objects by asking the input, the event system and the
 * main camera afresh on each call.
 */
#include "platform/render/WorldInput.h"

#include "platform/render/Camera.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Input.h"

namespace engine {

bool WorldInput::TapBegan() {
  return Input::GetMouseButtonDown(0) && !EventSystem::Get().IsPointerOverUI(0);
}

bool WorldInput::PointerWorldPosition(Vector2& out) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  out = cam->ScreenToWorldPoint(Input::mousePosition());
  return true;
}

}  // namespace engine
