#pragma once
// One entry of a survival weapon set: a weapon type text and a slot of its catalog.
#include <string>

struct AdressWeaponSimpleItemInShop {
  std::string TypeWeapon;  // "Melee", "Pistol", "Rifle", "Shotgun", "Sniper" or "Special"
  int IndexWeaponShop = 0;

  bool operator==(const AdressWeaponSimpleItemInShop&) const = default;
};
