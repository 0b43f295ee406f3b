/*
 * Looks up shown names in five maps, one per kind, filled from a single JSON file. The public
 * functions differ only in the map they pass to Shown, which falls back to the internal name. A
 * missing file, kind or entry therefore still yields a readable result.
 */
#include "foundation/DisplayNames.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/files/AssetFile.h"

namespace DisplayNames {
namespace {

using NameMap = std::map<std::string, std::string>;

struct Table {
  NameMap towerClasses, towers, towerAmmo, bags, loot;
};

std::string DataPath() { return engine::AssetFile::Path("data/names.json"); }

void ReadKind(const nlohmann::json& j, const char* kind, NameMap& into) {
  auto it = j.find(kind);
  if (it == j.end()) return;
  if (!it->is_object()) {
    engine::Log::Error("Display names: \"" + std::string(kind) + "\" in " + DataPath() +
                       " is not an object");
    return;
  }
  // Entries whose value is not a string are skipped without a log line and later show as their
  // internal name.
  for (auto& [k, v] : it->items())
    if (v.is_string()) into[k] = v.get<std::string>();
}

// The static is filled on the first lookup and kept for the whole run. A failed load is kept too,
// as empty maps, so its error is logged once and the file is not tried again.
const Table& Names() {
  static const Table table = [] {
    Table t;
    std::string text;
    if (!engine::AssetFile::Read(DataPath(), text)) {
      engine::Log::Error("Display names missing: " + DataPath());
      return t;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      engine::Log::Error("Display names: " + DataPath() + " is not a JSON object");
      return t;
    }
    ReadKind(j, "TowerClasses", t.towerClasses);
    ReadKind(j, "Towers", t.towers);
    ReadKind(j, "TowerAmmo", t.towerAmmo);
    ReadKind(j, "Bags", t.bags);
    ReadKind(j, "Loot", t.loot);
    return t;
  }();
  return table;
}

std::string Shown(const NameMap& names, const std::string& internal) {
  auto it = names.find(internal);
  return it == names.end() ? internal : it->second;
}

}  // namespace

std::string TowerClass(const std::string& typeTower) {
  return Shown(Names().towerClasses, typeTower);
}
std::string Tower(const std::string& nameTower) { return Shown(Names().towers, nameTower); }
std::string TowerAmmo(const std::string& nameType) { return Shown(Names().towerAmmo, nameType); }
std::string Bag(const std::string& nameBag) { return Shown(Names().bags, nameBag); }
std::string Loot(const std::string& lootName) { return Shown(Names().loot, lootName); }

}  // namespace DisplayNames
