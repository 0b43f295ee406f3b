/*
 * Answers overlap, point and ray queries against the physics world and keeps the table of which
 * layers meet. A circle, point or ray query checks its numbers, syncs transforms if that is
 * switched on, asks Box2D's broadphase for candidates and then visits the dormant crowd bodies
 * separately. Both sources pass through the same filter, Reportable, so they obey the same trigger
 * and layer rules. Positions arrive in world units, are tested in meters and are turned back for
 * the result.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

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
using physics::ToVector;

// Rays longer than this (100 km) are cut: Box2D works in floats.
constexpr float kMaxRayUnits = 1e6f;

bool ValidLayer(int l, const char* what) {
  if (l >= 0 && l < Physics2D::kLayerCount) return true;
  Log::Error(std::string("Physics2D.") + what + ": layer " + std::to_string(l) +
             " is outside 0..31");
  return false;
}

// The collider of a fixture a query may report, or null.
Collider2D* Reportable(b2Fixture* f, uint32_t mask) {
  auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
  // A collider on its way out is not handed to callers, even while its fixtures are still there.
  if (!c || c->IsDestroying()) return nullptr;
  if (!Physics2D::queriesHitTriggers && f->IsSensor()) return nullptr;
  // For layer 5 a mask of 0x20 shifted right by 5 leaves 1, so the collider passes; a mask of 0x10
  // leaves 0.
  if (((mask >> c->layer()) & 1u) == 0) return nullptr;
  return c;
}

PhysicsWorld& World() {
  PhysicsWorld& w = PhysicsWorld::Get();
  if (Physics2D::autoSyncTransforms) w.SyncTransforms();
  return w;
}

bool ById(const Collider2D* a, const Collider2D* b) { return a->id() < b->id(); }

// The circle of an overlap query, in meters, and its transform.
b2CircleShape QueryCircle(Vector2 center, float radius, b2Transform& xf) {
  b2CircleShape circle;
  circle.m_radius = radius * kToMeters;
  xf.Set(ToMeters(center), 0);
  return circle;
}

// Whether a query meets the fixture at all: it is in the broadphase (its body is enabled; its
// box there holds every shape the exact test passes), or on a dormant crowd body, whose
// fixtures queries visit themselves.
bool Queryable(b2Fixture* f) {
  b2Body* b = f->GetBody();
  if (b->IsEnabled()) return true;
  const auto* link = reinterpret_cast<const PhysicsBody*>(b->GetUserData().pointer);
  return link && link->dormant;
}

// The exact test of an overlap query against one fixture.
bool FixtureOverlaps(b2Fixture* f, const b2CircleShape& circle, const b2Transform& xf) {
  const b2Shape* s = f->GetShape();
  if (s->GetType() == b2Shape::e_circle) {
    // Box2D's own test for two circles (b2TestOverlap's distance of the centres less the
    // radii), without its general shape machinery.
    const auto* other = static_cast<const b2CircleShape*>(s);
    b2Vec2 at = b2Mul(f->GetBody()->GetTransform(), other->m_p);
    float d = b2Distance(xf.p, at), reach = circle.m_radius + other->m_radius;
    // With a reach of 1.5, a distance of 1.5 counts as overlap, while 1.6 leaves a gap of 0.1, far
    // above the tolerance, and fails.
    return !(d > reach && d > b2_epsilon) || d - reach < 10.0f * b2_epsilon;
  }
  // A chain shape has one child per segment, so each must be tried; circles and polygons have a
  // single child.
  for (int i = 0; i < s->GetChildCount(); ++i)
    if (b2TestOverlap(&circle, 0, s, i, xf, f->GetBody()->GetTransform())) return true;
  return false;
}
}  // namespace

// Dormant crowd bodies have no proxies for Box2D's queries to find: queries visit their
// fixtures themselves. Every query's result is ordered by collider id or by distance, so they
// answer as if the bodies were in the broadphase.
template <class Visit>
void Physics2D::VisitDormant(Visit visit) {
  PhysicsWorld& w = PhysicsWorld::Get();
  if (w.dormant_count_ == 0) return;
  // The list can also hold bodies that are not dormant. They are skipped because the broadphase
  // already reports them.
  for (PhysicsBody* link : w.crowd_)
    if (link->dormant)
      for (b2Fixture* f = link->body->GetFixtureList(); f; f = f->GetNext()) visit(f);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision"))
    return;
  if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
  if (ignore) {
    // Both directions change together, so the pair reads the same from either side. Ignoring 8 and
    // 9 clears bit 9 of masks_[8] and bit 8 of masks_[9]; for a layer with itself both lines touch
    // the same bit.
    masks_[layerA] &= ~(1u << layerB);
    masks_[layerB] &= ~(1u << layerA);
  } else {
    masks_[layerA] |= 1u << layerB;
    masks_[layerB] |= 1u << layerA;
  }
  PhysicsWorld::Get().RefilterLayers(layerA, layerB);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA, "GetIgnoreLayerCollision") ||
      !ValidLayer(layerB, "GetIgnoreLayerCollision"))
    return false;
  return !LayersCollide(layerA, layerB);
}

void Physics2D::ResetLayerCollisions() {
  if (masks_ == AllMeet()) return;
  masks_ = AllMeet();
  PhysicsWorld::Get().RefilterLayers(-1, -1);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
  return masks_[layer];
}

// Calls visit for each overlapping fixture, in no set order, so a collider of several shapes can
// come up more than once and callers that need it once must remove repeats. The callback runs
// while Box2D walks its tree, so it must not create or destroy fixtures. False means the numbers
// were rejected; a valid query that hits nothing still returns true.
bool Physics2D::VisitOverlapCircle(Vector2 center, float radius, uint32_t layerMask,
                                   void (*visit)(Collider2D*, void*), void* context) {
  if (!IsFinite(center) || !std::isfinite(radius) || radius < 0) {
    Log::Error("Physics2D.OverlapCircleAll: the centre and a radius of at least 0 must be numbers");
    return false;
  }
  PhysicsWorld& w = World();
  struct Query : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    uint32_t mask = 0;
    void (*visit)(Collider2D*, void*) = nullptr;
    void* context = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = Reportable(f, mask);
      if (c && FixtureOverlaps(f, circle, xf)) visit(c, context);
      return true;
    }
  } q;
  float r = radius * kToMeters;
  q.circle = QueryCircle(center, radius, q.xf);
  q.mask = layerMask;
  q.visit = visit;
  q.context = context;
  b2AABB box;
  // The square around the circle only gathers candidates. A fixture that touches just a corner of
  // it is turned down by FixtureOverlaps.
  box.lowerBound = q.xf.p - b2Vec2(r, r);
  box.upperBound = q.xf.p + b2Vec2(r, r);
  w.world().QueryAABB(&q, box);
  VisitDormant([&](b2Fixture* f) { q.ReportFixture(f); });
  return true;
}

// Tests one collider's own fixtures without searching the world, under the same filter and exact
// test as VisitOverlapCircle. Invalid numbers give false with no log entry.
bool Physics2D::OverlapsCircle(const Collider2D& c, Vector2 center, float radius,
                               uint32_t layerMask) {
  if (!IsFinite(center) || !std::isfinite(radius) || radius < 0) return false;
  // Called for its transform sync alone.
  World();
  b2Transform xf;
  b2CircleShape circle = QueryCircle(center, radius, xf);
  for (b2Fixture* f : c.fixtures_) {
    if (Reportable(f, layerMask) != &c || !Queryable(f)) continue;
    if (FixtureOverlaps(f, circle, xf)) return true;
  }
  return false;
}

// Distance in world units from the point to the farthest corner of the collider's broadphase
// boxes, 0 without fixtures. Each axis takes the farther side: from (0, 0), a box from (1, 0) to
// (3, 4) gives dx 3 and dy 4, so 5 meters before conversion. The boxes enclose the shapes with a
// margin, so this is more than the shapes' exact extent.
float Physics2D::ReachFrom(const Collider2D& c, Vector2 point) {
  float reach = 0;
  b2Vec2 p = ToMeters(point);
  for (b2Fixture* f : c.fixtures_)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      const b2AABB& box = f->GetAABB(i);
      float dx = std::max(std::abs(box.lowerBound.x - p.x), std::abs(box.upperBound.x - p.x));
      float dy = std::max(std::abs(box.lowerBound.y - p.y), std::abs(box.upperBound.y - p.y));
      reach = std::max(reach, std::sqrt(dx * dx + dy * dy) * physics::kToUnits);
    }
  return reach;
}

std::optional<std::vector<Collider2D*>> Physics2D::OverlapCircleAll(Vector2 center, float radius,
                                                                    uint32_t layerMask) {
  std::vector<Collider2D*> hits;
  ForEachOverlapCircle(
      center, radius, [&](Collider2D* c) { hits.push_back(c); }, layerMask);
  // An empty vector is never returned, which lets OverlapCircle take front() without a check.
  if (hits.empty()) return std::nullopt;
  // A collider of several shapes is listed once.
  std::sort(hits.begin(), hits.end(), ById);
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  return hits;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  // The list is in id order, so this is the oldest collider that overlaps, not the nearest.
  return all ? all->front() : nullptr;
}

std::optional<std::vector<Collider2D*>> Physics2D::OverlapPointAll(Vector2 point,
                                                                   uint32_t layerMask) {
  if (!IsFinite(point)) {
    Log::Error("Physics2D.OverlapPoint: the point must be a number");
    return std::nullopt;
  }
  PhysicsWorld& w = World();
  struct Query : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask = 0;
    std::vector<Collider2D*> hits;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = Reportable(f, mask);
      if (c && f->TestPoint(p)) hits.push_back(c);
      return true;
    }
  } q;
  q.p = ToMeters(point);
  q.mask = layerMask;
  b2AABB box;
  // A box of no size finds the fixtures whose broadphase box holds the point; TestPoint then
  // decides on the real shape.
  box.lowerBound = box.upperBound = q.p;
  w.world().QueryAABB(&q, box);
  VisitDormant([&](b2Fixture* f) { q.ReportFixture(f); });
  if (q.hits.empty()) return std::nullopt;
  // Brings repeats of one collider together for unique, and sets the order that the depth sort
  // keeps among equals.
  std::sort(q.hits.begin(), q.hits.end(), ById);
  q.hits.erase(std::unique(q.hits.begin(), q.hits.end()), q.hits.end());
  // Nearest the camera first; the sort keeps creation order among equals.
  std::stable_sort(q.hits.begin(), q.hits.end(), [](const Collider2D* a, const Collider2D* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  // hits is a member of q, so a plain return would copy the vector.
  return std::move(q.hits);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all ? all->front() : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                uint32_t layerMask) {
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance)) {
    Log::Error("Physics2D.Raycast: origin, direction and distance must be numbers");
    return {};
  }
  float len = direction.Length();
  // A zero direction stays zero instead of being divided by its length.
  Vector2 dir = len > 0 ? direction / len : Vector2{};
  // A ray that starts inside a collider (or has no length) hits it where it starts.
  if (Collider2D* c = OverlapPoint(origin, layerMask)) return {c, origin, -dir, 0, 0};
  if (len < 1e-6f || !(distance > 0)) return {};
  // The transforms need no second sync, since OverlapPoint has just gone through World().
  PhysicsWorld& w = PhysicsWorld::Get();
  // An infinite distance passes the checks above and is cut here, which keeps the end point
  // finite.
  float reach = std::min(distance, kMaxRayUnits);
  struct Query : b2RayCastCallback {
    uint32_t mask = 0;
    RaycastHit2D best;
    // Starts above 1, the largest fraction a hit can have, so the first hit is always taken and
    // best.collider is set before a tie reads its id.
    float bestFraction = 2;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider2D* c = Reportable(f, mask);
      if (!c) return -1;  // look through it
      if (fraction < bestFraction || (fraction == bestFraction && c->id() < best.collider->id())) {
        bestFraction = fraction;
        best = {c, ToUnits(point), ToVector(normal), 0, fraction};
      }
      // Clips the ray at this hit, so Box2D goes on looking only as far as this point.
      return fraction;
    }
  } q;
  q.mask = layerMask;
  b2RayCastInput input;
  input.p1 = ToMeters(origin);
  input.p2 = ToMeters(origin + dir * reach);
  input.maxFraction = 1;
  w.world().RayCast(&q, input.p1, input.p2);
  // As Box2D's own ray cast reports a fixture it hits.
  VisitDormant([&](b2Fixture* f) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2RayCastOutput out;
      if (!f->RayCast(&out, input, i)) continue;
      b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
      // The returned clip length is not used here. Each fixture is tried over the full ray, and
      // the comparison in ReportFixture drops the farther hits.
      q.ReportFixture(f, point, out.normal, out.fraction);
    }
  });
  // The fraction so far is of the ray as cast. If 2,000,000 units were asked for, the cast is
  // 1,000,000; a hit at 0.5 gets distance 500,000, and the next line turns the fraction into 0.25
  // of the length asked for.
  if (q.best.collider) q.best.distance = q.best.fraction * reach;
  if (q.best.collider && reach < distance) q.best.fraction = q.best.distance / distance;
  return q.best;
}

void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace engine
