#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

// The world pose composed from the root down, with the same operations in the same order as
// the definitions one parent at a time (a child's place is its parent's place plus its own,
// scaled by the parent's scale and turned by its rotation), in one walk up the chain.
Transform::Pose Transform::WorldPose() const {
  const Transform* p = parent();
  if (!p) return {local_pos_, local_rot_, local_scale_};
  if (!p->parent()) {  // the usual child of a root (an enemy under its spawner's holder)
    const Transform* self = this;
    return Compose({p->local_pos_, p->local_rot_, p->local_scale_}, &self, 1);
  }
  constexpr int kDeepest = 64;
  const Transform* chain[kDeepest];
  int n = 0;
  for (const Transform* t = this; t; t = t->parent()) {
    if (n == kDeepest) {  // deeper than any scene: one parent at a time
      Pose up = chain[n - 1]->parent()->WorldPose();
      return Compose(up, chain, n);
    }
    chain[n++] = t;
  }
  const Transform* root = chain[n - 1];
  Pose pose{root->local_pos_, root->local_rot_, root->local_scale_};
  return Compose(pose, chain, n - 1);
}

// Applies chain[count - 1] (the nearest the root) down to chain[0] on the parent's pose.
Transform::Pose Transform::Compose(Pose up, const Transform* const* chain, int count) {
  for (int i = count - 1; i >= 0; --i) {
    const Transform* t = chain[i];
    Vector2 l = t->local_pos_.xy();
    Vector2 scaled{l.x * up.scale.x, l.y * up.scale.y};
    Vector2 w = up.position.xy() + scaled.Rotated(up.rotation);
    up.position = {w.x, w.y, up.position.z + t->local_pos_.z};
    up.rotation = up.rotation + t->local_rot_;
    up.scale = {up.scale.x * t->local_scale_.x, up.scale.y * t->local_scale_.y};
  }
  return up;
}

Vector3 Transform::position() const {
  if (!parent()) return local_pos_;
  return WorldPose().position;
}

float Transform::rotation() const {
  Transform* p = parent();
  if (!p) return local_rot_;
  if (!p->parent()) return p->local_rot_ + local_rot_;
  return WorldPose().rotation;
}

Vector2 Transform::lossyScale() const {
  if (!parent()) return local_scale_;
  return WorldPose().scale;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
  Pose pose = WorldPose();
  Vector2 scaled{local.x * pose.scale.x, local.y * pose.scale.y};
  return pose.position.xy() + scaled.Rotated(pose.rotation);
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  Pose pose = WorldPose();
  Vector2 d = (world - pose.position.xy()).Rotated(-pose.rotation);
  Vector2 s = pose.scale;
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

void Transform::SetPosition(Vector3 p) {
  Transform* par = parent();
  if (!par) {
    local_pos_ = p;
  } else {
    Pose pose = par->WorldPose();
    Vector2 d = (p.xy() - pose.position.xy()).Rotated(-pose.rotation);
    Vector2 s = pose.scale;
    local_pos_ = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, p.z - pose.position.z};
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
