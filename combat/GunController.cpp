#include "combat/GunController.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatEffects.h"
#include "combat/GameSlots.h"
#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "combat/bullet.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Input.h"

using engine::Time;

bool GunController::FireInput() {
  return (Player::move_PC && engine::Input::GetMouseButton(0)) ||
         (Player::move_Android && Player::hasShoot) ||
         (Player::move_Android2 && Player::hasShootWindow);
}

const char* GunController::PoolName() const { return AmmoPoolName(TypeCurrentAmmo); }

bool GunController::PoolWritable() const { return AmmoPoolWritable(TypeCurrentAmmo); }

int GunController::Pool() const {
  ::GameSlots* slots = GameSlots.get();
  InventoryController* inv = slots ? slots->Inventory() : nullptr;
  return inv ? inv->ShowWeaponAmmoByTypeAndName(PoolName(), "Default") : 0;
}

void GunController::Start() {
  CurrentTimeToShoot = timeWaitShoot;  // ready to fire at once
  if (!GameSlots) GameSlots = engine::FindObjectOfType<::GameSlots>();
  firePoint = gameObject()->GetChild(0);
  laser = gameObject()->GetChild(1);
  flashPoint = gameObject()->GetChild(2);
  RefreshDisplay();
}

void GunController::RefreshDisplay() {
  if (::GameSlots* slots = GameSlots.get())
    slots->SetDataCurrentMainWeapon(ammo_inMagazine, idCanvas, sizeMagazine, false);
  else
    RoundDisplay::Call(RoundDisplay::UpdateMainWeaponUI, static_cast<float>(ammo_inMagazine),
                       static_cast<float>(sizeMagazine), false);
}

void GunController::StartReload() {
  reloadGun = true;
  PlaySound(reloadSound);
}

void GunController::FixedUpdate() {
  // A reload asked for is taken even while play is frozen.
  if (nowReload) {
    nowReload = false;
    if (ammo_inMagazine < sizeMagazine && !reloadGun && Pool() > 0) StartReload();
  }
  if (SetupGame::Frozen()) return;
  if (reloadGun) {
    CurrentTimeToReload += Time::fixedDeltaTime;
    RoundDisplay::Call(RoundDisplay::UIReload, CurrentTimeToReload, timeWaitReload);
    if (CurrentTimeToReload >= timeWaitReload) FinishReload();
  }
  if (ammo_inMagazine <= 0 && !reloadGun && Pool() >= 1) StartReload();
  CurrentTimeToShoot += Time::fixedDeltaTime;
  playAudioAgain += Time::fixedDeltaTime;
  if (FireInput()) GunFire();
}

void GunController::FinishReload() {
  int lacking = sizeMagazine - ammo_inMagazine;
  // The pool may have been spent meanwhile; a pool below zero gives nothing.
  int pool = std::max(0, Pool());
  int moved = pool < lacking ? pool : lacking;
  ammo_inMagazine += moved;
  if (moved != 0 && PoolWritable())
    if (InventoryController* inv = GameSlots ? GameSlots->Inventory() : nullptr)
      inv->GiveWeaponAmmo(PoolName(), "Default", -moved);
  reloadGun = false;
  CurrentTimeToReload = 0;
  RefreshDisplay();
}

void GunController::GunFire() {
  if (reloadGun || CurrentTimeToShoot < timeWaitShoot) return;
  Shoot();
  CurrentTimeToShoot = 0;
}

void GunController::PlaySound(const std::string& clip) {
  CombatEffects::PlayClip(gameObject(), clip);
}

void GunController::Shoot() {
  int pool = Pool();
  if (pool <= 0 && ammo_inMagazine <= 0) {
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
  for (int i = 0; i < countBullet; ++i) FireOne();
  if (engine::GameObject* flash = flashPoint.get())
    CombatEffects::Spawn(muzzleFlashTemplate, flash->transform()->position2D(),
                         flash->transform()->rotation(), kMuzzleFlashLife, gameObject());
  if (playAudioAgain >= kSoundPause) {
    PlaySound(shootSound);
    playAudioAgain = 0;
  }
  RefreshDisplay();
}

void GunController::FireOne() {
  engine::Transform* from = firePoint ? firePoint->transform() : transform();
  engine::GameObject* b = engine::Instantiate(bulletTemplate, from->position2D(), from->rotation());
  if (!b) return;
  if (auto* projectile = b->GetComponent<bullet>()) projectile->Damage.Value = damage;
  auto* body = b->GetComponent<engine::Rigidbody2D>();
  float deg = (body ? body->rotation() : b->transform()->rotation()) +
              engine::Random::Range(-scatter, scatter);
  float a = deg * engine::kDeg2Rad;
  // The projectile points where it flies.
  b->transform()->SetRotation(deg);
  if (body) body->AddImpulse(engine::Vector2(-engine::Sin(a), engine::Cos(a)) * kImpulse);
  engine::Destroy(b, kBulletLifetime);
}
