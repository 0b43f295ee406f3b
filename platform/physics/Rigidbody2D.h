#pragma once
// A 2D rigid body on its object. The object's colliders and those of its children (down to the
// next Rigidbody2D) become its shapes. Moves its transform after each step; a transform moved
// by code teleports the body at the next step. Units: world units, seconds, degrees; mass is in
// the engine's mass unit (1 by default, independent of the shapes' area).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct PhysicsBody;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
 public:
  explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic) : type_(type) {}
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees/s, counter-clockwise
  void SetAngularVelocity(float degPerSecond);

  // Force: acts over the next step (velocity += force / mass * dt). Impulse: velocity +=
  // impulse / mass at once. Dynamic bodies only.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddImpulse(Vector2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
  void AddTorque(float torque);

  float linearDamping() const { return linear_damping_; }
  void SetLinearDamping(float d);
  float angularDamping() const { return angular_damping_; }
  void SetAngularDamping(float d);
  float mass() const { return mass_; }
  void SetMass(float m);  // must be above 0
  bool fixedRotation() const { return fixed_rotation_; }
  void SetFixedRotation(bool on);
  // Continuous collision against other dynamic bodies (always on against static ones).
  bool isBullet() const { return bullet_; }
  void SetBullet(bool on);
  // A crowd body (one of a crowd of enemies) meets walls, the player, projectiles and every
  // other body, but not the other crowd bodies: their navigation keeps them apart, at a small
  // part of what Box2D's contacts between thousands of bodies cost.
  bool isCrowd() const { return crowd_; }
  void SetCrowd(bool on);

  // The body's pose (the transform's after the last step).
  Vector2 position() const;
  float rotation() const;
  // Moves the body there during the next step, sweeping through what lies between (kinematic
  // bodies push dynamic ones aside); its velocity is unchanged afterwards.
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  PhysicsBody* EnsureBody();
  void ApplyMass();
  void ReleaseBody();

  RigidbodyType2D type_;
  float linear_damping_ = 0;
  float angular_damping_ = 0.05f;
  float mass_ = 1;
  bool fixed_rotation_ = false;
  bool bullet_ = false;
  bool crowd_ = false;
  // Values set before the body exists.
  Vector2 velocity_;
  float angular_velocity_ = 0;
  Vector2 pending_force_;
  Vector2 pending_impulse_;
  float pending_torque_ = 0;
  PhysicsBody* link_ = nullptr;
};

}  // namespace engine
