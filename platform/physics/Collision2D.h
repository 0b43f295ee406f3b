#pragma once
// What a collision callback receives, seen from the receiving side: the other collider, its
// object and body, and where the two touched.
#include "platform/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
  Vector2 point;   // world units
  Vector2 normal;  // unit, from the other collider towards the receiving one
};

struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // the receiving side's own collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, null when static
  Rigidbody2D* otherRigidbody = nullptr;  // the receiving side's body
  // The other side's object: its body's object when it has a body, else the collider's object.
  GameObject* gameObject = nullptr;
  // The other side's velocity minus the receiving side's, units/s, as the contact began.
  Vector2 relativeVelocity;
  // Contact points of a beginning collision (1 or 2); 0 for an ending one.
  int contactCount = 0;
  ContactPoint2D contacts[2];

  Transform* transform() const;
  // A contact point; an index outside 0..contactCount-1 gives a zero point.
  ContactPoint2D GetContact(int index) const {
    return index >= 0 && index < contactCount ? contacts[index] : ContactPoint2D{};
  }
};

}  // namespace engine
