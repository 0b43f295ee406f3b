/*
 * Spends a round by lowering Count on the record it is handed, so a pool entry shrinks for all
 * towers at once, then spawns that record's bullet.
 */
#include "defense/TowerGun.h"

#include "defense/TowerAmmo.h"
#include "platform/core/Templates.h"
#include "platform/render/Audio.h"

bool TowerGun::Shoot(TowerAmmo& Ammo) {
  if (Ammo.Count <= 0) {
    ShutterBullet = false;
    return false;
  }
  Ammo.Count -= 1;
  ShutterBullet = true;
  engine::Audio::PlayEffect("tower_shot", 0.35f);
  if (engine::GameObject* gun = GunObj.get())
    engine::Instantiate(Ammo.BulletTemplate, gun->transform()->position2D(),
                        gun->transform()->rotation());
  return true;
}
