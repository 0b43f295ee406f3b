/*
 * Steers one enemy from the fixed step. FixedUpdate runs the timers, a finished FindDelay calls
 * FindAndSetTarget, and SetTarget hands the choice to both the path agent and the Enemy, so
 * movement and attack share one target. FindTarget also sets the attack distance that fits its
 * choice. Nothing is chosen until Install or SelfDestruction has created the timers. TurnCheck
 * remembers whether the agent is on, so it is switched only when the frozen state changes.
 */
#include "defense/AIFindDefense.h"

#include "combat/Enemy.h"
#include "defense/Core.h"
#include "defense/CoreController.h"
#include "defense/SpawnTowerController.h"
#include "defense/TargetAndDistance.h"
#include "defense/Tower.h"
#include "foundation/Extension.h"
#include "foundation/LM.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"

using engine::GameObject;
using engine::Log;

namespace {
float DistanceBetween(const GameObject* a, const GameObject* b) {
  float d = 0;
  Extension::Distance2D(d, a->transform()->position2D(), b->transform()->position2D());
  return d;
}
}  // namespace

void AIFindDefense::Awake() {
  agent_ = gameObject()->GetComponent<engine::NavAgent>();
  enemy_ = gameObject()->GetComponent<::Enemy>();
}

GameObject* AIFindDefense::Player() const { return LM ? LM->Player.get() : nullptr; }

void AIFindDefense::Install() {
  Log::Info("Install()");
  if (!LM) Log::Info("LM==null");
  // Heads for the player at once, since the first real choice comes only when FindDelay ends.
  SetTarget(Player());
  // Install and SelfDestruction can come in either order or repeat; installed_ lets only the first
  // of them create the timers.
  if (!installed_) {
    TimerManager_.CreateTimer("FindDelay", false);
    TimerManager_.CreateTimer("DestroyInvisible", false);
    installed_ = true;
  }
  TimerManager_.StartTimer("FindDelay", kFirstFind);
  if (agent_) agent_->followDestination = true;
}

void AIFindDefense::SwitchAgent(bool on) {
  if (agent_) agent_->SetSwitches(on);
}

void AIFindDefense::FixedUpdate() {
  // Returning here also leaves the timers where they are, so a freeze does not use up search or
  // self-destruct time.
  if (SetupGame::Frozen()) {
    if (TurnCheck) {
      TurnCheck = false;
      SwitchAgent(false);
    }
    return;
  }
  if (!installed_) return;
  TimerManager_.CalculateAllTime(engine::Time::fixedDeltaTime);
  if (TimerManager_.TimerCompleteEnd("FindDelay")) {
    FindAndSetTarget();
    TimerManager_.StartTimer("FindDelay", kFindPause);
  }
  // The find above may restart this countdown, so it has to come first.
  if (MustClear && TimerManager_.TimerCompleteEnd("DestroyInvisible")) {
    engine::Destroy(gameObject());
    return;
  }
  if (!TurnCheck) {
    TurnCheck = true;
    SwitchAgent(true);
  }
}

void AIFindDefense::SetTarget(GameObject* InputTarget) {
  if (agent_) agent_->SetDestination(InputTarget);
  if (enemy_) enemy_->target = InputTarget;
}

void AIFindDefense::SetAttackDist(float reach) {
  if (enemy_) enemy_->AttackDist = reach;
}

void AIFindDefense::FindAndSetTarget() {
  GameObject* target = nullptr;
  if (AgrOnlyPlayer) {
    target = Player();
    // Each find within range starts the 10 s again, so only an enemy that stays at least that far
    // away (1200 by default) for the whole time is destroyed. With no player the countdown simply
    // runs on.
    if (MustClear && target && DistanceBetween(gameObject(), target) < DestroyInvisibleRange)
      TimerManager_.StartTimer("DestroyInvisible", kDestroyInvisiblePause);
  } else {
    target = FindTarget();
  }
  // When nothing is found the old target stays.
  if (target) SetTarget(target);
}

GameObject* AIFindDefense::FindTarget() {
  GameObject* self = gameObject();
  if (GameObject* player = Player(); player && DistanceBetween(self, player) < kPlayerReach) {
    SetAttackDist(kAttackPlayer);
    return player;
  }

  if (SpawnTowerController && !SpawnTowerController->AliveTowers.empty()) {
    TargetAndDistance best;
    for (const auto& tower : SpawnTowerController->AliveTowers) {
      if (!tower || tower->Destroyed || tower->InSpecialSpawnSlot) continue;
      float d = DistanceBetween(self, tower->gameObject());
      if (d < best.Distance) best = TargetAndDistance(tower->gameObject(), d);
    }
    if (best.Target && best.Distance < kTowerReach) {
      SetAttackDist(kAttackStructure);
      return best.Target;
    }
  }

  if (!CoreController || CoreController->AliveCores.empty()) {
    Log::Info("return EmptyGO;");
    return nullptr;
  }
  GameObject* main = nullptr;
  TargetAndDistance nearest;
  for (const auto& core : CoreController->AliveCores) {
    if (!core) continue;
    // A main core wins at any distance and ends the search, even if a nearer core was already
    // seen.
    if (core->MainCore) {
      main = core->gameObject();
      break;
    }
    float d = DistanceBetween(self, core->gameObject());
    if (d < nearest.Distance) nearest = TargetAndDistance(core->gameObject(), d);
  }
  SetAttackDist(kAttackStructure);
  return main ? main : nearest.Target;
}

void AIFindDefense::SelfDestruction() {
  MustClear = true;
  AgrOnlyPlayer = true;
  if (!installed_) {
    TimerManager_.CreateTimer("FindDelay", false);
    TimerManager_.CreateTimer("DestroyInvisible", false);
    installed_ = true;
  }
  TimerManager_.StartTimer("DestroyInvisible", kDestroyInvisiblePause);
}
