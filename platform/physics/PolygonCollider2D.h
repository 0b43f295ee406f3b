#pragma once
// A simple polygon (convex or not, either winding) through the points, shifted by the offset.
// Concave outlines and ones of more than eight points are split into triangles.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine
