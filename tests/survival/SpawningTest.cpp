// The survival spawner's rings, start delay, periods and enemy tables; the chase switch; the
// player's start placement and its notice; area names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "combat/FactoryEnemy.h"
#include "combat/RoundDisplay.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/Analytics.h"
#include "platform/render/Animation.h"
#include "platform/render/Text.h"
#include "screens/round/UIGame.h"
#include "survival/AIFindSurvival.h"
#include "survival/AreaSurvival.h"
#include "survival/SpawnPlayer_Survival.h"
#include "survival/SpawnSurvival.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Fixture shared by the spawner, chase, placement and area tests. The engine's runtime, scenes,
// templates and round state are reached through statics, so one test's leftovers would reach the
// next; each test therefore starts and ends with Clean. The raw pointers kept here refer to
// objects owned by the runtime and mean nothing after a Clean until something is built again.
class SpawningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    // Cleaning here as well as in TearDown covers state left by a test outside this fixture. The
    // fixed seed after it makes the random periods, kinds and hit points repeat from run to run.
    Clean();
    engine::Random::Seed(11);
    engine::Templates::Register("SurvivalTestEnemy", [](GameObject& go) {
      // Only the tag and two components are set up here. AIFindSurvival is left out on purpose, so
      // a test that finds it on an enemy knows that spawning or the factory hook added it.
      go.tag = "Enemy";
      go.AddComponent<Enemy>();
      go.AddComponent<engine::NavAgent>();
    });
  }
  void TearDown() override {
    Clean();
    // Both statics outlive the test. The hook would stay installed for later tests, and
    // sCurrentArea would keep pointing at a Text from the scene that Clean has just reset.
    FactoryEnemy::AttachSurvivalTargeting = nullptr;
    UIGame::sCurrentArea = nullptr;
  }
  static void Clean() {
    engine::Runtime::Get().Reset();
    engine::SceneManager::ResetForTests();
    engine::NavSystem::Get().Invalidate();
    SetupGame::ResetRoundState();
    RoundDisplay::Reset();
  }
  // One step is 0.02 s of game time, so 50 steps make a second; the step counts in the timing
  // tests are worked out from that.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
  static GameObject* At(const std::string& name, Vector2 p, const char* tag = "Untagged") {
    GameObject* g = engine::NewObject(name);
    g->transform()->SetPosition(p);
    g->tag = tag;
    return g;
  }

  // The player at `player` (none when null) and the spawner with its factory; start-up runs at
  // the first step.
  SpawnSurvival* BuildSpawner(const Vector2* player = nullptr, bool withFactory = true) {
    // The scope groups the whole construction, so the fields filled in below are set before the
    // objects come to life when it closes.
    engine::BuildScope build;
    if (player) player_ = At("Player", *player, "Player");
    GameObject* go = engine::NewObject("Spawner");
    factory_ = nullptr;
    if (withFactory) {
      factory_ = go->AddComponent<FactoryEnemy>();
      // The four lists hold 5 + 2 + 2 + 3 names, all of the one test template, so whichever kind a
      // group draws, the object made is of the same sort.
      factory_->Zombie.assign(5, "SurvivalTestEnemy");
      factory_->Fast.assign(2, "SurvivalTestEnemy");
      factory_->Tank.assign(2, "SurvivalTestEnemy");
      factory_->Boss.assign(3, "SurvivalTestEnemy");
      factory_->HereSpawnEnemy = engine::NewObject("Enemies");
    }
    spawner_ = go->AddComponent<SpawnSurvival>();
    return spawner_;
  }
  // Adds a spawn point to one group of the current spawner, so BuildSpawner must have run first.
  // Points are tried in the order added, which the ring test relies on to tell its two enemies
  // apart.
  GameObject* Point(int group, Vector2 at) {
    GameObject* p = At("Point", at);
    spawner_->PointsOf(group).emplace_back(p);
    return p;
  }
  // Looks the timer up by the group's name among the active ones. The result points into the timer
  // list itself, so fetch it again after a step or a spawn instead of keeping it.
  const Timer* GroupTimer(int group) const {
    for (const Timer& t : spawner_->TimerManager_.ActiveTimers)
      if (t.NameTimer == SpawnSurvival::TimerName(group)) return &t;
    return nullptr;  // complete
  }
  // Counts 0 when the spawner was built without a factory, so tests can ask in either setup.
  size_t Spawned() const { return factory_ ? factory_->AllEnemy.size() : 0; }

  GameObject* player_ = nullptr;
  FactoryEnemy* factory_ = nullptr;
  SpawnSurvival* spawner_ = nullptr;
};

