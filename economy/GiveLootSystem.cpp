/*
 * Turns a loot name into changes to the account. BuildCatalog lays out the rows of names and
 * effects, GiveItem finds the row through FindRow, and Apply carries out its effects one by one in
 * row order. Coins and boosts go straight to the account data and the preferences, while weapons,
 * ammunition, towers and bags need the InventoryController that Awake looks up. No record is kept
 * of what was granted, so a caller that must grant once has to see to that itself.
 */
#include "economy/GiveLootSystem.h"

#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {
using Kind = GiveLootSystem::Effect::Kind;
using Effect = GiveLootSystem::Effect;
using Row = GiveLootSystem::Row;

// The arguments come as slot, then compensation, but Effect holds amount before index, so the two
// swap places in the initializer. Weapon("Rifle", 4, 7500) gives index 4 and amount 7500.
Effect Weapon(const char* type, int slot, int compensation) {
  return {Kind::Weapon, type, compensation, slot, ""};
}
Effect Zoded(int n) { return {Kind::Zoded, "", n, 0, ""}; }
Effect Ruby(int n) { return {Kind::Ruby, "", n, 0, ""}; }
Effect GunAmmo(const char* type, int n) { return {Kind::WeaponAmmo, type, n, 0, ""}; }
Effect TowerAmmo(const char* type, int n) { return {Kind::TowerAmmo, type, n, 0, ""}; }
// A tower uses index and leaves amount at 0; its slot counts across the three classes, 0 to 17.
Effect Tower(int slot) { return {Kind::Tower, "", 0, slot, ""}; }
Effect Boost(int n) { return {Kind::Boost, "", n, 0, ""}; }
// The bag name travels in type and the preferences key in flag: "Bag 15" is the loot name,
// "Bag_15" the name given to the inventory, "BagSize_2" the key set to 1.
Effect Bag(const char* bag, const char* flag) { return {Kind::Bag, bag, 0, 0, flag}; }

