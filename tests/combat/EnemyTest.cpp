/*
 * Follows enemies from creation to death: when they attack, where they face, how a pause freezes
 * them, what their death pays, and how the factory builds them. The simpler tests set up a bare
 * enemy by hand and let a HitRecorder stand in for the player, so that each hit can be read with
 * its fixed step. Time moves through Steps, 50 to the second. Payments go into static SetupGame
 * totals, which have to be reset or subtracted between deaths. Tests that build from templates
 * must call CombatTemplates::RegisterAll first.
 */
#include "combat/CombatTemplates.h"
#include "combat/Enemy.h"
#include "combat/EnemyTable.h"
#include "combat/FactoryEnemy.h"
#include "platform/core/Templates.h"
#include "platform/nav/NavAgent.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {

class EnemyTest : public CombatTest {
 protected:
  // A bare enemy (no body, no agent) facing a recorder tagged "Player".
  Enemy* MakeEnemy(Vector2 at, float dist, float rate) {
    // If a test needs a target, it has to create the object tagged "Player" before this call,
    // because the enemy takes its target on creation.
    Enemy* e = At("enemy", at, "Enemy")->AddComponent<Enemy>();
    e->AttackDist = dist;
    e->AttackRate = rate;
    e->Damage.Value = 7;
    return e;
  }
};

}  // namespace

TEST_F(EnemyTest, AttacksOnTheTryAttackCadenceOnceRestedAndOnlyStrictlyInReach) {
  GameObject* player = At("Player", {500, 0}, "Player");
  auto* hits = player->AddComponent<HitRecorder>();
  Enemy* e = MakeEnemy({0, 0}, 20, 1.5f);
  EXPECT_EQ(e->target.get(), player) << "the player is the target from creation";
  // Longer than the 1.5 s rest, so the enemy is ready when the player steps in and the first hit
  // waits only for the next check.
  Steps(100);  // 2 s out of reach
  EXPECT_TRUE(hits->hits.empty());

  player->transform()->SetPosition(Vector2{19, 0});
  long long moved = Time::fixedStepCount;
  Steps(1);
  Steps(200);  // 4 s in reach
  // With the first hit within 5 steps and gaps of at most 80, the hits fall no later than steps 5,
  // 85 and 165, so 201 steps hold at least three.
  ASSERT_GE(hits->hits.size(), 3u);
  // The first hit at the first check in reach (checks every 0.1 s = 5 steps), then one per 1.5 s
  // rounded up to the next check.
  EXPECT_LE(hits->hits[0].step - moved, 5);
  for (size_t i = 1; i < hits->hits.size(); ++i) {
    long long gap = hits->hits[i].step - hits->hits[i - 1].step;
    // 1.5 s are 75 steps, and waiting for the next check adds at most 5.
    EXPECT_GE(gap, 75);
    EXPECT_LE(gap, 80);
  }
  EXPECT_EQ(hits->hits[0].author, "Enemy");
  EXPECT_FLOAT_EQ(hits->hits[0].value, 7);

  // Exactly at the reach is out of reach.
  hits->hits.clear();
  // The reach is 20: at 19 the enemy hit, at exactly 20 it must not, although 200 steps leave time
  // for several attacks.
  player->transform()->SetPosition(Vector2{20, 0});
  Steps(200);
  EXPECT_TRUE(hits->hits.empty());
}

TEST_F(EnemyTest, FacesItsTargetAndFreezesWithTheRound) {
  GameObject* player = At("Player", {50, 0}, "Player");
  auto* hits = player->AddComponent<HitRecorder>();
  Enemy* e = MakeEnemy({0, 0}, 100, 0.2f);
  Steps(1);
  EXPECT_NEAR(e->transform()->rotation(), -90, 1e-3) << "a target to the right";
  // The rest of 0.2 s is 10 steps, so 20 steps are enough for a hit.
  Steps(20);
  size_t before = hits->hits.size();
  ASSERT_GT(before, 0u);

  // The pause lasts 2 s, ten times the rest. Neither the hits, the timer nor the rotation may
  // change, even though the target has moved. Afterwards the enemy turns to 0, which is facing up.
  SetupGame::GamePause = true;
  float timer = e->AttackTimer;
  player->transform()->SetPosition(Vector2{0, 50});
  Steps(100);
  EXPECT_EQ(hits->hits.size(), before);
  EXPECT_FLOAT_EQ(e->AttackTimer, timer);
  EXPECT_NEAR(e->transform()->rotation(), -90, 1e-3) << "no turning while frozen";
  SetupGame::GamePause = false;
  Steps(20);
  EXPECT_NEAR(e->transform()->rotation(), 0, 1e-3);
  EXPECT_GT(hits->hits.size(), before);
}

