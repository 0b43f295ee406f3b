#pragma once
// An online firearm. Only the owner's copy reads the fire input, counts the magazine and the
// account's reserve, reloads and decides to fire; each shot is the remote call SpawnBullet through
// the weapon's own view, which every client carries out with projectiles of its own.
#include <string>

#include "combat/TypeAmmo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/rooms/RoomClient.h"

class MPGameSlots;

class MPGunController : public engine::Component {
 public:
  static constexpr float kImpulse = 17;
  static constexpr float kLifetime = 0.8f;
  static constexpr float kFlashLife = 0.125f;

  std::string bulletTemplate = "MPPlayerBullet";
  std::string muzzleFlashTemplate = "MuzzleFlash";
  std::string shootSound, dryFireSound = "dry_fire", reloadSound = "reload";
  float playAudioAgain = 0;
  float damage = 10;
  float timeWaitShoot = 0.5f;
  float scatter = 0;
  float timeWaitReload = 1;
  int sizeMagazine = 6;
  int ammo_inMagazine = 6;
  int countBullet = 1;
  float CurrentTimeToReload = 0;
  float CurrentTimeToShoot = 0;
  bool reloadGun = false;
  bool nowReload = false;
  TypeAmmo TypeCurrentAmmo = TypeAmmo::Ammo0;
  int idCanvas = 0;
  engine::Ref<::MPGameSlots> MPGameSlots;
  engine::RoomView View{0};  // registered by the slot logic

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void Shoot();
  void SpawnBullet();
  int GetCurrentAmmo() const;
  void SetCurrentAmmo(int count);
  void DrawAmmoInfo();
  void GunFire();

  const char* AmmoName() const;

 private:
  bool Mine() const;
  void StartReload();
  void Sound(const std::string& clip);
};