// Expected values written out by hand rather than read from SpawnSurvival::Groups(), so a changed
// number in the game's table shows up here. The group value also serves as the index into that
// table.
struct GroupSpec {
  int group;
  // Periods are in seconds, both ends allowed. The ring includes nearD and excludes farD: for
  // SoEasy a point at 225 or 899.5 spawns, one at 224.5 or 900 does not.
  float periodMin, periodMax, nearD, farD;
};
// The six groups' periods and rings as the map is balanced.
const GroupSpec kGroups[] = {
    {SpawnSurvival::SoEasy, 9, 15, 225, 900}, {SpawnSurvival::Easy, 10, 15, 200, 750},
    {SpawnSurvival::Normal, 9, 12, 175, 600}, {SpawnSurvival::Medium, 7, 10, 180, 400},
    {SpawnSurvival::Hard, 7, 10, 130, 250},   {SpawnSurvival::VeryHard, 7, 10, 100, 200},
};

TEST_F(SpawningTest, EveryGroupSpawnsFromExactlyNearToJustBelowFar) {
  const Vector2 origin{0, 0};
  BuildSpawner(&origin);
  // The spawner looks for the player in its start-up, which this first step runs; without it
  // SpawnGroup would have nobody to measure the rings from.
  Steps(1);
  for (const GroupSpec& g : kGroups) {
    SCOPED_TRACE(SpawnSurvival::Groups()[g.group].Name);
    spawner_->PointsOf(g.group).clear();
    // The factory's list keeps growing through all six groups, so the new enemies are found by
    // their offset from the count before the call.
    size_t before = Spawned();
    // The player stands at the origin, so a point's single non-zero coordinate is its distance.
    // The four points lie in different directions, which shows that distance alone decides.
    GameObject* atNear = Point(g.group, {g.nearD, 0});
    Point(g.group, {0, g.nearD - 0.5f});  // too near
    GameObject* inside = Point(g.group, {-(g.farD - 0.5f), 0});
    Point(g.group, {0, -g.farD});  // exactly far: outside
    spawner_->SpawnGroup(g.group);
    ASSERT_EQ(Spawned(), before + 2);
    GameObject* first = factory_->AllEnemy[before].get();
    GameObject* second = factory_->AllEnemy[before + 1].get();
    EXPECT_EQ(first->transform()->position2D(), atNear->transform()->position2D());
    EXPECT_EQ(second->transform()->position2D(), inside->transform()->position2D());
    // Each enemy carries the chase switch with its row's search distance, aimed at the player.
    for (GameObject* e : {first, second}) {
      auto* ai = e->GetComponent<AIFindSurvival>();
      ASSERT_NE(ai, nullptr);
      bool known = false;
      // A group may draw from several rows, so the distance need only match one of them; which row
      // was drawn is not checked here.
      for (const auto& row : SpawnSurvival::Groups()[g.group].Rows)
        known = known || row.SearchMaxDist == ai->SearchMaxDist;
      EXPECT_TRUE(known) << ai->SearchMaxDist;
      EXPECT_EQ(ai->MainTarget.get(), player_);
      EXPECT_EQ(ai->agent()->destination.get(), player_);
    }
    // The timer runs again with a period of the group's range.
    const Timer* t = GroupTimer(g.group);
    ASSERT_NE(t, nullptr);
    EXPECT_GE(t->TimeTarget, g.periodMin);
    EXPECT_LE(t->TimeTarget, g.periodMax);
  }
}

