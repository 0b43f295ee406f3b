#pragma once
// Routes a tap on the game world to the object under it: once per press, in the frame the press
// began, to the first object under the pointer that answers taps (IOnClickColider), also when a
// trigger zone lies over it. A press
// the UI caught never reaches the world (the UI routing runs before the frame's updates).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class IOnClickColider;

class InputController : public engine::Component {
 public:
  bool Mouse_pressed = false;  // the primary pointer button is down
  bool Click = false;          // a press began on the world and has not been routed yet

  void Update() override;
  // What a tap at this world point reaches, or null.
  static IOnClickColider* ClickableAt(engine::Vector2 world);
};
