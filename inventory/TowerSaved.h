/*
 * Carries a tower as nine plain texts and lists them for the record macro, so that one value can
 * be compared, stored and read back as a whole.
 */
#pragma once
// A tower as stored in "TowersShop", "TowersMy" and "TowersInGameRound".
#include <string>

#include "platform/core/Records.h"

struct TowerSaved {
  std::string NameTower;  // catalog key, "T1_1" to "T3_6"
  std::string TypeTower;  // "LowTower", "MiddleTower" or "RangeTower"; the only class key
  std::string VisualTypeTower;
  std::string VisualNameTower;
  std::string VisualHp;
  std::string VisualDMG;
  std::string VisualAttackSpeed;
  std::string VisualAttackRange;
  std::string VisualGunsCount;

  TowerSaved() = default;
  // Leaves the seven Visual texts empty, so the result differs from a fully described tower with
  // the same two keys.
  TowerSaved(std::string NameTower_, std::string TypeTower_)
      : NameTower(std::move(NameTower_)), TypeTower(std::move(TypeTower_)) {}
  // All nine arguments are strings in declaration order, so the compiler does not notice two that
  // are swapped.
  TowerSaved(std::string NameTower_, std::string TypeTower_, std::string VisualTypeTower_,
             std::string VisualNameTower_, std::string VisualHp_, std::string VisualDMG_,
             std::string VisualAttackSpeed_, std::string VisualAttackRange_,
             std::string VisualGunsCount_)
      : NameTower(std::move(NameTower_)),
        TypeTower(std::move(TypeTower_)),
        VisualTypeTower(std::move(VisualTypeTower_)),
        VisualNameTower(std::move(VisualNameTower_)),
        VisualHp(std::move(VisualHp_)),
        VisualDMG(std::move(VisualDMG_)),
        VisualAttackSpeed(std::move(VisualAttackSpeed_)),
        VisualAttackRange(std::move(VisualAttackRange_)),
        VisualGunsCount(std::move(VisualGunsCount_)) {}

  bool operator==(const TowerSaved&) const = default;
};
// A field added to the struct must be added here too; otherwise equality compares it but the
// record leaves it out.
GH_RECORD(TowerSaved, NameTower, TypeTower, VisualTypeTower, VisualNameTower, VisualHp, VisualDMG,
          VisualAttackSpeed, VisualAttackRange, VisualGunsCount)
