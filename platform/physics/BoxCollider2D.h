#pragma once
// An axis-aligned box (in the object's frame) of the given size around the offset.
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vector2 size = {1, 1}) : size_(size) {}
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  Vector2 size_;
};

}  // namespace engine
