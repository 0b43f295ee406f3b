/*
 * Checks how damage to cores turns into a lost round. Hits go straight to TakeDamage(), and the
 * outcome is read from the shared SetupGame flags, the log and the end-screen counter in the
 * fixture. The cases separate a main core, whose fall ends the round at once, from ordinary cores,
 * where the last one of the current level decides.
 */
#include "DefenseFixture.h"

namespace {
// The default author matters: damage from other authors is ignored by a core.
Damage Hit(float value, const char* author = "Enemy") { return Damage(value, "Physics", author); }
const char* kDefeatLine = "Вы проиграли";
}  // namespace

class CoresTest : public DefenseFixture {};

TEST_F(CoresTest, TheLastCoreOfTheLevelLosesTheRoundOnce) {
  // Three cores exist but only two belong to level 0, so the controller counts two alive and
  // lights two of the three UI flags.
  BuildRound(1, {{0, 1000, false}, {0, 1000, false}, {1, 1000, false}});
  Steps(1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "AllCores.Count=3"));
  ASSERT_EQ(Cores()->AliveCores.size(), 2u);
  EXPECT_EQ(Cores()->ArrCoresForUI, (std::array<bool, 3>{true, true, false}));

  cores_[0]->TakeDamage(Hit(1000));  // exactly 0 left: still standing
  EXPECT_FALSE(cores_[0]->Destroyed);
  EXPECT_FLOAT_EQ(cores_[0]->GetHpInProcent(), 0);
  // A core falls only below zero: 1000 - 1000 leaves it standing at 0, and this 0.5 takes it to
  // -0.5.
  cores_[0]->TakeDamage(Hit(0.5f));
  EXPECT_TRUE(cores_[0]->Destroyed);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "CheckCoresOnLevel(0)=1"));
  EXPECT_FALSE(SetupGame::GameLose);

  cores_[1]->TakeDamage(Hit(2000));
  cores_[1]->TakeDamage(Hit(2000));  // a second hit in the same step changes nothing
  EXPECT_TRUE(SetupGame::GameLose);
  // LogCount() compares whole messages, so the longer line checked next is not included in this
  // count.
  EXPECT_EQ(LogCount(kDefeatLine), 1u);
  EXPECT_EQ(LogCount("Вы проиграли CheckCoresOnLevel(0)=0"), 1u);
  EXPECT_EQ(endScreens_, 1);
  // Destruction is carried out during a step. The pointers in cores_ could still be used above,
  // but not after this.
  Steps(1);
  EXPECT_EQ(engine::Find("Core1"), nullptr);
}

TEST_F(CoresTest, TheMainCoreLosesTheRoundAtOnceAndOnlyOnce) {
  struct Case {
    const char* name;
    std::vector<CoreSpec> cores;
  };
  const Case cases[] = {
      {"main beside another", {{0, 500, true}, {0, 500, false}}},
      {"main is the last", {{0, 500, true}}},
  };
  for (const Case& c : cases) {
    Clean();
    // Clean() leaves the fixture's own pointers alone. Without this line Account() would return
    // the previous case's object, and cores_[0] below would be a core of the old round.
    inventory_ = nullptr;
    cores_.clear();
    endScreens_ = 0;
    RoundDisplay::DrawEndGame = [this] { ++endScreens_; };
    BuildRound(1, c.cores);
    Steps(1);
    log_.Clear();
    cores_[0]->TakeDamage(Hit(501));
    EXPECT_TRUE(SetupGame::GameLose) << c.name;
    EXPECT_EQ(LogCount(kDefeatLine), 1u) << c.name;
    EXPECT_EQ(endScreens_, 1) << c.name;
    if (cores_.size() > 1) {
      cores_[1]->TakeDamage(Hit(501));  // the last core falls after the defeat: no second one
      EXPECT_EQ(LogCount(kDefeatLine), 1u) << c.name;
      EXPECT_EQ(endScreens_, 1) << c.name;
    }
  }
}

TEST_F(CoresTest, OnlyEnemiesHurtACore) {
  BuildRound(1, {{0, 1000, true}});
  Steps(1);
  for (const char* author : {"Player", "Tower", "Barrel", "1001"}) {
    cores_[0]->TakeDamage(Hit(5000, author));
    EXPECT_FLOAT_EQ(cores_[0]->Hp, 1000) << author;
  }
  EXPECT_EQ(cores_[0]->HitSoundsPlayed, 0);
  EXPECT_FALSE(SetupGame::GameLose);
  int redraws = 0;
  // Installed after the ignored hits, so the counter sees just the enemy's hit, which takes 1000
  // down to 750, or 75 percent.
  DefenseDisplay::DrawCoreHp = [&] { ++redraws; };
  cores_[0]->TakeDamage(Hit(250));
  EXPECT_FLOAT_EQ(cores_[0]->GetHpInProcent(), 75);
  EXPECT_EQ(cores_[0]->HitSoundsPlayed, 1);
  EXPECT_EQ(redraws, 1);
}

TEST_F(CoresTest, AfterTheAdvanceOnlyTheNewLevelsCoresCount) {
  // Four cores wait at level 1, one more than the UI array has flags, so the count of 4 and the
  // three lit flags differ on purpose.
  BuildRound(1,
             {{0, 100, false}, {1, 100, false}, {1, 100, false}, {1, 100, false}, {1, 100, false}});
  Steps(1);
  // With an empty list and no enemy alive, level 0 completes at the first poll after its trigger;
  // 2.1 s is long enough to include one.
  Spawner()->LevelEnemy[0].List.clear();
  Level()->TriggerLevel(0);
  Seconds(2.1f);
  ASSERT_EQ(Level()->CurrentLevel, 1);
  EXPECT_EQ(Cores()->CurrentLevel, 1);
  EXPECT_EQ(Cores()->AliveCores.size(), 4u);
  EXPECT_EQ(Cores()->ArrCoresForUI, (std::array<bool, 3>{true, true, true}));
  cores_[0]->TakeDamage(Hit(200));  // an earlier level's core
  EXPECT_TRUE(cores_[0]->Destroyed);
  EXPECT_FALSE(SetupGame::GameLose);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "CheckCoresOnLevel(1)=4"));
}
