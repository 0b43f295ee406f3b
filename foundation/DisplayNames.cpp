#include "foundation/DisplayNames.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/files/AssetFile.h"

namespace DisplayNames {
namespace {

struct Table {
  std::map<std::string, std::string> towerClasses;
};

std::string DataPath() { return engine::AssetFile::Path("data/names.json"); }

const Table& Names() {
  static const Table table = [] {
    Table t;
    std::string text;
    if (!engine::AssetFile::Read(DataPath(), text)) {
      engine::Log::Error("Display names missing: " + DataPath());
      return t;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      engine::Log::Error("Display names: " + DataPath() + " is not a JSON object");
      return t;
    }
    if (auto it = j.find("TowerClasses"); it != j.end() && it->is_object())
      for (auto& [k, v] : it->items())
        if (v.is_string()) t.towerClasses[k] = v.get<std::string>();
    return t;
  }();
  return table;
}

}  // namespace

std::string TowerClass(const std::string& typeTower) {
  const auto& m = Names().towerClasses;
  auto it = m.find(typeTower);
  return it == m.end() ? typeTower : it->second;
}

}  // namespace DisplayNames
