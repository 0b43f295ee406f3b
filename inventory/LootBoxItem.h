#pragma once
// One loot entry of a loot table; stored only inside LastDropFromBoxSaved.
#include <string>

#include "platform/core/Records.h"

struct LootBoxItem {
  std::string Name;            // a loot name of the grant catalog
  float Chance = 0;            // the entry's weight
  engine::PictureRef ImgItem;  // screen data; written as a placeholder, never read back

  LootBoxItem() = default;
  LootBoxItem(std::string Name_, float Chance_, engine::PictureRef ImgItem_ = {})
      : Name(std::move(Name_)), Chance(Chance_), ImgItem(std::move(ImgItem_)) {}
};
GH_RECORD(LootBoxItem, Name, Chance, ImgItem)
