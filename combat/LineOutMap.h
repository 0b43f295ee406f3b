#pragma once
// Draws the map boundary: every frame the line takes the edge collider's points, in order.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class EdgeCollider2D;
class LineRenderer;
}  // namespace engine

class LineOutMap : public engine::Component {
 public:
  engine::Ref<engine::EdgeCollider2D> edgeCollider;
  engine::Ref<engine::LineRenderer> lineRenderer;

  void Update() override;
};
