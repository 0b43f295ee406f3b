#include "defense/LevelEnemy.h"

int LevelEnemy::CountMustSpawnNow() const {
  int sum = 0;
  for (const LevelEnemyPair& p : List) sum += p.CountEnemy;
  return sum;
}

int LevelEnemy::GetAndRemoveEnemy() {
  // Callers test HaveEnemy() first; an empty list yields a tick that releases nothing.
  if (List.empty()) return -1;
  LevelEnemyPair& head = List.front();
  int id = head.Id;
  if (head.CountEnemy < 2)
    List.pop_front();
  else
    head.CountEnemy -= 1;
  return id;
}
