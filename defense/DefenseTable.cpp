/*
 * Keeps the tower and bullet rows in one shared state, filled on the first call of Towers() or
 * Bullets(). The text loaders parse JSON, let Problem() sift the rows and replace the list held so
 * far. Calling a loader directly beforehand also marks that table as loaded, so its data file is
 * then not read.
 */
#include "defense/DefenseTable.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/files/AssetFile.h"

namespace {

struct State {
  bool towersLoaded = false, bulletsLoaded = false;
  std::vector<TowerTemplate> towers;
  std::vector<TowerBulletTemplate> bullets;
};
State& S() {
  static State s;
  return s;
}

// Row picks the Problem() overload. The order of the good rows is kept, and one bad row costs only
// itself.
template <class Row>
std::vector<Row> Usable(const std::vector<Row>& rows, const char* what) {
  std::vector<Row> out;
  for (const Row& r : rows) {
    std::string why = DefenseTable::Problem(r);
    if (why.empty())
      out.push_back(r);
    else
      engine::Log::Error(std::string(what) + " row left out: " + why);
  }
  return out;
}

}  // namespace

std::string DefenseTable::DataPath(const std::string& file) {
  return engine::AssetFile::Path("data/defense/" + file);
}

std::string DefenseTable::Problem(const TowerTemplate& r) {
  if (r.NameTower.empty()) return "no NameTower";
  if (r.TypeTower != "LowTower" && r.TypeTower != "MiddleTower" && r.TypeTower != "RangeTower")
    return r.NameTower + ": TypeTower \"" + r.TypeTower + "\" is not a tower class";
  if (r.Guns < 1 || r.Guns > 3) return r.NameTower + ": Guns must be 1 to 3";
  // Written as !(x > 0) rather than x <= 0, so that a NaN is refused too.
  if (!(r.AttackSpeed > 0)) return r.NameTower + ": AttackSpeed must be above 0";
  if (!(r.Hp > 0)) return r.NameTower + ": Hp must be above 0";
  if (!(r.RangeVision > 0)) return r.NameTower + ": RangeVision must be above 0";
  if (!(r.Size > 0)) return r.NameTower + ": Size must be above 0";
  return "";
}

std::string DefenseTable::Problem(const TowerBulletTemplate& r) {
  if (r.NameType.empty()) return "no NameType";
  if (!(r.Speed > 0) || !(r.MaxLifeTime > 0))
    return r.NameType + ": Speed and MaxLifeTime must be above 0";
  if (!(r.Radius > 0)) return r.NameType + ": Radius must be above 0";
  // Zero is refused here only for "AOE"; with another buff, or none, a ValueBuff of 0 passes.
  if (r.NameBuff == "AOE" && r.ValueBuff <= 0) return r.NameType + ": an AOE needs a radius";
  if (r.ValueBuff < 0) return r.NameType + ": ValueBuff must not be negative";
  return "";
}

bool DefenseTable::LoadTowersFromText(const std::string& text) {
  std::string why;
  auto file = engine::FromJson<TowerTemplateFile>(text, &why);
  // Set before the parse is judged: unreadable text leaves an empty table that counts as loaded,
  // so later Towers() calls don't try the file.
  S().towersLoaded = true;
  if (!file) {
    engine::Log::Error("Tower templates unreadable: " + why);
    S().towers.clear();
    return false;
  }
  // Replaces the rows, so pointers got earlier from FindTower() must not be used after a reload.
  S().towers = Usable(file->Towers, "Tower template");
  return true;
}

bool DefenseTable::LoadBulletsFromText(const std::string& text) {
  std::string why;
  auto file = engine::FromJson<TowerBulletTemplateFile>(text, &why);
  S().bulletsLoaded = true;
  if (!file) {
    engine::Log::Error("Tower bullet templates unreadable: " + why);
    S().bullets.clear();
    return false;
  }
  S().bullets = Usable(file->Bullets, "Tower bullet template");
  return true;
}

const std::vector<TowerTemplate>& DefenseTable::Towers() {
  if (!S().towersLoaded) {
    std::string text, path = DataPath("towers.json");
    if (engine::AssetFile::Read(path, text)) {
      LoadTowersFromText(text);
    } else {
      engine::Log::Error("Tower templates missing: " + path);
      // Without this a missing file would be looked for and logged again on each call.
      S().towersLoaded = true;
    }
  }
  return S().towers;
}

const std::vector<TowerBulletTemplate>& DefenseTable::Bullets() {
  if (!S().bulletsLoaded) {
    std::string text, path = DataPath("tower_bullets.json");
    if (engine::AssetFile::Read(path, text)) {
      LoadBulletsFromText(text);
    } else {
      engine::Log::Error("Tower bullet templates missing: " + path);
      S().bulletsLoaded = true;
    }
  }
  return S().bullets;
}

// With duplicate names the first row wins. The pointer leads into the shared table, which keeps
// ownership.
const TowerTemplate* DefenseTable::FindTower(const std::string& NameTower) {
  for (const TowerTemplate& t : Towers())
    if (t.NameTower == NameTower) return &t;
  return nullptr;
}

unsigned DefenseTable::ParseTint(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return 0xffffff;
  char* end = nullptr;
  // strtoul stops at the first character it can't read, so the end must be the terminator:
  // "#ff8000" gives 0xff8000, while "#12g456" stops at the g and gives white.
  unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
  if (!end || *end != '\0') return 0xffffff;
  return static_cast<unsigned>(v);
}
