/*
 * Scales vectors by one factor or its inverse, so positions and velocities convert alike; callers
 * convert angles themselves.
 */
#pragma once
// Engine-internal: conversions between world units and Box2D meters.
#include <box2d/b2_math.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"

namespace engine::physics {

inline constexpr float kToMeters = Physics2D::kMetersPerUnit;
inline constexpr float kToUnits = 1.0f / Physics2D::kMetersPerUnit;

inline b2Vec2 ToMeters(Vector2 v) { return {v.x * kToMeters, v.y * kToMeters}; }
// At 0.1 meters per unit, 2 m becomes 20 units.
inline Vector2 ToUnits(b2Vec2 v) { return {v.x * kToUnits, v.y * kToUnits}; }
// Doesn't scale: for unit normals, and velocities kept in meters to hand back to Box2D.
inline Vector2 ToVector(b2Vec2 v) { return {v.x, v.y}; }
inline bool IsFinite(float f) { return std::isfinite(f); }
inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace engine::physics
