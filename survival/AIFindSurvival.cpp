/*
 * Starts and stops an enemy's path agent by its distance to the player. The factory hook attaches
 * the component and sets its search distance, Awake finds player and agent, and FixedUpdate
 * measures and switches.
 */
#include "survival/AIFindSurvival.h"

#include "combat/Enemy.h"
#include "combat/FactoryEnemy.h"
#include "foundation/Extension.h"
#include "foundation/SetupGame.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavAgent.h"

void AIFindSurvival::InstallFactoryHook() {
  FactoryEnemy::AttachSurvivalTargeting = [](engine::GameObject* enemy, float SearchMaxDist) {
    if (!enemy) return;
    AIFindSurvival* ai = enemy->GetComponent<AIFindSurvival>();
    if (!ai) ai = enemy->AddComponent<AIFindSurvival>();
    ai->SearchMaxDist = SearchMaxDist;
  };
}

void AIFindSurvival::Awake() {
  MainTarget = engine::FindWithTag("Player");
  agent_ = gameObject()->GetComponent<engine::NavAgent>();
  enemy_ = gameObject()->GetComponent<::Enemy>();
  // The agent walks to the player; the switches below decide when.
  if (agent_) agent_->SetDestination(MainTarget.get());
}

bool AIFindSurvival::ShouldChase(float distance) const {
  // Both bounds are excluded: with SearchMaxDist at 40, an enemy at 17 or 40 stands and one at 20
  // walks. The default of 0 gives no chase.
  return !SetupGame::Frozen() && distance > kStopDistance && distance < SearchMaxDist;
}

void AIFindSurvival::FixedUpdate() {
  bool chase = false;
  if (engine::GameObject* player = MainTarget.get()) {
    float d = 0;
    Extension::Distance2D(d, transform()->position2D(), player->transform()->position2D());
    chase = ShouldChase(d);
  }
  if (chase) {
    // Both latches start armed, so the first step sets the switches whichever way the condition
    // falls.
    if (TurnCheck1) {
      TurnCheck1 = false;
      TurnCheck2 = true;
      if (agent_) agent_->SetSwitches(true);
    }
  } else if (TurnCheck2) {
    TurnCheck2 = false;
    TurnCheck1 = true;
    if (agent_) agent_->SetSwitches(false);
  }
}