// A row may carry several names for one grant. The second names, such as "AK-103" beside "Rifle
// 5", are the ones the loot box table draws, so renaming one here makes that prize grant nothing.
// Rows with several effects are packs.
std::vector<Row> BuildCatalog() {
  std::vector<Row> rows = {
      // Weapons: open the catalog weapon, or pay Zoded when it is owned already.
      {{"Pistol 1"}, {Weapon("Pistol", 0, 500)}},
      {{"Pistol 2"}, {Weapon("Pistol", 1, 1500)}},
      {{"Pistol 3", "Rhino 40DS"}, {Weapon("Pistol", 2, 1500)}},
      {{"Pistol 4"}, {Weapon("Pistol", 3, 1500)}},
      {{"Pistol 5"}, {Weapon("Pistol", 4, 2000)}},
      {{"Pistol 6"}, {Weapon("Pistol", 5, 10000)}},
      {{"Rifle 1"}, {Weapon("Rifle", 0, 500)}},
      {{"Rifle 2"}, {Weapon("Rifle", 1, 1500)}},
      {{"Rifle 3"}, {Weapon("Rifle", 2, 1500)}},
      {{"Rifle 4"}, {Weapon("Rifle", 3, 5000)}},
      {{"Rifle 5", "AK-103"}, {Weapon("Rifle", 4, 7500)}},
      {{"Rifle 6", "AR-15 Silenced"}, {Weapon("Rifle", 5, 10000)}},
      {{"Sniper 1", "Barrett M107"}, {Weapon("Sniper", 0, 3000)}},
      {{"Sniper 2"}, {Weapon("Sniper", 1, 5000)}},
      {{"Sniper 3"}, {Weapon("Sniper", 2, 10000)}},
      {{"Shotgun 1", "Fabarm P.S.S.10"}, {Weapon("Shotgun", 0, 500)}},
      {{"Shotgun 2"}, {Weapon("Shotgun", 1, 1500)}},
      {{"Shotgun 3"}, {Weapon("Shotgun", 2, 10000)}},
      // Currency.
      {{"Zoded 1"}, {Zoded(100)}},
      {{"Zoded 2"}, {Zoded(150)}},
      {{"Zoded 3"}, {Zoded(300)}},
      {{"Zoded 4"}, {Zoded(500)}},
      {{"Rubies 1"}, {Ruby(5)}},
      {{"Rubies 2"}, {Ruby(15)}},
      {{"Rubies 3"}, {Ruby(50)}},
      {{"Pack Coins 1"}, {Zoded(100), Ruby(3)}},
      {{"Pack Coins 2"}, {Zoded(200), Ruby(5)}},
      {{"Pack Coins 3"}, {Zoded(300), Ruby(5)}},
      {{"Pack Coins 4"}, {Zoded(500), Ruby(5)}},
      // Ammunition.
      {{"Ammo G Box 1"}, {GunAmmo("Pistol", 384)}},
      {{"Ammo G Box 2"}, {GunAmmo("Rifle", 960)}},
      {{"Ammo G Box 3"}, {GunAmmo("Shotgun", 416)}},
      {{"Ammo G Box 4"}, {GunAmmo("Sniper", 320)}},
      {{"Ammo G Box 5"}, {GunAmmo("Special", 200)}},
      {{"Ammo T Box 1"}, {TowerAmmo("DMG_1", 1200)}},
      {{"Ammo T Box 2"}, {TowerAmmo("DMG_2", 1200)}},
      {{"Ammo T Box 3"}, {TowerAmmo("DMG_Slow", 1200)}},
      {{"Ammo T Box 4"}, {TowerAmmo("DMG_Poison", 1200)}},
      {{"Ammo T Box 5"}, {TowerAmmo("DMG_3", 3000)}},
      {{"Ammo T Box 6"}, {TowerAmmo("DMG_AOE", 3000)}},
      {{"Ammo T Box 7"}, {TowerAmmo("DMG_Through", 3000)}},
      {{"Ammo G 1"}, {GunAmmo("Pistol", 96)}},
      {{"Ammo G 2"}, {GunAmmo("Rifle", 240)}},
      {{"Ammo G 3"}, {GunAmmo("Shotgun", 104)}},
      {{"Ammo G 4"}, {GunAmmo("Sniper", 80)}},
      {{"Ammo G 5"}, {GunAmmo("Special", 50)}},
      {{"Ammo T 1"}, {TowerAmmo("DMG_1", 400)}},
      {{"Ammo T 2"}, {TowerAmmo("DMG_2", 400)}},
      {{"Ammo T 3"}, {TowerAmmo("DMG_Slow", 400)}},
      {{"Ammo T 4"}, {TowerAmmo("DMG_Poison", 400)}},
      {{"Ammo T 5"}, {TowerAmmo("DMG_3", 1000)}},
      {{"Ammo T 6"}, {TowerAmmo("DMG_AOE", 1000)}},
      {{"Ammo T 7"}, {TowerAmmo("DMG_Through", 1000)}},
      {{"Ammo Pack 1"}, {GunAmmo("Pistol", 96), GunAmmo("Shotgun", 104)}},
      {{"Ammo Pack 2"}, {GunAmmo("Rifle", 240), GunAmmo("Sniper", 80)}},
      {{"Ammo Pack 3"},
       {TowerAmmo("DMG_1", 400), TowerAmmo("DMG_2", 400), TowerAmmo("DMG_3", 1000)}},
      {{"Ammo Pack 4"}, {TowerAmmo("DMG_Slow", 400), TowerAmmo("DMG_Poison", 400)}},
      {{"Ammo Pack 5"}, {GunAmmo("Special", 50), TowerAmmo("DMG_AOE", 1000)}},
  };
  // Towers: "Turret M. k" is tower shop slot k-1, "L." adds 6, "U." adds 12.
  const char* classes[] = {"M", "L", "U"};
  // For "Turret U. 2", c is 2 and k is 2, so the slot is 2 * 6 + 2 - 1 = 13. The order of the
  // classes array therefore decides the slots, not just the names.
  for (int c = 0; c < 3; ++c)
    for (int k = 1; k <= 6; ++k)
      rows.push_back({{std::string("Turret ") + classes[c] + ". " + std::to_string(k)},
                      {Tower(c * 6 + k - 1)}});
  // Boosts and bags.
  rows.push_back({{"XpBoost10"}, {Boost(10)}});
  rows.push_back({{"XpBoost25"}, {Boost(25)}});
  rows.push_back({{"XpBoost50"}, {Boost(50)}});
  rows.push_back({{"Bag 10"}, {Bag("Bag_10", "BagSize_1")}});
  rows.push_back({{"Bag 15"}, {Bag("Bag_15", "BagSize_2")}});
  rows.push_back({{"Bag 20"}, {Bag("Bag_20", "BagSize_3")}});
  rows.push_back({{"Bag 30"}, {Bag("Bag_30", "BagSize_4")}});
  return rows;
}
}  // namespace

