/*
 * Answers no to damage and yes to collision, so a Bullet skips both TakeDamage and its blast here
 * but still calls Spend.
 */
#pragma once
// A building part that stops tower projectiles unharmed.
#include <string>

#include "combat/ITakeDamage.h"
#include "platform/core/Component.h"

class Structure : public engine::Component, public ITakeDamage {
 public:
  std::string NameStructure;
  bool Destruction = false;
  bool MissesBullets = false;

  void TakeDamage(const Damage&) override {}
  bool CanTakeDamage(const Damage&) override { return false; }
  bool CanCollision(const Damage&) override { return true; }
};
