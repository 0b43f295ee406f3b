#include "defense/TowerGun.h"

#include "defense/TowerAmmo.h"
#include "platform/core/Templates.h"

bool TowerGun::Shoot(TowerAmmo& Ammo) {
  if (Ammo.Count <= 0) {
    ShutterBullet = false;
    return false;
  }
  Ammo.Count -= 1;
  ShutterBullet = true;
  if (engine::GameObject* gun = GunObj.get())
    engine::Instantiate(Ammo.BulletTemplate, gun->transform()->position2D(),
                        gun->transform()->rotation());
  return true;
}