TEST_F(SpawningTest, NothingBeforeTwelveSecondsThenTheFirstPeriodAndPauseFreezesIt) {
  const Vector2 origin{0, 0};
  BuildSpawner(&origin);
  // Both points lie in Medium's ring of 180 to 400 and no other group has a point, so any enemy
  // counted below comes from Medium's timer.
  Point(SpawnSurvival::Medium, {200, 0});
  Point(SpawnSurvival::Medium, {0, 300});  // a burst: one enemy per point in the ring
  // 300 steps are 6 s. The 100 paused ones add nothing to the start delay, and 299 more bring the
  // play time to 599 steps, one short of 12 s.
  Steps(300);
  SetupGame::GamePause = true;
  Steps(100);  // paused: the start delay does not run
  SetupGame::GamePause = false;
  Steps(299);  // 11.98 s of play
  EXPECT_FALSE(spawner_->OpenSetTime);
  int steps = 0;
  // The exact opening step depends on how the summed float steps round, so up to 3 are accepted;
  // the limit of 5 keeps a spawner that never opens from hanging the test.
  while (!spawner_->OpenSetTime && steps < 5) {
    Steps(1);
    ++steps;
  }
  ASSERT_TRUE(spawner_->OpenSetTime);
  EXPECT_LE(steps, 3);
  for (const GroupSpec& g : kGroups) {
    const Timer* t = GroupTimer(g.group);
    ASSERT_NE(t, nullptr) << "no group fires in the opening step";
    EXPECT_GE(t->TimeTarget, g.periodMin);
    EXPECT_LE(t->TimeTarget, g.periodMax);
  }
  // The number is copied out, because the timer it belongs to is restarted with a newly rolled
  // period once it fires.
  const float period = GroupTimer(SpawnSurvival::Medium)->TimeTarget;
  const int due = static_cast<int>(period / engine::Time::fixedDeltaTime);
  // A period of 7.5 s gives 375 steps: after 374 nothing may have spawned, and after 377 both
  // points must have. The slack of a few steps absorbs the rounding in the timer's sum.
  Steps(due - 1);
  EXPECT_EQ(Spawned(), 0u);
  Steps(3);
  EXPECT_EQ(Spawned(), 2u);
  // The fixed clock runs on through the pause, so its 2 s are taken off before comparing with the
  // 12 s delay plus Medium's shortest period of 7 s.
  EXPECT_GE(engine::Time::fixedTime - 2.0, 12.0 + 7.0 - 1e-3);  // 2 s of it were paused
}

