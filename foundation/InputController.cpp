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
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world);
  if (!hit) return;
  if (auto* target = hit->gameObject()->GetComponent<IOnClickColider>()) target->OnClickColider();
}
