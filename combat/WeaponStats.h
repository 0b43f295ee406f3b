#pragma once
// One weapon template's values, as kept in assets/data/weapons.json. NameItem ties the row to
// its catalog weapon ("AllPistol_3"); TypeWeapon and IDNum pick the template lists it fills.
#include <string>
#include <vector>

#include "inventory/TypeWeapon.h"
#include "platform/core/Records.h"

struct WeaponStats {
  std::string NameItem;
  ::TypeWeapon TypeWeapon = ::TypeWeapon::Hands;
  int IDNum = 0;
  float damage = 0;          // per projectile
  float timeWaitShoot = 0;   // s between shots
  float scatter = 0;         // degrees either side
  float timeWaitReload = 0;  // s
  int sizeMagazine = 0;
  int ammo_inMagazine = 0;  // rounds in the magazine when the round starts
  int countBullet = 1;      // projectiles per shot
  float reach = 0;          // melee: how far the fists reach beyond the body, world units
  std::string shootSound;
  std::string sprite;  // top-down picture in the hand
  std::string icon;    // side picture in the weapon bar
  std::string tint;    // "#rrggbb" over both pictures, to tell weapons of a kind apart
};
GH_RECORD(WeaponStats, NameItem, TypeWeapon, IDNum, damage, timeWaitShoot, scatter, timeWaitReload,
          sizeMagazine, ammo_inMagazine, countBullet, reach, shootSound, sprite, icon, tint)

struct WeaponStatsFile {
  float bulletSpeed = 0;  // world units/s the projectile flies at (its impulse over its mass)
  std::vector<WeaponStats> Weapons;
};
GH_RECORD(WeaponStatsFile, bulletSpeed, Weapons)
