/*
 * Runs the round as a cycle: a level waits paused until its trigger calls TriggerLevel(), which
 * frees the clock and starts the spawner's delay. A poll then asks the spawner whether the level
 * is finished, and CompleteLevel() moves on to the next paused level or declares the win. The
 * "Levels" clock running out ends nothing here; only the poll completes a level.
 */
#include "defense/LevelController.h"

#include <string>

#include "combat/Gate.h"
#include "combat/RoundDisplay.h"
#include "defense/CoreController.h"
#include "defense/DefenseDisplay.h"
#include "defense/LevelNextTrigger.h"
#include "defense/SpawnEnemyController.h"
#include "defense/SpawnTowerController.h"
#include "foundation/SetupGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using engine::Log;

float LevelController::TimeOfLevel(int level) const {
  if (level < 0 || level >= LevelCount()) return 0;
  return TimeLevels[level];
}

// Checked against its own list, which may be shorter than TimeLevels; a level without an entry
// gets no pause.
float LevelController::GetPauseBeforeStartSpawnEnemy() const {
  if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(PauseBeforeStartSpawnEnemy.size()))
    return 0;
  return PauseBeforeStartSpawnEnemy[CurrentLevel];
}

void LevelController::Awake() {
  if (!SpawnEnemyController)
    SpawnEnemyController = gameObject()->GetComponent<::SpawnEnemyController>();
  if (!CoreController) CoreController = gameObject()->GetComponent<::CoreController>();
  if (!SpawnTowerController)
    SpawnTowerController = gameObject()->GetComponent<::SpawnTowerController>();
}

void LevelController::Start() {
  CurrentLevel = 0;
  TimerManager_.CreateTimer("Levels", false);
  TimerManager_.CreateTimer("TryCompleteLevel", false);
  TimerManager_.StartTimer("Levels", TimeOfLevel(0));
  TimerManager_.StartTimer("TryCompleteLevel", kCompletePollPause);
  LevelDuration = TimeOfLevel(0);
  // The clock is started first and then held, so the level's time waits for the trigger.
  SetPause();

  AllLevelTriggers.clear();
  for (LevelNextTrigger* t : engine::FindObjectsOfType<LevelNextTrigger>()) {
    // Until this link is set a trigger can't start its level, its pad stays off and a gate takes
    // the level to be 0.
    t->LevelController = this;
    AllLevelTriggers.emplace_back(t);
  }
  AllGates.clear();
  for (::Gate* g : engine::FindObjectsOfType<::Gate>()) {
    g->LevelController = this;
    AllGates.emplace_back(g);
  }
}

void LevelController::SetPause() {
  PauseBeforeNextLevel = true;
  TimerManager_.TimerPause("Levels");
}

void LevelController::SetUnPause() {
  PauseBeforeNextLevel = false;
  TimerManager_.TimerUnPause("Levels");
}

void LevelController::TriggerLevel(int LevelFromTrigger) {
  // A trigger of another level changes nothing here.
  if (LevelFromTrigger != CurrentLevel) return;
  Log::Info("TriggerLevel() at Level=" + std::to_string(LevelFromTrigger));
  SetUnPause();
  if (SpawnEnemyController) SpawnEnemyController->StartDelayBeforeSpawnEnemy();
  // CompleteLevel() left this true to stop the poll; clearing it lets polling resume, with the
  // first check a full pause later.
  CurrentLevelComplete = false;
  TimerManager_.StartTimer("TryCompleteLevel", kCompletePollPause);
}

void LevelController::FixedUpdate() {
  // A frozen round stops both timers and the completion poll.
  if (SetupGame::Frozen()) return;
  TimerManager_.CalculateAllTime(engine::Time::fixedDeltaTime);
  if (!CurrentLevelComplete && TimerManager_.TimerCompleteEnd("TryCompleteLevel"))
    TryCompleteLevel();
}

void LevelController::TryCompleteLevel() {
  // Both conditions are needed: between two spawns no enemy may be alive although the list still
  // holds some. Without a spawner a level is never completed.
  if (SpawnEnemyController && SpawnEnemyController->AliveEnemyCount() <= 0 &&
      SpawnEnemyController->CompleteSpawnedAtLevel()) {
    CompleteLevel();
    return;
  }
  Log::Info("Еще не все мобы заспавнены и уничтожены");
  TimerManager_.StartTimer("TryCompleteLevel", kCompletePollPause);
}

void LevelController::CompleteLevel() {
  // With eight levels, finishing index 6 moves on to 7, while finishing 7 goes to the win below.
  if (CurrentLevel + 1 < LevelCount()) {
    Log::Info("CompleteLevel() Level=" + std::to_string(CurrentLevel));
    // Advanced before the calls below, so the controllers and gates told of the change already see
    // the new level.
    CurrentLevel += 1;
    DefenseDisplay::Call(DefenseDisplay::DrawWinLevel);
    LevelDuration = TimeOfLevel(CurrentLevel);
    TimerManager_.StartTimer("Levels", LevelDuration);
    SetPause();
    if (SpawnEnemyController) SpawnEnemyController->OnChangeLevel();
    if (CoreController) CoreController->OnChangeLevel();
    if (SpawnTowerController) SpawnTowerController->OnChangeLevel();
    OnCompleteLevelGateAction();
    CurrentLevelComplete = true;
    return;
  }
  if (CompleteAllLevels) {
    SetupGame::GameWin = true;
    RoundDisplay::Call(RoundDisplay::DrawEndGame);
    Log::Info("Все уровни пройдены");
    // Cleared so that the win is declared only once.
    CompleteAllLevels = false;
  }
}

void LevelController::Defeat() {
  Log::Info("Вы проиграли");
  SetupGame::GameLose = true;
  RoundDisplay::Call(RoundDisplay::DrawEndGame);
}

void LevelController::OnCompleteLevelGateAction() {
  for (auto& g : AllGates)
    if (g) g->OnCompleteLevel();
}
