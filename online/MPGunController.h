#pragma once
// An online firearm. Only the owner's copy reads the fire input, counts the magazine and the
// account's reserve, reloads and decides to fire; each shot is the remote call SpawnBullet through
// the weapon's own view, which every client carries out with projectiles of its own.
#include "combat/Firearm.h"
#include "online/MPWeapon.h"

class MPGunController : public Firearm, public MPWeapon {
 public:
  MPGunController() {
    bulletTemplate = "MPPlayerBullet";
    TypeCurrentAmmo = TypeAmmo::Ammo0;
  }

  void FixedUpdate() override;
  void OnDestroy() override { ReleaseView(); }

  void SpawnBullet();
  int GetCurrentAmmo() const { return Pool(); }
  void SetCurrentAmmo(int count);
  void DrawAmmoInfo();

  const char* AmmoName() const { return PoolName(); }

 protected:
  InventoryController* Inventory() const override;
  void ShowMagazine() override { DrawAmmoInfo(); }
  void SendShot() override;
};