// The rows are built on the first call and never change afterwards, which keeps the pointers
// returned by FindRow valid for the rest of the run.
const std::vector<Row>& GiveLootSystem::Catalog() {
  static const std::vector<Row> rows = BuildCatalog();
  return rows;
}

// A linear search that returns the first match, so if a name were listed in two rows the later one
// would never be reached.
const Row* GiveLootSystem::FindRow(const std::string& name) {
  for (const Row& row : Catalog())
    for (const std::string& n : row.names)
      if (n == name) return &row;
  return nullptr;
}

// A reference set beforehand is kept; the lookup only fills a null one.
void GiveLootSystem::Awake() {
  if (!InventoryController && gameObject())
    InventoryController = gameObject()->GetComponent<::InventoryController>();
}

void GiveLootSystem::GiveItem(const std::string& Name) {
  const Row* row = FindRow(Name);
  if (!row) return;
  for (const Effect& e : row->effects) Apply(e);
}

// Works in two passes over the kind. The first handles what needs no inventory, so coins and
// boosts are granted even when InventoryController is null; the second starts only after the null
// check.
void GiveLootSystem::Apply(const Effect& e) {
  ::InventoryController* inv = InventoryController;
  switch (e.kind) {
    case Kind::Zoded:
      DataUser::AddCoinZoded(e.amount);
      return;
    case Kind::Ruby:
      DataUser::AddCoinRuby(e.amount);
      return;
    // Boosts add up instead of replacing each other: a stored 10 followed by "XpBoost25" leaves
    // 35.
    case Kind::Boost:
      engine::Prefs::SetInt("BattlePassBoostXP",
                            engine::Prefs::GetInt("BattlePassBoostXP") + e.amount);
      return;
    default:
      break;
  }
  // The rest changes the inventory: without one nothing can be granted, and that is worth a line.
  if (!inv) {
    // Logged per effect, not per item: "Ammo Pack 3" without an inventory writes three lines.
    engine::Log::Error("GiveLootSystem: no InventoryController, item not granted");
    return;
  }
  switch (e.kind) {
    case Kind::Weapon:
      // A false result is taken to mean the weapon is owned already, and the row's amount is paid
      // in Zoded instead. A repeated "Rifle 5" pays 7500.
      if (!inv->OpenWeaponByTypeAndIndexInShop(e.type, e.index)) {
        engine::Log::Info("GiveItem: weapon " + e.type + " " + std::to_string(e.index) +
                          " already owned, +" + std::to_string(e.amount) + " Zoded");
        DataUser::AddCoinZoded(e.amount);
      }
      return;
    case Kind::WeaponAmmo:
      inv->GiveWeaponAmmo(e.type, "Default", e.amount);
      return;
    case Kind::TowerAmmo:
      inv->GiveTowerAmmo(e.type, e.amount);
      return;
    case Kind::Tower:
      inv->MoveFromShopToInventory(e.index);
      return;
    case Kind::Bag:
      inv->TestBuyBagByName(e.type);
      engine::Prefs::SetInt(e.flag, 1);
      return;
    // The coin and boost kinds returned in the first switch, so they don't get here. A new Kind
    // needs a case in one of the two switches, or it is dropped without a message.
    default:
      return;
  }
}
