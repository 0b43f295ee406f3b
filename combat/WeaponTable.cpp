/*
 * Turns the weapon JSON into a checked list of rows held in one static state, which the getters
 * fill on first use. A row is kept once Problem finds nothing wrong and no kept row has its type
 * and IDNum. A failed load leaves the list empty and still counts as loaded, so it is not repeated
 * on the next call. Row pointers from Find go stale when another load refills the list.
 */
#include "combat/WeaponTable.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/files/AssetFile.h"

namespace {
struct State {
  bool loaded = false;
  // Stands until a file gives a finite speed above 0; a load without one keeps the speed already
  // held.
  float bulletSpeed = 340;
  std::vector<WeaponStats> rows;
};
State& S() {
  static State s;
  return s;
}
void EnsureLoaded() {
  if (!S().loaded) WeaponTable::LoadFromFile(WeaponTable::DefaultPath());
}
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

std::string WeaponTable::DefaultPath() { return engine::AssetFile::Path("data/weapons.json"); }

std::string WeaponTable::Problem(const WeaponStats& r) {
  int type = static_cast<int>(r.TypeWeapon);
  if (r.NameItem.empty()) return "no NameItem";
  if (type < 0 || type > 4) return "TypeWeapon " + std::to_string(type) + " is not 0..4";
  if (r.IDNum < 0) return "IDNum below 0";
  // Fists need only a reach, so their rows return here and the firearm values below go unchecked.
  if (r.TypeWeapon == TypeWeapon::Hands) {
    if (!Finite(r.reach) || r.reach <= 0) return "melee reach must be above 0";
    return "";
  }
  // Must precede the range checks: comparisons with NaN are false, so it would slip through each
  // of them.
  for (float v : {r.damage, r.timeWaitShoot, r.scatter, r.timeWaitReload})
    if (!Finite(v)) return "a value is not a number";
  if (r.damage < 0) return "damage below 0";
  if (r.timeWaitShoot <= 0) return "timeWaitShoot must be above 0";
  if (r.scatter < 0 || r.scatter > 180) return "scatter must be 0..180 degrees";
  if (r.timeWaitReload <= 0) return "timeWaitReload must be above 0";
  if (r.sizeMagazine <= 0) return "sizeMagazine must be above 0";
  if (r.ammo_inMagazine < 0 || r.ammo_inMagazine > r.sizeMagazine)
    return "ammo_inMagazine must be 0..sizeMagazine";
  if (r.countBullet < 1 || r.countBullet > 32) return "countBullet must be 1..32";
  return "";
}

bool WeaponTable::LoadFromText(const std::string& text) {
  State& s = S();
  // Set before the rows are read, since Find below calls EnsureLoaded and would otherwise start
  // loading the default file in the middle of this load.
  s.loaded = true;
  std::string why;
  auto file = engine::FromJson<WeaponStatsFile>(text, &why);
  if (!file) {
    engine::Log::Error("weapons.json: " + why);
    s.rows.clear();
    return false;
  }
  s.rows.clear();
  if (Finite(file->bulletSpeed) && file->bulletSpeed > 0) s.bulletSpeed = file->bulletSpeed;
  for (const WeaponStats& row : file->Weapons) {
    std::string problem = Problem(row);
    if (!problem.empty()) {
      engine::Log::Error("weapons.json: " + (row.NameItem.empty() ? "a row" : row.NameItem) +
                         " left out: " + problem);
      continue;
    }
    // The first usable row of a pair wins. Rows refused by Problem are not in the list, so they do
    // not block a later good row with the same pair.
    if (Find(row.TypeWeapon, row.IDNum)) {
      engine::Log::Error("weapons.json: " + row.NameItem + " left out: its type and IDNum repeat");
      continue;
    }
    s.rows.push_back(row);
  }
  return true;
}

bool WeaponTable::LoadFromFile(const std::string& path) {
  std::string text;
  if (!engine::AssetFile::Read(path, text)) {
    S().loaded = true;
    S().rows.clear();
    engine::Log::Error("weapons.json: cannot read " + path);
    return false;
  }
  return LoadFromText(text);
}

const std::vector<WeaponStats>& WeaponTable::All() {
  EnsureLoaded();
  return S().rows;
}

float WeaponTable::BulletSpeed() {
  EnsureLoaded();
  return S().bulletSpeed;
}

const WeaponStats* WeaponTable::Find(const std::string& NameItem) {
  for (const WeaponStats& r : All())
    if (r.NameItem == NameItem) return &r;
  return nullptr;
}

const WeaponStats* WeaponTable::Find(TypeWeapon type, int IDNum) {
  EnsureLoaded();  // a no-op while LoadFromText fills the rows
  for (const WeaponStats& r : S().rows)
    if (r.TypeWeapon == type && r.IDNum == IDNum) return &r;
  return nullptr;
}