TEST_F(EnemyTest, DeathPaysOnceByModeAndKind) {
  struct Row {
    const char* mode;
    TypeEnemy kind;
    int zodedMin, zodedMax, rubyMin, rubyMax, killEnemy, killBoss;
    bool destroyed;
  };
  // The payments are random, so the table gives ranges. Killed goes up in every mode, but
  // KillEnemy and KillBoss only in survival and wave.
  const Row rows[] = {
      {"defense", TypeEnemy::Enemy, 0, 2, 0, 0, 0, 0, true},
      {"defense", TypeEnemy::Boss, 0, 2, 0, 0, 0, 0, true},
      {"survival", TypeEnemy::Enemy, 1, 3, 0, 1, 1, 0, true},
      {"survival", TypeEnemy::Boss, 4, 11, 1, 4, 0, 1, true},
      {"wave", TypeEnemy::Enemy, 3, 7, 0, 1, 1, 0, false},
      {"wave", TypeEnemy::Boss, 12, 39, 2, 5, 0, 1, false},
      {"none", TypeEnemy::Enemy, 0, 0, 0, 0, 0, 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.mode) + (r.kind == TypeEnemy::Boss ? " boss" : " enemy"));
    Runtime::Get().Reset();
    SetupGame::ResetRoundState();
    std::string m = r.mode;
    SetupGame::ModeDefense = m == "defense";
    SetupGame::ModeSurvival = m == "survival";
    SetupGame::ModeWave = m == "wave";
    // -1 tells "not called" apart from a call with the id 42 given below.
    int coinCalls = 0, removed = -1;
    RoundDisplay::UpdateCoin = [&] { ++coinCalls; };
    RoundDisplay::DestroyOnlineMob = [&](int id) { removed = id; };

    Enemy* e = MakeEnemy({0, 0}, 10, 1);
    e->BoolEnemy = r.kind;
    e->MobUnicalId = 42;
    e->curHp = 30;
    // The Ref turns false once the object is destroyed, so it can be tested after the step, where
    // a plain pointer would dangle.
    Ref<GameObject> go = e->gameObject();
    // Two projectiles in the same step: only the first that takes health to 0 pays.
    e->TakeDamage(Damage(40, "Physics", "Tower"));
    // The first hit of 40 already used up the 30 health. A second payment would show as Killed or
    // coinCalls at 2.
    e->TakeDamage(Damage(40, "Physics", "Player"));
    EXPECT_TRUE(e->die);
    EXPECT_EQ(SetupGame::Killed, 1);
    EXPECT_EQ(SetupGame::KillEnemy, r.killEnemy);
    EXPECT_EQ(SetupGame::KillBoss, r.killBoss);
    EXPECT_GE(SetupGame::WinCoinZoded, r.zodedMin);
    EXPECT_LE(SetupGame::WinCoinZoded, r.zodedMax);
    EXPECT_GE(SetupGame::WinCoinRuby, r.rubyMin);
    EXPECT_LE(SetupGame::WinCoinRuby, r.rubyMax);
    // 175 is the value after a round reset; a death in defense adds 0 to 4, and other modes leave
    // it alone.
    if (m == "defense") {
      EXPECT_GE(SetupGame::WinCoinDefense, 175);
      EXPECT_LE(SetupGame::WinCoinDefense, 179);
    } else {
      EXPECT_EQ(SetupGame::WinCoinDefense, 175);
    }
    EXPECT_EQ(coinCalls, 1);
    EXPECT_EQ(removed, m == "wave" ? 42 : -1);
    // The object is looked at after a step, when its destruction has been carried out. In wave
    // mode it stays, and DestroyOnlineMob gets its id instead.
    Steps(1);
    EXPECT_EQ(static_cast<bool>(go), !r.destroyed);
  }
}

TEST_F(EnemyTest, RubyRollsAndCoinRangesCoverTheirEnds) {
  // Over many deaths every stated end of the ranges shows up and nothing outside them.
  SetupGame::ModeSurvival = true;
  int minZ = 99, maxZ = -1, rubies = 0;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    // The totals keep growing over the loop, so each death's pay is the difference from the values
    // taken here.
    int z = SetupGame::WinCoinZoded, rb = SetupGame::WinCoinRuby;
    Enemy* e = MakeEnemy({0, 0}, 10, 1);
    e->TakeDamage(Damage(1000, "Physics", "Player"));
    int dz = SetupGame::WinCoinZoded - z;
    minZ = std::min(minZ, dz);
    maxZ = std::max(maxZ, dz);
    // About 89 rubies are expected in 3000 deaths (3000 * 3 / 101); the tolerance of 0.012 allows
    // 36 more or fewer. The fixture's fixed seed keeps the result the same from run to run.
    rubies += SetupGame::WinCoinRuby - rb;
  }
  EXPECT_EQ(minZ, 1);
  EXPECT_EQ(maxZ, 3);
  // A roll of 3 on 0..101 succeeds about 3 times in 101.
  EXPECT_NEAR(static_cast<double>(rubies) / n, 3.0 / 101, 0.012);
}

