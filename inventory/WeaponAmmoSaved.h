#pragma once
// A weapon ammunition stock; shares NameType and Count with TowerAmmoSaved on purpose.
#include <string>

#include "platform/core/Records.h"

struct WeaponAmmoSaved {
  std::string NameType;  // only "Default" is in use
  int Count = 0;

  WeaponAmmoSaved() = default;
  WeaponAmmoSaved(std::string NameType_, int Count_)
      : NameType(std::move(NameType_)), Count(Count_) {}

  bool operator==(const WeaponAmmoSaved&) const = default;
};
GH_RECORD(WeaponAmmoSaved, NameType, Count)
