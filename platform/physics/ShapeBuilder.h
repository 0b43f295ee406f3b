#pragma once
// Engine-internal: turns a collider's shapes, given in its object's local units, into Box2D
// fixtures on the body it rides on. Checks every shape first, since Box2D aborts on degenerate
// ones: bad shapes log an error and are left out.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider2D;

class ShapeBuilder {
 public:
  // relPos/relDeg: the collider object's pose in the body's frame (units, degrees); scale: the
  // collider object's lossy scale.
  ShapeBuilder(Collider2D& collider, b2Body* body, Vector2 relPos, float relDeg, Vector2 scale);

  void AddCircle(Vector2 center, float radius);
  void AddBox(Vector2 center, Vector2 size);
  // Any simple polygon; convex ones of up to eight points make one shape, others triangles.
  void AddPolygon(const std::vector<Vector2>& points);
  // One two-sided segment between each pair of consecutive points.
  void AddEdges(const std::vector<Vector2>& points);

  std::vector<b2Fixture*>& fixtures() { return fixtures_; }

 private:
  b2Vec2 Map(Vector2 local) const;  // collider-local units -> body-local meters
  bool AddConvex(const std::vector<b2Vec2>& pts);
  void Create(const b2Shape& shape);
  void Fail(const std::string& why) const;

  Collider2D& collider_;
  b2Body* body_;
  Vector2 rel_pos_;
  float cos_, sin_;
  Vector2 scale_;
  std::vector<b2Fixture*> fixtures_;
};

}  // namespace engine
