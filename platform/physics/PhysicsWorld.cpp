#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {
using physics::IsFinite;
using physics::ToMeters;
using physics::ToUnits;
using physics::ToVector;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A crowd body wakes when a shape it could meet comes within this many meters, and goes dormant
// again only when none is within the second distance. The check runs every step after moved
// transforms are pushed in, and Box2D moves no body more than b2_maxTranslation (2 m) in a
// step: two bodies closing at that speed each are still apart when the nearer one wakes.
constexpr float kWakeReach = 2 * b2_maxTranslation + 0.5f;
constexpr float kSleepReach = kWakeReach + 1.5f;
// A body in the broadphase is asked whether it may go dormant every this many steps (each on
// its own step); a dormant one whether it must wake, every step.
constexpr uint32_t kSleepCheckSteps = 8;

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

std::pair<uint64_t, uint64_t> PairKey(const Collider2D* a, const Collider2D* b) {
  return a->id() < b->id() ? std::make_pair(a->id(), b->id()) : std::make_pair(b->id(), a->id());
}

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Versions only grow, so the sum changes whenever the object or a parent is moved by code.
uint32_t ChainVersion(const GameObject* g) {
  uint32_t v = 0;
  for (; g; g = g->parent()) v += g->transform()->version();
  return v;
}
}  // namespace

class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& w) : w_(w) {}
  void BeginContact(b2Contact* c) override { w_.BeginContact(c); }
  void EndContact(b2Contact* c) override { w_.EndContact(c); }

 private:
  PhysicsWorld& w_;
};

// The layer matrix replaces Box2D's 16-bit category filter: a fixture's category holds its
// collider's layer, and fixtures without a collider (being removed) meet nothing. Two crowd
// bodies never meet.
class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    if (fa->GetUserData().pointer == 0 || fb->GetUserData().pointer == 0) return false;
    auto* la = reinterpret_cast<const PhysicsBody*>(fa->GetBody()->GetUserData().pointer);
    auto* lb = reinterpret_cast<const PhysicsBody*>(fb->GetBody()->GetUserData().pointer);
    if (la && lb && la->crowd && lb->crowd) return false;
    return Physics2D::LayersCollide(fa->GetFilterData().categoryBits,
                                    fb->GetFilterData().categoryBits);
  }
};

bool PhysicsWorld::KinematicPair::operator<(const KinematicPair& o) const {
  if (a->id() != o.a->id()) return a->id() < o.a->id();
  return b->id() < o.b->id();
}

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components of objects alive at exit must not outlive their world.
  static PhysicsWorld* instance = [] {
    auto* w = new PhysicsWorld();
    Runtime::Get().AddSystem(w);
    return w;
  }();
  return *instance;
}

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>()) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }
int PhysicsWorld::contactCount() const { return world_->GetContactCount(); }

// ---- bodies ----

PhysicsBody* PhysicsWorld::CreateBody(GameObject* object, Rigidbody2D* rb) {
  Transform* t = object->transform();
  Vector2 p = t->position2D();
  float deg = t->rotation();
  if (!IsFinite(p) || !std::isfinite(deg)) {
    Log::Error("Physics: object '" + object->name + "' has a pose that is not a number");
    p = {};
    deg = 0;
  }
  b2BodyDef def;
  def.position = ToMeters(p);
  def.angle = deg * kDeg2Rad;
  auto* link = new PhysicsBody;
  if (rb) {
    def.type = ToBox2D(rb->type_);
    def.linearDamping = rb->linear_damping_;
    def.angularDamping = rb->angular_damping_;
    def.fixedRotation = rb->fixed_rotation_;
    def.bullet = rb->bullet_;
    def.enabled = rb->enabled() && object->activeInHierarchy();
    def.linearVelocity = ToMeters(rb->velocity_);
    def.angularVelocity = rb->angular_velocity_ * kDeg2Rad;
  } else {
    def.type = b2_staticBody;
  }
  def.gravityScale = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(link);
  link->body = world_->CreateBody(&def);
  link->object = object;
  link->rigidbody = rb;
  link->parent = object->parent();
  link->chainVersion = ChainVersion(object);
  link->placeVersion = link->chainVersion - t->turnVersion();
  link->scale = t->lossyScale();
  link->layer = object->layer;
  link->moving = def.type != b2_staticBody;
  link->index = bodies_.size();
  bodies_.push_back(link);
  if (rb && rb->crowd_) SetCrowd(link, true);
  if (def.type == b2_kinematicBody) kinematic_.push_back(link);
  return link;
}

