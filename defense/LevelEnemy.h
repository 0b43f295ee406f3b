#pragma once
// The ordered enemy list of one level, consumed from its head one spawn tick at a time.
#include <deque>

#include "defense/LevelEnemyPair.h"

class LevelEnemy {
 public:
  std::deque<LevelEnemyPair> List;

  LevelEnemy() = default;
  explicit LevelEnemy(std::deque<LevelEnemyPair> List_) : List(std::move(List_)) {}

  std::deque<LevelEnemyPair>& GetListEnemy() { return List; }
  // Spawn ticks left, pause ticks included.
  int CountMustSpawnNow() const;
  bool HaveEnemy() const { return !List.empty(); }
  // The head entry's Id, taking one tick from it; -1 (a pause tick) on an empty list.
  int GetAndRemoveEnemy();
};
