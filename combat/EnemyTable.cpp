/*
 * Holds the enemy rows in one static list that is filled on the first lookup. All, Find and
 * FindByName go through EnsureLoaded, which reads the default file unless a load was already
 * tried. Both load functions replace the whole list, so a reference or pointer handed out earlier
 * must not be kept across another load.
 */
#include "combat/EnemyTable.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/files/AssetFile.h"

namespace {
struct State {
  bool loaded = false;
  std::vector<EnemyTemplate> rows;
};
State& S() {
  static State s;
  return s;
}
void EnsureLoaded() {
  if (!S().loaded) EnemyTable::LoadFromFile(EnemyTable::DefaultPath());
}
}  // namespace

std::string EnemyTable::DefaultPath() { return engine::AssetFile::Path("data/enemies.json"); }

std::string EnemyTable::Problem(const EnemyTemplate& r) {
  if (r.Id < 0 || r.Id > 11) return "Id " + std::to_string(r.Id) + " is not 0..11";
  if (r.Name.empty()) return "no Name";
  if (r.BoolEnemy != 0 && r.BoolEnemy != 1) return "BoolEnemy must be 0 or 1";
  // Tested before the range checks below, because a NaN compares false with any bound and would
  // slip through tests such as mass <= 0.
  for (float v : {r.radius, r.mass, r.linearDamping, r.size, r.stoppingDistance, r.Hp, r.Speed,
                  r.Damage, r.AttackDistance, r.AttackRate})
    if (!std::isfinite(v)) return "a value is not a number";
  if (r.radius <= 0 || r.size <= 0) return "radius and size must be above 0";
  if (r.mass <= 0) return "mass must be above 0";
  if (r.linearDamping < 0) return "linearDamping below 0";
  if (r.stoppingDistance < 0) return "stoppingDistance below 0";
  if (r.Hp <= 0 || r.Speed < 0 || r.Damage < 0 || r.AttackDistance < 0 || r.AttackRate < 0)
    return "Hp must be above 0 and the other numbers 0 or more";
  return "";
}

bool EnemyTable::LoadFromText(const std::string& text) {
  State& s = S();
  // Set before the rows are checked: Find and FindByName call EnsureLoaded, which would otherwise
  // start another load from inside this one.
  s.loaded = true;
  s.rows.clear();
  std::string why;
  auto file = engine::FromJson<EnemyTemplateFile>(text, &why);
  if (!file) {
    engine::Log::Error("enemies.json: " + why);
    return false;
  }
  for (const EnemyTemplate& row : file->Enemies) {
    std::string problem = Problem(row);
    // Compares with the rows accepted so far, so the first of two rows with Id 3 stays and the
    // second is left out. Skipped rows do not change the result, which is false only when the text
    // cannot be parsed.
    if (problem.empty() && (Find(row.Id) || FindByName(row.Name)))
      problem = "its Id or Name repeats";
    if (!problem.empty()) {
      engine::Log::Error("enemies.json: " + (row.Name.empty() ? "a row" : row.Name) +
                         " left out: " + problem);
      continue;
    }
    s.rows.push_back(row);
  }
  return true;
}

bool EnemyTable::LoadFromFile(const std::string& path) {
  std::string text;
  if (!engine::AssetFile::Read(path, text)) {
    // A failed open also counts as loaded, so later lookups find an empty table instead of trying
    // the disk and logging again.
    S().loaded = true;
    S().rows.clear();
    engine::Log::Error("enemies.json: cannot open " + path);
    return false;
  }
  return LoadFromText(text);
}

const std::vector<EnemyTemplate>& EnemyTable::All() {
  EnsureLoaded();
  return S().rows;
}

const EnemyTemplate* EnemyTable::Find(int Id) {
  EnsureLoaded();
  for (const EnemyTemplate& r : S().rows)
    if (r.Id == Id) return &r;
  return nullptr;
}

const EnemyTemplate* EnemyTable::FindByName(const std::string& Name) {
  EnsureLoaded();
  for (const EnemyTemplate& r : S().rows)
    if (r.Name == Name) return &r;
  return nullptr;
}
