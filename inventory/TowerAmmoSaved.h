#pragma once
// A tower ammunition stock, one per type in "TowerAmmunition_All".
#include <string>

#include "platform/core/Records.h"

struct TowerAmmoSaved {
  std::string NameType;  // "DMG_1" ... "DMG_Through"
  int Count = 0;
  std::string BulletTemplateName;  // never set; kept for the stored form
  std::string VisualName;
  std::string VisualDescription;

  TowerAmmoSaved() = default;
  TowerAmmoSaved(std::string NameType_, int Count_)
      : NameType(std::move(NameType_)), Count(Count_) {}
  TowerAmmoSaved(std::string NameType_, int Count_, std::string VisualName_,
                 std::string VisualDescription_)
      : NameType(std::move(NameType_)),
        Count(Count_),
        VisualName(std::move(VisualName_)),
        VisualDescription(std::move(VisualDescription_)) {}

  bool operator==(const TowerAmmoSaved&) const = default;
};
GH_RECORD(TowerAmmoSaved, NameType, Count, BulletTemplateName, VisualName, VisualDescription)
