/*
 * Checks how an enemy picks what to go for: a player nearer than 80, then an ordinary tower nearer
 * than 145, then the main core, then the nearest core. Setup leaves the enemy at the origin, so
 * the length of a position is its distance. FindTarget() is called directly to test the choice
 * itself, while Install() and SelfDestruction() are followed over simulated time.
 */
#include "DefenseFixture.h"
#include "defense/AIFindDefense.h"
#include "defense/Tower.h"
#include "platform/nav/NavAgent.h"

using engine::GameObject;
using engine::Vector2;

class TargetingTest : public DefenseFixture {
 protected:
  // The round with its cores, the player at `player` (none when null) and an enemy at the origin.
  AIFindDefense* Setup(std::vector<CoreSpec> cores, const Vector2* player) {
    BuildRound(1, cores);
    if (player) {
      player_ = engine::NewObject("Player");
      player_->tag = "Player";
      player_->transform()->SetPosition(*player);
      engine::FindObjectOfType<LM>()->Player = player_;
    }
    Steps(1);
    GameObject* e = engine::NewObject("Enemy");
    engine::BuildScope build;
    e->tag = "Enemy";
    e->AddComponent<Enemy>();
    e->AddComponent<engine::NavAgent>();
    auto* ai = e->AddComponent<AIFindDefense>();
    ai->CoreController = Cores();
    ai->SpawnTowerController = Towers();
    ai->LM = engine::FindObjectOfType<LM>();
    return ai;
  }
  Tower* TowerAt(Vector2 at, bool special = false) {
    GameObject* g = engine::NewObject("Tower");
    g->transform()->SetPosition(at);
    auto* t = g->AddComponent<Tower>();
    t->InSpecialSpawnSlot = special;
    // Listed by hand, as no controller spawned it; the order of these calls decides ties.
    Towers()->AliveTowers.emplace_back(t);
    return t;
  }
  GameObject* player_ = nullptr;
};

TEST_F(TargetingTest, ThePlayerCloseByComesFirst) {
  // 79 is just under the limit, so the player wins even over a tower only 10 away.
  const Vector2 p{79, 0};
  AIFindDefense* ai = Setup({{0, 1000, true}}, &p);
  TowerAt({10, 0});
  EXPECT_EQ(ai->FindTarget(), player_);
  EXPECT_EQ(ai->enemy()->AttackDist, 18);
  player_->transform()->SetPosition(Vector2(80, 0));  // no longer nearer than 80
  EXPECT_EQ(ai->FindTarget()->name, "Tower");
  EXPECT_EQ(ai->enemy()->AttackDist, 32);
}

TEST_F(TargetingTest, TowersInSpecialSlotsAreNeverChosenAndTiesGoToTheEarlier) {
  AIFindDefense* ai = Setup({{0, 1000, true}}, nullptr);
  TowerAt({5, 0}, true);
  // The special tower at 5 is passed over for this one at 140, just inside the limit of 145.
  Tower* ordinary = TowerAt({140, 0});
  EXPECT_EQ(ai->FindTarget(), ordinary->gameObject());
  Tower* a = TowerAt({0, 100});
  TowerAt({-100, 0});
  EXPECT_EQ(ai->FindTarget(), a->gameObject());
  Towers()->AliveTowers.clear();
  TowerAt({145, 0});  // not nearer than 145: the cores instead
  EXPECT_EQ(ai->FindTarget(), cores_[0]->gameObject());
}

TEST_F(TargetingTest, TheMainCoreWinsOverANearerCoreAndNothingIsLeftWithoutCores) {
  AIFindDefense* ai = Setup({{0, 1000, false}, {0, 1000, false}, {0, 1000, true}}, nullptr);
  cores_[0]->transform()->SetPosition(Vector2(0, 300));
  // About 1273 away against 300 for the first core, yet the main core is chosen.
  cores_[2]->transform()->SetPosition(Vector2(900, 900));
  EXPECT_EQ(ai->FindTarget(), cores_[2]->gameObject());
  cores_[2]->MainCore = false;
  cores_[1]->transform()->SetPosition(Vector2(0, 5));
  EXPECT_EQ(ai->FindTarget(), cores_[1]->gameObject());

  Cores()->AliveCores.clear();
  // A known target set beforehand shows that a search without result leaves it alone.
  ai->enemy()->target = cores_[1]->gameObject();
  log_.Clear();
  EXPECT_EQ(ai->FindTarget(), nullptr);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "return EmptyGO;"));
  ai->FindAndSetTarget();  // nothing to go for: the last target stays
  EXPECT_EQ(ai->enemy()->target.get(), cores_[1]->gameObject());
}

TEST_F(TargetingTest, TheFirstChoiceComesAfterASecondAndPausesStopTheAgent) {
  const Vector2 p{500, 0};
  AIFindDefense* ai = Setup({{0, 1000, true}}, &p);
  ai->enemy()->AttackDist = 20;
  ai->Install();
  EXPECT_EQ(ai->agent()->destination.get(), player_);  // the player first
  // 0.98 s is short of the first choice and 0.98 + 0.06 = 1.04 s is past it, so the 20 set above
  // must last until then.
  Seconds(0.98f);
  EXPECT_EQ(ai->enemy()->AttackDist, 20);
  Seconds(0.06f);
  EXPECT_EQ(ai->enemy()->target.get(), cores_[0]->gameObject());
  EXPECT_EQ(ai->agent()->destination.get(), cores_[0]->gameObject());
  EXPECT_EQ(ai->enemy()->AttackDist, 32);

  SetupGame::GamePause = true;
  Steps(1);
  EXPECT_FALSE(ai->agent()->canMove);
  EXPECT_FALSE(ai->agent()->searchPath);
  EXPECT_FALSE(ai->TurnCheck);
  SetupGame::GamePause = false;
  Steps(1);
  EXPECT_TRUE(ai->agent()->canMove);
  EXPECT_TRUE(ai->agent()->followDestination);
}

TEST_F(TargetingTest, SelfDestructionChasesThePlayerAndRemovesTheEnemyWhenLongFarAway) {
  const Vector2 p{1100, 0};
  AIFindDefense* ai = Setup({{0, 1000, true}}, &p);
  ai->Install();
  ai->agent()->maxSpeed = 0;  // stays where it is
  // The Ref turns false once the enemy is gone, so it can still be tested after the removal, when
  // a raw pointer could not.
  engine::Ref<GameObject> enemy = ai->gameObject();
  ai->SelfDestruction();
  Seconds(9);
  EXPECT_EQ(ai->enemy()->target.get(), player_);
  player_->transform()->SetPosition(Vector2(1300, 0));  // now beyond 1200: the countdown runs
  // 18.5 s have passed since SelfDestruction(), but the first 9 s were spent within 1200 and do
  // not count: 9.5 s beyond it leave the enemy standing, 10.7 s do not.
  Seconds(9.5f);
  EXPECT_TRUE(enemy);
  Seconds(1.2f);
  EXPECT_FALSE(enemy);
}
