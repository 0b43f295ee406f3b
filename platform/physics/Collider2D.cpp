/*
 * Ties a collider's Box2D fixtures to the life of its component. Enabling links it to the body of
 * the nearest Rigidbody2D, or to a new body of its own, and builds fixtures from what the subclass
 * emits; disabling removes them and the link. Shape, offset and trigger changes destroy the
 * fixtures and build them again, while friction and bounciness are written to the live ones. The
 * attached_ flag lets Attach and Detach be called repeatedly and makes Rebuild do nothing while
 * detached.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"

namespace engine {
namespace {
uint64_t g_next_collider_id = 1;

int CheckedLayer(const GameObject* go) {
  // The layer serves as a bit position in 32-bit masks, where a shift by 32 or more is undefined.
  if (go->layer >= 0 && go->layer < Physics2D::kLayerCount) return go->layer;
  Log::Error("Physics: object '" + go->name + "' has layer " + std::to_string(go->layer) +
             ", outside 0..31; its colliders use layer 0");
  return 0;
}
}  // namespace

Collider2D::Collider2D() : id_(g_next_collider_id++) {}

Collider2D::~Collider2D() {
  // Covers a collider dropped while still attached, so the body's list keeps no pointer to it.
  if (attached_) Detach();
}

void Collider2D::Awake() { layer_ = CheckedLayer(gameObject()); }

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() { Detach(); }

void Collider2D::OnDestroy() {
  Detach();
  PhysicsWorld::Get().OnColliderDestroyed(this);
}

void Collider2D::Attach() {
  if (attached_) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  if (Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>()) {
    link_ = rb->EnsureBody();
    own_body_ = false;
  } else {
    link_ = w.CreateBody(gameObject(), nullptr);
    own_body_ = true;
  }
  link_->colliders.push_back(this);
  attached_ = true;
  if (link_->object != gameObject()) w.AddOffsetCollider(this);
  BuildFixtures();
}

void Collider2D::Detach() {
  if (!attached_) return;
  // Has to come first: DestroyFixtures and IsStaticWall both reach the body through link_, which
  // is cleared below.
  DestroyFixtures();
  PhysicsWorld& w = PhysicsWorld::Get();
  if (offset_listed_) w.RemoveOffsetCollider(this);
  PhysicsBody* link = link_;
  std::erase(link->colliders, this);
  link_ = nullptr;
  attached_ = false;
  if (own_body_)
    w.DestroyBody(link);
  else if (link->rigidbody)
    link->rigidbody->ApplyMass();
  own_body_ = false;
}

void Collider2D::BuildFixtures() {
  Transform* t = transform();
  Vector2 relPos;
  float relDeg = 0;
  if (link_->object != gameObject()) {
    // A collider on a child keeps its place in the body's frame.
    Transform* bt = link_->object->transform();
    float bodyDeg = bt->rotation();
    // Undoes the body's rotation. With counter-clockwise degrees, a body at (10, 0) turned by 90
    // and a child at (10, 2) differ by (0, 2), which becomes (2, 0) in the body's frame.
    relPos = (t->position2D() - bt->position2D()).Rotated(-bodyDeg);
    relDeg = t->rotation() - bodyDeg;
  }
  ShapeBuilder builder(*this, link_->body, relPos, relDeg, t->lossyScale());
  BuildShapes(builder);
  fixtures_ = std::move(builder.fixtures());
  if (IsStaticWall()) PhysicsWorld::Get().StaticShapesChanged();
  multi_ = fixtures_.size() > 1;
  built_version_ = t->version();
  built_parent_ = gameObject()->parent();
  if (link_->rigidbody) link_->rigidbody->ApplyMass();
}

bool Collider2D::IsStaticWall() const {
  if (is_trigger_ || !link_) return false;
  return !link_->rigidbody || link_->rigidbody->bodyType() == RigidbodyType2D::Static;
}

void Collider2D::DestroyFixtures() {
  // With nothing built there is nothing to report, so the world gets no notice.
  if (fixtures_.empty()) return;
  b2Body* body = link_->body;
  for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
  fixtures_.clear();
  if (IsStaticWall()) PhysicsWorld::Get().StaticShapesChanged();
  PhysicsWorld::Get().OnFixturesRemoved(this);
}

void Collider2D::Rebuild() {
  if (!attached_) return;
  DestroyFixtures();
  BuildFixtures();
}

void Collider2D::SetTrigger(bool on) {
  if (is_trigger_ == on) return;
  is_trigger_ = on;
  Rebuild();  // contacts end as what they began as, and begin anew as the other kind
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  Rebuild();
}

void Collider2D::SetFriction(float friction) {
  if (!std::isfinite(friction) || friction < 0) {
    Log::Error("Physics: friction must be a number of at least 0");
    return;
  }
  friction_ = friction;
  // No rebuild is needed, but Box2D leaves contacts that already exist with the friction they
  // began with.
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
  if (!std::isfinite(bounciness) || bounciness < 0) {
    Log::Error("Physics: bounciness must be a number of at least 0");
    return;
  }
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::RefreshLayer() {
  if (!gameObject()) return;
  int l = CheckedLayer(gameObject());
  if (l == layer_) return;
  layer_ = l;
  if (attached_) PhysicsWorld::Get().RefilterCollider(this);
}

bool Collider2D::BodyChanged() const {
  // A static collider compares null with null, so it counts as changed only once a Rigidbody2D
  // appears on its object or above it.
  return gameObject()->GetComponentInParent<Rigidbody2D>() != attachedRigidbody();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return link_ ? link_->rigidbody : nullptr; }

bool Collider2D::OverlapPoint(Vector2 point) const {
  if (!physics::IsFinite(point)) return false;
  b2Vec2 p = physics::ToMeters(point);
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(p)) return true;
  return false;
}

}  // namespace engine
