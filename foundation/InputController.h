#pragma once
// Routes a tap on the game world to the object under it: once per press, in the frame the press
// began, to the first IOnClickColider on the object of the collider under the pointer. A press
// the UI caught never reaches the world (the UI routing runs before the frame's updates).
#include "platform/core/Component.h"

class InputController : public engine::Component {
 public:
  bool Mouse_pressed = false;  // the primary pointer button is down
  bool Click = false;          // a press began on the world and has not been routed yet

  void Update() override;
};
