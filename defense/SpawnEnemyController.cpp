/*
 * Feeds the enemies of each defense level into the scene at an even pace. Start fills the tables,
 * then derives the number of ticks and from it the delay between them; OnChangeLevel repeats that
 * derivation for the new level. FixedUpdate advances both timers and, when neither holds it back,
 * lets SpawnInRandomPlace take one entry from the level's list and set the enemy up. The living
 * enemies are kept as references that are pruned on demand, while the list itself tells whether a
 * level still has something to release.
 */
#include "defense/SpawnEnemyController.h"

#include <string>

#include "combat/FactoryEnemy.h"
#include "defense/AIFindDefense.h"
#include "defense/CoreController.h"
#include "defense/LevelController.h"
#include "defense/SpawnEnemyPlace.h"
#include "defense/SpawnTowerController.h"
#include "foundation/LM.h"
#include "foundation/SetupGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Records.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using engine::Log;

// The position of a row must equal its Id, because spawning and the statistics use the id from a
// level list as an index into this table.
std::vector<EnemyConfig> SpawnEnemyController::DefaultEnemyConfig() {
  // Id, Hp, Speed, Damage, AttackDistance, AttackRate. The reach of 0-9 is the online table's
  // (20, 30 for the first tank, 35 for the second, 30 for the first boss); it only matters for
  // the first second, until the targeting sets 18 or 32.
  return {
      {0, 250, 70, 8, 20, 1.15f},  {1, 275, 72, 9, 20, 1.1f},     {2, 300, 75, 9, 20, 1.05f},
      {3, 325, 75, 10, 20, 1.05f}, {4, 350, 80, 11, 20, 1.0f},    {5, 225, 85, 6, 20, 0.55f},
      {6, 275, 95, 8, 20, 0.5f},   {7, 1000, 65, 20, 30, 1.5f},   {8, 1750, 70, 25, 35, 1.25f},
      {9, 3500, 65, 25, 30, 1.5f}, {10, 4250, 70, 30, 35, 1.25f}, {11, 4500, 70, 30, 35, 1.25f},
  };
}

// The position in the outer list is the level number. In E the configuration id comes first and
// the count second, so the first level holds 3 + 5 + 2 + 5 = 15 enemies.
std::vector<LevelEnemy> SpawnEnemyController::DefaultLevelEnemy() {
  auto E = LevelEnemyPair::E;
  auto P = LevelEnemyPair::P;
  return {
      ::LevelEnemy({E(0, 3), P(5), E(0, 5), P(4), E(5, 2), E(1, 5)}),
      ::LevelEnemy({E(0, 5), P(5), E(5, 5), E(1, 15)}),
      ::LevelEnemy({E(0, 25), E(2, 7), E(7, 1), E(5, 5), E(7, 2), E(2, 10), E(1, 40)}),
      ::LevelEnemy({E(1, 20), E(5, 5), E(7, 2), E(3, 10), E(7, 4), E(3, 7), E(1, 5), E(5, 7),
                    E(1, 10), E(9, 2), E(2, 10)}),
      ::LevelEnemy({E(1, 20), E(5, 10), P(5), E(7, 4), E(3, 25), E(7, 3), E(3, 20), E(1, 5),
                    E(5, 10), E(1, 5), E(9, 2), E(2, 20)}),
      ::LevelEnemy({E(1, 40), E(5, 20), P(9), E(7, 4), E(3, 20), E(7, 3), E(3, 20), E(1, 20),
                    E(5, 15), E(1, 10), E(9, 2), E(2, 30)}),
      ::LevelEnemy({E(1, 45), E(5, 25), P(5), E(7, 4), E(3, 25), E(7, 6), E(3, 35), E(1, 10),
                    E(5, 20), E(1, 10), E(9, 2), E(2, 70)}),
      ::LevelEnemy({E(1, 70), E(5, 30), P(5), E(7, 8), E(3, 15), E(7, 6), E(3, 20), E(1, 15),
                    E(5, 20), E(1, 10), E(9, 4), E(2, 150)}),
  };
}

void SpawnEnemyController::Awake() {
  // Every enemy the factory builds for this mode carries the defense targeting.
  FactoryEnemy::AttachDefenseTargeting = [](engine::GameObject* enemy) {
    // The check keeps an enemy that already has the component from getting a second one. The hook
    // captures nothing, so it does not depend on this controller staying alive.
    if (enemy && !enemy->GetComponent<AIFindDefense>()) enemy->AddComponent<AIFindDefense>();
  };
  if (!FactoryEnemy) FactoryEnemy = engine::FindObjectOfType<::FactoryEnemy>();
  if (!LM) LM = engine::FindObjectOfType<::LM>();
  if (!CoreController) CoreController = gameObject()->GetComponent<::CoreController>();
  if (!SpawnTowerController)
    SpawnTowerController = gameObject()->GetComponent<::SpawnTowerController>();
  if (!LevelController) LevelController = gameObject()->GetComponent<::LevelController>();
}

