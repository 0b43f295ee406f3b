#pragma once
// The enemy templates' values, read once from assets/data/enemies.json (GRIMHOLD_ASSETS_DIR in
// the environment moves the assets folder). A missing or unreadable file, or a row that cannot
// work, is reported in the log and left out; the game goes on without those templates.
#include <string>
#include <vector>

#include "combat/EnemyConfig.h"
#include "combat/EnemyTemplate.h"

class EnemyTable {
 public:
  static const std::vector<EnemyTemplate>& All();
  static const EnemyTemplate* Find(int Id);
  static const EnemyTemplate* FindByName(const std::string& Name);
  // The row's build numbers as a configuration.
  static EnemyConfig ConfigOf(const EnemyTemplate& t) {
    return EnemyConfig(t.Id, t.Hp, t.Speed, t.Damage, t.AttackDistance, t.AttackRate);
  }

  static bool LoadFromText(const std::string& text);
  static bool LoadFromFile(const std::string& path);
  static std::string DefaultPath();
  // Why a row cannot be used; empty when it can.
  static std::string Problem(const EnemyTemplate& row);
};
