#pragma once
// The state a round leaves behind in the process, put back for the next test: the scene runtime
// and scene registry, the physics layers, the account's and the round's statics, the display
// hooks and the round end's survival hooks.
#include "combat/RoundDisplay.h"
#include "defense/DefenseDisplay.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics2D.h"
#include "screens/round/UIGameEnd.h"

namespace testsupport {

inline void ResetRound() {
  engine::Runtime::Get().Reset();
  engine::SceneManager::ResetForTests();
  engine::Physics2D::ResetLayerCollisions();
  DataUser::ResetStatics();
  SetupGame::ResetRoundState();
  RoundDisplay::Reset();
  DefenseDisplay::Reset();
  UIGameEnd::Survival = {};
}

}  // namespace testsupport
