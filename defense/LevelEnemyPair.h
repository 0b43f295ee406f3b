#pragma once
// One entry of a level's enemy list: a configuration index and how many spawn ticks it still
// holds. Id -1 marks a pause entry, whose ticks release nothing.
class LevelEnemyPair {
 public:
  int Id = 0;
  int CountEnemy = 0;

  LevelEnemyPair() = default;
  LevelEnemyPair(int Id_, int CountEnemy_) : Id(Id_), CountEnemy(CountEnemy_) {}

  // Enemy entry and pause entry, as the wave table writes them.
  static LevelEnemyPair E(int Id, int Count) { return {Id, Count}; }
  static LevelEnemyPair P(int Count) { return {-1, Count}; }
};
