#pragma once
// A firearm in the player's hand. It fires projectiles from its magazine while the scheme's fire
// input is held and reloads the magazine from the account's ammunition pool of its type; shots
// do not touch the pool, only reloads do (stored at once). Children: 0 fire point, 1 aiming
// line, 2 flash point. Values come from the weapon's template (assets/data/weapons.json).
#include "combat/Firearm.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class GameSlots;

class GunController : public Firearm {
 public:
  engine::Ref<engine::GameObject> firePoint, laser, flashPoint;
  engine::Ref<::GameSlots> GameSlots;

  // The fire input of the selected scheme is held (pointer button, aim stick or fire window).
  static bool FireInput();

  void Start() override;
  void FixedUpdate() override;

  // The magazine and pool texts and the display's magazine panel.
  void RefreshDisplay();

 protected:
  InventoryController* Inventory() const override;
  void ShowMagazine() override { RefreshDisplay(); }
  void SendShot() override { SpawnShot(); }
};
