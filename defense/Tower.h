#pragma once
// A placed tower. It turns its head towards the nearest enemy within RangeVision and, once on
// target, fires one bullet from each gun per reload, each round drawn anew from the shared pool
// in its class's chain order. Anything can hurt it; below zero hit points it is removed.
#include <string>
#include <vector>

#include "combat/ITakeDamage.h"
#include "defense/TowerGun.h"
#include "foundation/TimerManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class SpawnTowerController;
class TowerAmmunitionController;

class Tower : public engine::Component, public ITakeDamage {
 public:
  static constexpr float kTurnSpeed = 10;  // degrees per fixed step
  static constexpr float kMuzzleFlashLife = 0.125f;

  std::string TypeTower = "MiddleTower";
  std::vector<TowerGun> Guns;
  engine::Ref<engine::GameObject> Head;
  float AttackSpeed = 1;
  float HpCurrent = 100;
  float HpMax = 100;
  bool Destroyed = false;
  float RangeVision = 100;
  bool Focus = false;
  bool InSpecialSpawnSlot = false;
  std::string MuzzleFlash;  // template shown at a gun for each shot
  engine::Ref<::SpawnTowerController> SpawnTowerController;
  engine::Ref<::TowerAmmunitionController> TowerAmmunitionController;
  ::TimerManager TimerManager_;

  void Start() override;
  void FixedUpdate() override;

  void Attack();
  void TakeDamage(const Damage& damage) override;
  bool CanTakeDamage(const Damage&) override { return true; }
  bool CanCollision(const Damage&) override { return true; }

  // The nearest object tagged "Enemy" whose collider overlaps the vision circle (the first found
  // on equal distances), or null.
  engine::GameObject* FindEnemy() const;
};
