/*
 * Keeps the chain's points unshifted and adds the offset to a copy at each build, so offset
 * changes never accumulate.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  Rebuild();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& out) const {
  std::vector<Vector2> shifted = points_;
  for (Vector2& p : shifted) p += offset();
  out.AddEdges(shifted);
}

}  // namespace engine