// Checks both sides of every threshold with chosen rolls from 0 to 99, so no randomness is
// involved. Hard splits at 45, 85 and 95, giving 45, 40, 10 and 5 rolls; VeryHard splits at 50 and
// 75, giving 50, 25 and 25. The drawing test below expects the same shares.
TEST_F(SpawningTest, RolledGroupsSplitAtTheirThresholds) {
  struct Case {
    int group, r, id;
  };
  const Case cases[] = {
      {SpawnSurvival::Hard, 0, 2},       {SpawnSurvival::Hard, 44, 2},
      {SpawnSurvival::Hard, 45, 6},      {SpawnSurvival::Hard, 84, 6},
      {SpawnSurvival::Hard, 85, 7},      {SpawnSurvival::Hard, 94, 7},
      {SpawnSurvival::Hard, 95, 9},      {SpawnSurvival::Hard, 99, 9},
      {SpawnSurvival::VeryHard, 0, 8},   {SpawnSurvival::VeryHard, 49, 8},
      {SpawnSurvival::VeryHard, 50, 10}, {SpawnSurvival::VeryHard, 74, 10},
      {SpawnSurvival::VeryHard, 75, 11}, {SpawnSurvival::VeryHard, 99, 11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpawnSurvival::RowForRoll(c.group, c.r).Id, c.id) << c.group << " r=" << c.r;
}

TEST_F(SpawningTest, DrawnEnemiesFollowTheGroupTables) {
  // Per kind: hp range, speed, damage, reach, attack pause, search distance.
  struct Row {
    int hpMin, hpMax;
    float speed, damage, reach, rate, search;
  };
  // Rows are kept per group, since a kind's values depend on the group: kind 2 has 75 to 129 hit
  // points and damage 10 in Normal, but 100 to 199 and damage 14 in Hard.
  struct GroupRows {
    int group;
    std::map<int, Row> rows;
    std::map<int, double> share;  // expected share of each kind
  };
  const GroupRows groups[] = {
      {SpawnSurvival::SoEasy, {{0, {25, 60, 65, 8, 17, 1, 800}}}, {{0, 1.0}}},
      {SpawnSurvival::Easy, {{1, {40, 80, 67, 9, 18, 0.9f, 650}}}, {{1, 1.0}}},
      {SpawnSurvival::Normal,
       {{2, {75, 129, 67, 10, 20, 0.85f, 600}}, {3, {75, 129, 67, 10, 20, 0.85f, 600}}},
       {{2, 0.5}, {3, 0.5}}},
      {SpawnSurvival::Medium,
       {{4, {100, 199, 67, 12, 20, 0.8f, 600}}, {5, {35, 114, 75, 6, 17, 0.55f, 600}}},
       {{4, 0.5}, {5, 0.5}}},
      {SpawnSurvival::Hard,
       {{2, {100, 199, 67, 14, 20, 0.8f, 600}},
        {6, {55, 144, 85, 8, 17, 0.5f, 600}},
        {7, {225, 399, 60, 20, 25, 0.8f, 600}},
        {9, {750, 999, 60, 25, 30, 1.5f, 600}}},
       {{2, 0.45}, {6, 0.40}, {7, 0.10}, {9, 0.05}}},
      {SpawnSurvival::VeryHard,
       {{8, {750, 2499, 60, 25, 30, 1.25f, 650}},
        {10, {1500, 3499, 60, 30, 35, 1.5f, 700}},
        {11, {1700, 3999, 60, 30, 35, 1.25f, 700}}},
       {{8, 0.50}, {10, 0.25}, {11, 0.25}}},
  };
  // At 6000 draws a true share of 0.5 strays by about 0.0065 as one standard deviation, so the
  // tolerance of 0.025 used below is nearly four of them, while shares as small as 0.05 can still
  // be told from zero.
  const int draws = 6000;
  for (const GroupRows& g : groups) {
    SCOPED_TRACE(SpawnSurvival::Groups()[g.group].Name);
    std::map<int, int> count;
    std::map<int, std::pair<float, float>> seenHp;
    for (int i = 0; i < draws; ++i) {
      SpawnSurvival::Drawn d = SpawnSurvival::DrawEnemy(g.group);
      auto it = g.rows.find(d.Config.Id);
      ASSERT_NE(it, g.rows.end()) << "kind " << d.Config.Id;
      const Row& row = it->second;
      // Hit points are stored as float but must be whole, so the value has to survive a round trip
      // through int.
      ASSERT_EQ(d.Config.Hp, static_cast<float>(static_cast<int>(d.Config.Hp)));
      ASSERT_GE(d.Config.Hp, row.hpMin);
      ASSERT_LE(d.Config.Hp, row.hpMax);
      EXPECT_FLOAT_EQ(d.Config.Speed, row.speed);
      EXPECT_FLOAT_EQ(d.Config.Damage, row.damage);
      EXPECT_FLOAT_EQ(d.Config.AttackDistance, row.reach);
      EXPECT_FLOAT_EQ(d.Config.AttackRate, row.rate);
      EXPECT_FLOAT_EQ(d.SearchMaxDist, row.search);
      ++count[d.Config.Id];
      // The first draw of a kind stores its hit points as both minimum and maximum; later calls
      // leave the entry alone and the two lines below widen it.
      auto [s, inserted] = seenHp.try_emplace(d.Config.Id, d.Config.Hp, d.Config.Hp);
      s->second.first = std::min(s->second.first, d.Config.Hp);
      s->second.second = std::max(s->second.second, d.Config.Hp);
    }
    for (const auto& [id, share] : g.share)
      EXPECT_NEAR(count[id] / static_cast<double>(draws), share, 0.025) << "kind " << id;
    // Both ends of the narrowest range come up.
    if (g.group == SpawnSurvival::SoEasy) {
      // SoEasy has 36 possible values, 25 to 60, so each is expected about 167 times in 6000 draws
      // and a missing end means the range is off by one.
      EXPECT_EQ(seenHp[0].first, 25);
      EXPECT_EQ(seenHp[0].second, 60);
    }
  }
}

// A group that finds no point in its ring must still start its next period, or it would stay
// silent for the rest of the round even after the player moved close to its points.
TEST_F(SpawningTest, GroupsWithoutPointsInTheirRingStillRestartTheirTimers) {
  const Vector2 origin{0, 0};
  BuildSpawner(&origin);
  Point(SpawnSurvival::SoEasy, {2000, 0});  // outside every ring
  Point(SpawnSurvival::VeryHard, {50, 0});  // too near
  // 650 steps are 13 s, just past the 12 s start delay, so the group timers are already running
  // when the counting begins.
  Steps(650);
  ASSERT_TRUE(spawner_->OpenSetTime);
  std::vector<int> restarts(SpawnSurvival::kGroupCount, 0);
  std::vector<float> last(SpawnSurvival::kGroupCount, 0);
  for (int i = 0; i < 1600; ++i) {  // 32 s: every group fires at least twice
    Steps(1);
    for (int g = 0; g < SpawnSurvival::kGroupCount; ++g) {
      const Timer* t = GroupTimer(g);
      ASSERT_NE(t, nullptr) << SpawnSurvival::TimerName(g) << " left complete";
      // TimeNow counts upwards within a period, so a value lower than in the previous step can
      // only mean a restart. The starting value 0 in last keeps the first look from counting as
      // one.
      if (t->TimeNow < last[g]) ++restarts[g];
      last[g] = t->TimeNow;
    }
  }
  // The longest period is 15 s, so two of them take at most 30 of the 32 s watched.
  for (int g = 0; g < SpawnSurvival::kGroupCount; ++g) EXPECT_GE(restarts[g], 2) << g;
  EXPECT_EQ(Spawned(), 0u);
}

TEST_F(SpawningTest, WithoutPlayerOrFactoryTheSpawnerSaysSoAndSpawnsNothing) {
  engine::LogCapture log;
  // With no player there is no distance to measure, so the point at 300 gives nothing although it
  // would lie in SoEasy's ring around the origin. The timer must be restarted all the same.
  BuildSpawner(nullptr);
  Point(SpawnSurvival::SoEasy, {300, 0});
  Steps(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SpawnSurvival: no object tagged Player"));
  spawner_->SpawnGroup(SpawnSurvival::SoEasy);
  EXPECT_EQ(Spawned(), 0u);
  EXPECT_NE(GroupTimer(SpawnSurvival::SoEasy), nullptr);

  Clean();
  const Vector2 origin{0, 0};
  BuildSpawner(&origin, false);
  // This message is expected before any step, so the factory is looked up when the spawner is
  // created, while the player is looked up only in the first step.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SpawnSurvival: no FactoryEnemy on Spawner"));
  Point(SpawnSurvival::SoEasy, {300, 0});
  Steps(1);
  spawner_->SpawnGroup(SpawnSurvival::SoEasy);
  // kGroupCount is one past the last valid group, the smallest number that has to be rejected, and
  // with six groups it appears in the message as 6.
  spawner_->SpawnGroup(SpawnSurvival::kGroupCount);  // no such group: an error, nothing else
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SpawnSurvival: no spawn group 6"));
}

TEST_F(SpawningTest, TheChaseSwitchTurnsTheAgentOnlyOnChanges) {
  const Vector2 origin{0, 0};
  {
    engine::BuildScope build;
    player_ = At("Player", origin, "Player");
  }
  AIFindSurvival::InstallFactoryHook();
  GameObject* enemy = nullptr;
  {
    engine::BuildScope build;
    enemy = engine::Instantiate("SurvivalTestEnemy", Vector2(100, 0), 0);
  }
  // Calls the installed hook directly, with no spawner involved, and passes the search distance
  // that becomes the outer limit of the chase.
  FactoryEnemy::AttachSurvivalTargeting(enemy, 600);
  auto* ai = enemy->GetComponent<AIFindSurvival>();
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->SearchMaxDist, 600);
  engine::NavAgent* agent = ai->agent();
  // Returns the common state of the three agent flags and fails if they differ, as the chase
  // switch must set them together.
  auto switches = [&] {
    EXPECT_EQ(agent->followDestination, agent->searchPath);
    EXPECT_EQ(agent->searchPath, agent->canMove);
    return agent->canMove;
  };
  // The player is at the origin, so x is the distance. Placing the enemy anew before each step
  // undoes whatever the agent walked in the step before.
  auto stepAt = [&](float x) {
    enemy->transform()->SetPosition(Vector2(x, 0));
    Steps(1);
  };
  struct Case {
    float x;
    bool on;
  };
  // The agent runs strictly between 17 and 600: both limits themselves are off, 17.5 and 599.5 are
  // on. The order also covers neighbours with the same state, such as 600 followed by 16, where
  // nothing should change.
  const Case cases[] = {{100, true},  {17, false}, {17.5f, true}, {599.5f, true},
                        {600, false}, {16, false}, {300, true},   {900, false}};
  for (const Case& c : cases) {
    stepAt(c.x);
    EXPECT_EQ(switches(), c.on) << "at " << c.x;
  }
  // Close by it stops walking but keeps its target.
  stepAt(17);
  EXPECT_FALSE(switches());
  EXPECT_EQ(ai->enemy()->target.get(), player_);

  // Only edges switch: while the condition holds, what someone else set stays.
  stepAt(200);
  ASSERT_TRUE(switches());
  // Someone else stops the agent while the chase condition holds. The next step at 250 is still
  // inside the band, so there is no edge and the flag must stay false; the flags now differ on
  // purpose, which is why they are read directly instead of through switches().
  agent->canMove = false;
  stepAt(250);
  EXPECT_FALSE(agent->canMove);
  EXPECT_TRUE(agent->searchPath);

  // A frozen round stops it; play goes on and it runs again.
  SetupGame::GamePause = true;
  // The pause counts as leaving the chase, so all three flags go off together, and the edge on
  // resuming sets all three again, including the canMove cleared above.
  stepAt(250);
  EXPECT_FALSE(switches());
  SetupGame::GamePause = false;
  stepAt(250);
  EXPECT_TRUE(switches());
}

// Adds a round object with three zones whose places share one x per zone (1000, 2000, 3000) and
// differ in y, so the player's position tells both the zone and the place chosen.
class PlacementTest : public SpawningTest {
 protected:
  // The component is added before its fields are filled, yet placement at creation needs them; it
  // works because creation runs when the scope closes at the return. With spawnAtCreation false
  // the player stays at (5, 5), which matches no spawn place.
  SpawnPlayer_Survival* Build(bool spawnAtCreation) {
    engine::BuildScope build;
    player_ = At("Player", {5, 5}, "Player");
    GameObject* noticeGo = engine::NewObject("Notice");
    notice_ = noticeGo->AddComponent<engine::Text>();
    noticeGo->AddComponent<engine::Animation>()->ScalePulse(0.2f, 1.0f);
    GameObject* go = engine::NewObject("Round");
    auto* s = go->AddComponent<SpawnPlayer_Survival>();
    s->bSpawnPlayer = spawnAtCreation;
    s->Player = player_;
    s->UITextSpawnInArea = notice_;
    s->Spawn_Easy = {At("E0", {1000, 0}), At("E1", {1000, 10})};
    s->Spawn_Normal = {At("N0", {2000, 0})};
    s->Spawn_Hard = {At("H0", {3000, 0}), At("H1", {3000, 10}), At("H2", {3000, 20})};
    return s;
  }
  engine::Text* notice_ = nullptr;
};

TEST_F(PlacementTest, TheDrawPicksTheZoneAndTheNotice) {
  SpawnPlayer_Survival* s = Build(false);
  EXPECT_EQ(player_->transform()->position2D(), Vector2(5, 5));
  EXPECT_TRUE(notice_->text.empty());
  struct Case {
    int rand;
    float zoneX;
    const char* text;
  };
  // The pairs stand on both sides of each threshold. Of the 101 values from 0 to 100, 83 lead to
  // Easy, 12 to Normal and 6 to Hard.
  const Case cases[] = {
      {0, 1000, "You spawn in \"Easy\" zone"},
      {82, 1000, "You spawn in \"Easy\" zone"},
      {83, 2000, "You spawn in \"Normal\" zone, be careful"},
      {94, 2000, "You spawn in \"Normal\" zone, be careful"},
      {95, 3000, "You spawn in \"HARD\" zone, RUUuuuun..."},
      {100, 3000, "You spawn in \"HARD\" zone, RUUuuuun..."},
  };
  for (const Case& c : cases) {
    s->SpawnPlayerWith(c.rand);
    EXPECT_EQ(s->RandSpawn, c.rand);
    EXPECT_EQ(notice_->text, c.text);
    EXPECT_EQ(player_->transform()->position().x, c.zoneX) << c.rand;
  }
  // Every place of a zone gets chosen.
  std::set<float> ys;
  // A draw of 100 always lands in Hard, so only the choice among its three places varies; 60 tries
  // are ample for all three y values to turn up.
  for (int i = 0; i < 60; ++i) {
    s->SpawnPlayerWith(100);
    ys.insert(player_->transform()->position().y);
  }
  EXPECT_EQ(ys, (std::set<float>{0, 10, 20}));
}

TEST_F(PlacementTest, AtCreationTheNoticeShowsForEightSeconds) {
  SpawnPlayer_Survival* s = Build(true);
  EXPECT_GE(s->RandSpawn, 0);
  EXPECT_LE(s->RandSpawn, 100);
  EXPECT_EQ(notice_->text, SpawnPlayer_Survival::NoticeFor(s->RandSpawn));
  EXPECT_NE(player_->transform()->position2D(), Vector2(5, 5));
  EXPECT_TRUE(notice_->gameObject()->GetComponent<engine::Animation>()->isPlaying());
  // 399 steps are 7.98 s, so the notice is still up; two more make 8.02 s and it must be gone.
  Steps(399);
  EXPECT_TRUE(notice_->gameObject()->activeSelf());
  Steps(2);
  EXPECT_FALSE(notice_->gameObject()->activeSelf());

  // A second placement (a relive) shows it again for its full time.
  s->SpawnPlayerWith(90);
  // The second placement comes 4 s into the first notice. After 5 s more the first would have run
  // out at 8 s, so a notice still showing proves the time was started anew; 152 further steps
  // bring the second to 8.04 s.
  Steps(200);
  s->SpawnPlayerWith(10);
  Steps(250);
  EXPECT_TRUE(notice_->gameObject()->activeSelf());
  Steps(152);
  EXPECT_FALSE(notice_->gameObject()->activeSelf());
}

TEST_F(PlacementTest, AnEmptyZoneLeavesThePlayerWhereItIs) {
  engine::LogCapture log;
  SpawnPlayer_Survival* s = Build(false);
  s->Spawn_Normal.clear();
  // 90 falls into Normal, whose places were just removed. The draw is not repeated and no other
  // zone steps in: the notice still names Normal, the error gives the zone's index, and the player
  // does not move.
  s->SpawnPlayerWith(90);
  EXPECT_EQ(player_->transform()->position2D(), Vector2(5, 5));
  EXPECT_EQ(notice_->text, "You spawn in \"Normal\" zone, be careful");
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "SpawnPlayer_Survival: no spawn place in zone 1"));
}

