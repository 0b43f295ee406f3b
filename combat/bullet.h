#pragma once
// The player's projectile (class `bullet`): a body pushed once by the firing weapon that hurts
// what it runs into by tag: enemies, event crates and barrels. On the melee hands (`hands` set)
// the same component is a hit box that deals damage and is never spent.
#include "combat/Damage.h"
#include "combat/ITakeDamage.h"
#include "platform/core/Component.h"

class bullet : public engine::Component {
 public:
  ::Damage Damage{0, "Physics", "Player"};  // Value written by the weapon for each shot
  bool hands = false;
  bool stopAtPlayers = false;  // online: stopped by players, whom it does not hurt
  ITakeDamage* Damagable = nullptr;  // the last damageable hit

  void OnCollisionEnter2D(engine::Collision2D& collision) override;
  // The same hit rules for a trigger hit box (melee hands are triggers).
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Hit(engine::GameObject* other);
};
