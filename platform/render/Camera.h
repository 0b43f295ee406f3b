#pragma once
// An orthographic camera looking down on the world from its object's position. orthographicSize
// is half the view height in world units; the width follows the screen's aspect. It can follow
// an object, and converts between world points and screen pixels (origin bottom left).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "platform/render/PointerEventData.h"

namespace engine {

class GameObject;

class Camera : public Component, public IPointerPassive {
 public:
  float orthographicSize = 130;  // the game's view is 260 units tall
  Color backgroundColor = Color::Hex(0x1d2b1f);
  // Followed in LateUpdate, at followOffset from the target; the camera's z stays.
  Ref<GameObject> follow;
  Vector2 followOffset{0, 0};

  // The camera tagged "MainCamera", else the first enabled one; nullptr when there is none.
  static Camera* main();

  Vector2 center() const;
  float pixelsPerUnit() const;  // screen pixels per world unit
  Vector2 ViewSize() const;     // world units
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z of the result is the camera's
  Vector2 WorldToScreenPoint(Vector2 world) const {
    return WorldToScreenPoint(Vector3(world)).xy();
  }
  Vector2 ScreenToWorldPoint(Vector2 screen) const {
    return ScreenToWorldPoint(Vector3(screen)).xy();
  }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace engine
