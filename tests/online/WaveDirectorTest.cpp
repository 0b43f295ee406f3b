// The wave director of two real clients in one room of a loopback room server: both carry out
// the admin's decisions, so they hold the same wave and the same enemies under the same numbers.
#include <gtest/gtest.h>

#include <numeric>

#include "combat/CombatTemplates.h"
#include "combat/Enemy.h"
#include "combat/FactoryEnemy.h"
#include "foundation/SetupGame.h"
#include "online/AIFindWave.h"
#include "online/MPSpawnController.h"
#include "platform/core/Random.h"
#include "platform/nav/NavSystem.h"
#include "screens/round/RoundScreens.h"
#include "tests/online/OnlineTestKit.h"
#include "tests/support/RoundReset.h"

namespace {

using engine::GameObject;
using namespace std::chrono_literals;

class WaveDirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    testsupport::ResetRound();
    engine::NavSystem::Get().Invalidate();
    engine::Random::Seed(12);
    CombatTemplates::RegisterAll();
    SetupGame::ModeWave = true;
    ASSERT_TRUE(room_.Open());
  }
  void TearDown() override {
    testsupport::ResetRound();
    room_.Close();
  }

  // A client's director with its own factory, enemy parent and four spawn places.
  MPSpawnController* Director(engine::RoomClient& client, float x) {
    engine::BuildScope build;
    FactoryEnemy* factory = round_ui::BuildFactory();
    GameObject* go = engine::NewObject("MPSpawnController");
    auto* d = go->AddComponent<MPSpawnController>();
    d->SetClient(client);
    d->FactoryEnemy = factory;
    d->HereSpawnEnemy = factory->HereSpawnEnemy;
    for (int i = 0; i < 4; ++i) {
      GameObject* p = engine::NewObject("Spawn" + std::to_string(i));
      p->transform()->SetPosition(engine::Vector2(x + 40.0f * i, 300));
      d->SpawnPoint.emplace_back(p);
    }
    return d;
  }

  // Both directors as the map's load makes them: the master's first, its calls held by the
  // other client until that one's map has loaded.
  std::pair<MPSpawnController*, MPSpawnController*> Both() {
    room_.b.SetMessageQueueRunning(false);
    MPSpawnController* a = Director(room_.a, 0);
    room_.Steps(1);
    room_.Pump([] { return false; }, false, 150ms);
    MPSpawnController* b = Director(room_.b, 2000);
    room_.b.SetMessageQueueRunning(true);
    EXPECT_TRUE(room_.Pump([&] { return b->OnlineGameData.MobsIds == a->OnlineGameData.MobsIds; }));
    return {a, b};
  }

  static int Alive(const MPSpawnController& d) {
    int n = 0;
    for (const auto& [id, mob] : d.AllMobs)
      if (mob && !mob->IsDestroying()) ++n;
    return n;
  }

  onlinetest::Room2 room_;
};

TEST_F(WaveDirectorTest, BothClientsHoldTheAdminsWaveAndTheSameEnemyNumbers) {
  auto [a, b] = Both();  // only the master draws
  EXPECT_TRUE(a->AdminControl);
  EXPECT_FALSE(b->AdminControl);
  ASSERT_FALSE(a->OnlineGameData.MobsIds.empty());
  ASSERT_TRUE(room_.Pump([&] { return b->OnlineGameData.MobsIds == a->OnlineGameData.MobsIds; }));
  EXPECT_EQ(b->OnlineGameData.CurrentLevel, 1);

  // One spawn every 0.5 s on the admin; the other client carries out each in order.
  room_.Steps(60);
  ASSERT_GE(a->SpawnLog.size(), 2u);
  ASSERT_TRUE(room_.Pump([&] { return b->SpawnLog.size() == a->SpawnLog.size(); }));
  EXPECT_EQ(b->SpawnLog, a->SpawnLog);
  EXPECT_EQ(b->SpawnDigest(), a->SpawnDigest());
  EXPECT_EQ(b->OnlineGameData.MustSpawnAtIndex, a->OnlineGameData.MustSpawnAtIndex);
  for (size_t i = 0; i < a->SpawnLog.size(); ++i) {
    EXPECT_EQ(a->SpawnLog[i].first, static_cast<int>(i));
    GameObject* mob = b->AllMobs.at(static_cast<int>(i)).get();
    ASSERT_TRUE(mob);
    Enemy* e = mob->GetComponent<Enemy>();
    EXPECT_EQ(e->MobUnicalId, static_cast<int>(i));
    // The online table's numbers, not the defense ones.
    EXPECT_EQ(e->maxHp, MPSpawnController::OnlineEnemyTable()[a->SpawnLog[i].second].Hp);
    ASSERT_TRUE(mob->GetComponent<AIFindWave>());
    EXPECT_EQ(mob->GetComponent<AIFindWave>()->SearchMaxDist, 4000);
  }
}

