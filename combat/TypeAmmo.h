#pragma once
// A firearm's ammunition pool selector: Ammo0..Ammo3 read the "Pistol", "Rifle", "Shotgun" and
// "Sniper" pools. Ammo4 is never assigned.
#include "inventory/TypeWeapon.h"

enum class TypeAmmo : int { Hands = 0, Ammo0 = 1, Ammo1 = 2, Ammo2 = 3, Ammo3 = 4, Ammo4 = 5 };

// The pool a weapon type fires from (the fists: none).
inline TypeAmmo AmmoOfWeapon(TypeWeapon t) {
  switch (t) {
    case TypeWeapon::Pistol:
      return TypeAmmo::Ammo0;
    case TypeWeapon::Rifle:
      return TypeAmmo::Ammo1;
    case TypeWeapon::Shotgun:
      return TypeAmmo::Ammo2;
    case TypeWeapon::Sniper:
      return TypeAmmo::Ammo3;
    default:
      return TypeAmmo::Hands;
  }
}

// The account's pool name a selector reads ("Pistol" for one without a pool of its own).
inline const char* AmmoPoolName(TypeAmmo a) {
  switch (a) {
    case TypeAmmo::Ammo1:
      return "Rifle";
    case TypeAmmo::Ammo2:
      return "Shotgun";
    case TypeAmmo::Ammo3:
      return "Sniper";
    default:
      return "Pistol";
  }
}

// Whether reloads take from that pool (the fists and Ammo4 read "Pistol" but never spend it).
inline bool AmmoPoolWritable(TypeAmmo a) {
  return a == TypeAmmo::Ammo0 || a == TypeAmmo::Ammo1 || a == TypeAmmo::Ammo2 ||
         a == TypeAmmo::Ammo3;
}
