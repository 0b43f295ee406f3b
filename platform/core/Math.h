/*
 * Small value types for plane and space arithmetic, with angle helpers, all inline. Callers deal
 * in degrees; radians appear only around the calls to Cos, Sin and Acos. Normalized and Angle
 * return zero for vectors too short to have a usable direction, whereas operator/ divides by
 * whatever it is given.
 */
#pragma once
// Plane and space vectors in world units; rotations are degrees about the screen axis.
#include <algorithm>
#include <cmath>

#include "platform/core/Trig.h"

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  // {3, 4} has length 5 and gives {0.6, 0.8}; a length of 1e-5 or less gives the zero vector, so
  // the result is not always of unit length.
  Vector2 Normalized() const {
    float l = Length();
    return l > 1e-5f ? Vector2{x / l, y / l} : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector2 a, Vector2 b) {
    // The product of both lengths with a single square root: {1, 0} and {0, 2} give sqrt(1 * 4) =
    // 2, the dot product is 0, and the angle comes out as 90.
    float d = std::sqrt(a.SqrLength() * b.SqrLength());
    if (d < 1e-15f) return 0;
    // Rounding can push the quotient of parallel vectors just past 1, outside the domain of the
    // arccosine.
    float c = std::clamp(Dot(a, b) / d, -1.0f, 1.0f);
    return Acos(c) * kRad2Deg;
  }
  // The vector turned by deg degrees counter-clockwise.
  Vector2 Rotated(float deg) const {
    if (deg == 0) return *this;  // the usual case of an unturned parent, without sin and cos
    float r = deg * kDeg2Rad, c = Cos(r), s = Sin(r);
    return {x * c - y * s, x * s + y * c};
  }
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Right() { return {1, 0}; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 passes where a Vector3 is expected, with z = 0.
  constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vector2 xy() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;
};

// Angle wrapped into (-180, 180].
inline float WrapAngle(float deg) {
  // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
  // enough: 270 becomes -90, and -540 becomes -180, then 180.
  deg = std::fmod(deg, 360.0f);
  if (deg > 180.0f) deg -= 360.0f;
  if (deg <= -180.0f) deg += 360.0f;
  return deg;
}

}  // namespace engine
