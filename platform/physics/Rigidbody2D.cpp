/*
 * Turns a component's motion settings into calls on a Box2D body, through the link that
 * PhysicsWorld returns from CreateBody. Before that link exists, settings stay in fields, forces
 * and impulses are summed, and moves go straight to the transform; EnsureBody, run by Awake,
 * creates the body and spends the sums. From then on velocity and pose are read from the body,
 * converted between units and meters and between degrees and radians. ReleaseBody ends the link
 * and lets the colliders attach elsewhere.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
using physics::IsFinite;
using physics::kToMeters;
using physics::ToMeters;
using physics::ToUnits;

// Hands the result back so that a setter can leave before it has changed any field; a rejected
// value keeps the previous one in force.
bool Check(bool ok, const Rigidbody2D* rb, const char* what) {
  if (!ok) {
    GameObject* go = rb->gameObject();
    Log::Error(std::string("Physics: Rigidbody2D on '") + (go ? go->name : "?") + "': " + what);
  }
  return ok;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // OnDestroy may have released the body already; ReleaseBody nulls link_, so the second call is
  // skipped.
  if (link_) ReleaseBody();
}

PhysicsBody* Rigidbody2D::EnsureBody() {
  if (link_) return link_;
  link_ = PhysicsWorld::Get().CreateBody(gameObject(), this);
  b2Body* b = link_->body;
  // Mass comes first because Box2D divides an impulse by the mass at once: with mass_ 2, a pending
  // impulse of 4 adds a velocity of 2.
  ApplyMass();
  if (!(pending_impulse_ == Vector2{}))
    b->ApplyLinearImpulseToCenter(ToMeters(pending_impulse_), true);
  if (!(pending_force_ == Vector2{})) b->ApplyForceToCenter(ToMeters(pending_force_), true);
  // Torque contains length squared (force times arm), so it takes the meter factor twice.
  if (pending_torque_ != 0) b->ApplyTorque(pending_torque_ * kToMeters * kToMeters, true);
  // Emptied so that a body created again after ReleaseBody does not receive the same push twice.
  pending_impulse_ = pending_force_ = {};
  pending_torque_ = 0;
  return link_;
}

void Rigidbody2D::Awake() {
  EnsureBody();
  // Colliders that woke before this body (on this object or below) move onto it.
  std::vector<Collider2D*> colliders;
  gameObject()->GetComponentsInChildren<Collider2D>(colliders, true);
  for (Collider2D* c : colliders) {
    if (!c->attached_ || c->link_ == link_) continue;
    // A collider under a nearer Rigidbody2D belongs to that one and is left alone.
    if (c->gameObject()->GetComponentInParent<Rigidbody2D>() != this) continue;
    c->Detach();
    c->Attach();
  }
}

void Rigidbody2D::OnEnable() {
  if (link_) link_->body->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
  if (!link_) return;
  // A dormant crowd body is already disabled in Box2D; the world has to forget that state, or its
  // dormancy handling would still count the body as its own to move and re-enable.
  PhysicsWorld::Get().ClearDormant(link_);
  link_->body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  if (link_) ReleaseBody();
}

void Rigidbody2D::ReleaseBody() {
  PhysicsBody* link = link_;
  // A copy, because the list is needed again after DestroyBody has taken the link. The caller must
  // have checked that link_ is not null.
  std::vector<Collider2D*> riders = link->colliders;
  for (Collider2D* c : riders) c->Detach();
  // Cleared before the colliders attach again, so none of them can find the old body through this
  // component.
  link_ = nullptr;
  PhysicsWorld::Get().DestroyBody(link);
  // Colliders that stay become static, or ride on a body further up.
  for (Collider2D* c : riders)
    if (!c->IsDestroying() && c->isActiveAndEnabled()) c->Attach();
}

void Rigidbody2D::ApplyMass() {
  if (!link_ || type_ != RigidbodyType2D::Dynamic) return;
  b2Body* b = link_->body;
  // Recomputes mass from the fixtures, so the scaling below starts from the shapes and not from an
  // earlier mass_.
  b->ResetMassData();
  // The shapes give the centre and the spread of the mass; the component gives the amount.
  b2MassData md;
  b->GetMassData(&md);
  // Box2D gives md.I about the body's origin, so the part due to the centre's distance (mass times
  // cc) is taken off, the rest scaled, and the part added back for the new mass. With md.mass 2,
  // cc 1, md.I 3 and mass_ 6: k is 3, aboutCenter 1, and the new md.I is 3 + 6 = 9. With fixed
  // rotation aboutCenter is 0, and so is the result.
  float cc = b2Dot(md.center, md.center);
  if (md.mass > 0) {
    float k = mass_ / md.mass;
    float aboutCenter = md.I - md.mass * cc;
    md.I = aboutCenter > 0 ? k * aboutCenter + mass_ * cc : 0;
  } else {
    // No shape gives mass: it sits at the origin, and zero inertia means torque cannot turn the
    // body.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass_;
  b->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  if (!link_) return;
  PhysicsWorld::Get().SetBodyType(link_, type);
  // Reads type_, which is why that is set first; it does nothing unless the new type is Dynamic.
  ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
  // velocity_ holds only the last value set, not what forces, damping and contacts made of it, so
  // the body is asked once there is one.
  return link_ ? ToUnits(link_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!Check(IsFinite(v), this, "velocity must be a number")) return;
  velocity_ = v;
  if (link_) link_->body->SetLinearVelocity(ToMeters(v));
}

float Rigidbody2D::angularVelocity() const {
  return link_ ? link_->body->GetAngularVelocity() * kRad2Deg : angular_velocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
  if (!Check(std::isfinite(degPerSecond), this, "angular velocity must be a number")) return;
  angular_velocity_ = degPerSecond;
  if (link_) link_->body->SetAngularVelocity(degPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Check(IsFinite(force), this, "force must be a number")) return;
  // Kept in separate sums, since a force acts over the next step and an impulse at once.
  if (!link_) {
    (mode == ForceMode2D::Force ? pending_force_ : pending_impulse_) += force;
    return;
  }
  if (mode == ForceMode2D::Force)
    link_->body->ApplyForceToCenter(ToMeters(force), true);
  else
    link_->body->ApplyLinearImpulseToCenter(ToMeters(force), true);
}

void Rigidbody2D::AddTorque(float torque) {
  if (!Check(std::isfinite(torque), this, "torque must be a number")) return;
  if (!link_) {
    pending_torque_ += torque;
    return;
  }
  link_->body->ApplyTorque(torque * kToMeters * kToMeters, true);
}

void Rigidbody2D::SetLinearDamping(float d) {
  if (!Check(std::isfinite(d) && d >= 0, this, "damping must be a number of at least 0")) return;
  linear_damping_ = d;
  if (link_) link_->body->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDamping(float d) {
  if (!Check(std::isfinite(d) && d >= 0, this, "damping must be a number of at least 0")) return;
  angular_damping_ = d;
  if (link_) link_->body->SetAngularDamping(d);
}

void Rigidbody2D::SetMass(float m) {
  if (!Check(std::isfinite(m) && m > 0, this, "mass must be a number above 0")) return;
  // Stored for every body type, so it takes effect if the body later becomes Dynamic.
  mass_ = m;
  ApplyMass();
}

void Rigidbody2D::SetFixedRotation(bool on) {
  fixed_rotation_ = on;
  if (!link_) return;
  link_->body->SetFixedRotation(on);  // resets the mass data
  ApplyMass();
}

void Rigidbody2D::SetBullet(bool on) {
  bullet_ = on;
  if (link_) link_->body->SetBullet(on);
}

void Rigidbody2D::SetCrowd(bool on) {
  if (crowd_ == on) return;
  crowd_ = on;
  if (!link_) return;
  PhysicsWorld::Get().SetCrowd(link_, on);
  // Contacts with the other crowd bodies end (or may begin) from the next step.
  for (b2Fixture* f = link_->body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

Vector2 Rigidbody2D::position() const {
  // A transform moved by code reaches the body only at the next sync; until then this still
  // returns the old pose.
  return link_ ? ToUnits(link_->body->GetPosition()) : transform()->position2D();
}

float Rigidbody2D::rotation() const {
  return link_ ? link_->body->GetAngle() * kRad2Deg : transform()->rotation();
}

void Rigidbody2D::MovePosition(Vector2 position) {
  if (!Check(IsFinite(position), this, "MovePosition needs a position that is a number")) return;
  if (!link_) {
    transform()->SetPosition(position);
    return;
  }
  // One slot per body: a second call before the step replaces the first target. Rotation has its
  // own flag, so both can be requested for the same step.
  link_->moveTarget = position;
  link_->hasMove = true;
  PhysicsWorld::Get().RequestMove(link_);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!Check(std::isfinite(degrees), this, "MoveRotation needs an angle that is a number")) return;
  if (!link_) {
    transform()->SetRotation(degrees);
    return;
  }
  link_->moveRotation = degrees;
  link_->hasMoveRotation = true;
  PhysicsWorld::Get().RequestMove(link_);
}

bool Rigidbody2D::IsAwake() const { return link_ && link_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (link_) link_->body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (link_) link_->body->SetAwake(false);
}

}  // namespace engine
