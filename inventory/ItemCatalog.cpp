/*
 * Holds the fixed rows for weapons, towers, tower ammunition, bags and skins, plus two helpers
 * that derive store names. Each table is a local static, built on the first call and returned by
 * const reference, so callers share one copy and must copy a row to change it. Row order is part
 * of the data, because a row's index serves as its slot number or, for weapons, its GlobalInit.
 * Nothing here touches the prefs store.
 */
#include "inventory/ItemCatalog.h"

// Display texts are shown as they stand; the game values of a weapon or tower in a round come
// from its template, not from these texts.

const std::vector<SimpleItem>& ItemCatalog::Weapons() {
  // NameItem, GlobalInit, TypeWeapon, IDNum, Rarity, Open, Type, VisualName, VisualDamage,
  // VisualFireRate, VisualScatter, VisualDistance, VisualReloadTime, VisualMagazineSize
  static const std::vector<SimpleItem> rows = {
      {"AllMelee_1", 0, TypeWeapon::Hands, 0, "red", "true", "Melee", "Hand", "8", "0.1/s", "—",
       "7", "—", "—"},
      {"AllPistol_1", 1, TypeWeapon::Pistol, 0, "red", "true", "Range", "P2000", "12", "0.5/s", "5",
       "35", "1s", "6"},
      {"AllPistol_2", 2, TypeWeapon::Pistol, 1, "red", "false", "Range", "Glock 21", "18", "0.4/s",
       "4", "45", "0.9s", "9"},
      {"AllPistol_3", 3, TypeWeapon::Pistol, 2, "red", "false", "Range", "Rhino 40DS", "60",
       "1.5/s", "5", "40", "2.1s", "6"},
      {"AllPistol_4", 4, TypeWeapon::Pistol, 3, "red", "false", "Range", "Glock 17", "22", "0.35/s",
       "3", "55", "1s", "12"},
      {"AllPistol_5", 5, TypeWeapon::Pistol, 4, "red", "false", "Range", "Rhino 60DS", "85",
       "1.25/s", "3", "50", "1.75s", "9"},
      {"AllPistol_6", 6, TypeWeapon::Pistol, 5, "red", "false", "Range", "USP-S", "11", "0.2/s",
       "1.5", "50", "0.85s", "15"},
      {"AllRifle_1", 7, TypeWeapon::Rifle, 0, "red", "true", "Range", "UMP45", "14", "0.1/s", "3",
       "150", "1.1s", "25"},
      {"AllRifle_2", 8, TypeWeapon::Rifle, 1, "red", "false", "Range", "Evo 3", "11", "0.05/s", "4",
       "150", "0.7s", "25"},
      {"AllRifle_3", 9, TypeWeapon::Rifle, 2, "red", "false", "Range", "MP7", "15", "0.06/s", "6",
       "200", "0.85s", "45"},
      {"AllRifle_4", 10, TypeWeapon::Rifle, 3, "red", "false", "Range", "G36C", "20", "0.06/s", "8",
       "175", "0.95s", "30"},
      {"AllRifle_5", 11, TypeWeapon::Rifle, 4, "red", "false", "Range", "AK-103", "30", "0.08/s",
       "10", "200", "1.45s", "30"},
      {"AllRifle_6", 12, TypeWeapon::Rifle, 5, "red", "false", "Range", "AR-15 Silenced", "38",
       "0.055/s", "6", "250", "1.2s", "45"},
      {"AllShotgun_1", 13, TypeWeapon::Shotgun, 0, "red", "false", "Range", "Fabarm P.S.S.10", "50",
       "0.65/s", "12", "80", "3s", "6"},
      {"AllShotgun_2", 14, TypeWeapon::Shotgun, 1, "red", "false", "Range", "SAP6", "30", "0.25/s",
       "19", "120", "2s", "15"},
      {"AllShotgun_3", 15, TypeWeapon::Shotgun, 2, "red", "false", "Range", "Fabarm S.A.T. 8 Pro",
       "75", "0.5/s", "21", "140", "2.25s", "9"},
      {"AllSniper_1", 16, TypeWeapon::Sniper, 0, "red", "false", "Range", "Barrett M107", "150",
       "1.5/s", "2", "250", "3s", "9"},
      {"AllSniper_2", 17, TypeWeapon::Sniper, 1, "red", "false", "Range", "VSS", "60", "0.3/s", "5",
       "150", "2s", "20"},
      {"AllSniper_3", 18, TypeWeapon::Sniper, 2, "red", "false", "Range", "Barrett M98B", "200",
       "1.25/s", "1", "300", "2.5s", "12"},
  };
  // GlobalInit equals the row index, while IDNum restarts at 0 for each weapon type and is one
  // less than the number in the name. AllRifle_3 has GlobalInit 9 and IDNum 2, so it belongs in
  // slot 2 of "AllRifle". A new row must keep the name, GlobalInit and IDNum in step.
  return rows;
}

