/*
 * Turns a loot name into a picture by trying its rules in order, the first match winning: catalog
 * weapons, coins, rubies, tower ammunition, then towers. A name that fits none, or a tower or
 * tower ammunition number outside its range, falls through to the ammunition box.
 */
#include "economy/LootPictures.h"

#include "inventory/ItemCatalog.h"

namespace {

// The order is part of the lookup: loot number n picks entry n - 1, so "Ammo T 3" gives
// ammo_DMG_Slow.svg.
const char* const kTowerAmmo[] = {"DMG_1", "DMG_2",   "DMG_Slow",   "DMG_Poison",
                                  "DMG_3", "DMG_AOE", "DMG_Through"};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The number a loot name ends with ("Turret M. 3" -> 3), 0 without one.
int TrailingNumber(const std::string& s) {
  // With no non-digit in the name, npos + 1 wraps to 0: an all-digit name is read whole and an
  // empty one gives 0.
  size_t i = s.find_last_not_of("0123456789");
  return i + 1 < s.size() ? std::stoi(s.substr(i + 1)) : 0;
}

}  // namespace

engine::PictureRef LootPicture(const std::string& name) {
  static const char* kWeaponIcons[] = {
      "sprites/weapons/icon_fists.svg", "sprites/weapons/icon_pistol.svg",
      "sprites/weapons/icon_rifle.svg", "sprites/weapons/icon_shotgun.svg",
      "sprites/weapons/icon_sniper.svg"};
  for (const SimpleItem& w : ItemCatalog::Weapons())
    if (w.NameItem == name || w.VisualName == name)
      return {kWeaponIcons[static_cast<int>(w.TypeWeapon) % 5]};
  const int n = TrailingNumber(name);
  if (StartsWith(name, "Zoded") || StartsWith(name, "Pack Coins")) return {"sprites/coin.svg"};
  if (StartsWith(name, "Rubies")) return {"sprites/menu/ruby.svg"};
  if (StartsWith(name, "Ammo T ") && n >= 1 && n <= 7 && !StartsWith(name, "Ammo T Box"))
    return {std::string("sprites/defense/ammo_") + kTowerAmmo[n - 1] + ".svg"};
  if (StartsWith(name, "Turret ") && n >= 1 && n <= 6) {
    // "Turret L. 2" has 'L' at index 7 and becomes tower_icon_T2_2.svg.
    const char cls = name.size() > 7 ? name[7] : 'M';  // M(iddle), L(ong), U(ltra)
    const char* row = cls == 'L' ? "T2_" : cls == 'U' ? "T3_" : "T1_";
    return {std::string("sprites/defense/tower_icon_") + row + std::to_string(n) + ".svg"};
  }
  return {"sprites/menu/ammo_box.svg"};
}
