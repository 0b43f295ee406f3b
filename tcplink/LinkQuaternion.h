#pragma once
// A rotation on the link: a unit quaternion {"x","y","z","w"}. Scene objects turn only about the
// screen axis, so the link sends (0, 0, sin(a/2), cos(a/2)) and reads back the turn about z.
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Records.h"

struct LinkQuaternion {
  float x = 0, y = 0, z = 0, w = 1;

  LinkQuaternion() = default;
  LinkQuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static LinkQuaternion FromDegrees(float degrees) {
    float half = degrees * engine::kDeg2Rad * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
  }
  // The turn about the screen axis in degrees, (-180, 180]; any tilt about x or y is dropped.
  float ToDegrees() const {
    float yaw = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z));
    if (!std::isfinite(yaw)) return 0;
    return engine::WrapAngle(yaw * engine::kRad2Deg);
  }
  bool operator==(const LinkQuaternion&) const = default;
};
GH_RECORD(LinkQuaternion, x, y, z, w)
