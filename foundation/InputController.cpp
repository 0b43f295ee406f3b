#include "foundation/InputController.h"

#include "foundation/IOnClickColider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/render/WorldInput.h"

void InputController::Update() {
  if (engine::Input::GetMouseButtonUp(0)) Mouse_pressed = false;
  if (engine::Input::GetMouseButtonDown(0)) {
    Mouse_pressed = true;
    // A press the display caught (a button, a stick, a swallowing zone) is not a tap on the
    // world behind it.
    if (engine::WorldInput::TapBegan()) Click = true;
  }
  if (!Click) return;
  Click = false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector2 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  if (IOnClickColider* target = ClickableAt(world)) target->OnClickColider();
}

IOnClickColider* InputController::ClickableAt(engine::Vector2 world) {
  // A trigger zone over a tower place (a gate's, say) must not swallow the tap: the first
  // collider under the point that answers taps takes it.
  auto hits = engine::Physics2D::OverlapPointAll(world);
  if (!hits) return nullptr;
  for (engine::Collider2D* hit : *hits)
    if (auto* target = hit->gameObject()->GetComponent<IOnClickColider>()) return target;
  return nullptr;
}