TEST_F(SpawningTest, AreaZonesNameTheAreaInTheDisplay) {
  // Pairs of collider tag and displayed name. The analytics event is built from the displayed
  // name, not the tag, so Area_Safe is reported as event_Survival_area_Safe Area.
  const std::pair<const char*, const char*> names[] = {
      {"Area_Safe", "Safe Area"},
      {"Area_Easy", "Easy Area"},
      {"Area_Normal", "Normal Area"},
      {"Area_Hard", "Hard Area"},
      {"Area_Boss", "Boss"},
      {"Area_Location_1", "Location 1"},
      {"Area_Location_2", "Location 2"},
      {"Area_Location_3", "Location 3"},
      {"Area_Location_4", "Location 4"},
      {"Area_Location_5", "Location 5"},
      {"Area_Dungeon_1", "Dungeon I"},
      {"Area_Dungeon_2", "Dungeon II"},
      {"Area_Dungeon_3", "Dungeon III"},
  };
  GameObject* hud = engine::NewObject("AreaText");
  UIGame::sCurrentArea = hud->AddComponent<engine::Text>();
  GameObject* playerGo = At("Player", {0, 0}, "Player");
  auto* area = playerGo->AddComponent<AreaSurvival>();
  GameObject* zone = At("Zone", {0, 0});
  auto* collider = zone->AddComponent<engine::BoxCollider2D>();
  engine::AnalyticsCapture events;
  for (const auto& [tag, name] : names) {
    zone->tag = tag;
    // The trigger callback is called by hand, so no physics step is needed; one zone object is
    // enough because only its tag decides the area.
    area->OnTriggerEnter2D(*collider);
    EXPECT_EQ(UIGame::sCurrentArea->text, name);
    EXPECT_EQ(events.Count(std::string("event_Survival_area_") + name), 1u) << tag;
  }
  const size_t sent = events.Events().size();
  // Near misses: numbers one past the last location and dungeon, and a tag in the wrong case. They
  // must send no event and leave the last valid name on display.
  for (const char* other : {"Untagged", "Area_Location_6", "Area_Dungeon_4", "area_safe"}) {
    zone->tag = other;
    area->OnTriggerEnter2D(*collider);
  }
  EXPECT_EQ(events.Events().size(), sent);
  EXPECT_EQ(UIGame::sCurrentArea->text, "Dungeon III");
}

}  // namespace
