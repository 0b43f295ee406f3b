/*
 * Connects the shared firearm logic to the local player: each fixed step hands FireInput to
 * StepMagazine, and the reserve and magazine display are reached through GameSlots.
 */
#include "combat/GunController.h"

#include "combat/GameSlots.h"
#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "platform/core/Runtime.h"
#include "platform/render/Input.h"

bool GunController::FireInput() {
  // Each scheme's flag gates its own input, so a held mouse button counts only while move_PC is
  // set.
  return (Player::move_PC && engine::Input::GetMouseButton(0)) ||
         (Player::move_Android && Player::hasShoot) ||
         (Player::move_Android2 && Player::hasShootWindow);
}

InventoryController* GunController::Inventory() const {
  ::GameSlots* slots = GameSlots.get();
  return slots ? slots->Inventory() : nullptr;
}

void GunController::Start() {
  Firearm::Start();
  // Looked up before RefreshDisplay, which without the slots updates the round display but not the
  // bar's label.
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

void GunController::FixedUpdate() {
  StepMagazine([] { return FireInput(); });
}
