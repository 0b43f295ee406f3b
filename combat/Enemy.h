#pragma once
// Every hostile creature. Its NavAgent walks it towards the destination its mode's targeting
// component picks; the Enemy faces its target, attacks it when close enough and rested, takes
// hits from anyone, and on death pays the round by mode and kind.
#include <string>

#include "combat/Damage.h"
#include "combat/ITakeDamage.h"
#include "combat/TypeEnemy.h"
#include "foundation/TimerManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class NavAgent;
}

class Enemy : public engine::Component, public ITakeDamage {
 public:
  static constexpr float kTryAttackPause = 0.1f;  // distances are measured ten times a second

  float curHp = 100;
  float maxHp = 100;
  float Speed = 60;
  ::Damage Damage{100, "Physics", "Enemy"};
  float AttackDist = 20;
  float AttackRate = 1;
  float AttackTimer = 0;  // seconds since the last attack
  float TargetDist = 0;
  engine::Ref<engine::GameObject> target;
  ITakeDamage* Damagable = nullptr;
  TypeEnemy BoolEnemy = TypeEnemy::Enemy;
  bool die = false;
  std::string blood;                     // hit effect template
  std::string hitSound;                  // sound clip
  std::string dieSound = "enemy_death";  // sound clip
  int MobUnicalId = 0;                   // online only
  engine::Ref<engine::Component> MPSpawnController;
  ::TimerManager TimerManager;

  void Awake() override;
  void FixedUpdate() override;

  void TakeDamage(const ::Damage& damage) override;
  bool CanTakeDamage(const ::Damage&) override { return true; }
  bool CanCollision(const ::Damage&) override { return true; }

  // The path agent on the same object, if any.
  engine::NavAgent* agent() const { return agent_; }
  // Speed of this enemy and of its agent together.
  void SetSpeed(float speed);

 private:
  void Attack();
  void Die();
  engine::NavAgent* agent_ = nullptr;
};
