#pragma once
// One enemy template's values, as kept in assets/data/enemies.json: what the template is made
// of (size, body, picture, effects) and the numbers the free test ground builds it with (the
// modes build enemies with numbers of their own).
#include <string>

#include "platform/core/Records.h"

struct EnemyTemplate {
  int Id = 0;         // template number 0..11
  std::string Name;   // the template's name ("Zombie0" ... "Boss2")
  int BoolEnemy = 0;  // 0 ordinary, 1 boss
  float radius = 0;   // body circle, world units
  float mass = 1;
  float linearDamping = 0;
  float size = 0;  // picture width and height, world units
  // How far from its destination's centre the agent stops: about where its body meets the
  // player's, well inside the attack reach.
  float stoppingDistance = 0;
  std::string sprite;
  std::string blood;     // hit effect template
  std::string hitSound;  // sound clip
  float Hp = 0;
  float Speed = 0;
  float Damage = 0;
  float AttackDistance = 0;
  float AttackRate = 0;
};
GH_RECORD(EnemyTemplate, Id, Name, BoolEnemy, radius, mass, linearDamping, size, stoppingDistance,
          sprite, blood, hitSound, Hp, Speed, Damage, AttackDistance, AttackRate)

struct EnemyTemplateFile {
  std::vector<EnemyTemplate> Enemies;
};
GH_RECORD(EnemyTemplateFile, Enemies)
