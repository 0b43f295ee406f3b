#pragma once
// Builds enemies from the twelve templates: numbers 0-4 zombies, 5-6 fast ones, 7-8 tanks and
// 9-11 bosses, with health, speed, damage, reach and attack pause set from the caller's values.
// The mode's targeting component is attached through the hooks its subsystem installs (the
// defense and survival targeting live above combat).
#include <functional>
#include <string>
#include <vector>

#include "combat/EnemyConfig.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FactoryEnemy : public engine::Component {
 public:
  static constexpr int kTemplateCount = 12;

  std::vector<std::string> Zombie;                        // 5 templates
  std::vector<std::string> Fast;                          // 2
  std::vector<std::string> Tank;                          // 2
  std::vector<std::string> Boss;                          // 3
  engine::Ref<engine::GameObject> HereSpawnEnemy;         // parent of every enemy built
  std::vector<engine::Ref<engine::GameObject>> AllEnemy;  // appended only

  // Set by the defense and survival subsystems.
  static inline std::function<void(engine::GameObject* enemy)> AttachDefenseTargeting;
  static inline std::function<void(engine::GameObject* enemy, float SearchMaxDist)>
      AttachSurvivalTargeting;

  // The template name of a number, or "" (with an error line) when there is none.
  std::string TemplateFor(int idEnemy) const;

  engine::GameObject* CreateEnemy(engine::GameObject* SpawnPoint, int idEnemy, float hpEnemy,
                                  float speedEnemy, float dmgEnemy, float attackDistEnemy,
                                  float attackRate);
  engine::GameObject* CreateEnemy(engine::GameObject* SpawnPoint, const EnemyConfig& c) {
    return CreateEnemy(SpawnPoint, c.Id, c.Hp, c.Speed, c.Damage, c.AttackDistance, c.AttackRate);
  }
  // Base defense: with the defense targeting.
  engine::GameObject* SpawnEnemy(engine::GameObject* SpawnPoint, int idEnemy, float hpEnemy,
                                 float speedEnemy, float dmgEnemy, float attackDistEnemy,
                                 float attackRate);
  // Survival: with the survival targeting and its search distance.
  engine::GameObject* SpawnEnemy(engine::GameObject* SpawnPoint, int idEnemy, float hpEnemy,
                                 float speedEnemy, float dmgEnemy, float attackDistEnemy,
                                 float attackRate, float SearchMaxDist);
  // The same at a position, through the scene's helper object "TempMoveObj".
  engine::GameObject* SpawnEnemy(engine::Vector3 SpawnPoint, int idEnemy, float hpEnemy,
                                 float speedEnemy, float dmgEnemy, float attackDistEnemy,
                                 float attackRate, float SearchMaxDist);

 private:
  engine::GameObject* Build(engine::Vector2 position, float rotation, int idEnemy, float hpEnemy,
                            float speedEnemy, float dmgEnemy, float attackDistEnemy,
                            float attackRate);
};
