#pragma once
// Base of the 2D colliders. A collider rides on the nearest Rigidbody2D of its object or its
// parents; with none it is static, on a body of its own that follows its transform. Shapes are
// given in the object's local units and take the transform's lossy scale when built.
//
// Contacts: trigger enter/exit when either collider is a trigger, else collision enter/exit,
// delivered after the physics step to the enabled components of both colliders' objects (and of
// their bodies' objects). Disabling a collider or deactivating its object sends the exits of
// its current contacts at the next step; destroying it sends none, and no event that names a
// destroyed collider is delivered.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;
struct PhysicsBody;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return is_trigger_; }
  void SetTrigger(bool on);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  // Surface material: friction 0.4 and no bounce unless set.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The object's layer as last seen (taken at creation and followed every step).
  int layer() const { return layer_; }
  // Re-reads the object's layer now.
  void RefreshLayer();

  // The body this collider rides on; null when static.
  Rigidbody2D* attachedRigidbody() const;
  // True when the collider has live shapes in the world (enabled, active, valid size).
  bool hasShape() const { return !fixtures_.empty(); }
  size_t shapeCount() const { return fixtures_.size(); }
  bool OverlapPoint(Vector2 point) const;
  // Creation order: the order queries list colliders in.
  uint64_t id() const { return id_; }

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  // Emits the shapes in the collider's local frame (offset included by the subclass).
  virtual void BuildShapes(ShapeBuilder& out) const = 0;
  // Rebuilds the shapes after a shape value changed.
  void Rebuild();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend class Physics2D;
  friend class ShapeBuilder;

  void Attach();
  void Detach();
  void BuildFixtures();
  void DestroyFixtures();
  // The nearest Rigidbody2D is no longer the one it rides on (its object was reparented).
  bool BodyChanged() const;
  // Solid, on no body or a static one: a wall for navigation.
  bool IsStaticWall() const;

  bool is_trigger_ = false;
  bool attached_ = false;
  bool own_body_ = false;  // the static body of a collider without a Rigidbody2D
  bool multi_ = false;     // more than one fixture: contacts are counted per collider pair
  bool offset_listed_ = false;
  int layer_ = 0;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  uint64_t id_ = 0;
  uint64_t queued_epoch_ = 0;  // last delivery round an event naming this collider joined
  uint32_t built_version_ = 0;
  GameObject* built_parent_ = nullptr;
  PhysicsBody* link_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
};

}  // namespace engine