void PhysicsWorld::DestroyBody(PhysicsBody* link) {
  size_t i = link->index;
  bodies_[i] = bodies_.back();
  bodies_[i]->index = i;
  bodies_.pop_back();
  std::erase(movers_, link);
  std::erase(kinematic_, link);
  if (link->crowd) {
    ClearDormant(link);  // going anyway: no need to put it back in the broadphase first
    SetCrowd(link, false);
  }
  b2Body* body = link->body;
  body->GetUserData().pointer = 0;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
  if (in_delivery_ || world_->IsLocked())
    doomed_.push_back(body);
  else
    world_->DestroyBody(body);
  delete link;
  RenewIfEmpty();
}

void PhysicsWorld::FlushDoomed() {
  for (b2Body* b : doomed_) world_->DestroyBody(b);
  doomed_.clear();
  RenewIfEmpty();
}

// An emptied world starts again from fresh memory: Box2D's allocator would otherwise hand the
// next scene's bodies and contacts out of scattered recycled blocks, and the solver, which walks
// them as lists, runs markedly slower on them.
void PhysicsWorld::RenewIfEmpty() {
  if (!bodies_.empty() || !doomed_.empty() || in_delivery_ || world_->IsLocked()) return;
  world_ = std::make_unique<b2World>(b2Vec2(0, 0));
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  multi_pairs_.clear();
  kinematic_pairs_.clear();
}

void PhysicsWorld::SetBodyType(PhysicsBody* link, RigidbodyType2D type) {
  SetDormant(link, false);
  b2BodyType t = ToBox2D(type);
  link->body->SetType(t);
  link->moving = t != b2_staticBody;
  std::erase(kinematic_, link);
  if (t == b2_kinematicBody) kinematic_.push_back(link);
}

void PhysicsWorld::Teleport(PhysicsBody* link) {
  Transform* t = link->object->transform();
  Vector2 p = t->position2D();
  float deg = t->rotation();
  if (!IsFinite(p) || !std::isfinite(deg)) {
    Log::Error("Physics: object '" + link->object->name +
               "' was moved to a pose that is not a number; its body stays");
    return;
  }
  b2Body* b = link->body;
  b->SetTransform(ToMeters(p), deg * kDeg2Rad);
  if (b->GetType() == b2_staticBody)
    for (Collider2D* c : link->colliders)
      if (!c->isTrigger()) {
        StaticShapesChanged();  // a wall moved by code (a sliding gate leaf)
        break;
      }
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
  Vector2 s = t->lossyScale();
  if (!(s == link->scale)) {
    link->scale = s;
    for (Collider2D* c : link->colliders) c->Rebuild();
  }
}

// ---- crowds ----

void PhysicsWorld::SetCrowd(PhysicsBody* link, bool on) {
  if (link->crowd == on) return;
  if (on) {
    link->crowdIndex = crowd_.size();
    crowd_.push_back(link);
  } else {
    SetDormant(link, false);
    crowd_[link->crowdIndex] = crowd_.back();
    crowd_[link->crowdIndex]->crowdIndex = link->crowdIndex;
    crowd_.pop_back();
  }
  link->crowd = on;
}

void PhysicsWorld::SetDormant(PhysicsBody* link, bool on) {
  if (link->dormant == on) return;
  link->dormant = on;
  dormant_count_ += on ? 1 : -1;
  // Disabling drops the body's proxies (its contacts with them); enabling puts them back at its
  // pose, paired from the next broadphase update, which Box2D runs at the start of its step.
  link->body->SetEnabled(!on);
}

void PhysicsWorld::ClearDormant(PhysicsBody* link) {
  if (!link->dormant) return;
  link->dormant = false;
  --dormant_count_;
}

