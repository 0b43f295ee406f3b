// The seam between navigation and physics: the grid from the scene's static colliders, and the
// agents' bodies.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

// A collider that never moves and blocks walking: no body or a static one, not a trigger.
bool IsStaticWall(const Collider2D* c) {
  if (c->isTrigger() || !c->isActiveAndEnabled()) return false;
  const Rigidbody2D* rb = c->attachedRigidbody();
  return !rb || rb->bodyType() == RigidbodyType2D::Static;
}

struct WorldShape {
  enum Kind { Circle, Polygon, Edges } kind;
  std::vector<Vector2> points;  // world points (circle: the centre)
  float radius = 0;
};

// Fills the shape in world space. On false the shape may be half filled or untouched, so the
// caller must drop it.
bool ShapeOf(const Collider2D* c, WorldShape& out) {
  const Transform* t = c->transform();
  Vector2 s = t->lossyScale();
  if (auto* circle = dynamic_cast<const CircleCollider2D*>(c)) {
    // A circle stays a circle under uneven scale by taking the larger factor: radius 5 at scale
    // (2, -3) becomes 15, which blocks too much rather than too little.
    out = {WorldShape::Circle,
           {t->TransformPoint(c->offset())},
           circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y))};
    return out.radius > 0;
  }
  if (auto* box = dynamic_cast<const BoxCollider2D*>(c)) {
    // Each corner is transformed by itself, so a rotated box keeps its true outline. The corners
    // go round in order because the polygon test takes consecutive points as edges.
    Vector2 h = box->size() * 0.5f, o = c->offset();
    out = {WorldShape::Polygon,
           {t->TransformPoint(o + Vector2{-h.x, -h.y}), t->TransformPoint(o + Vector2{h.x, -h.y}),
            t->TransformPoint(o + Vector2{h.x, h.y}), t->TransformPoint(o + Vector2{-h.x, h.y})}};
    return true;
  }
  if (auto* poly = dynamic_cast<const PolygonCollider2D*>(c)) {
    out = {WorldShape::Polygon, {}};
    for (Vector2 p : poly->points()) out.points.push_back(t->TransformPoint(p + c->offset()));
    return out.points.size() >= 3;
  }
  if (auto* edge = dynamic_cast<const EdgeCollider2D*>(c)) {
    out = {WorldShape::Edges, {}};
    for (Vector2 p : edge->points()) out.points.push_back(t->TransformPoint(p + c->offset()));
    return out.points.size() >= 2;
  }
  return false;
}

}  // namespace

// Works in two passes, since the grid's size is fixed when it is made: first collect the shapes
// and their common bounds, then block cells.
void NavSystem::BuildFromScene() {
  std::vector<WorldShape> shapes;
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Collider2D* c : FindObjectsOfType<Collider2D>()) {
    WorldShape s;
    if (!IsStaticWall(c) || !ShapeOf(c, s)) continue;
    float r = s.kind == WorldShape::Circle ? s.radius : 0;
    for (Vector2 p : s.points) {
      lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
      hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    }
    shapes.push_back(std::move(s));
  }
  // Fields hold cell indexes and costs of the old grid, so none may outlive it.
  fields_.clear();
  grid_ready_ = true;
  from_scene_ = true;
  // Noted even when no wall is found, so that FixedStep builds again only after the wall version
  // changes and enough steps have passed.
  built_walls_version_ = PhysicsWorld::Get().staticShapesVersion();
  built_step_ = step_;
  if (shapes.empty()) {
    // With an empty grid each goal cell is -1, so no field is used and the direction stays the one
    // straight to the goal.
    grid_ = NavGrid();  // open ground: agents walk straight
    return;
  }
  // The margin leaves walkable cells outside the outermost walls, so there can be a way round
  // them.
  Vector2 m{settings_.margin, settings_.margin};
  grid_ = NavGrid(lo - m, hi + m, settings_.cellSize);
  // A polygon concave or not: its convex pieces are not known here, so a concave outline blocks
  // its hull; map walls are boxes and convex shapes in practice.
  for (const WorldShape& s : shapes) {
    switch (s.kind) {
      case WorldShape::Circle:
        grid_.BlockCircle(s.points[0], s.radius);
        break;
      case WorldShape::Polygon:
        grid_.BlockPolygon(s.points);
        break;
      case WorldShape::Edges:
        // An edge chain is not closed: four points give three segments.
        for (size_t i = 0; i + 1 < s.points.size(); ++i)
          grid_.BlockSegment(s.points[i], s.points[i + 1], 0.5f);
        break;
    }
  }
}

// The flag is set even when no body is found, so the search is not repeated each step. The mass is
// a copy taken here; SolveCrowd does not see later changes to the body's mass.
void NavSystem::LookUpBody(NavAgent& a) {
  a.body_ = a.gameObject()->GetComponent<Rigidbody2D>();
  a.body_looked_up_ = true;
  if (Rigidbody2D* rb = a.body_.get()) {
    a.mass_ = rb->mass();
    if (a.crowdRadius > 0 && rb->bodyType() == RigidbodyType2D::Dynamic) rb->SetCrowd(true);
  }
}

void NavSystem::ApplyVelocity(NavAgent& a, Vector2 v, float dt) {
  if (!a.body_looked_up_) LookUpBody(a);
  if (Rigidbody2D* rb = a.body_.get()) {
    if (rb->bodyType() != RigidbodyType2D::Static) rb->SetVelocity(v);
    return;
  }
  // Without a body the velocity is applied at once as a move: 60 units a second over a 0.02 s step
  // is 1.2 units.
  a.transform()->Translate(v * dt);
}

}  // namespace engine