int SpawnEnemyController::CurrentLevel() const {
  return LevelController ? LevelController->CurrentLevel : 0;
}

void SpawnEnemyController::Start() {
  TimerManager_.CreateTimer("SpawnDelay", false);
  TimerManager_.CreateTimer("PauseBeforeStartSpawnEnemy", false);
  TimerManager_.StartTimer("SpawnDelay", kFirstSpawnDelay);

  // The scene is searched for places only here; later level changes filter this list, so a place
  // created afterwards is not used.
  SpawnEnemyPlaceArr.clear();
  for (SpawnEnemyPlace* p : engine::FindObjectsOfType<SpawnEnemyPlace>())
    SpawnEnemyPlaceArr.emplace_back(p);
  FindPlaceAtLevel(0);

  // The order matters: the count reads the lists installed here and would be 0 before that, and
  // the delay is derived from the count.
  InstallEnemy();
  MustSpawnAtCurrentLevel = CountMustSpawnEnemyAtLevel(CurrentLevel());
  SetSpawnDelay();
}

// Rebuilds the choice from the full list, so no place of the previous level remains in it.
// References whose place is gone are skipped.
void SpawnEnemyController::FindPlaceAtLevel(int Level) {
  PlaceCurrentLevel.clear();
  for (auto& p : SpawnEnemyPlaceArr)
    if (p && p->SpawnForLevel == Level) PlaceCurrentLevel.push_back(p);
}

void SpawnEnemyController::InstallEnemy() {
  EnemyConfig = DefaultEnemyConfig();
  LevelEnemy = DefaultLevelEnemy();
}

// A level outside the table has no ticks, which SetSpawnDelay handles as a case of its own.
int SpawnEnemyController::CountMustSpawnEnemyAtLevel(int InputLevel) const {
  if (InputLevel < 0 || InputLevel >= static_cast<int>(LevelEnemy.size())) return 0;
  return LevelEnemy[InputLevel].CountMustSpawnNow();
}

// Spreads the ticks over the part of the level left after the pause. With a duration of 60, a
// pause of 10 and 25 ticks the delay is (60 - 10) / 25 = 2 seconds. MustSpawnAtCurrentLevel has to
// be up to date before the call.
void SpawnEnemyController::SetSpawnDelay() {
  Log::Info("SetSpawnDelay()");
  float duration = LevelController ? LevelController->LevelDuration : 0;
  float pause = LevelController ? LevelController->GetPauseBeforeStartSpawnEnemy() : 0;
  // A level without ticks has nothing to space out; it must not divide by zero.
  SpawnDelayAtThisLevel = MustSpawnAtCurrentLevel > 0
                              ? (duration - pause) / static_cast<float>(MustSpawnAtCurrentLevel)
                              : duration - pause;
  Log::Info("SpawnDelayAtThisLevel=" + engine::json::FloatText(SpawnDelayAtThisLevel));
}

// Holds back the ticks in FixedUpdate until the pause has run out. "SpawnDelay" is not touched and
// goes on counting beside it.
void SpawnEnemyController::StartDelayBeforeSpawnEnemy() {
  Log::Info("StartTimer PauseBeforeStartSpawnEnemy");
  float pause = LevelController ? LevelController->GetPauseBeforeStartSpawnEnemy() : 0;
  TimerManager_.StartTimer("PauseBeforeStartSpawnEnemy", pause);
}

// Switches places, tick count and delay to the new level but starts no timer: the pause needs its
// own call to StartDelayBeforeSpawnEnemy, and a "SpawnDelay" already running keeps its old length
// until the next tick.
void SpawnEnemyController::OnChangeLevel() {
  int level = CurrentLevel();
  Log::Info("OnChangeLevel()=" + std::to_string(level));
  FindPlaceAtLevel(level);
  MustSpawnAtCurrentLevel = CountMustSpawnEnemyAtLevel(level);
  SetSpawnDelay();
}

void SpawnEnemyController::FixedUpdate() {
  // Leaving before the timers advance makes a freeze stop the pause and the tick delay as well, so
  // no time is lost to it.
  if (SetupGame::Frozen()) return;
  TimerManager_.CalculateAllTime(engine::Time::fixedDeltaTime);
  // The timers also advance while no level is active, so "SpawnDelay" may be over already when the
  // pause ends and the first tick then comes at once.
  if (LevelController && LevelController->LevelActive() &&
      TimerManager_.TimerCompleteEnd("PauseBeforeStartSpawnEnemy") &&
      TimerManager_.TimerCompleteEnd("SpawnDelay")) {
    SpawnInRandomPlace();
    // The delay restarts whether or not an enemy appeared; this is what makes a pause entry cost a
    // full tick.
    TimerManager_.StartTimer("SpawnDelay", SpawnDelayAtThisLevel);
  }
}

