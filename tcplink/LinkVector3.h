#pragma once
// A position on the link: three 32-bit floats written as {"x":..,"y":..,"z":..}.
#include "platform/core/Math.h"
#include "platform/core/Records.h"

struct LinkVector3 {
  float x = 0, y = 0, z = 0;

  LinkVector3() = default;
  LinkVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit LinkVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  engine::Vector3 ToVector3() const { return {x, y, z}; }
  bool operator==(const LinkVector3&) const = default;
};
GH_RECORD(LinkVector3, x, y, z)