bool PhysicsWorld::NearAnything(const PhysicsBody* link, float reach) const {
  struct Query : b2QueryCallback {
    const b2Body* self = nullptr;
    const b2Fixture* mine = nullptr;
    b2CircleShape probe;
    b2Transform xf;
    bool found = false;
    bool ReportFixture(b2Fixture* g) override {
      b2Body* gb = g->GetBody();
      if (gb == self || g->GetUserData().pointer == 0) return true;
      const auto* other = reinterpret_cast<const PhysicsBody*>(gb->GetUserData().pointer);
      if (!other || other->crowd) return true;  // crowd bodies never meet
      bool layers = false;
      for (const b2Fixture* f = mine; f && !layers; f = f->GetNext())
        layers = Physics2D::LayersCollide(f->GetFilterData().categoryBits,
                                          g->GetFilterData().categoryBits);
      if (!layers) return true;
      const b2Shape* s = g->GetShape();
      for (int j = 0; j < s->GetChildCount(); ++j)
        if (b2TestOverlap(&probe, 0, s, j, xf, gb->GetTransform())) {
          found = true;
          return false;
        }
      return true;
    }
  } q;
  const b2Body* b = link->body;
  q.self = b;
  q.mine = b->GetFixtureList();
  // Only bodies that turn freely are dormant: their shapes are circles round the centre.
  float r = 0;
  for (const b2Fixture* f = q.mine; f; f = f->GetNext()) r = std::max(r, f->GetShape()->m_radius);
  q.probe.m_radius = r + reach;
  q.xf = b->GetTransform();
  b2AABB box;
  box.lowerBound = q.xf.p - b2Vec2(q.probe.m_radius, q.probe.m_radius);
  box.upperBound = q.xf.p + b2Vec2(q.probe.m_radius, q.probe.m_radius);
  world_->QueryAABB(&q, box);
  return q.found;
}

void PhysicsWorld::UpdateDormancy() {
  // The turns of the sleep check count from the first crowd body of a world, so a round plays
  // the same whatever the process did before it.
  if (crowd_.empty()) {
    dormancy_step_ = 0;
    return;
  }
  ++dormancy_step_;
  for (size_t i = 0; i < crowd_.size(); ++i) {
    PhysicsBody* link = crowd_[i];
    const b2Body* b = link->body;
    bool eligible = link->rigidbody && b->GetType() == b2_dynamicBody && b->GetFixtureList() &&
                    (link->dormant || b->IsEnabled()) && TurnsFreely(link);
    if (!eligible) {
      SetDormant(link, false);
      continue;
    }
    if (link->dormant) {
      if (NearAnything(link, kWakeReach)) SetDormant(link, false);
      continue;
    }
    // Paired with something already (only what it can meet is), or not its turn.
    if (b->GetContactList() || (i + dormancy_step_) % kSleepCheckSteps != 0) continue;
    if (!NearAnything(link, kSleepReach)) SetDormant(link, true);
  }
}

// What Box2D's island solve does to a dynamic body without contacts, joints, gravity or force,
// operation for operation, so that a dormant body walks the same path to the last bit.
void PhysicsWorld::StepDormant(float dt) {
  if (dormant_count_ == 0) return;
  const float h = dt;
  for (PhysicsBody* link : crowd_) {
    if (!link->dormant) continue;
    b2Body* b = link->body;
    b2Vec2 v = b->GetLinearVelocity();
    v *= 1.0f / (1.0f + h * b->GetLinearDamping());
    b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
      float ratio = b2_maxTranslation / translation.Length();
      v *= ratio;
    }
    b2Vec2 c = b->GetWorldCenter();
    c += h * v;
    b->SetLinearVelocity(v);
    b->SetTransform(c, b->GetAngle());  // no proxies to move: only the pose
    link->object->transform()->SetWorldPositionFromPhysics(ToUnits(b->GetPosition()));
  }
}

bool PhysicsWorld::TurnsFreely(const PhysicsBody* link) {
  if (!link->rigidbody || !link->rigidbody->fixed_rotation_) return false;
  for (const Collider2D* c : link->colliders)
    if (c->gameObject() != link->object) return false;  // a collider on a child swings round
  for (const b2Fixture* f = link->body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* s = f->GetShape();
    if (s->GetType() != b2Shape::e_circle ||
        !(static_cast<const b2CircleShape*>(s)->m_p == b2Vec2_zero))
      return false;
  }
  return true;
}

