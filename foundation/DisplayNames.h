#pragma once
// The names a player reads for things the save knows by internal names, from
// assets/data/names.json: tower classes, towers, tower ammunition, bags and loot prizes. The save
// keeps the internal names; only what is shown goes through here. A name missing from the table
// shows as the internal one.
#include <string>

namespace DisplayNames {

// "LowTower", "MiddleTower", "RangeTower" -> the class's name.
std::string TowerClass(const std::string& typeTower);
// A tower template, "T1_1" ... "T3_6".
std::string Tower(const std::string& nameTower);
// A tower ammunition type, "DMG_1" ... "DMG_Through".
std::string TowerAmmo(const std::string& nameType);
// A bag, "Bag_5" ... "Bag_30".
std::string Bag(const std::string& nameBag);
// A loot prize of the loot tables and the battle pass, "Turret M. 5", "Bag 10", "Zoded 2", ...
std::string Loot(const std::string& lootName);

}  // namespace DisplayNames