void SpawnEnemyController::SpawnInRandomPlace() {
  // This comes before the draw, so a level without places keeps its list untouched.
  if (PlaceCurrentLevel.empty()) {
    Log::Info("Нет для точек спавна !!!");
    return;
  }
  int level = CurrentLevel();
  if (level < 0 || level >= static_cast<int>(LevelEnemy.size())) return;
  ::LevelEnemy& list = LevelEnemy[level];
  if (!list.HaveEnemy()) return;
  // The entry is taken before the configuration, place and factory are checked, so a tick that
  // fails one of those checks has still used it up.
  int id = list.GetAndRemoveEnemy();
  // A negative id is a pause entry: the tick passes without an enemy.
  if (id < 0) return;
  if (id >= static_cast<int>(EnemyConfig.size())) {
    Log::Error("SpawnEnemyController: no enemy configuration " + std::to_string(id));
    return;
  }
  const ::EnemyConfig& c = EnemyConfig[id];
  // Both ends are included, hence the - 1: three places give 0, 1 or 2. The list is known not to
  // be empty here.
  int pick = engine::Random::RangeInclusive(0, static_cast<int>(PlaceCurrentLevel.size()) - 1);
  ::SpawnEnemyPlace* place = PlaceCurrentLevel[pick].get();
  if (!place) return;  // a place removed since the level began
  if (!FactoryEnemy) {
    Log::Error("SpawnEnemyController: no FactoryEnemy in the scene");
    return;
  }
  engine::GameObject* enemy = FactoryEnemy->SpawnEnemy(place->gameObject(), c.Id, c.Hp, c.Speed,
                                                       c.Damage, c.AttackDistance, c.AttackRate);
  if (!enemy) return;
  AIFindDefense* ai = enemy->GetComponent<AIFindDefense>();
  // Covers an enemy built without the hook set in Awake. The references below are filled in before
  // Install so that they are in place when it runs.
  if (!ai) ai = enemy->AddComponent<AIFindDefense>();
  ai->CoreController = CoreController;
  ai->SpawnTowerController = SpawnTowerController;
  ai->LM = LM;
  ai->Install();
  AllAIFindDefense.emplace_back(ai);
}

// An enemy being destroyed counts as dead at once, without waiting for its reference to read as
// null.
void SpawnEnemyController::PruneDeadEnemies() {
  std::erase_if(AllAIFindDefense,
                [](const engine::Ref<AIFindDefense>& a) { return !a || a->IsDestroying(); });
}

int SpawnEnemyController::AliveEnemyCount() {
  PruneDeadEnemies();
  return static_cast<int>(AllAIFindDefense.size());
}

// Tells only that the list is used up; enemies released earlier may still be alive, which
// AliveEnemyCount answers. A level outside the table counts as complete, so waiting for it ends at
// once.
bool SpawnEnemyController::CompleteSpawnedAtLevel() const {
  int level = CurrentLevel();
  if (level < 0 || level >= static_cast<int>(LevelEnemy.size())) return true;
  return !LevelEnemy[level].HaveEnemy();
}

// Ends only the enemies marked with this level, leaving those of other levels alone. Pruning first
// keeps enemies already being destroyed from being told again.
void SpawnEnemyController::DestroyMobsAtLevel(int InputLevel) {
  PruneDeadEnemies();
  for (auto& a : AllAIFindDefense)
    if (a && a->SpawnedAtLevel == InputLevel) a->SelfDestruction();
}

// Sums hit points times count over the list that spawning draws from, not over a fresh copy of the
// defaults. The untouched first level gives 3*250 + 5*250 + 2*225 + 5*275 = 3825; pause entries
// add nothing.
float SpawnEnemyController::GetStatisticHpOneLevel(int Level) const {
  if (Level < 0 || Level >= static_cast<int>(LevelEnemy.size())) return 0;
  float sum = 0;
  for (const LevelEnemyPair& p : LevelEnemy[Level].List) {
    if (p.Id < 0 || p.CountEnemy <= 0 || p.Id >= static_cast<int>(EnemyConfig.size())) continue;
    sum += EnemyConfig[p.Id].Hp * static_cast<float>(p.CountEnemy);
  }
  return sum;
}

float SpawnEnemyController::GetStatisticHp() const {
  float total = 0;
  int levels = LevelController ? LevelController->LevelCount() : 0;
  // Bounded by both tables, since their lengths are set separately. Without a LevelController the
  // count is 0, so the body that dereferences it is never entered.
  for (int l = 0; l < levels && l < static_cast<int>(LevelEnemy.size()); ++l) {
    float hp = GetStatisticHpOneLevel(l);
    // For 3825 hit points and a TimeLevels entry of 60 this logs 63.75.
    float perSecond = hp / LevelController->TimeLevels[l];
    Log::Info("Level[" + std::to_string(l) + "] HP/SEC=" + engine::json::FloatText(perSecond) +
              " HP=" + engine::json::FloatText(hp));
    total += hp;
  }
  return total;
}

bool SpawnEnemyController::PrespawnPauseRunning() const {
  return !TimerManager_.TimerCompleteEnd("PauseBeforeStartSpawnEnemy");
}

float SpawnEnemyController::PrespawnPauseElapsed() const {
  return TimerManager_.GetTimeNowByName("PauseBeforeStartSpawnEnemy");
}
