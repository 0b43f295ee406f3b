#pragma once
// The props' values, read once from assets/data/props.json (GRIMHOLD_ASSETS_DIR in the
// environment moves the assets folder). A missing or unreadable file leaves the props out, with
// the reason in the log; rows that cannot work are left out one by one.
#include <string>

#include "combat/PropStats.h"

class PropTable {
 public:
  static const PropsFile& Get();
  // False with the reason in the log when the barrel's values cannot work.
  static bool HasBarrel();
  static const CrateStats* FindCrate(const std::string& Name);
  static const PickupStats* FindPickup(const std::string& Name);

  static bool LoadFromText(const std::string& text);
  static bool LoadFromFile(const std::string& path);
  static std::string DefaultPath();
};
