/*
 * Follows a level from its trigger through the start pause and the timed release of its list to
 * completion, the advance and the final win. Completion is found by a poll that runs about every 2
 * s, so tests wait 2.1 s for an advance. To reach a late level without playing, a test sets
 * CurrentLevel, calls OnChangeLevel() so that the spawner follows, and empties that level's list.
 * The shared SetupGame flags carry the pause and the win.
 */
#include <cmath>

#include "DefenseFixture.h"
#include "defense/LevelNextTrigger.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using engine::Time;

namespace {
// Logged by the completion poll while a level is unfinished; counting it counts polls.
const char* kPollLine = "Еще не все мобы заспавнены и уничтожены";
}

class LevelsTest : public DefenseFixture {};

TEST_F(LevelsTest, TablesAreInstalledExactly) {
  BuildRound();
  Steps(1);
  SpawnEnemyController* s = Spawner();
  ASSERT_EQ(s->EnemyConfig.size(), 12u);
  // Reach of every configuration, the first ten being the online table's values.
  const float reach[12] = {20, 20, 20, 20, 20, 20, 20, 30, 35, 30, 35, 35};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(s->EnemyConfig[i].Id, i);
    EXPECT_EQ(s->EnemyConfig[i].AttackDistance, reach[i]) << i;
  }
  EXPECT_EQ(s->EnemyConfig[9].Hp, 3500);
  EXPECT_EQ(s->EnemyConfig[6].AttackRate, 0.5f);

  // Ticks include pauses as well as enemies: level 0 has 15 enemies and 9 pauses, 24 in all.
  const int ticks[8] = {24, 30, 90, 82, 129, 193, 257, 353};
  // A level's total enemy HP divided by its duration, for level 0 3825 / 45 = 85.
  const double hpPerSecond[8] = {85, 65, 189.107, 188.056, 189.5, 210.417, 244.286, 304.375};
  ASSERT_EQ(s->LevelEnemy.size(), 8u);
  for (int l = 0; l < 8; ++l) {
    EXPECT_EQ(s->CountMustSpawnEnemyAtLevel(l), ticks[l]) << l;
    EXPECT_NEAR(s->GetStatisticHpOneLevel(l) / Level()->TimeLevels[l], hpPerSecond[l], 1e-3) << l;
  }
  log_.Clear();
  s->GetStatisticHp();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Level[0] HP/SEC=85 HP=3825"));
  EXPECT_EQ(log_.Count(engine::LogLevel::Info), 8u);
}

TEST_F(LevelsTest, NothingSpawnsBeforeTheTriggerWhileThePollKeepsLogging) {
  BuildRound();
  Seconds(30);
  EXPECT_EQ(Spawned(), 0u);
  EXPECT_FALSE(Level()->LevelActive());
  // 30 s of polling every 2 s gives about 15 lines; one fewer is allowed for where the first poll
  // falls.
  EXPECT_GE(LogCount(kPollLine), 14u);
  EXPECT_EQ(Level()->LevelTimeElapsed(), 0);  // the level clock waits for the trigger
}

TEST_F(LevelsTest, LevelZeroReleasesItsListOnTime) {
  BuildRound();
  Seconds(3);
  ASSERT_TRUE(log_.Contains(engine::LogLevel::Info, "SpawnDelayAtThisLevel=1.8333334"));
  const float delay = Spawner()->SpawnDelayAtThisLevel;
  // The level's 45 s less the 1 s start pause, spread over 24 ticks: 44 / 24 = 1.8333 s.
  EXPECT_NEAR(delay, 44.0f / 24.0f, 1e-6);

  Level()->TriggerLevel(0);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "TriggerLevel() at Level=0"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "StartTimer PauseBeforeStartSpawnEnemy"));
  // Taken right after the trigger, so the recorded steps are relative to it.
  const long long triggered = Time::fixedStepCount;
  std::vector<long long> spawnSteps;
  for (int i = 0; i < 60 * 50; ++i) {
    // Stepping singly pins each spawn to its exact step. Two spawns in one step would give a
    // single entry and fail the size check below.
    size_t before = Spawned();
    Steps(1);
    if (Spawned() != before) spawnSteps.push_back(Time::fixedStepCount - triggered);
  }
  // Ticks 0-2 enemies, 3-7 pauses, 8-12 enemies, 13-16 pauses, 17-23 enemies.
  const std::vector<int> tickOfSpawn = {0, 1, 2, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22, 23};
  ASSERT_EQ(spawnSteps.size(), tickOfSpawn.size());
  EXPECT_NEAR(spawnSteps[0] * Time::fixedDeltaTime, 1.0, 0.05);
  // Times are measured from the first spawn. Pauses use up ticks too, so the fourth enemy comes at
  // tick 8, no sooner than 8 * 1.8333 = 14.67 s. Lateness adds up, which is why the upper bound
  // grows by one step per tick.
  for (size_t i = 1; i < spawnSteps.size(); ++i) {
    double seconds = (spawnSteps[i] - spawnSteps[0]) * Time::fixedDeltaTime;
    int k = tickOfSpawn[i];
    // Each tick waits for the first step past the delay: at most one step late.
    EXPECT_GE(seconds + 1e-4, k * delay) << i;
    EXPECT_LE(seconds, k * (delay + Time::fixedDeltaTime) + 1e-4) << i;
  }
  EXPECT_TRUE(Spawner()->CompleteSpawnedAtLevel());
  EXPECT_EQ(Spawner()->AliveEnemyCount(), 15);
}

