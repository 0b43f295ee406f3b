#pragma once
// The fixed catalog the first install and the skin patch write into the catalog inventories:
// 19 weapons, 18 towers, 7 tower ammunition types, 5 bags and 23 player skins.
#include <string>
#include <vector>

#include "inventory/BagSaved.h"
#include "inventory/SimpleItem.h"
#include "inventory/SkinPlayer.h"
#include "inventory/TowerAmmoSaved.h"
#include "inventory/TowerSaved.h"

class ItemCatalog {
 public:
  // In GlobalInit order; each row belongs in slot IDNum of the inventory named by the part of
  // NameItem before the underscore.
  static const std::vector<SimpleItem>& Weapons();
  // In "TowersShop" slot order.
  static const std::vector<TowerSaved>& Towers();
  // In "TowerAmmunition_All" slot order (the chain indexes 0-6), Count 0.
  static const std::vector<TowerAmmoSaved>& TowerAmmo();
  // In "BagsShop" slot order.
  static const std::vector<BagSaved>& Bags();
  // Integer prefs flag marking bag slot i as owned: "BagSize_" + i.
  static std::string BagOwnedFlag(int bagShopSlot);
  // In "SkinsShop" slot order; slot i holds "Skin_" + i.
  static const std::vector<SkinPlayer>& Skins();
  // "AllPistol_3" -> "AllPistol".
  static std::string CatalogInventoryOf(const SimpleItem& weapon);
};
