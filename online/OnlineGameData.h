#pragma once
// The wave state the director keeps equal on both clients through its synchronisation calls:
// the wave number, the next enemy to spawn and the wave's enemy configuration numbers.
#include <vector>

class OnlineGameData {
 public:
  int CurrentLevel = 1;
  int MustSpawnAtIndex = 0;
  std::vector<int> MobsIds;

  OnlineGameData() = default;
  OnlineGameData(int CurrentLevel_, int MustSpawnAtIndex_, std::vector<int> MobsIds_)
      : CurrentLevel(CurrentLevel_),
        MustSpawnAtIndex(MustSpawnAtIndex_),
        MobsIds(std::move(MobsIds_)) {}
};
