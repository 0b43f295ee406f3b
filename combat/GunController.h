#pragma once
// A firearm in the player's hand. It fires projectiles from its magazine while the scheme's fire
// input is held and reloads the magazine from the account's ammunition pool of its type; shots
// do not touch the pool, only reloads do (stored at once). Children: 0 fire point, 1 aiming
// line, 2 flash point. Values come from the weapon's template (assets/data/weapons.json).
#include <string>

#include "combat/TypeAmmo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class GameSlots;

class GunController : public engine::Component {
 public:
  static constexpr float kImpulse = 17;           // push given to each projectile body
  static constexpr float kBulletLifetime = 0.8f;  // s an unspent projectile flies, every weapon
  static constexpr float kSoundPause = 0.01f;     // shortest pause between two shot sounds
  static constexpr float kMuzzleFlashLife = 0.125f;

  // Template data.
  std::string bulletTemplate;
  std::string muzzleFlashTemplate;
  std::string shootSound, dryFireSound, reloadSound;
  float damage = 10;
  float timeWaitShoot = 0.5f;  // s between shots
  float scatter = 0;           // degrees either side
  float timeWaitReload = 1;    // s
  int sizeMagazine = 6;
  int ammo_inMagazine = 6;  // starting and current rounds in the magazine
  int countBullet = 1;      // projectiles per shot

  // Run-time state.
  engine::Ref<engine::GameObject> firePoint, laser, flashPoint;
  float CurrentTimeToShoot = 0;
  float CurrentTimeToReload = 0;
  float playAudioAgain = 0;
  bool reloadGun = false;  // a reload is under way
  bool nowReload = false;  // a reload was asked for
  TypeAmmo TypeCurrentAmmo = TypeAmmo::Hands;
  int idCanvas = 0;
  engine::Ref<::GameSlots> GameSlots;

  // The fire input of the selected scheme is held (pointer button, aim stick or fire window).
  static bool FireInput();

  void Start() override;
  void FixedUpdate() override;

  // Fires if not reloading and the pause between shots has passed (for a fire button).
  void GunFire();
  // The magazine and pool texts and the display's magazine panel.
  void RefreshDisplay();

  // The account's pool for this weapon's type ("Pistol" for a selector without a pool).
  int Pool() const;
  const char* PoolName() const;

 private:
  void StartReload();
  void FinishReload();
  void Shoot();
  void FireOne();
  void PlaySound(const std::string& clip);
  bool PoolWritable() const;
};
