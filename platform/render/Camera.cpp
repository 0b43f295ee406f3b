/*
 * Keeps a list of the enabled cameras and converts between world units and pixels. The scale comes
 * from the screen's height alone, so a wider screen shows more of the world, not larger things.
 * Both conversions put the camera's centre in the middle of the screen and share one scale, so
 * they undo each other in x and y.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

Camera* Camera::main() {
  for (Camera* c : Cameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return Cameras().empty() ? nullptr : Cameras().front();
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

void Camera::LateUpdate() {
  GameObject* target = follow.get();
  if (!target) return;
  Vector2 p = target->transform()->position2D() + followOffset;
  transform()->SetPosition(Vector3(p, transform()->position().z));
}

Vector2 Camera::center() const { return transform()->position2D(); }

float Camera::pixelsPerUnit() const {
  // The default size of 130 on a screen 1080 pixels high gives 1080 / 260, about 4.15 pixels per
  // unit. The lower bound keeps a size of zero from dividing by zero.
  return static_cast<float>(Screen::height()) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vector2 Camera::ViewSize() const {
  float h = 2 * orthographicSize;
  return {h * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()), h};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  float k = pixelsPerUnit();
  Vector2 c = center();
  return {(world.x - c.x) * k + Screen::width() * 0.5f,
          (world.y - c.y) * k + Screen::height() * 0.5f, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float k = pixelsPerUnit();
  Vector2 c = center();
  return {(screen.x - Screen::width() * 0.5f) / k + c.x,
          (screen.y - Screen::height() * 0.5f) / k + c.y, transform()->position().z};
}

}  // namespace engine
