#pragma once
// The defense targeting of every enemy the defense spawner makes. Twice a second it picks what
// the enemy goes for: the player when close (reach 18), else the nearest attackable tower when
// close enough (reach 32), else the main core, else the nearest alive core (reach 32). It points
// the enemy's path agent and attack at that target, switches the agent off while the round is
// frozen, and offers a self-destruct mode (chase only the player, vanish after staying far away).
//
// Timers: "FindDelay" (the first choice 1 s after installation, then every 0.5 s) and
// "DestroyInvisible".
#include "foundation/TimerManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class CoreController;
class Enemy;
class LM;
class SpawnTowerController;
namespace engine {
class NavAgent;
}

class AIFindDefense : public engine::Component {
 public:
  static constexpr float kPlayerReach = 80;  // nearer than this, the player is the target
  static constexpr float kTowerReach = 145;  // nearer than this, a tower is the target
  static constexpr float kAttackPlayer = 18;
  static constexpr float kAttackStructure = 32;
  static constexpr float kFirstFind = 1.0f;
  static constexpr float kFindPause = 0.5f;
  static constexpr float kDestroyInvisiblePause = 10.0f;

  engine::Ref<::CoreController> CoreController;
  engine::Ref<::SpawnTowerController> SpawnTowerController;
  engine::Ref<::LM> LM;
  int SpawnedAtLevel = 0;
  bool AgrOnlyPlayer = false;
  bool MustClear = false;
  float DestroyInvisibleRange = 1200;
  bool TurnCheck = true;
  ::TimerManager TimerManager_;

  void Awake() override;
  void FixedUpdate() override;

  void Install();
  void SetTarget(engine::GameObject* InputTarget);
  engine::GameObject* FindTarget();
  void FindAndSetTarget();
  void SelfDestruction();

  engine::NavAgent* agent() const { return agent_.get(); }
  ::Enemy* enemy() const { return enemy_.get(); }

 private:
  engine::GameObject* Player() const;
  void SetAttackDist(float reach);
  void SwitchAgent(bool on);
  bool installed_ = false;
  engine::Ref<engine::NavAgent> agent_;
  engine::Ref<::Enemy> enemy_;
};
