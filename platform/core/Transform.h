#pragma once
// Position (x, y, z), rotation about the screen axis in degrees and scale, local to the parent.
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vector3 localPosition() const { return local_pos_; }
  float localRotation() const { return local_rot_; }
  Vector2 localScale() const { return local_scale_; }
  void SetLocalPosition(Vector3 p) {
    local_pos_ = p;
    Touch();
  }
  void SetLocalRotation(float deg) {
    local_rot_ = deg;
    Touch();
    ++turn_version_;
  }
  void SetLocalScale(Vector2 s) {
    local_scale_ = s;
    Touch();
  }

  Vector3 position() const;
  Vector2 position2D() const { return position().xy(); }
  float rotation() const;  // world rotation, degrees
  Vector2 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetPosition(Vector2 p) { SetPosition(Vector3(p, position().z)); }
  void SetRotation(float deg);
  void Translate(Vector2 d) { SetPosition(position2D() + d); }
  void Rotate(float deg) { SetLocalRotation(local_rot_ + deg); }

  // World directions of the local axes; an actor faces along up.
  Vector2 up() const { return Vector2::Up().Rotated(rotation()); }
  Vector2 right() const { return Vector2::Right().Rotated(rotation()); }

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;

  // Bumped on every change made by code, so physics knows to move its body.
  uint32_t version() const { return version_; }
  // The part of version() that came from turning this transform itself (its rotation alone):
  // a body whose shapes look the same at any angle need not move for those.
  uint32_t turnVersion() const { return turn_version_; }
  // Physics writes the simulated pose (or the position alone) without bumping the version.
  void SetWorldPoseFromPhysics(Vector2 p, float deg);
  void SetWorldPositionFromPhysics(Vector2 p);

 private:
  struct Pose {
    Vector3 position;
    float rotation;
    Vector2 scale;
  };
  Pose WorldPose() const;
  static Pose Compose(Pose up, const Transform* const* chain, int count);
  void Touch() { ++version_; }
  GameObject* owner_;
  Vector3 local_pos_{};
  float local_rot_ = 0;
  Vector2 local_scale_{1, 1};
  uint32_t version_ = 0;
  uint32_t turn_version_ = 0;
};

}  // namespace engine
