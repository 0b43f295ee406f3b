#pragma once
// What every firearm shares, the single-player gun and the online one: the template data, the
// magazine, the reload from the account's reserve of the weapon's ammunition, the fire rate and
// the dry-fire and shot sounds. A firearm names only where its display goes and how a shot's
// projectiles come into being (made here at once, or a remote call that every client carries
// out); the projectiles themselves are made the same way everywhere (SpawnShot).
#include <optional>
#include <string>

#include "combat/TypeAmmo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class InventoryController;
class bullet;

class Firearm : public engine::Component {
 public:
  static constexpr float kImpulse = 17;           // push given to each projectile body
  static constexpr float kBulletLifetime = 0.8f;  // s an unspent projectile flies, every weapon
  static constexpr float kSoundPause = 0.01f;     // shortest pause between two shot sounds
  static constexpr float kMuzzleFlashLife = 0.125f;

  // Template data.
  std::string bulletTemplate;
  std::string muzzleFlashTemplate = "MuzzleFlash";
  std::string shootSound, dryFireSound = "dry_fire", reloadSound = "reload";
  float damage = 10;
  float timeWaitShoot = 0.5f;  // s between shots
  float scatter = 0;           // degrees either side
  float timeWaitReload = 1;    // s
  int sizeMagazine = 6;
  int ammo_inMagazine = 6;  // starting and current rounds in the magazine
  int countBullet = 1;      // projectiles per shot

  // Run-time state.
  float CurrentTimeToShoot = 0;
  float CurrentTimeToReload = 0;
  float playAudioAgain = 0;  // s since the last shot or dry-fire sound
  bool reloadGun = false;    // a reload is under way
  bool nowReload = false;    // a reload was asked for
  TypeAmmo TypeCurrentAmmo = TypeAmmo::Hands;
  int idCanvas = 0;  // the weapon bar slot whose label shows the magazine

  void Start() override;

  // Fires if not reloading and the pause between shots has passed (for a fire button).
  void GunFire();
  // Takes a round and sends the shot; with an empty magazine reloads (or clicks when the
  // reserve is empty too) and shoots nothing.
  void Shoot();

  // The account's reserve for this weapon's type ("Pistol" for a selector without a pool).
  int Pool() const;
  const char* PoolName() const;

 protected:
  // One fixed step of the copy that decides: the reload asked for, then (unless play is frozen)
  // the reload under way, the reload of an empty magazine, the clocks and firing while
  // `fireHeld()` says the fire input is held.
  template <class FireHeld>
  void StepMagazine(FireHeld fireHeld) {
    if (!StepReload()) return;
    if (fireHeld()) GunFire();
  }
  // The reload and clock part of the step; false while play is frozen.
  bool StepReload();

  // The shot's `countBullet` projectiles from the fire point and its flash at the flash point
  // (children 0 and 2), each projectile with this weapon's damage and `author` as its damage
  // author (the projectile's own when none is given).
  void SpawnShot(const std::optional<std::string>& author = std::nullopt);

  // Where the account's reserve is; null when the scene has none.
  virtual InventoryController* Inventory() const = 0;
  // The magazine on the weapon bar and the display.
  virtual void ShowMagazine() = 0;
  // One shot's projectiles, once a round is taken.
  virtual void SendShot() = 0;

 private:
  void StartReload();
  void FinishReload();
  void PlaySound(const std::string& clip);
};
