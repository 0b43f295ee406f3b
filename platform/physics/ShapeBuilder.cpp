/*
 * Maps a collider's local shapes into body-local meters, checks them and creates one Box2D fixture
 * per accepted shape. Circles and edges go straight to Create, while boxes and polygon pieces pass
 * through AddConvex, which refuses what Box2D could not take. A polygon is first simplified and
 * turned counter-clockwise, then used whole if it is convex and small enough, or cut into
 * triangles. The fixtures collect in fixtures_ for the caller.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsUnits.h"

namespace engine {
namespace {
using physics::kToMeters;

// Box2D welds points closer than half a slop and needs real area; stay clear of both.
constexpr float kMinGap = b2_linearSlop;
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

// Positive when o, a, b turn left, negative when they turn right; its size is twice the triangle's
// area.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Positive for counter-clockwise outlines: the unit square from (0,0) through (1,0) gives 1, and
// reversed gives -1.
float SignedArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
  return 0.5f * a;
}

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Drops repeated and collinear points of a closed outline.
void Simplify(std::vector<b2Vec2>& p) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      b2Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
      float len = std::max(b2Distance(prev, cur), b2Distance(cur, next));
      // Cross divided by the longer side is the triangle's height over that side, so a corner goes
      // when it stands out by kMinGap or less. For (0,0), (1,0), (2,0) the cross is 0 and the
      // middle point is dropped.
      if (b2Distance(prev, cur) <= kMinGap || std::fabs(Cross(prev, cur, next)) <= kMinGap * len) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        // Tests the point that slid into this slot. At i = 0 the unsigned value wraps and the
        // loop's ++i brings it back to 0.
        --i;
      }
    }
  }
}

// True when two edges that share no corner cross.
bool CrossesItself(const std::vector<b2Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    b2Vec2 a = p[i], b = p[(i + 1) % n];
    for (size_t j = i + 2; j < n; ++j) {
      // The last edge shares corner p[0] with the first.
      if ((j + 1) % n == i) continue;
      b2Vec2 c = p[j], d = p[(j + 1) % n];
      float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
      // Each edge's ends must lie strictly on opposite sides of the other edge, so mere touching
      // does not count.
      if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    }
  }
  return false;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside.
bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

ShapeBuilder::ShapeBuilder(Collider2D& collider, b2Body* body, Vector2 relPos, float relDeg,
                           Vector2 scale)
    : collider_(collider),
      body_(body),
      rel_pos_(relPos),
      cos_(Cos(relDeg * kDeg2Rad)),
      sin_(Sin(relDeg * kDeg2Rad)),
      scale_(scale) {}

// Scales along the collider's own axes before turning and shifting. With scale (2,1), 90 degrees
// and rel_pos_ (5,0), local (1,0) becomes (2,0), then (0,2), then (5,2) units.
b2Vec2 ShapeBuilder::Map(Vector2 local) const {
  float x = local.x * scale_.x, y = local.y * scale_.y;
  return {(rel_pos_.x + x * cos_ - y * sin_) * kToMeters,
          (rel_pos_.y + x * sin_ + y * cos_) * kToMeters};
}

void ShapeBuilder::Fail(const std::string& why) const {
  GameObject* go = collider_.gameObject();
  Log::Error("Physics: collider on '" + (go ? go->name : std::string("?")) + "' " + why);
}

void ShapeBuilder::Create(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  // Any equal density would do for the centre and spread of mass; Rigidbody2D::ApplyMass sets the
  // amount.
  def.density = 1;
  def.friction = collider_.friction();
  def.restitution = collider_.bounciness();
  def.isSensor = collider_.isTrigger();
  // The layer rides in the fixture so the pair filter need not reach for the collider.
  def.filter.categoryBits = static_cast<uint16>(collider_.layer());
  // A raw pointer, so the fixture must be gone before the collider is.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
  fixtures_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddCircle(Vector2 center, float radius) {
  // A Box2D circle cannot become an ellipse, so the larger axis decides: radius 1 at scale (2,-3)
  // gives 3.
  float s = std::max(std::fabs(scale_.x), std::fabs(scale_.y));
  float r = radius * s * kToMeters;
  b2Vec2 c = Map(center);
  // Written as !(r > 0) so that NaN is refused along with zero and negatives.
  if (!(r > 0) || !std::isfinite(r) || !Finite(c)) {
    Fail("has no valid circle (radius " + std::to_string(radius * s) + ")");
    return;
  }
  b2CircleShape shape;
  shape.m_p = c;
  shape.m_radius = r;
  Create(shape);
}

void ShapeBuilder::AddBox(Vector2 center, Vector2 size) {
  Vector2 h = size * 0.5f;
  std::vector<b2Vec2> pts = {Map(center + Vector2(-h.x, -h.y)), Map(center + Vector2(h.x, -h.y)),
                             Map(center + Vector2(h.x, h.y)), Map(center + Vector2(-h.x, h.y))};
  // One negative scale axis mirrors the corners into clockwise order; two cancel out.
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (!AddConvex(pts))
    Fail("has no valid box (size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
         " before scale)");
}

// Expects a convex outline: b2PolygonShape::Set builds the hull, which would fill in any dent.
// Refusal is silent, leaving the caller to decide whether it is an error.
bool ShapeBuilder::AddConvex(const std::vector<b2Vec2>& pts) {
  if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (!Finite(pts[i])) return false;
    for (size_t j = i + 1; j < pts.size(); ++j)
      if (b2Distance(pts[i], pts[j]) <= kMinGap) return false;
  }
  if (std::fabs(SignedArea(pts)) <= kMinArea) return false;
  b2PolygonShape shape;
  shape.Set(pts.data(), static_cast<int32>(pts.size()));
  Create(shape);
  return true;
}

void ShapeBuilder::AddPolygon(const std::vector<Vector2>& points) {
  std::vector<b2Vec2> p;
  p.reserve(points.size());
  for (Vector2 v : points) {
    b2Vec2 m = Map(v);
    if (!Finite(m)) {
      Fail("has a polygon point that is not a number");
      return;
    }
    p.push_back(m);
  }
  Simplify(p);
  if (p.size() < 3 || std::fabs(SignedArea(p)) <= kMinArea) {
    Fail("has no valid polygon (" + std::to_string(points.size()) + " points, no area)");
    return;
  }
  // The convexity test and the ear clipping below both read a left turn as an outward corner.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  bool convex = true;
  for (size_t i = 0, n = p.size(); i < n && convex; ++i)
    convex = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) > 0;
  if (convex && p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && AddConvex(p)) return;

  if (CrossesItself(p)) Fail("has a polygon whose outline crosses itself; its shape is a guess");
  // Ear clipping: each pass cuts one convex corner whose triangle holds no other point.
  std::vector<b2Vec2> ring = p;
  // Every pass removes one point or returns, so the loop ends. Five points take two cuts, giving
  // at most three triangles with the last ring.
  while (ring.size() > 3) {
    size_t n = ring.size();
    bool cut = false;
    for (size_t i = 0; i < n; ++i) {
      b2Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      // An inward or straight corner cannot be an ear.
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        empty = !InTriangle(ring[j], a, b, c);
      }
      if (!empty) continue;
      AddConvex({a, b, c});  // slivers are skipped
      ring.erase(ring.begin() + static_cast<long>(i));
      cut = true;
      break;
    }
    if (!cut) {
      // A corner made straight by earlier cuts is no ear; drop it and go on.
      for (size_t i = 0; i < n && !cut; ++i) {
        b2Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
        if (std::fabs(Cross(a, b, c)) <= kMinArea) {
          ring.erase(ring.begin() + static_cast<long>(i));
          cut = true;
        }
      }
    }
    if (!cut) {
      // Triangles cut before this point stay as fixtures.
      Fail("has a self-crossing polygon; part of it is left out");
      return;
    }
  }
  AddConvex(ring);
}

void ShapeBuilder::AddEdges(const std::vector<Vector2>& points) {
  size_t made = 0;
  // Writing i + 1 < size keeps an empty list from underflowing. The chain stays open: the last
  // point is not joined to the first.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    b2Vec2 a = Map(points[i]), b = Map(points[i + 1]);
    // Only the bad segment is skipped; (0,0), (1,0), (1,0), (2,0) still makes two edges.
    if (!Finite(a) || !Finite(b) || b2Distance(a, b) <= kMinGap) continue;
    b2EdgeShape shape;
    shape.SetTwoSided(a, b);
    Create(shape);
    ++made;
  }
  if (made == 0)
    Fail("has no valid edge (" + std::to_string(points.size()) + " points, need two apart)");
}

}  // namespace engine
