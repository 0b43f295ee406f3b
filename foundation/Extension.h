#pragma once
// Plane distance and the instant turn towards a point. Positions are 2D world units; the depth
// axis is ignored. Rotations are degrees about the screen axis, counter-clockwise positive.
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class Extension {
 public:
  static void Distance2D(float& SomeFloatDistance, engine::Vector2 First, engine::Vector2 Second);
  static void Distance2D(float& SomeFloatDistance, engine::Vector3 First, engine::Vector3 Second) {
    Distance2D(SomeFloatDistance, First.xy(), Second.xy());
  }

  // Sets RotObj's rotation (absolutely) so that its local EyeDirection points from From towards
  // Target.
  static void LookAt2D(engine::Transform* RotObj, engine::Vector2 From, engine::Vector2 Target,
                       engine::Vector2 EyeDirection);
  static void LookAt2D(engine::Transform* RotObj, engine::Vector2 From, engine::Vector2 Target) {
    LookAt2D(RotObj, From, Target, engine::Vector2::Up());
  }

  // The facing rotation for an aim direction: the up axis along (dx, dy).
  static float FacingRotation(engine::Vector2 direction) {
    return engine::Atan2(direction.y, direction.x) * engine::kRad2Deg - 90.0f;
  }
};
