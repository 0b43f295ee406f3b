#pragma once
// Behaviour attached to a scene object. The runtime calls, in scene order:
//   Awake     once, when the object is first active (after its whole template or scene is built)
//   OnEnable  each time it becomes enabled and active
//   Start     once, before its first FixedUpdate or Update
//   FixedUpdate every fixed step (0.02 s), Update and LateUpdate every frame
//   OnDisable / OnDestroy
// plus trigger, collision and pointer callbacks. ExecutionOrder() lower runs first.
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class GameObject;
class Collider2D;
struct Collision2D;
struct PointerEventData;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual int ExecutionOrder() const { return 0; }

  // Which per-step and per-frame hooks the class overrides: the runtime visits a component only
  // for those (AddComponent finds them out; a component made otherwise is visited for all).
  enum Hook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };
  uint8_t hooks() const { return hooks_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}

  virtual void OnPointerDown(PointerEventData& /*e*/) {}
  virtual void OnPointerUp(PointerEventData& /*e*/) {}
  virtual void OnPointerEnter(PointerEventData& /*e*/) {}
  virtual void OnPointerExit(PointerEventData& /*e*/) {}
  virtual void OnPointerClick(PointerEventData& /*e*/) {}
  virtual void OnDrag(PointerEventData& /*e*/) {}

 private:
  friend class Runtime;
  friend class GameObject;
  friend struct OrderLess;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable delivered and OnDisable not yet
  uint64_t sequence_ = 0;       // creation order, the tie-break of the scene order
  uint8_t hooks_ = kAllHooks;
};

}  // namespace engine
