#pragma once
// A circle around the offset; the radius scales with the larger axis of the lossy scale.
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  float radius_;
};

}  // namespace engine
