#pragma once
// The names a player reads for things the save knows by internal names, from
// assets/data/names.json: one name per tower class wherever a class is shown. A name missing
// from the table shows as the internal one.
#include <string>

namespace DisplayNames {

// "LowTower", "MiddleTower", "RangeTower" -> the class's name.
std::string TowerClass(const std::string& typeTower);

}  // namespace DisplayNames
