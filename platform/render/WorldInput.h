#pragma once
// Presses on the world: the primary pointer's press when no UI element caught it, and the world
// point under the pointer through the main camera (for tapping world objects).
#include "platform/core/Math.h"

namespace engine {

class WorldInput {
 public:
  // True in the frame the primary button (touch 0 on desktop) went down on the world, not on UI.
  static bool TapBegan();
  // The world point under the mouse (or the primary touch) through the main camera; false when
  // there is no camera.
  static bool PointerWorldPosition(Vector2& out);
};

}  // namespace engine
