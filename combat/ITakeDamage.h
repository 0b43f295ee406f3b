#pragma once
// Everything that can be hit. The damageable of an object is the first of its components that
// implements this; an object without one cannot be hit.
#include "combat/Damage.h"
#include "platform/core/GameObject.h"

class ITakeDamage {
 public:
  virtual ~ITakeDamage() = default;
  virtual void TakeDamage(const Damage& damage) = 0;
  // Asked only by tower projectiles: deal the hit at all, and be spent on this object.
  virtual bool CanTakeDamage(const Damage& damage) = 0;
  virtual bool CanCollision(const Damage& damage) = 0;

  static ITakeDamage* Of(const engine::GameObject* go) {
    return go ? go->GetComponent<ITakeDamage>() : nullptr;
  }
};
