// Feeds arbitrary text to the loaders of the balance tables in assets/data (a designer's edit,
// or a broken file). The first byte picks the table; every row the loader keeps must pass its
// own checks, and the lookups the game makes must hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "combat/EnemyTable.h"
#include "combat/PropTable.h"
#include "combat/WeaponTable.h"
#include "defense/DefenseTable.h"
#include "fuzz/support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietLog();
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 5) {
    case 0:
      EnemyTable::LoadFromText(text);
      for (const EnemyTemplate& row : EnemyTable::All()) {
        if (!EnemyTable::Problem(row).empty() || EnemyTable::Find(row.Id) != &row) std::abort();
        (void)EnemyTable::ConfigOf(row);
      }
      break;
    case 1:
      WeaponTable::LoadFromText(text);
      for (const WeaponStats& row : WeaponTable::All())
        if (!WeaponTable::Problem(row).empty() || !WeaponTable::Find(row.NameItem)) std::abort();
      break;
    case 2:
      PropTable::LoadFromText(text);
      (void)PropTable::HasBarrel();
      break;
    case 3:
      DefenseTable::LoadTowersFromText(text);
      for (const TowerTemplate& row : DefenseTable::Towers())
        if (!DefenseTable::Problem(row).empty() || !DefenseTable::FindTower(row.NameTower))
          std::abort();
      break;
    default:
      DefenseTable::LoadBulletsFromText(text);
      for (const TowerBulletTemplate& row : DefenseTable::Bullets())
        if (!DefenseTable::Problem(row).empty()) std::abort();
      break;
  }
  return 0;
}