TEST_F(LevelsTest, ALevelCompletesOnlyWithItsListSpentAndNoEnemyAlive) {
  BuildRound();
  Seconds(3);
  Level()->TriggerLevel(0);
  // Covers the 1 s pause and ticks 0 to 2, so three enemies are out.
  Seconds(5);
  ASSERT_GT(Spawned(), 0u);
  KillAllEnemies();
  // Ticks 3 and 4 fall in this stretch and are both pauses, so no new enemy appears and the
  // unspent list alone holds the level back.
  Seconds(5);  // none alive, but the list is not spent
  EXPECT_EQ(Level()->CurrentLevel, 0);

  Seconds(70);  // the whole list out, the level clock long run out, enemies alive
  EXPECT_TRUE(Spawner()->CompleteSpawnedAtLevel());
  EXPECT_EQ(Level()->CurrentLevel, 0);
  EXPECT_TRUE(Level()->LevelActive());

  KillAllEnemies();
  Seconds(2.1f);
  EXPECT_EQ(Level()->CurrentLevel, 1);
  EXPECT_FALSE(Level()->LevelActive());
  EXPECT_TRUE(Level()->CurrentLevelComplete);
  EXPECT_EQ(banners_, std::vector<int>{1});
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "CompleteLevel() Level=0"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "OnChangeLevel()=1"));
  EXPECT_FLOAT_EQ(Level()->LevelDuration, 100);
  // Level 1 lasts 100 s and has 30 ticks; its delay is worked out from 98 s, again leaving out the
  // start pause.
  EXPECT_FLOAT_EQ(Spawner()->SpawnDelayAtThisLevel, 98.0f / 30.0f);
}

TEST_F(LevelsTest, CompletingIndexTwoShowsLevelThreeAndWaitsForItsTrigger) {
  BuildRound();
  Steps(1);
  Level()->CurrentLevel = 2;
  // Writing CurrentLevel directly skips the normal advance, so the spawner has to be told.
  Spawner()->OnChangeLevel();
  Spawner()->LevelEnemy[2].List.clear();
  Level()->TriggerLevel(1);  // another level's trigger does nothing
  EXPECT_FALSE(Level()->LevelActive());
  Level()->TriggerLevel(2);
  Seconds(2.1f);
  EXPECT_EQ(Level()->CurrentLevel, 3);
  // The banner hook sees the level after the advance, so finishing index 2 records 3.
  EXPECT_EQ(banners_, std::vector<int>{3});
  EXPECT_FALSE(Level()->LevelActive());
  Seconds(20);
  EXPECT_EQ(Level()->CurrentLevel, 3);
  EXPECT_EQ(Spawned(), 0u);
}

