#include "foundation/Extension.h"

using engine::Vector2;

void Extension::Distance2D(float& SomeFloatDistance, Vector2 First, Vector2 Second) {
  float dx = First.x - Second.x, dy = First.y - Second.y;
  SomeFloatDistance = std::sqrt(dx * dx + dy * dy);
}

void Extension::LookAt2D(engine::Transform* RotObj, Vector2 From, Vector2 Target,
                         Vector2 EyeDirection) {
  if (!RotObj) return;
  Vector2 d = Target - From;
  float a = Vector2::Angle(EyeDirection, d);
  Vector2 left{-d.y, d.x};  // d turned a quarter to the left
  // The eye lies on the left of d: turning it onto d is clockwise.
  bool clockwise = Vector2::Angle(left, EyeDirection) < 90.0f;
  RotObj->SetRotation(clockwise ? -a : a);
}
