#pragma once
// The enemy spawner of the defense round: the twelve enemy configurations, the eight level
// lists, and one spawn tick every SpawnDelayAtThisLevel seconds at a random place of the current
// level once that level's pre-spawn pause has run out. Pause entries take a tick and release
// nothing, so a level spends its list in about its planned duration.
//
// Timers: "SpawnDelay" (to the next tick) and "PauseBeforeStartSpawnEnemy" (read by the display
// for its countdown). Lives on the object tagged "CoreController", beside the sequencer.
#include <vector>

#include "combat/EnemyConfig.h"
#include "defense/LevelEnemy.h"
#include "foundation/TimerManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AIFindDefense;
class CoreController;
class FactoryEnemy;
class LevelController;
class LM;
class SpawnEnemyPlace;
class SpawnTowerController;

class SpawnEnemyController : public engine::Component {
 public:
  static constexpr float kFirstSpawnDelay = 2.0f;

  std::vector<::EnemyConfig> EnemyConfig;
  std::vector<::LevelEnemy> LevelEnemy;
  std::vector<engine::Ref<::SpawnEnemyPlace>> SpawnEnemyPlaceArr;
  std::vector<engine::Ref<::SpawnEnemyPlace>> PlaceCurrentLevel;
  engine::Ref<::FactoryEnemy> FactoryEnemy;
  int MustSpawnAtCurrentLevel = 0;
  float SpawnDelayAtThisLevel = 0;
  std::vector<engine::Ref<::AIFindDefense>> AllAIFindDefense;

  // Taken at creation when the scene left them empty: the player holder and the factory from the
  // scene, the controllers from this object.
  engine::Ref<::LM> LM;
  engine::Ref<::CoreController> CoreController;
  engine::Ref<::SpawnTowerController> SpawnTowerController;
  engine::Ref<::LevelController> LevelController;
  ::TimerManager TimerManager_;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void FindPlaceAtLevel(int Level);
  void InstallEnemy();
  int CountMustSpawnEnemyAtLevel(int InputLevel) const;
  void SetSpawnDelay();
  void StartDelayBeforeSpawnEnemy();
  void OnChangeLevel();
  void SpawnInRandomPlace();
  int AliveEnemyCount();
  bool CompleteSpawnedAtLevel() const;
  void DestroyMobsAtLevel(int InputLevel);
  float GetStatisticHp() const;
  float GetStatisticHpOneLevel(int Level) const;

  // The pre-spawn countdown the display reads.
  bool PrespawnPauseRunning() const;
  float PrespawnPauseElapsed() const;

  // The built-in tables, exactly as the spawner installs them.
  static std::vector<::EnemyConfig> DefaultEnemyConfig();
  static std::vector<::LevelEnemy> DefaultLevelEnemy();

 private:
  void PruneDeadEnemies();
  int CurrentLevel() const;
};
