#pragma once
// A weapon as stored in the weapon catalogs and the loadouts.
#include <string>

#include "inventory/TypeWeapon.h"
#include "platform/core/Records.h"

struct SimpleItem {
  std::string NameItem;  // catalog inventory name + "_" + 1-based position, e.g. "AllPistol_3"
  int GlobalInit = 0;    // number over the whole catalog, 0-18
  ::TypeWeapon TypeWeapon = ::TypeWeapon::Hands;
  std::string Rarity;
  std::string Open;  // "true" when owned, "false" otherwise
  std::string Type;  // "Melee" or "Range"
  int IDNum = 0;     // position in its type's catalog inventory, 0-based
  std::string VisualName;
  std::string VisualDamage;
  std::string VisualFireRate;
  std::string VisualScatter;
  std::string VisualDistance;
  std::string VisualReloadTime;
  std::string VisualMagazineSize;

  SimpleItem() = default;
  // Note the argument order: IDNum comes before Rarity, unlike the stored field order.
  SimpleItem(std::string NameItem_, int GlobalInit_, ::TypeWeapon TypeWeapon_, int IDNum_,
             std::string Rarity_, std::string Open_, std::string Type_, std::string VisualName_,
             std::string VisualDamage_, std::string VisualFireRate_, std::string VisualScatter_,
             std::string VisualDistance_, std::string VisualReloadTime_,
             std::string VisualMagazineSize_)
      : NameItem(std::move(NameItem_)),
        GlobalInit(GlobalInit_),
        TypeWeapon(TypeWeapon_),
        Rarity(std::move(Rarity_)),
        Open(std::move(Open_)),
        Type(std::move(Type_)),
        IDNum(IDNum_),
        VisualName(std::move(VisualName_)),
        VisualDamage(std::move(VisualDamage_)),
        VisualFireRate(std::move(VisualFireRate_)),
        VisualScatter(std::move(VisualScatter_)),
        VisualDistance(std::move(VisualDistance_)),
        VisualReloadTime(std::move(VisualReloadTime_)),
        VisualMagazineSize(std::move(VisualMagazineSize_)) {}

  bool operator==(const SimpleItem&) const = default;
};
GH_RECORD(SimpleItem, NameItem, GlobalInit, TypeWeapon, Rarity, Open, Type, IDNum, VisualName,
          VisualDamage, VisualFireRate, VisualScatter, VisualDistance, VisualReloadTime,
          VisualMagazineSize)