// Rows come in three runs of six, so T2_3 is at index (2 - 1) * 6 + (3 - 1) = 8. The visible names
// start again in each run, "Turret 3" occurring three times, so only the first field tells towers
// apart.
const std::vector<TowerSaved>& ItemCatalog::Towers() {
  // Every tower's damage comes from its ammunition, hence "From Ammo".
  static const std::vector<TowerSaved> rows = {
      {"T1_1", "LowTower", "Middle", "Turret 1", "70", "From Ammo", "1.15/s", "100", "1"},
      {"T1_2", "LowTower", "Middle", "Turret 2", "120", "From Ammo", "1/s", "120", "1"},
      {"T1_3", "LowTower", "Middle", "Turret 3", "150", "From Ammo", "0.9/s", "135", "1"},
      {"T1_4", "LowTower", "Middle", "Turret 4", "175", "From Ammo", "1/s", "130", "2"},
      {"T1_5", "LowTower", "Middle", "Turret 5", "150", "From Ammo", "0.7/s", "125", "1"},
      {"T1_6", "LowTower", "Middle", "Turret 6", "200", "From Ammo", "0.45/s", "150", "1"},
      {"T2_1", "MiddleTower", "Range", "Turret 1", "100", "From Ammo", "0.9/s", "150", "1"},
      {"T2_2", "MiddleTower", "Range", "Turret 2", "150", "From Ammo", "1.15/s", "200", "1"},
      {"T2_3", "MiddleTower", "Range", "Turret 3", "200", "From Ammo", "1.2/s", "175", "2"},
      {"T2_4", "MiddleTower", "Range", "Turret 4", "150", "From Ammo", "0.8/s", "225", "1"},
      {"T2_5", "MiddleTower", "Range", "Turret 5", "175", "From Ammo", "1/s", "250", "1"},
      {"T2_6", "MiddleTower", "Range", "Turret 6", "200", "From Ammo", "0.9/s", "275", "1"},
      {"T3_1", "RangeTower", "Ultra", "Turret 1", "Infinity ∞", "From Ammo", "0.9/s", "225", "1"},
      {"T3_2", "RangeTower", "Ultra", "Turret 2", "Infinity ∞", "From Ammo", "1/s", "300", "2"},
      {"T3_3", "RangeTower", "Ultra", "Turret 3", "Infinity ∞", "From Ammo", "0.9/s", "250", "2"},
      {"T3_4", "RangeTower", "Ultra", "Turret 4", "Infinity ∞", "From Ammo", "0.85/s", "275", "2"},
      {"T3_5", "RangeTower", "Ultra", "Turret 5", "Infinity ∞", "From Ammo", "0.9/s", "250", "3"},
      {"T3_6", "RangeTower", "Ultra", "Turret 6", "Infinity ∞", "From Ammo", "0.9/s", "300", "3"},
  };
  // The fifth text is "Infinity ∞" in the six T3 rows, so it can't be parsed as a number for every
  // tower.
  return rows;
}

