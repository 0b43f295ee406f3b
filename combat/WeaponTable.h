#pragma once
// The weapon templates' values, read once from assets/data/weapons.json (GRIMHOLD_ASSETS_DIR in
// the environment moves the assets folder). A missing or unreadable file, or a row with values
// that cannot work (no magazine, no pause between shots ...), is reported in the log and left
// out; the game goes on without those weapons.
#include <string>
#include <vector>

#include "combat/WeaponStats.h"

class WeaponTable {
 public:
  // The rows, loaded on first use.
  static const std::vector<WeaponStats>& All();
  static const WeaponStats* Find(const std::string& NameItem);
  static const WeaponStats* Find(TypeWeapon type, int IDNum);
  static float BulletSpeed();

  // Reads the table from JSON text (replacing what was loaded). False, with the reason in the
  // log, for text that is not a weapon table; bad rows are skipped with an error line each.
  static bool LoadFromText(const std::string& text);
  static bool LoadFromFile(const std::string& path);
  static std::string DefaultPath();
  // The checks a row must pass; empty when it is usable.
  static std::string Problem(const WeaponStats& row);
};
