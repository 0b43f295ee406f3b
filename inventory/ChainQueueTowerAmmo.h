#pragma once
// Fire order of one tower class: a permutation of the tower ammunition indexes 0-6.
#include <vector>

#include "platform/core/Records.h"

struct ChainQueueTowerAmmo {
  std::vector<int> DataArr;  // first tried first

  ChainQueueTowerAmmo() = default;
  explicit ChainQueueTowerAmmo(std::vector<int> DataArr_) : DataArr(std::move(DataArr_)) {}

  bool operator==(const ChainQueueTowerAmmo&) const = default;
};
GH_RECORD(ChainQueueTowerAmmo, DataArr)
