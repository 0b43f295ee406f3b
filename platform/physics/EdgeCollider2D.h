#pragma once
// An open chain of two-sided segments through the points, shifted by the offset (a map
// boundary, a thin wall). It has no inside: point queries never hit it.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
  const std::vector<Vector2>& points() const { return points_; }
  size_t pointCount() const { return points_.size(); }
  void SetPoints(std::vector<Vector2> points);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine
