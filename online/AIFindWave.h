#pragma once
// The online targeting of every enemy the wave director spawns: the enemy chases the nearest
// living player. Only the admin chooses (every 2 s, from 5 s after the spawn) and tells the
// other client with SetMobTarget; there the enemy takes the player the call names. The path
// agent is switched off once when the round freezes and on again when it runs with the target
// in range.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Enemy;
class MPPlayer;
class MPSpawnController;
namespace engine {
class NavAgent;
}

class AIFindWave : public engine::Component {
 public:
  static constexpr float kAwakeDelay = 5;
  static constexpr float kRetargetPause = 2;
  static constexpr float kNearest = 4000;

  engine::Ref<MPPlayer> MainTarget;
  engine::Ref<::Enemy> Enemy;
  float SearchMaxDist = 4000;
  bool TurnCheck1 = true;
  bool TurnCheck2 = true;
  std::vector<engine::Ref<MPPlayer>> Players;
  engine::Ref<::MPSpawnController> MPSpawnController;
  int MobUnicalId = 0;
  bool Install = false;
  bool TargetSet = false;

  void Awake() override;
  void FixedUpdate() override;

  void DelayAwake();
  MPPlayer* FindNearestPlayer();
  void SetNewTarget();
  void SetNewTargetFromInternet(const std::string& TargetPlayerId);

  engine::NavAgent* agent() const { return agent_.get(); }

 private:
  void Chase(MPPlayer* target);
  engine::Ref<engine::NavAgent> agent_;
};
