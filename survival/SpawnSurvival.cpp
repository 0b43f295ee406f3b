/*
 * Spawns survival enemies from a fixed table of six groups. Start arms a delay, and once it has
 * run out FixedUpdate gives each group its first random period and from then on calls SpawnGroup
 * for every group timer that has ended. SpawnGroup filters the group's points by distance to the
 * player, draws one enemy per remaining point and restarts the timer, which keeps the cycle going.
 * The group index ties together the Group enum, the order of the table, the timer names and
 * PointsOf, so these must stay aligned.
 */
#include "survival/SpawnSurvival.h"

#include "combat/FactoryEnemy.h"
#include "foundation/Extension.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "survival/AIFindSurvival.h"

using engine::GameObject;
using engine::Log;
using engine::Random;

// Built on the first call and shared afterwards. In rolled groups the last column is cumulative,
// so rows must ascend and end at 100: Hard's 45, 85, 95, 100 give chances of 45, 40, 10 and 5
// percent. Only and Even groups do not read that column.
const std::array<SpawnSurvival::GroupTable, SpawnSurvival::kGroupCount>& SpawnSurvival::Groups() {
  // Name, period from, to, near, far, pick; rows of id, hp from, hp to, speed, damage, reach,
  // attack pause, search distance, roll below.
  // clang-format off
  static const std::array<GroupTable, kGroupCount> table = {{
      {"SoEasy", 9, 15, 225, 900, Pick::Only,
       {{0, 25, 60, 65, 8, 17, 1.0f, 800, 100}}},
      {"Easy", 10, 15, 200, 750, Pick::Only,
       {{1, 40, 80, 67, 9, 18, 0.9f, 650, 100}}},
      {"Normal", 9, 12, 175, 600, Pick::Even,
       {{2, 75, 129, 67, 10, 20, 0.85f, 600, 50},
        {3, 75, 129, 67, 10, 20, 0.85f, 600, 100}}},
      {"Medium", 7, 10, 180, 400, Pick::Even,
       {{4, 100, 199, 67, 12, 20, 0.8f, 600, 50},
        {5, 35, 114, 75, 6, 17, 0.55f, 600, 100}}},
      {"Hard", 7, 10, 130, 250, Pick::Roll,
       {{2, 100, 199, 67, 14, 20, 0.8f, 600, 45},
        {6, 55, 144, 85, 8, 17, 0.5f, 600, 85},
        {7, 225, 399, 60, 20, 25, 0.8f, 600, 95},
        {9, 750, 999, 60, 25, 30, 1.5f, 600, 100}}},
      {"VeryHard", 7, 10, 100, 200, Pick::Roll,
       {{8, 750, 2499, 60, 25, 30, 1.25f, 650, 50},
        {10, 1500, 3499, 60, 30, 35, 1.5f, 700, 75},
        {11, 1700, 3999, 60, 30, 35, 1.25f, 700, 100}}},
  }};
  // clang-format on
  return table;
}

// Creation, restart and polling all build the name here, so they agree on it; two groups with the
// same Name would share one timer.
std::string SpawnSurvival::TimerName(int group) {
  return std::string("SurvTimeSpawnReload_") + Groups()[group].Name;
}

// The ring is half open: for Hard, a point at 130 counts and one at 250 does not.
bool SpawnSurvival::InRing(int group, float distance) {
  const GroupTable& g = Groups()[group];
  return g.Near <= distance && distance < g.Far;
}

// The first row whose bound lies above the roll wins. In Hard a roll of 45 fails 45 < 45 and takes
// the next row, Id 6.
const SpawnSurvival::EnemyRow& SpawnSurvival::RowForRoll(int group, int r) {
  const std::vector<EnemyRow>& rows = Groups()[group].Rows;
  for (const EnemyRow& row : rows)
    if (r < row.RollBelow) return row;
  // Reached only by a roll at or above the last bound; the last row then stands in.
  return rows.back();
}

