/*
 * Steers one enemy towards a player. Awake delays the setup, and DelayAwake then collects the
 * players, takes a first target and starts the repeating SetNewTarget. A new target comes either
 * from that repeat or from SetNewTargetFromInternet, and both pass it to Chase. FixedUpdate runs
 * beside this and only switches the path agent, with TurnCheck1 and TurnCheck2 remembering which
 * switch is due.
 */
#include "online/AIFindWave.h"

#include <limits>

#include "combat/Enemy.h"
#include "foundation/Extension.h"
#include "foundation/SetupGame.h"
#include "online/MPPlayer.h"
#include "online/MPSpawnController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"
#include "platform/nav/NavAgent.h"

namespace {
bool RoundStopped() { return SetupGame::GameLose || SetupGame::GameWin || SetupGame::GamePause; }
}  // namespace

void AIFindWave::Awake() {
  engine::Ref<AIFindWave> self(this);
  engine::Scheduler::Get().After(this, kAwakeDelay, [self] {
    if (AIFindWave* ai = self.get()) ai->DelayAwake();
  });
}

void AIFindWave::DelayAwake() {
  Players.clear();
  // The players of this enemy's director (one per client; tests hold two clients in a process).
  ::MPSpawnController* director = MPSpawnController.get();
  for (engine::GameObject* go : engine::FindGameObjectsWithTag("Player"))
    if (MPPlayer* p = go->GetComponent<MPPlayer>())
      if (!director || &p->Client() == &director->Client()) Players.emplace_back(p);
  agent_ = gameObject()->GetComponent<engine::NavAgent>();
  Enemy = gameObject()->GetComponent<::Enemy>();
  MainTarget = FindNearestPlayer();
  MPPlayer* target = MainTarget.get();
  // With nobody to chase, setup ends here: Install stays false, FixedUpdate stays idle and the
  // repeat is not started.
  if (!target) return;
  if (engine::NavAgent* a = agent_.get()) a->SetDestination(target->gameObject());
  if (::Enemy* e = Enemy.get()) e->target = target->gameObject();
  Install = true;
  engine::Ref<AIFindWave> self(this);
  engine::Scheduler::Get().Every(this, 1, kRetargetPause, [self] {
    if (AIFindWave* ai = self.get()) ai->SetNewTarget();
  });
}

// The comparison is strict: a player at 4000 or farther is not chosen, and on a tie the earlier
// one in Players wins. Distances 900, 350, 350 give the second player.
MPPlayer* AIFindWave::FindNearestPlayer() {
  engine::Log::Info("Here#6");
  MPPlayer* best = nullptr;
  float bestDist = kNearest;
  for (const auto& ref : Players) {
    MPPlayer* p = ref.get();
    if (!p || p->curHp() <= 0) continue;
    float d = 0;
    Extension::Distance2D(d, transform()->position2D(), p->transform()->position2D());
    if (d < bestDist) {
      bestDist = d;
      best = p;
    }
  }
  return best;
}

// Ends with the agent switched on, so both callers check RoundStopped first.
void AIFindWave::Chase(MPPlayer* target) {
  if (engine::NavAgent* a = agent_.get()) {
    a->SetDestination(target->gameObject());
    a->SetSwitches(false);
    a->SetSwitches(true);
  }
  if (::Enemy* e = Enemy.get()) e->target = target->gameObject();
}

void AIFindWave::SetNewTarget() {
  ::MPSpawnController* director = MPSpawnController.get();
  if (!director || !director->AdminControl) return;
  if (RoundStopped()) return;
  MPPlayer* n = FindNearestPlayer();
  // An unchanged target sends no call and does not restart the path.
  if (n == MainTarget.get()) return;
  engine::Log::Info("Here#5");
  MainTarget = n;
  if (!n) return;
  director->CallSetMobTarget(MobUnicalId, n->Identifier());
  Chase(n);
}

void AIFindWave::SetNewTargetFromInternet(const std::string& TargetPlayerId) {
  engine::Log::Info("SetNewTargetFromInternet TargetPlayerId=" + TargetPlayerId);
  if (RoundStopped()) return;
  // An id that matches no player leaves the old target in place and starts no chase.
  TargetSet = false;
  ::MPSpawnController* director = MPSpawnController.get();
  if (!director) return;
  for (const auto& ref : director->AllMPPlayer) {
    MPPlayer* p = ref.get();
    if (p && p->Identifier() == TargetPlayerId) {
      MainTarget = p;
      TargetSet = true;
    }
  }
  if (TargetSet && MainTarget) Chase(MainTarget.get());
}

void AIFindWave::FixedUpdate() {
  if (!Install) return;
  engine::NavAgent* a = agent_.get();
  if (RoundStopped()) {
    engine::Log::Info("Here#3");
    // The first stopped step switches the agent off and swaps the flags; later stopped steps find
    // TurnCheck2 false and do nothing until the running branch swaps them back.
    if (TurnCheck2) {
      if (a) a->SetSwitches(false);
      TurnCheck1 = true;
      TurnCheck2 = false;
    }
    return;
  }
  engine::Log::Info("Here#1");
  MPPlayer* target = MainTarget.get();
  if (!target || !TurnCheck1) return;
  float d = 0;
  Extension::Distance2D(d, transform()->position2D(), target->transform()->position2D());
  if (d < SearchMaxDist) {
    if (a) a->SetSwitches(true);
    TurnCheck1 = false;
    TurnCheck2 = true;
  }
}
