#pragma once
// The survival spawner. The map holds six groups of spawn points, from the easiest to the
// hardest; each group has its own repeating timer. When a group's timer fires, every point of the
// group that lies in the group's ring around the player (near <= distance < far) makes one enemy
// drawn from the group's table, through the FactoryEnemy on the same object. The harder the
// group, the tighter its ring, the shorter its period and the stronger its enemies. Idle for the
// first 12 s of the round; frozen with the round.
//
// Timers: "SurvTimeStart" and one "SurvTimeSpawnReload_<group>" per group.
#include <array>
#include <string>
#include <vector>

#include "combat/EnemyConfig.h"
#include "foundation/TimerManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class FactoryEnemy;

class SpawnSurvival : public engine::Component {
 public:
  static constexpr float kStartDelay = 12.0f;
  static constexpr int kGroupCount = 6;
  enum Group { SoEasy, Easy, Normal, Medium, Hard, VeryHard };

  // One line of a group's enemy table.
  struct EnemyRow {
    int Id;
    int HpMin, HpMax;  // whole numbers, both ends included
    float Speed, Damage, AttackDistance, AttackRate;
    float SearchMaxDist;
    int RollBelow;  // rolled groups: taken when the roll (0-99) is below this
  };
  // How a group picks its row: the only one, one of two with equal chance, or by a 0-99 roll.
  enum class Pick { Only, Even, Roll };
  struct GroupTable {
    const char* Name;
    float PeriodMin, PeriodMax;  // seconds, real draw with both ends included
    float Near, Far;
    Pick Choice;
    std::vector<EnemyRow> Rows;
  };
  // One drawn enemy: what the factory builds and its chase switch's search distance.
  struct Drawn {
    ::EnemyConfig Config;
    float SearchMaxDist = 0;
  };

  std::vector<engine::Ref<engine::GameObject>> SpawnPoints_SoEasy, SpawnPoints_Easy,
      SpawnPoints_Normal, SpawnPoints_Medium, SpawnPoints_Hard, SpawnPoints_VeryHard;
  engine::Ref<engine::GameObject> MainPlayer;
  bool OpenSetTime = false;
  ::TimerManager TimerManager_;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // Spawns the group once at every point in its ring, then restarts its timer.
  void SpawnGroup(int group);

  std::vector<engine::Ref<engine::GameObject>>& PointsOf(int group);
  ::FactoryEnemy* factory() const { return factory_.get(); }

  static const std::array<GroupTable, kGroupCount>& Groups();
  static std::string TimerName(int group);
  static bool InRing(int group, float distance);
  // The row of a rolled group (Hard, VeryHard) for a roll of 0-99.
  static const EnemyRow& RowForRoll(int group, int r);
  // Draws kind and hit points of one enemy of the group.
  static Drawn DrawEnemy(int group);

 private:
  void RestartGroupTimer(int group);
  engine::Ref<::FactoryEnemy> factory_;
  bool timersMade_ = false;
};
