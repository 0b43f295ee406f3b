#pragma once
// An object that hands over its loot to the collector's GameLoot when touched.
#include <string>

class GameLoot;

class ILoot {
 public:
  virtual ~ILoot() = default;
  virtual const std::string& LootName() const = 0;
  virtual void SetLoot(const std::string& LootName) = 0;
  virtual void GetLoot(GameLoot* WhoGetLoot) = 0;
};