// The position gives the chain index, not the number in the name: DMG_3 is at index 4, behind
// DMG_Slow and DMG_Poison. A row inserted in the middle would shift the index of those after it,
// so new types belong at the end.
const std::vector<TowerAmmoSaved>& ItemCatalog::TowerAmmo() {
  static const std::vector<TowerAmmoSaved> rows = {
      {"DMG_1", 0, "Bullet\nXX", "Deals 20 damage to an enemy on hit"},
      {"DMG_2", 0, "Bullet\nXL", "Deals 40 damage to an enemy on hit"},
      {"DMG_Slow", 0, "Bullet\nSlow", "Slows the enemy by 20% and deals 45 damage"},
      {"DMG_Poison", 0, "Bullet\nPosion",
       "Poisons an enemy dealing 10 damage over time and 40 damage per hit"},
      {"DMG_3", 0, "Bullet\nLXX", "Deals 70 damage to an enemy on hit"},
      {"DMG_AOE", 0, "Bullet\nBoom",
       "When hitting an enemy, deals 70 damage and 70 nearby enemies"},
      {"DMG_Through", 0, "Bullet\nThrough",
       "Upon hitting an enemy, it passes through 2 more enemies and deals 70 damage"},
  };
  return rows;
}

// The size can't be computed from the slot, as the step changes at the end: slot 3 holds 20 but
// slot 4 holds 30.
const std::vector<BagSaved>& ItemCatalog::Bags() {
  static const std::vector<BagSaved> rows = {
      {"Bag_5", 5}, {"Bag_10", 10}, {"Bag_15", 15}, {"Bag_20", 20}, {"Bag_30", 30},
  };
  return rows;
}

// The number is the shop slot and not the bag's size: slot 2 holds Bag_15, yet its flag is
// "BagSize_2". The argument isn't checked, so the caller must keep it within 0-4.
std::string ItemCatalog::BagOwnedFlag(int bagShopSlot) {
  return "BagSize_" + std::to_string(bagShopSlot);
}

// Skins 0, 7, 15 and 17 carry "true" and so start as owned; the other 19 carry "false". "Mummy"
// stands at 2, 4 and 11, so a search by display name would find only one of them.
const std::vector<SkinPlayer>& ItemCatalog::Skins() {
  static const std::vector<SkinPlayer> rows = {
      {"Skin_0", "Default", "true"},       {"Skin_1", "Jason", "false"},
      {"Skin_2", "Mummy", "false"},        {"Skin_3", "Clown", "false"},
      {"Skin_4", "Mummy", "false"},        {"Skin_5", "Zombie", "false"},
      {"Skin_6", "Frankenstein", "false"}, {"Skin_7", "Pumpkin", "true"},
      {"Skin_8", "Pumpkin ||", "false"},   {"Skin_9", "Eye", "false"},
      {"Skin_10", "Vampire", "false"},     {"Skin_11", "Mummy", "false"},
      {"Skin_12", "Grim Reaper", "false"}, {"Skin_13", "Ghost", "false"},
      {"Skin_14", "Witch", "false"},       {"Skin_15", "Pennywise", "true"},
      {"Skin_16", "Freddy", "false"},      {"Skin_17", "Demon", "true"},
      {"Skin_18", "Clown", "false"},       {"Skin_19", "Nymph", "false"},
      {"Skin_20", "Michael", "false"},     {"Skin_21", "Fear", "false"},
      {"Skin_22", "Doll", "false"},
  };
  return rows;
}

std::string ItemCatalog::CatalogInventoryOf(const SimpleItem& weapon) {
  // The position of the first underscore is also the length to keep: 9 for "AllPistol_3". Without
  // an underscore find returns npos and substr gives back the whole name.
  return weapon.NameItem.substr(0, weapon.NameItem.find('_'));
}
