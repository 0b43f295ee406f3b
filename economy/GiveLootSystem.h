#pragma once
// The grant catalog: turns a loot name ("Ammo T Box 3", "Turret U. 2", "Rubies 2" ...) into its
// effect on the account. Stateless; every effect is written through the inventory and account
// operations at once. Names match exactly; an unknown name grants nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class InventoryController;

class GiveLootSystem : public engine::Component {
 public:
  struct Effect {
    enum class Kind { Weapon, Zoded, Ruby, WeaponAmmo, TowerAmmo, Tower, Boost, Bag };
    Kind kind;
    std::string type;  // weapon or ammunition type, bag name
    int amount = 0;    // rounds, coins, boost, weapon compensation in Zoded
    int index = 0;     // catalog slot of a weapon or tower
    std::string flag;  // owned flag of a bag
  };
  struct Row {
    std::vector<std::string> names;
    std::vector<Effect> effects;
  };
  // Every row, in the order names are compared.
  static const std::vector<Row>& Catalog();
  // The row a name grants, or null.
  static const Row* FindRow(const std::string& name);

  // Scene reference; found on the same object at creation when not set.
  ::InventoryController* InventoryController = nullptr;

  void Awake() override;
  void GiveItem(const std::string& Name);

 private:
  void Apply(const Effect& e);
};
