#pragma once
// The level sequencer of the defense round: eight levels, each started by its trigger, released
// by the spawner after a pre-spawn pause and complete once its list is spent and no enemy of the
// mode is alive. Completing the last level wins the round (while CompleteAllLevels is set);
// the core controller declares the defeat through Defeat().
//
// Timers: "Levels" (the level clock, only running while a level is active; read by the display)
// and "TryCompleteLevel" (the 2 s completion poll). Lives on the object tagged "CoreController".
#include <vector>

#include "combat/ICurrentLevel.h"
#include "foundation/TimerManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SpawnEnemyController;
class CoreController;
class SpawnTowerController;
class LevelNextTrigger;
class Gate;

class LevelController : public engine::Component, public ICurrentLevel {
 public:
  static constexpr float kCompletePollPause = 2.0f;

  int CurrentLevel = 0;
  std::vector<float> TimeLevels{45, 100, 140, 180, 250, 300, 350, 400};
  std::vector<float> PauseBeforeStartSpawnEnemy{1, 2, 3, 4, 5, 6, 7, 8};
  bool PauseBeforeNextLevel = true;
  float LevelDuration = 0;
  bool CurrentLevelComplete = false;
  bool CompleteAllLevels = false;
  std::vector<engine::Ref<LevelNextTrigger>> AllLevelTriggers;
  std::vector<engine::Ref<::Gate>> AllGates;

  // Taken from this object at creation when the scene left them empty.
  engine::Ref<::SpawnEnemyController> SpawnEnemyController;
  engine::Ref<::CoreController> CoreController;
  engine::Ref<::SpawnTowerController> SpawnTowerController;
  ::TimerManager TimerManager_;

  // Its start-up must run before the spawner's, which reads LevelDuration.
  int ExecutionOrder() const override { return -20; }
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  int LevelCount() const { return static_cast<int>(TimeLevels.size()); }
  float GetPauseBeforeStartSpawnEnemy() const;
  bool LevelActive() const { return !PauseBeforeNextLevel; }
  void SetPause();
  void SetUnPause();
  void TriggerLevel(int LevelFromTrigger);
  void TryCompleteLevel();
  void CompleteLevel();
  void Defeat();
  void OnCompleteLevelGateAction();

  int GetCurrentLevel() const override { return CurrentLevel; }
  // Seconds the current level's clock has run.
  float LevelTimeElapsed() const { return TimerManager_.GetTimeNowByName("Levels"); }

 private:
  float TimeOfLevel(int level) const;
};
