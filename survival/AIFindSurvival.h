#pragma once
// The survival chase switch on every enemy the survival spawner makes. The enemy's path agent
// runs only while the round goes on and the player is more than 17 units and less than
// SearchMaxDist away: nearer, the enemy stops walking but keeps facing and attacking the player;
// farther, it stands still until the player comes closer. TurnCheck1 and TurnCheck2 latch the
// two edges, so the agent's switches are set only when the condition changes.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Enemy;
namespace engine {
class NavAgent;
}

class AIFindSurvival : public engine::Component {
 public:
  static constexpr float kStopDistance = 17.0f;

  engine::Ref<engine::GameObject> MainTarget;
  float SearchMaxDist = 0;  // set by the factory right after creation
  bool TurnCheck1 = true;   // armed: the next turn-on switches the agent on
  bool TurnCheck2 = true;   // armed: the next turn-off switches the agent off

  void Awake() override;
  void FixedUpdate() override;

  // Whether the agent should run for this distance to the player (the round not frozen).
  bool ShouldChase(float distance) const;

  engine::NavAgent* agent() const { return agent_.get(); }
  ::Enemy* enemy() const { return enemy_.get(); }

  // Makes the enemy factory give every enemy it builds with a search distance this component.
  static void InstallFactoryHook();

 private:
  engine::Ref<engine::NavAgent> agent_;
  engine::Ref<::Enemy> enemy_;
};
