/*
 * Moves the object towards TestLerpPosition each frame by a share of the remaining distance, so it
 * slows down as it nears.
 */
#include "tcplink/ClientObj.h"

#include <cmath>

#include "platform/core/Time.h"

engine::Vector3 ClientObj::position() const { return transform()->position(); }

float ClientObj::rotation() const { return transform()->rotation(); }

void ClientObj::SetRotation(float degrees) { transform()->SetRotation(degrees); }

void ClientObj::Update() {
  engine::Vector3 from = transform()->position();
  engine::Vector3 d = TestLerpPosition - from;
  TestDistance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  float step = engine::Time::deltaTime * TestVelocity * TestDistance;
  // At deltaTime 0.02 and TestVelocity 5, a gap of 10 gives a step of 1; a share of 1 or more
  // lands on the target.
  if (TestDistance <= step || TestDistance < 1e-6f) {
    transform()->SetPosition(TestLerpPosition);  // never past the target
    return;
  }
  transform()->SetPosition(from + d * (step / TestDistance));
}
