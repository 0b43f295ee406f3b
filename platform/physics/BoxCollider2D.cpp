/*
 * Stores a box size and passes it to the shape builder, rebuilding attached shapes on change.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  Rebuild();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& out) const { out.AddBox(offset(), size_); }

}  // namespace engine
