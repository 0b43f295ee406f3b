#pragma once
// One gun of a tower: its object gives the muzzle's position and rotation. ShutterBullet tells
// whether its last attempt fired.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class TowerAmmo;

class TowerGun {
 public:
  engine::Ref<engine::GameObject> GunObj;
  bool ShutterBullet = false;

  TowerGun() = default;
  explicit TowerGun(engine::GameObject* GunObj_) : GunObj(GunObj_) {}

  // Takes one round from the record and fires its bullet from the muzzle; false (a dry attempt)
  // when the record has none.
  bool Shoot(TowerAmmo& Ammo);
};