TEST_F(LevelsTest, TheLastLevelWinsOnlyWithCompleteAllLevels) {
  for (bool complete : {true, false}) {
    Clean();
    // The second pass needs an account of its own, as Clean() has removed the first one.
    inventory_ = nullptr;
    RoundDisplay::DrawEndGame = [this] { ++endScreens_; };
    BuildRound();
    Level()->CompleteAllLevels = complete;
    Steps(1);
    // Index 7 is the last of the eight levels, so there is no next level to advance to.
    Level()->CurrentLevel = 7;
    Spawner()->OnChangeLevel();
    Spawner()->LevelEnemy[7].List.clear();
    Level()->TriggerLevel(7);
    endScreens_ = 0;
    log_.Clear();
    // Long enough for several polls, which shows that the win is announced once and not at each of
    // them.
    Seconds(10);
    EXPECT_EQ(SetupGame::GameWin, complete);
    EXPECT_EQ(endScreens_, complete ? 1 : 0);
    EXPECT_EQ(LogCount("Все уровни пройдены"), complete ? 1u : 0u);
    // Holds in both passes: the flag that was set to true has been cleared by the end of the run.
    EXPECT_FALSE(Level()->CompleteAllLevels);
    EXPECT_EQ(Level()->CurrentLevel, 7);
  }
}

TEST_F(LevelsTest, ALevelWithoutSpawnPlacesNeverReleasesItsList) {
  BuildRound(0);
  Seconds(3);
  Level()->TriggerLevel(0);
  Seconds(8);
  EXPECT_EQ(Spawned(), 0u);
  // A tick that finds no place does not use up its entry, so all 24 remain and the level cannot
  // complete.
  EXPECT_EQ(Spawner()->CountMustSpawnEnemyAtLevel(0), 24);
  EXPECT_GE(LogCount("Нет для точек спавна !!!"), 3u);
}

TEST_F(LevelsTest, APauseHoldsTheSpawnerAndTheLevelClock) {
  BuildRound();
  Seconds(3);
  Level()->TriggerLevel(0);
  // Stops halfway through the 1 s start pause.
  Seconds(0.5f);
  SetupGame::GamePause = true;
  float clock = Level()->LevelTimeElapsed();
  Seconds(10);
  EXPECT_EQ(Spawned(), 0u);
  EXPECT_EQ(Level()->LevelTimeElapsed(), clock);
  SetupGame::GamePause = false;
  // 0.5 s before the pause and 0.6 s now make 1.1 s, enough for the first spawn but not the
  // second. Had the 10 s counted, more enemies would be out.
  Seconds(0.6f);
  EXPECT_EQ(Spawned(), 1u);
}

TEST_F(LevelsTest, TheTriggerStartsItsLevelWhenThePlayerWalksIn) {
  BuildRound();
  engine::GameObject* t0;
  engine::GameObject* t1;
  {
    engine::BuildScope build;
    t0 = engine::NewObject("Trigger0");
    t0->transform()->SetPosition(engine::Vector2(100, 0));
    t0->AddComponent<engine::BoxCollider2D>(engine::Vector2(20, 20))->SetTrigger(true);
    t0->AddComponent<LevelNextTrigger>()->ForLevel = 0;
    t1 = engine::NewObject("Trigger1");
    t1->transform()->SetPosition(engine::Vector2(-100, 0));
    t1->AddComponent<engine::BoxCollider2D>(engine::Vector2(20, 20))->SetTrigger(true);
    t1->AddComponent<LevelNextTrigger>()->ForLevel = 1;
  }
  engine::GameObject* player = engine::NewObject("Player");
  {
    engine::BuildScope build;
    player->tag = "Player";
    player->AddComponent<engine::Rigidbody2D>();
    player->AddComponent<engine::CircleCollider2D>(4.0f);
  }
  // Lets the triggers register with the level controller while the player stands at the origin,
  // outside both.
  Seconds(1);
  ASSERT_EQ(Level()->AllLevelTriggers.size(), 2u);
  player->transform()->SetPosition(engine::Vector2(-100, 0));  // the next level's trigger
  // Gives physics a few steps to notice the overlap after the jump.
  Steps(3);
  EXPECT_TRUE(t1->GetComponent<LevelNextTrigger>()->UsedTrigger);
  // The trigger marks itself used, but TriggerLevel(1) has no effect while level 0 is current.
  EXPECT_FALSE(Level()->LevelActive());
  player->transform()->SetPosition(engine::Vector2(100, 0));
  Steps(3);
  EXPECT_TRUE(t0->GetComponent<LevelNextTrigger>()->UsedTrigger);
  EXPECT_TRUE(Level()->LevelActive());
}
