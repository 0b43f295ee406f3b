/*
 * Stores a radius and passes it to the shape builder, rebuilding attached shapes on change.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  Rebuild();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& out) const { out.AddCircle(offset(), radius_); }

}  // namespace engine