SpawnSurvival::Drawn SpawnSurvival::DrawEnemy(int group) {
  const GroupTable& g = Groups()[group];
  const EnemyRow* row = &g.Rows.front();
  // An Even group needs at least two rows, since the index drawn is 0 or 1. Only groups keep the
  // front row set above.
  if (g.Choice == Pick::Even)
    row = &g.Rows[static_cast<size_t>(Random::RangeInclusive(0, 1))];
  else if (g.Choice == Pick::Roll)
    row = &RowForRoll(group, Random::RangeInclusive(0, 99));
  int hp = Random::RangeInclusive(row->HpMin, row->HpMax);
  return {::EnemyConfig(row->Id, static_cast<float>(hp), row->Speed, row->Damage,
                        row->AttackDistance, row->AttackRate),
          row->SearchMaxDist};
}

// Returns the live list, not a copy. Any index outside the first five gets the VeryHard list, so
// range checks belong to the caller, as in SpawnGroup.
std::vector<engine::Ref<GameObject>>& SpawnSurvival::PointsOf(int group) {
  switch (group) {
    case SoEasy:
      return SpawnPoints_SoEasy;
    case Easy:
      return SpawnPoints_Easy;
    case Normal:
      return SpawnPoints_Normal;
    case Medium:
      return SpawnPoints_Medium;
    case Hard:
      return SpawnPoints_Hard;
    default:
      return SpawnPoints_VeryHard;
  }
}

void SpawnSurvival::Awake() {
  // Every enemy the factory builds for this mode carries the survival chase switch.
  AIFindSurvival::InstallFactoryHook();
  factory_ = gameObject()->GetComponent<::FactoryEnemy>();
  if (!factory_) Log::Error("SpawnSurvival: no FactoryEnemy on " + gameObject()->name);
}

void SpawnSurvival::Start() {
  MainPlayer = engine::FindWithTag("Player");
  if (!MainPlayer) Log::Error("SpawnSurvival: no object tagged Player");
  // A repeated Start rearms the delay without creating the timers again.
  if (!timersMade_) {
    for (int g = 0; g < kGroupCount; ++g) TimerManager_.CreateTimer(TimerName(g), true);
    TimerManager_.CreateTimer("SurvTimeStart", true);
    timersMade_ = true;
  }
  TimerManager_.StartTimer("SurvTimeStart", kStartDelay);
}

// Draws a new period at each restart, so a group's waves are unevenly spaced: Easy waits anywhere
// from 10 to 15 s.
void SpawnSurvival::RestartGroupTimer(int group) {
  const GroupTable& g = Groups()[group];
  TimerManager_.StartTimer(TimerName(group), Random::Range(g.PeriodMin, g.PeriodMax));
}

void SpawnSurvival::FixedUpdate() {
  if (SetupGame::Frozen() || !timersMade_) return;
  TimerManager_.CalculateAllTime(engine::Time::fixedDeltaTime);
  // This timer is not restarted once the delay is over, so the gate needs it to keep reporting
  // completion in later steps.
  if (!TimerManager_.TimerCompleteEnd("SurvTimeStart")) return;
  if (!OpenSetTime) {
    // The groups' first periods start now, so none of them fires in this step.
    OpenSetTime = true;
    for (int g = 0; g < kGroupCount; ++g) RestartGroupTimer(g);
  }
  for (int g = 0; g < kGroupCount; ++g)
    if (TimerManager_.TimerCompleteEnd(TimerName(g))) SpawnGroup(g);
}

void SpawnSurvival::SpawnGroup(int group) {
  if (group < 0 || group >= kGroupCount) {
    Log::Error("SpawnSurvival: no spawn group " + std::to_string(group));
    return;
  }
  GameObject* player = MainPlayer.get();
  if (player && factory_) {
    engine::Vector2 at = player->transform()->position2D();
    for (const auto& point : PointsOf(group)) {
      if (!point) continue;
      float d = 0;
      Extension::Distance2D(d, at, point->transform()->position2D());
      if (!InRing(group, d)) continue;
      // Drawn inside the loop, so points of one wave can get different kinds and hit points.
      Drawn e = DrawEnemy(group);
      factory_->SpawnEnemy(point.get(), e.Config.Id, e.Config.Hp, e.Config.Speed, e.Config.Damage,
                           e.Config.AttackDistance, e.Config.AttackRate, e.SearchMaxDist);
    }
  }
  // Restarted even when the player or factory is absent or no point lay in the ring, so the group
  // gets another try after a fresh period.
  RestartGroupTimer(group);
}
