#pragma once
// A survival bag: its capacity in loot entries.
#include <string>

#include "platform/core/Records.h"

struct BagSaved {
  std::string Name;  // "Bag_5" ... "Bag_30"
  int Count = 0;

  BagSaved() = default;
  BagSaved(std::string Name_, int Count_) : Name(std::move(Name_)), Count(Count_) {}

  bool operator==(const BagSaved&) const = default;
};
GH_RECORD(BagSaved, Name, Count)
