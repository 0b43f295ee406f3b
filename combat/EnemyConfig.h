#pragma once
// The numbers an enemy is built with: template number 0..11 (0-4 zombies, 5-6 fast, 7-8 tanks,
// 9-11 bosses), health, speed, damage per attack, reach (the target must be closer) and the
// seconds between attacks.
#include "platform/core/Records.h"

class EnemyConfig {
 public:
  int Id = 0;
  float Hp = 0;
  float Speed = 0;
  float Damage = 0;
  float AttackDistance = 0;
  float AttackRate = 0;

  EnemyConfig() = default;
  EnemyConfig(int Id_, float Hp_, float Speed_, float Damage_, float AttackDistance_,
              float AttackRate_)
      : Id(Id_),
        Hp(Hp_),
        Speed(Speed_),
        Damage(Damage_),
        AttackDistance(AttackDistance_),
        AttackRate(AttackRate_) {}
};
GH_RECORD(EnemyConfig, Id, Hp, Speed, Damage, AttackDistance, AttackRate)
