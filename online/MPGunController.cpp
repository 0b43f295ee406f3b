#include "online/MPGunController.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatEffects.h"
#include "combat/GunController.h"
#include "combat/RoundDisplay.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "online/MPBullet.h"
#include "online/MPGameSlots.h"
#include "online/MPPlayer.h"
#include "online/WaveProtocol.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Input.h"

using engine::Time;

namespace {
MPPlayer* OwnerOf(const engine::Ref<MPGameSlots>& slots) {
  MPGameSlots* s = slots.get();
  return s ? s->MPPlayer.get() : nullptr;
}
// The scheme's fire input of the own player.
bool FireHeld(const MPPlayer& p) {
  return (p.move_PC && engine::Input::GetMouseButton(0)) || (p.move_Android && p.hasShoot) ||
         (p.move_Android2 && p.hasShootWindow);
}
}  // namespace

bool MPGunController::Mine() const {
  MPPlayer* p = OwnerOf(MPGameSlots);
  return p && p->MyPlayer;
}

const char* MPGunController::AmmoName() const { return AmmoPoolName(TypeCurrentAmmo); }

int MPGunController::GetCurrentAmmo() const {
  ::MPGameSlots* s = MPGameSlots.get();
  InventoryController* inv = s ? s->Inventory() : nullptr;
  return inv ? inv->ShowWeaponAmmoByTypeAndName(AmmoName(), "Default") : 0;
}

void MPGunController::SetCurrentAmmo(int count) {
  const bool writable = AmmoPoolWritable(TypeCurrentAmmo);
  ::MPGameSlots* s = MPGameSlots.get();
  if (InventoryController* inv = s ? s->Inventory() : nullptr; inv && writable && count != 0)
    inv->GiveWeaponAmmo(AmmoName(), "Default", count);
}

void MPGunController::Start() { CurrentTimeToShoot = timeWaitShoot; }

void MPGunController::OnDestroy() {
  if (View.viewId)
    if (MPPlayer* p = OwnerOf(MPGameSlots)) p->Client().UnregisterView(View);
}

void MPGunController::DrawAmmoInfo() {
  if (!Mine()) return;
  if (::MPGameSlots* s = MPGameSlots.get())
    s->SetDataCurrentMainWeapon(static_cast<float>(ammo_inMagazine), idCanvas,
                                static_cast<float>(sizeMagazine), false);
}

void MPGunController::StartReload() {
  reloadGun = true;
  Sound(reloadSound);
}

void MPGunController::Sound(const std::string& clip) {
  CombatEffects::PlayClip(gameObject(), clip);
}

void MPGunController::FixedUpdate() {
  if (!Mine()) return;
  if (nowReload) {
    nowReload = false;
    if (ammo_inMagazine < sizeMagazine && !reloadGun && GetCurrentAmmo() > 0) StartReload();
  }
  if (SetupGame::Frozen()) return;
  if (reloadGun) {
    CurrentTimeToReload += Time::fixedDeltaTime;
    RoundDisplay::Call(RoundDisplay::UIReload, CurrentTimeToReload, timeWaitReload);
    if (CurrentTimeToReload >= timeWaitReload) {
      const int missing = sizeMagazine - ammo_inMagazine;
      const int reserve = std::max(0, GetCurrentAmmo());
      const int moved = std::min(reserve, missing);
      ammo_inMagazine += moved;
      SetCurrentAmmo(-moved);
      reloadGun = false;
      CurrentTimeToReload = 0;
      DrawAmmoInfo();
    }
  }
  if (ammo_inMagazine <= 0 && !reloadGun && GetCurrentAmmo() > 0) StartReload();
  CurrentTimeToShoot += Time::fixedDeltaTime;
  playAudioAgain += Time::fixedDeltaTime;
  if (MPPlayer* p = OwnerOf(MPGameSlots); p && FireHeld(*p)) GunFire();
}

void MPGunController::GunFire() {
  if (reloadGun || CurrentTimeToShoot < timeWaitShoot) return;
  Shoot();
  CurrentTimeToShoot = 0;
}

void MPGunController::Shoot() {
  const int reserve = GetCurrentAmmo();
  if (reserve <= 0 && ammo_inMagazine <= 0) {
    if (playAudioAgain >= GunController::kSoundPause) {
      Sound(dryFireSound);
      playAudioAgain = 0;
    }
    return;
  }
  if (ammo_inMagazine <= 0) {
    StartReload();
    return;
  }
  ammo_inMagazine -= 1;
  if (MPPlayer* p = OwnerOf(MPGameSlots))
    p->Client().Rpc(View.viewId, wire::SpawnBullet, engine::RoomTarget::All);
  if (playAudioAgain >= GunController::kSoundPause) {
    Sound(shootSound);
    playAudioAgain = 0;
  }
  DrawAmmoInfo();
}

void MPGunController::SpawnBullet() {
  engine::GameObject* flash = gameObject()->GetChild(2);
  if (flash)
    CombatEffects::Spawn(muzzleFlashTemplate, flash->transform()->position2D(),
                         flash->transform()->rotation(), kFlashLife, gameObject());
  MPPlayer* owner = OwnerOf(MPGameSlots);
  const std::string author = owner ? owner->OwnerUserId : "";
  engine::GameObject* firePoint = gameObject()->GetChild(0);
  engine::Transform* from = firePoint ? firePoint->transform() : transform();
  for (int i = 0; i < countBullet; ++i) {
    engine::GameObject* b =
        engine::Instantiate(bulletTemplate, from->position2D(), from->rotation());
    if (!b) return;
    if (auto* projectile = b->GetComponent<MPBullet>()) {
      projectile->Damage.Value = damage;
      projectile->Damage.Author = author;
    }
    auto* body = b->GetComponent<engine::Rigidbody2D>();
    const float deg = (body ? body->rotation() : b->transform()->rotation()) +
                      engine::Random::Range(-scatter, scatter);
    const float a = deg * 0.017453292f;
    b->transform()->SetRotation(deg);
    if (body) body->AddImpulse(engine::Vector2(-engine::Sin(a), engine::Cos(a)) * kImpulse);
    engine::Destroy(b, kLifetime);
  }
}
