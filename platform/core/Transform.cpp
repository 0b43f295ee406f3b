#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  if (!p) return local_pos_;
  Vector2 w = p->TransformPoint(local_pos_.xy());
  return {w.x, w.y, p->position().z + local_pos_.z};
}

float Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() + local_rot_ : local_rot_;
}

Vector2 Transform::lossyScale() const {
  Transform* p = parent();
  if (!p) return local_scale_;
  Vector2 s = p->lossyScale();
  return {s.x * local_scale_.x, s.y * local_scale_.y};
}

Vector2 Transform::TransformPoint(Vector2 local) const {
  Vector2 s = lossyScale();
  Vector2 scaled{local.x * s.x, local.y * s.y};
  return position().xy() + scaled.Rotated(rotation());
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  Vector2 d = (world - position().xy()).Rotated(-rotation());
  Vector2 s = lossyScale();
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

void Transform::SetPosition(Vector3 p) {
  Transform* par = parent();
  if (!par) {
    local_pos_ = p;
  } else {
    Vector2 l = par->InverseTransformPoint(p.xy());
    local_pos_ = {l.x, l.y, p.z - par->position().z};
  }
  Touch();
}

void Transform::SetRotation(float deg) {
  Transform* par = parent();
  local_rot_ = par ? deg - par->rotation() : deg;
  Touch();
  ++turn_version_;
}

void Transform::SetWorldPoseFromPhysics(Vector2 p, float deg) {
  uint32_t v = version_, turns = turn_version_;
  SetPosition(Vector3(p, position().z));
  SetRotation(deg);
  version_ = v;
  turn_version_ = turns;
}

void Transform::SetWorldPositionFromPhysics(Vector2 p) {
  uint32_t v = version_;
  SetPosition(Vector3(p, position().z));
  version_ = v;
}

}  // namespace engine