void PhysicsWorld::RequestMove(PhysicsBody* link) {
  if (std::find(movers_.begin(), movers_.end(), link) == movers_.end()) movers_.push_back(link);
}

void PhysicsWorld::AddOffsetCollider(Collider2D* c) {
  offset_colliders_.push_back(c);
  c->offset_listed_ = true;
}

void PhysicsWorld::RemoveOffsetCollider(Collider2D* c) {
  std::erase(offset_colliders_, c);
  c->offset_listed_ = false;
}

void PhysicsWorld::RefilterCollider(Collider2D* c) {
  for (b2Fixture* f : c->fixtures_) {
    b2Filter filter = f->GetFilterData();
    filter.categoryBits = static_cast<uint16>(c->layer());
    f->SetFilterData(filter);  // refilters its contacts too
  }
}

void PhysicsWorld::RefilterLayers(int a, int b) {
  // Refilter drops contacts the matrix now forbids and lets overlapping shapes pair anew.
  for (PhysicsBody* link : bodies_)
    for (b2Fixture* f = link->body->GetFixtureList(); f; f = f->GetNext()) {
      const Collider2D* c = ColliderOf(f);
      if (c && (a < 0 || c->layer() == a || c->layer() == b)) f->Refilter();
    }
}

// ---- transforms ----

void PhysicsWorld::SyncTransforms() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PhysicsBody* link = bodies_[i];
    GameObject* go = link->object;
    GameObject* parent = go->parent();
    uint32_t own = go->transform()->version(), up = parent ? ChainVersion(parent) : 0;
    uint32_t v = own + up;
    if (v != link->chainVersion || parent != link->parent) {
      bool reparented = parent != link->parent;
      uint32_t place = own - go->transform()->turnVersion() + up;
      bool turnedOnly = !reparented && place == link->placeVersion && TurnsFreely(link);
      link->chainVersion = v;
      link->placeVersion = place;
      link->parent = parent;
      if (turnedOnly) continue;
      Teleport(link);
      if (reparented)
        for (Collider2D* c : link->colliders)
          if (c->gameObject() == go && c->BodyChanged()) reattach_.push_back(c);
    }
    if (go->layer != link->layer) {
      link->layer = go->layer;
      for (Collider2D* c : link->colliders)
        if (c->gameObject() == go) c->RefreshLayer();
    }
  }
  for (Collider2D* c : offset_colliders_) {
    if (c->transform()->version() != c->built_version_ ||
        c->gameObject()->parent() != c->built_parent_) {
      if (c->BodyChanged())
        reattach_.push_back(c);
      else
        c->Rebuild();
    }
    if (c->gameObject()->layer != c->layer()) c->RefreshLayer();
  }
  // Moved under another body (or out from under one): ride on the new one. After the loops,
  // since it adds and removes bodies and offset colliders.
  for (Collider2D* c : reattach_) {
    c->Detach();
    c->Attach();
  }
  reattach_.clear();
}

void PhysicsWorld::ApplyMoves(float dt) {
  for (PhysicsBody* link : movers_) {
    b2Body* b = link->body;
    link->savedVelocity = ToVector(b->GetLinearVelocity());
    link->savedAngular = b->GetAngularVelocity();
    if (link->hasMove)
      b->SetLinearVelocity((1.0f / dt) * (ToMeters(link->moveTarget) - b->GetPosition()));
    if (link->hasMoveRotation)
      b->SetAngularVelocity((link->moveRotation * kDeg2Rad - b->GetAngle()) / dt);
    b->SetAwake(true);
  }
}

void PhysicsWorld::EndMoves() {
  for (PhysicsBody* link : movers_) {
    link->body->SetLinearVelocity(b2Vec2(link->savedVelocity.x, link->savedVelocity.y));
    link->body->SetAngularVelocity(link->savedAngular);
    link->hasMove = link->hasMoveRotation = false;
  }
  movers_.clear();
}

void PhysicsWorld::WriteBack() {
  for (PhysicsBody* link : bodies_) {
    if (!link->moving) continue;
    const b2Body* b = link->body;
    if (!b->IsAwake() || !b->IsEnabled()) continue;
    Transform* t = link->object->transform();
    // A body that turns freely leaves its object the angle it was given.
    if (TurnsFreely(link))
      t->SetWorldPositionFromPhysics(ToUnits(b->GetPosition()));
    else
      t->SetWorldPoseFromPhysics(ToUnits(b->GetPosition()), b->GetAngle() * kRad2Deg);
  }
}

