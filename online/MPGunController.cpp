/*
 * Binds the shared firearm steps to the room. The owner's fixed tick steps the magazine, SendShot
 * passes a shot on through CallAll, and SpawnBullet fires it with the owner's user id as author.
 */
#include "online/MPGunController.h"

#include "inventory/InventoryController.h"
#include "online/MPGameSlots.h"
#include "online/MPPlayer.h"
#include "online/WaveProtocol.h"

InventoryController* MPGunController::Inventory() const {
  ::MPGameSlots* s = MPGameSlots.get();
  return s ? s->Inventory() : nullptr;
}

void MPGunController::SetCurrentAmmo(int count) {
  // A count of 0, a pool that is not writable or a missing inventory makes this a no-op.
  if (InventoryController* inv = Inventory();
      inv && AmmoPoolWritable(TypeCurrentAmmo) && count != 0)
    inv->GiveWeaponAmmo(AmmoName(), "Default", count);
}

void MPGunController::DrawAmmoInfo() {
  if (!Mine()) return;
  if (::MPGameSlots* s = MPGameSlots.get())
    s->SetDataCurrentMainWeapon(static_cast<float>(ammo_inMagazine), idCanvas,
                                static_cast<float>(sizeMagazine), false);
}

void MPGunController::FixedUpdate() {
  if (Mine()) StepMagazine([p = Owner()] { return p->FireHeld(); });
}

void MPGunController::SendShot() { CallAll(wire::SpawnBullet); }

void MPGunController::SpawnBullet() {
  // An unowned weapon's projectiles carry no author.
  MPPlayer* owner = Owner();
  SpawnShot(owner ? owner->OwnerUserId : std::string());
}
