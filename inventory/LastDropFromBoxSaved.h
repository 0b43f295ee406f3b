#pragma once
// The prizes of the loot box being opened, stored before the reveal ("LastDropFromBox").
#include <vector>

#include "inventory/LootBoxItem.h"
#include "platform/core/Records.h"

struct LastDropFromBoxSaved {
  std::vector<LootBoxItem> GivenDrop;

  LastDropFromBoxSaved() = default;
  explicit LastDropFromBoxSaved(std::vector<LootBoxItem> GivenDrop_)
      : GivenDrop(std::move(GivenDrop_)) {}
};
GH_RECORD(LastDropFromBoxSaved, GivenDrop)