// ---- contacts ----

void PhysicsWorld::PushEvent(const ContactEvent& e) {
  events_.push_back(e);
  e.a->queued_epoch_ = e.b->queued_epoch_ = epoch_;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  // A collider of several shapes begins touching once, with its first shape.
  if ((a->multi_ || b->multi_) && ++multi_pairs_[PairKey(a, b)] != 1) return;
  ContactEvent e{};
  e.a = a;
  e.b = b;
  if (fa->IsSensor() || fb->IsSensor()) {
    e.kind = EventKind::TriggerEnter;
  } else {
    e.kind = EventKind::CollisionEnter;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = std::min(contact->GetManifold()->pointCount, 2);
    e.pointCount = static_cast<uint8_t>(n);
    e.normal = ToVector(wm.normal);
    for (int i = 0; i < n; ++i) e.points[i] = ToUnits(wm.points[i]);
    e.relativeVelocity =
        ToUnits(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
  }
  PushEvent(e);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  if (a->multi_ || b->multi_) {
    auto it = multi_pairs_.find(PairKey(a, b));
    if (it != multi_pairs_.end() && --it->second > 0) return;
    if (it != multi_pairs_.end()) multi_pairs_.erase(it);
  }
  // A destroyed collider sends no exits: by delivery time it no longer exists.
  if (a->IsDestroying() || b->IsDestroying()) return;
  ContactEvent e{};
  e.a = a;
  e.b = b;
  bool trigger = fa->IsSensor() || fb->IsSensor();
  e.kind = trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
  if (!trigger)
    e.relativeVelocity =
        ToUnits(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
  PushEvent(e);
}

void PhysicsWorld::OnFixturesRemoved(Collider2D* c) {
  if (kinematic_pairs_.empty()) return;
  std::erase_if(kinematic_pairs_, [&](const KinematicPair& p) {
    if (p.a != c && p.b != c) return false;
    if (!p.a->IsDestroying() && !p.b->IsDestroying())
      PushEvent({p.a, p.b, EventKind::TriggerExit, 0, {}, {}, {}});
    return true;
  });
}

void PhysicsWorld::OnColliderDestroyed(Collider2D* c) {
  if (c->queued_epoch_ + 1 < epoch_) return;  // named by no event still waiting
  for (auto* list : {&events_, &delivering_})
    for (ContactEvent& e : *list) {
      if (e.a == c) e.a = nullptr;
      if (e.b == c) e.b = nullptr;
    }
}

// Box2D never pairs two non-dynamic bodies. A kinematic body's triggers still meet static and
// kinematic colliders (a projectile moved by code against a wall); this pass finds those.
void PhysicsWorld::KinematicPass() {
  if (kinematic_.empty() && kinematic_pairs_.empty()) return;
  scratch_pairs_.clear();
  struct Query : b2QueryCallback {
    std::vector<KinematicPair>* out;
    b2Fixture* fixture;
    Collider2D* collider;
    int child;
    bool ReportFixture(b2Fixture* g) override {
      b2Body* gb = g->GetBody();
      if (gb == fixture->GetBody() || gb->GetType() == b2_dynamicBody) return true;
      if (!fixture->IsSensor() && !g->IsSensor()) return true;
      Collider2D* other = ColliderOf(g);
      if (!other || other == collider) return true;
      if (!Physics2D::LayersCollide(collider->layer(), other->layer())) return true;
      const b2Shape* s = g->GetShape();
      for (int j = 0; j < s->GetChildCount(); ++j) {
        if (b2TestOverlap(fixture->GetShape(), child, s, j, fixture->GetBody()->GetTransform(),
                          gb->GetTransform())) {
          if (collider->id() < other->id())
            out->push_back({collider, other});
          else
            out->push_back({other, collider});
          break;
        }
      }
      return true;
    }
  } q;
  q.out = &scratch_pairs_;
  for (PhysicsBody* link : kinematic_) {
    b2Body* b = link->body;
    if (!b->IsEnabled()) continue;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(f);
      if (!c) continue;
      q.fixture = f;
      q.collider = c;
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        q.child = i;
        world_->QueryAABB(&q, f->GetAABB(i));
      }
    }
  }
  std::sort(scratch_pairs_.begin(), scratch_pairs_.end());
  scratch_pairs_.erase(std::unique(scratch_pairs_.begin(), scratch_pairs_.end()),
                       scratch_pairs_.end());
  // Both lists are sorted: walk them together for the pairs that began and ended.
  size_t i = 0, j = 0;
  const auto& before = kinematic_pairs_;
  const auto& now = scratch_pairs_;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i] < now[j])) {
      PushEvent({before[i].a, before[i].b, EventKind::TriggerExit, 0, {}, {}, {}});
      ++i;
    } else if (i == before.size() || now[j] < before[i]) {
      PushEvent({now[j].a, now[j].b, EventKind::TriggerEnter, 0, {}, {}, {}});
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  kinematic_pairs_.swap(scratch_pairs_);
}

