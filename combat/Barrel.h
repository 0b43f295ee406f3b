#pragma once
// An explosive barrel (tag "Barrel"). Only the player's hits wear it down; at no health left it
// blows up at the next fixed step: the players and the enemies within its radius are hurt and
// pushed away (nearer ones harder), the wreck stops blocking, and it is removed 2 s later. A
// blast never sets off another barrel, and barrels do not stop while play is frozen.
#include <string>

#include "combat/Damage.h"
#include "combat/ITakeDamage.h"
#include "platform/core/Component.h"

class Barrel : public engine::Component, public ITakeDamage {
 public:
  static constexpr float kWreckLife = 2.0f;
  static constexpr float kBlastEffectLife = 0.7f;

  float hpBarrel = 10;
  ::Damage DamageForPlayer{25, "Physics", "Barrel"};
  ::Damage DamageForEnemy{205, "Physics", "Barrel"};
  float explosionRadius = 60;
  float explosionForce = 4000;
  std::string explosion = "Explosion";  // blast effect template
  std::string explosionSound = "explosion";
  std::string hitSound = "hit";

  void Start() override;
  void FixedUpdate() override;

  void TakeDamage(const ::Damage& damage) override;
  bool CanTakeDamage(const ::Damage&) override { return false; }
  bool CanCollision(const ::Damage&) override { return false; }

  bool exploded() const { return exploded_; }

 private:
  void Explode();
  void HurtAll(const char* tag, const ::Damage& damage);
  bool exploded_ = false;
};
