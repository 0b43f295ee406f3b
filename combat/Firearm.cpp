/*
 * Runs a gun's cycle of shooting and reloading, with a magazine refilled from an ammo pool in the
 * inventory. StepReload belongs in the fixed step, because it advances the reload, shot and sound
 * timers by fixedDeltaTime. GunFire lets Shoot through when no reload runs and the pause has
 * passed; Shoot then clicks, starts a reload or sends a shot. SpawnShot creates the projectiles
 * and the muzzle flash.
 */
#include "combat/Firearm.h"

#include <algorithm>

#include "combat/CombatEffects.h"
#include "combat/RoundDisplay.h"
#include "combat/bullet.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

using engine::Time;

const char* Firearm::PoolName() const { return AmmoPoolName(TypeCurrentAmmo); }

// Without an inventory the pool counts as empty: no reload starts and the gun can fire just what
// its magazine holds.
int Firearm::Pool() const {
  InventoryController* inv = Inventory();
  return inv ? inv->ShowWeaponAmmoByTypeAndName(PoolName(), "Default") : 0;
}

void Firearm::Start() { CurrentTimeToShoot = timeWaitShoot; }  // ready to fire at once

void Firearm::PlaySound(const std::string& clip) { CombatEffects::PlayClip(gameObject(), clip); }

void Firearm::StartReload() {
  reloadGun = true;
  PlaySound(reloadSound);
}

bool Firearm::StepReload() {
  // A reload asked for is taken even while play is frozen.
  if (nowReload) {
    // The request is used up even when it is refused for a full magazine, a running reload or an
    // empty pool, so it cannot fire later.
    nowReload = false;
    if (ammo_inMagazine < sizeMagazine && !reloadGun && Pool() > 0) StartReload();
  }
  // While frozen the three timers stand still, and false tells the caller that this step did not
  // count.
  if (SetupGame::Frozen()) return false;
  if (reloadGun) {
    CurrentTimeToReload += Time::fixedDeltaTime;
    RoundDisplay::Call(RoundDisplay::UIReload, CurrentTimeToReload, timeWaitReload);
    if (CurrentTimeToReload >= timeWaitReload) FinishReload();
  }
  if (ammo_inMagazine <= 0 && !reloadGun && Pool() > 0) StartReload();
  CurrentTimeToShoot += Time::fixedDeltaTime;
  playAudioAgain += Time::fixedDeltaTime;
  return true;
}

void Firearm::FinishReload() {
  // With a size of 30, 12 rounds loaded and 10 in the pool, 18 are lacking, 10 move and the
  // magazine ends at 22.
  const int lacking = sizeMagazine - ammo_inMagazine;
  // The pool may have been spent meanwhile; a pool below zero gives nothing.
  const int moved = std::min(std::max(0, Pool()), lacking);
  ammo_inMagazine += moved;
  // A pool that is not writable still fills the magazine but is not charged for it.
  if (moved != 0 && AmmoPoolWritable(TypeCurrentAmmo))
    if (InventoryController* inv = Inventory()) inv->GiveWeaponAmmo(PoolName(), "Default", -moved);
  reloadGun = false;
  CurrentTimeToReload = 0;
  ShowMagazine();
}

void Firearm::GunFire() {
  if (reloadGun || CurrentTimeToShoot < timeWaitShoot) return;
  Shoot();
  // Reset after any attempt, so a dry click or a reload start also costs the full pause.
  CurrentTimeToShoot = 0;
}

void Firearm::Shoot() {
  if (Pool() <= 0 && ammo_inMagazine <= 0) {
    // The shot sound below shares this timer, so fast fire plays fewer sounds than it sends shots.
    if (playAudioAgain >= kSoundPause) {
      PlaySound(dryFireSound);
      playAudioAgain = 0;
    }
    return;
  }
  if (ammo_inMagazine <= 0) {
    StartReload();
    return;
  }
  ammo_inMagazine -= 1;
  SendShot();
  if (playAudioAgain >= kSoundPause) {
    PlaySound(shootSound);
    playAudioAgain = 0;
  }
  ShowMagazine();
}

void Firearm::SpawnShot(const std::optional<std::string>& author) {
  // Children are found by position: 0 is the muzzle and 2 the flash point, so their order in the
  // weapon's template matters. Without child 0 the shots leave from the weapon itself.
  engine::GameObject* firePoint = gameObject()->GetChild(0);
  engine::Transform* from = firePoint ? firePoint->transform() : transform();
  for (int i = 0; i < countBullet; ++i) {
    engine::GameObject* b =
        engine::Instantiate(bulletTemplate, from->position2D(), from->rotation());
    if (!b) continue;
    if (auto* projectile = b->GetComponent<bullet>()) {
      projectile->Damage.Value = damage;
      if (author) projectile->Damage.Author = *author;
    }
    auto* body = b->GetComponent<engine::Rigidbody2D>();
    // Each projectile draws its own scatter. Angle 0 flies along (0, 1) and 90 degrees along (-1,
    // 0), which is why the sine is negated.
    const float deg = (body ? body->rotation() : b->transform()->rotation()) +
                      engine::Random::Range(-scatter, scatter);
    const float a = deg * engine::kDeg2Rad;
    // The projectile points where it flies.
    b->transform()->SetRotation(deg);
    if (body) body->AddImpulse(engine::Vector2(-engine::Sin(a), engine::Cos(a)) * kImpulse);
    engine::Destroy(b, kBulletLifetime);
  }
  if (engine::GameObject* flash = gameObject()->GetChild(2))
    CombatEffects::Spawn(muzzleFlashTemplate, flash->transform()->position2D(),
                         flash->transform()->rotation(), kMuzzleFlashLife, gameObject());
}