void PhysicsWorld::Deliver() {
  if (events_.empty()) return;
  delivering_.swap(events_);
  ++epoch_;
  in_delivery_ = true;
  for (size_t i = 0; i < delivering_.size(); ++i) {
    ContactEvent& e = delivering_[i];
    if (!e.a || !e.b || e.a->IsDestroying() || e.b->IsDestroying()) continue;
    // Both sides hear a contact that began between active objects, even when the first side's
    // handler deactivates the other (a collector taking a candy in the touch that pays it).
    CollectSide(e, true, receivers_a_);
    CollectSide(e, false, receivers_b_);
    DeliverSide(e, true, receivers_a_);
    if (e.a && e.b) DeliverSide(e, false, receivers_b_);
  }
  delivering_.clear();
  in_delivery_ = false;
  FlushDoomed();
}

void PhysicsWorld::CollectSide(const ContactEvent& e, bool selfIsA,
                               std::vector<Component*>& out) const {
  out.clear();
  Collider2D* self = selfIsA ? e.a : e.b;
  GameObject* first = self->gameObject();
  Rigidbody2D* rb = self->attachedRigidbody();
  GameObject* second = rb ? rb->gameObject() : nullptr;
  if (second == first) second = nullptr;
  for (GameObject* target : {first, second}) {
    if (!target) continue;
    for (const auto& c : target->components())
      if (!c->IsDestroying() && c->isActiveAndEnabled()) out.push_back(c.get());
  }
}

void PhysicsWorld::DeliverSide(ContactEvent& e, bool selfIsA,
                               const std::vector<Component*>& receivers) {
  Collider2D* self = selfIsA ? e.a : e.b;
  Collider2D* other = selfIsA ? e.b : e.a;
  Rigidbody2D* rb = self->attachedRigidbody();

  bool collision = e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit;
  Collision2D col;
  if (collision) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = rb;
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
    float sign = selfIsA ? 1.0f : -1.0f;
    col.relativeVelocity = e.relativeVelocity * sign;
    col.contactCount = e.pointCount;
    for (int k = 0; k < e.pointCount; ++k) col.contacts[k] = {e.points[k], e.normal * -sign};
  }

  for (Component* c : receivers) {
    if (c->IsDestroying() || !c->enabled()) continue;
    switch (e.kind) {
      case EventKind::TriggerEnter:
        c->OnTriggerEnter2D(*other);
        break;
      case EventKind::TriggerExit:
        c->OnTriggerExit2D(*other);
        break;
      case EventKind::CollisionEnter:
        c->OnCollisionEnter2D(col);
        break;
      case EventKind::CollisionExit:
        c->OnCollisionExit2D(col);
        break;
    }
    // Only a scene torn down inside a handler deletes colliders now; stop if it did.
    if (!e.a || !e.b) return;
  }
}

// ---- the step ----

void PhysicsWorld::FixedStep(float dt) {
  if (!(dt > 0)) return;
  SyncTransforms();
  UpdateDormancy();
  ApplyMoves(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  StepDormant(dt);
  EndMoves();
  KinematicPass();
  WriteBack();
  Deliver();
}

void PhysicsWorld::BeforeSceneUnload() {
  // Contacts of the old scene must not reach the next one.
  events_.clear();
}

}  // namespace engine