TEST_F(EnemyTest, FactoryBuildsTemplatesWithTheGivenNumbers) {
  CombatTemplates::RegisterAll();
  ASSERT_EQ(EnemyTable::All().size(), 12u) << "every template has its data";
  GameObject* player = At("Player", {0, 0}, "Player");
  (void)player;
  auto* f = At("factory", {0, 0})->AddComponent<FactoryEnemy>();
  // The ids run through the lists in turn: 5 + 2 + 2 names come before Boss, so bosses start at id
  // 9 and the last id is 11.
  f->Zombie = {"Zombie0", "Zombie1", "Zombie2", "Zombie3", "Zombie4"};
  f->Fast = {"Fast0", "Fast1"};
  f->Tank = {"Tank0", "Tank1"};
  f->Boss = {"Boss0", "Boss1", "Boss2"};
  // The parent lies away from the origin on purpose: if the spawn point were taken as relative to
  // it, the enemy would land at (1120, 960) and not at (120, -40).
  f->HereSpawnEnemy = At("Enemies", {1000, 1000});
  GameObject* spawn = At("spawn", {120, -40});
  spawn->transform()->SetRotation(30);

  for (int id = 0; id < 12; ++id) {
    // All the numbers differ, so two swapped fields would show up below.
    GameObject* go = f->CreateEnemy(spawn, EnemyConfig(id, 111, 55, 9, 23, 0.7f));
    ASSERT_NE(go, nullptr) << id;
    Enemy* e = go->GetComponent<Enemy>();
    EXPECT_EQ(go->parent(), f->HereSpawnEnemy.get());
    EXPECT_EQ(go->transform()->position2D(), Vector2(120, -40)) << "kept at the spawn point";
    EXPECT_FLOAT_EQ(e->curHp, 111);
    EXPECT_FLOAT_EQ(e->maxHp, 111);
    EXPECT_FLOAT_EQ(e->Speed, 55);
    EXPECT_FLOAT_EQ(go->GetComponent<NavAgent>()->maxSpeed, 55);
    EXPECT_FLOAT_EQ(e->Damage.Value, 9);
    EXPECT_FLOAT_EQ(e->AttackDist, 23);
    EXPECT_FLOAT_EQ(e->AttackRate, 0.7f);
    EXPECT_EQ(e->BoolEnemy, id >= 9 ? TypeEnemy::Boss : TypeEnemy::Enemy);
    EXPECT_EQ(go->tag, "Enemy");
  }
  EXPECT_EQ(f->AllEnemy.size(), 12u);

  LogCapture log;
  // 12 and -1 lie just outside the ids 0 to 11; each must give null and one error line.
  EXPECT_EQ(f->CreateEnemy(spawn, 12, 1, 1, 1, 1, 1), nullptr);
  EXPECT_EQ(f->CreateEnemy(spawn, -1, 1, 1, 1, 1, 1), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);

  // The mode variants attach their targeting; the 3D one goes through "TempMoveObj".
  std::vector<std::string> attached;
  FactoryEnemy::AttachDefenseTargeting = [&](GameObject*) { attached.push_back("defense"); };
  FactoryEnemy::AttachSurvivalTargeting = [&](GameObject*, float d) {
    attached.push_back("survival " + std::to_string(static_cast<int>(d)));
  };
  GameObject* temp = At("TempMoveObj", {0, 0});
  f->SpawnEnemy(spawn, 0, 1, 1, 1, 1, 1);
  // The overload that takes a position moves "TempMoveObj" there first and spawns from it. Its
  // last argument, 600, is handed to the survival hook.
  GameObject* at = f->SpawnEnemy(Vector3(-300, 75, 4), 5, 1, 1, 1, 1, 1, 600);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(temp->transform()->position2D(), Vector2(-300, 75));
  EXPECT_EQ(at->transform()->position2D(), Vector2(-300, 75));
  EXPECT_EQ(attached, (std::vector<std::string>{"defense", "survival 600"}));
  // The hooks are static and hold a reference to the local list, so they must be cleared before it
  // goes out of scope.
  FactoryEnemy::AttachDefenseTargeting = nullptr;
  FactoryEnemy::AttachSurvivalTargeting = nullptr;
}

TEST_F(EnemyTest, TemplateEnemyChasesThePlayerAndHurtsIt) {
  CombatTemplates::RegisterAll();
  GameObject* player = At("Player", {200, 0}, "Player");
  auto* hits = player->AddComponent<HitRecorder>();
  GameObject* z = Instantiate("Zombie0", {0, 0});
  ASSERT_NE(z, nullptr);
  // The enemy is made without the factory, so no targeting hook gives its agent a destination and
  // the test has to set one.
  z->GetComponent<NavAgent>()->destination = player;
  Steps(50 * 5);
  EXPECT_LT(Vector2::Distance(z->transform()->position2D(), {200, 0}), 20.0f);
  EXPECT_FALSE(hits->hits.empty());
}