TEST_F(WaveDirectorTest, ADestroyFromBothClientsHasOneEffectAndUnknownNumbersNone) {
  auto [a, b] = Both();
  room_.Steps(80);
  ASSERT_TRUE(room_.Pump([&] { return b->SpawnLog.size() == a->SpawnLog.size(); }));
  const int before = Alive(*a);
  ASSERT_GE(before, 2);

  // Both copies of enemy 0 die at once: each client sends the destroy.
  engine::LogCapture log;
  a->CallDestroyMobById(0);
  b->CallDestroyMobById(0);
  // Numbers nobody spawned, and a player id that names no player.
  a->CallDestroyMobById(999);
  a->CallSetMobTarget(998, "1001");
  a->CallSetMobTarget(1, "77");
  ASSERT_TRUE(room_.Pump(
      [&] {
        return !b->AllMobs.at(0) &&
               log.Contains(engine::LogLevel::Info, "SetNewTargetFromInternet TargetPlayerId=77");
      },
      true));
  room_.Pump([] { return false; }, false, 200ms);
  room_.Steps(1);
  for (MPSpawnController* d : {a, b}) {
    EXPECT_FALSE(d->AllMobs.at(0));
    for (int id = 1; id < before; ++id) EXPECT_TRUE(d->AllMobs.at(id)) << id;
  }
  EXPECT_TRUE(a->AllMobs.count(0));  // the entry stays
  EXPECT_EQ(a->AllMobs.count(999), 0u);
  EXPECT_FALSE(b->AllMobs.at(1)->GetComponent<AIFindWave>()->TargetSet);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(WaveDirectorTest, CallsSentWhileTheOtherClientLoadsAreCarriedOutAfterItsLoad) {
  room_.b.SetMessageQueueRunning(false);  // b is still loading the map
  MPSpawnController* a = Director(room_.a, 0);
  room_.Steps(40);
  ASSERT_GE(a->SpawnLog.size(), 2u);
  room_.Pump([] { return false; }, false, 300ms);  // everything reaches b and is held there
  EXPECT_GT(room_.b.HeldMessageCount(), 0u);
  MPSpawnController* b = Director(room_.b, 2000);  // b's map has loaded
  room_.b.SetMessageQueueRunning(true);
  ASSERT_TRUE(room_.Pump([&] { return b->SpawnLog.size() == a->SpawnLog.size(); }));
  EXPECT_EQ(b->SpawnLog, a->SpawnLog);
  EXPECT_EQ(b->OnlineGameData.MobsIds, a->OnlineGameData.MobsIds);
  EXPECT_EQ(b->OnlineGameData.MustSpawnAtIndex, a->OnlineGameData.MustSpawnAtIndex);
}

TEST_F(WaveDirectorTest, WhenTheMasterLeavesTheOtherClientGoesOnWithTheSameWave) {
  auto [a, b] = Both();
  room_.Steps(30);
  ASSERT_TRUE(room_.Pump([&] {
    return b->SpawnLog.size() == a->SpawnLog.size() &&
           b->OnlineGameData.MustSpawnAtIndex == a->OnlineGameData.MustSpawnAtIndex;
  }));
  const size_t spawned = b->SpawnLog.size();
  const std::vector<int> wave = b->OnlineGameData.MobsIds;
  ASSERT_LT(static_cast<size_t>(b->OnlineGameData.MustSpawnAtIndex), wave.size());
  engine::LogCapture log;
  room_.a.LeaveRoom(false);
  ASSERT_TRUE(room_.Pump([&] { return b->AdminControl; }));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Админ изменен, вы админ"));
  room_.Steps(60);
  EXPECT_GT(b->SpawnLog.size(), spawned);
  EXPECT_EQ(b->OnlineGameData.MobsIds, wave);
  EXPECT_EQ(b->SpawnLog[spawned].second, wave[static_cast<size_t>(spawned)]);
}

// The other client's map is up before the admin's first wave reaches it: it waits for that wave
// instead of drawing one of its own, so both end with the admin's list.
TEST_F(WaveDirectorTest, AClientThatLoadsFirstWaitsForTheAdminsWave) {
  MPSpawnController* b = Director(room_.b, 2000);
  room_.Steps(5);  // b's enemies are gone (there are none) before any wave came
  EXPECT_TRUE(b->OnlineGameData.MobsIds.empty());
  EXPECT_EQ(b->OnlineGameData.CurrentLevel, 1);
  MPSpawnController* a = Director(room_.a, 0);
  room_.Steps(1);
  ASSERT_TRUE(room_.Pump([&] { return b->OnlineGameData.MobsIds == a->OnlineGameData.MobsIds; }));
  room_.Pump([] { return false; }, false, 200ms);
  EXPECT_EQ(a->OnlineGameData.MobsIds, b->OnlineGameData.MobsIds);
  EXPECT_EQ(a->OnlineGameData.CurrentLevel, 1);
  EXPECT_EQ(b->OnlineGameData.CurrentLevel, 1);
}

// The wave draw against its budget, over many draws.
TEST_F(WaveDirectorTest, WavesFillTheirBudgetWithoutOvershootingIt) {
  MPSpawnController* d = Director(room_.a, 0);
  d->InstallEnemy();
  for (int level = 1; level <= 7; ++level) {
    const float budget = level * MPSpawnController::kHpPerLevel;
    for (int draw = 0; draw < 40; ++draw) {
      std::vector<EnemyConfig> wave = d->GenerateWaveByHpLimit(budget);
      float sum = 0;
      for (const EnemyConfig& c : wave) {
        sum += c.Hp;
        if (level == 1) {
          EXPECT_LT(c.Id, 8) << "level 1 has no tanks of 1200 or bosses";
        }
      }
      EXPECT_LE(sum, budget);
      EXPECT_LT(budget - sum, 50) << "a remainder of 50 still admits enemy 0";
    }
  }
  EXPECT_EQ(d->GetMobsByHpLimit(49.9f).size(), 0u);
  EXPECT_EQ(d->GetMobsByHpLimit(50).size(), 1u);
}

}  // namespace
