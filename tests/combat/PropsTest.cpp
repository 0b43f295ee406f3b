/*
 * Exercises barrels, crates, pickups and gates, built from templates or wired up by hand in the
 * combat fixture. The tests call a component's callbacks such as TakeDamage, OnCollisionEnter2D or
 * OnTriggerEnter2D directly, then use Steps wherever the reaction belongs to the simulation.
 * Results are read from component fields, from the static state of Player and SetupGame, and from
 * the log and analytics captures. Templates have to be registered before Instantiate can find
 * them, so the fixture does this in SetUp and the crate test repeats it after its own Reset.
 */
#include "combat/Barrel.h"
#include "combat/CombatTemplates.h"
#include "combat/Enemy.h"
#include "combat/FactoryEnemy.h"
#include "combat/Gate.h"
#include "combat/ICurrentLevel.h"
#include "combat/ItemCrash.h"
#include "combat/ItemSpawn.h"
#include "combat/Pickup.h"
#include "combat/Player.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Analytics.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {

class PropsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    CombatTemplates::RegisterAll();
  }
  // Hands the callback straight to the component, with no physics step involved. Only gameObject
  // is filled in, so a handler that reads more of the collision sees default values.
  static void Touch(Component* c, GameObject* other) {
    Collision2D col;
    col.gameObject = other;
    c->OnCollisionEnter2D(col);
  }
};

}  // namespace

TEST_F(PropsTest, BarrelTakesOnlyPlayerHitsAndBlowsUpAtTheNextStep) {
  GameObject* g = Instantiate("Barrel", {0, 0});
  ASSERT_NE(g, nullptr);
  auto* b = g->GetComponent<Barrel>();
  b->hpBarrel = 30;
  // 100 points against a health of 30: a single accepted hit from one of these authors would show
  // at once.
  for (const char* author : {"Enemy", "Tower", "Barrel", "77"})
    b->TakeDamage(Damage(100, "Physics", author));
  EXPECT_FLOAT_EQ(b->hpBarrel, 30);
  LogCapture log;
  b->TakeDamage(Damage(30, "Physics", "Player"));
  EXPECT_FLOAT_EQ(b->hpBarrel, 0);
  // The capture began after the ignored hits, so these three lines belong to the one accepted hit.
  EXPECT_EQ(log.Messages(LogLevel::Info), (std::vector<std::string>{"D#1", "D#2", "123123"}));
  b->TakeDamage(Damage(30, "Physics", "Player"));
  EXPECT_EQ(log.Messages(LogLevel::Info).back(), "123123") << "no D#1 once spent";
  // TakeDamage only empties the health; the blast itself waits for the next step.
  EXPECT_FALSE(b->exploded());
  Steps(1);
  EXPECT_TRUE(b->exploded());
  // After the blast the health reads 1000 rather than 0, so exploded() tells a spent barrel and
  // hpBarrel does not.
  EXPECT_FLOAT_EQ(b->hpBarrel, 1000);
  EXPECT_TRUE(g->GetComponent<CircleCollider2D>()->isTrigger());
  EXPECT_FALSE(g->GetComponent<SpriteRenderer>()->enabled());
  // The reference turns null when the object is removed, while the plain pointer g would dangle.
  Ref<GameObject> wreck = g;
  // A step is 0.02 s. With the step of the blast this makes 98 steps or 1.96 s, and the two
  // further ones reach 2 s.
  Steps(97);
  EXPECT_TRUE(wreck);
  Steps(2);
  EXPECT_FALSE(wreck) << "removed 2 s later";
}

TEST_F(PropsTest, BlastHurtsPlayersAndEnemiesInItsRadiusButNoOtherBarrel) {
  GameObject* g = Instantiate("Barrel", {0, 0});
  auto* b = g->GetComponent<Barrel>();
  b->explosionRadius = 50;
  // Builds a tagged target with a body to be pushed and a collider, and returns the recorder whose
  // hits list shows what the blast dealt.
  auto recorder = [&](const char* tag, Vector2 at) {
    GameObject* o = At(tag, at, tag);
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>(3.0f);
    return o->AddComponent<HitRecorder>();
  };
  HitRecorder* player = recorder("Player", {50, 0});  // exactly at the radius: included
  HitRecorder* near = recorder("Enemy", {0, 10});
  // One unit outside the radius of 50. Its collider reaches back inside, yet no hit is expected,
  // so the object's position is what counts.
  HitRecorder* far = recorder("Enemy", {0, 51});
  // 20 units is well within the blast, so distance is not what spares this barrel. The blast signs
  // its hits "Barrel", an author that barrels ignore.
  GameObject* other = Instantiate("Barrel", {20, 0});
  float otherHp = other->GetComponent<Barrel>()->hpBarrel;
  // Emptying the health by hand is enough, because the step looks at hpBarrel and needs no
  // TakeDamage call.
  b->hpBarrel = 0;
  Steps(1);
  ASSERT_EQ(player->hits.size(), 1u);
  // Damage falls with distance: 25 here at 50 units and 205 for the enemy at 10 both fit 250 - 4.5
  // * distance.
  EXPECT_FLOAT_EQ(player->hits[0].value, 25);
  EXPECT_EQ(player->hits[0].author, "Barrel");
  ASSERT_EQ(near->hits.size(), 1u);
  EXPECT_FLOAT_EQ(near->hits[0].value, 205);
  EXPECT_TRUE(far->hits.empty());
  EXPECT_FLOAT_EQ(other->GetComponent<Barrel>()->hpBarrel, otherHp) << "no chain";
  EXPECT_FALSE(other->GetComponent<Barrel>()->exploded());
  // Pushed away from the barrel, the nearer one harder.
  Vector2 vNear = near->gameObject()->GetComponent<Rigidbody2D>()->velocity();
  Vector2 vPlayer = player->gameObject()->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_GT(vNear.y, 0);
  EXPECT_GT(vPlayer.x, 0);
  EXPECT_GT(vNear.Length(), vPlayer.Length());
}

TEST_F(PropsTest, CratesNeedAsManyHitsAsTheirHealth) {
  for (const char* name : {"Pumpkin", "Cauldron", "Grave"}) {
    SCOPED_TRACE(name);
    // Drops the objects of the previous crate kind, so that the pickup and enemy counts of this
    // pass start afresh.
    Runtime::Get().Reset();
    CombatTemplates::RegisterAll();
    GameObject* player = At("Player", {500, 500}, "Player");
    (void)player;
    auto* f = At("factory", {0, 0})->AddComponent<FactoryEnemy>();
    f->Tank = {"Tank0", "Tank1"};
    f->Boss = {"Boss0", "Boss1", "Boss2"};
    At("TempMoveObj", {0, 0});
    GameObject* g = Instantiate(name, {0, 0});
    // The health is read only after a step, when the crate's start-up has run; the ranges below
    // bound the value it ends up with.
    Steps(1);
    auto* c = g->GetComponent<ItemCrash>();
    int hp = static_cast<int>(c->curHp);
    std::string n = name;
    auto [lo, hi] = n == "Pumpkin"    ? std::pair{3, 7}
                    : n == "Cauldron" ? std::pair{13, 22}
                                      : std::pair{25, 45};
    EXPECT_GE(hp, lo);
    EXPECT_LE(hp, hi);
    size_t candiesBefore = FindGameObjectsWithTag("Pickup").size();
    AnalyticsCapture events;
    SetupGame::ModeSurvival = true;
    // A hit costs one point whatever its size or author: 0.5 and 1000 alternate here. With a
    // health of 3, two hits leave 1 and the Tower's hit below bursts the crate.
    for (int i = 0; i < hp - 1; ++i) c->TakeDamage(Damage(i % 2 ? 1000 : 0.5f, "Physics", "Enemy"));
    EXPECT_FALSE(c->DieItem);
    c->TakeDamage(Damage(1, "Physics", "Tower"));
    EXPECT_TRUE(c->DieItem);
    c->TakeDamage(Damage(1, "Physics", "Player"));  // burst crates stay and burst once
    // Counted after the extra hit, so a second burst would show as a second candy from the
    // pumpkin.
    size_t candies = FindGameObjectsWithTag("Pickup").size() - candiesBefore;
    if (n == "Pumpkin") {
      EXPECT_EQ(candies, 1u);
      EXPECT_EQ(events.Count("event_Survival_destroy_Pumpkin"), 1u);
    } else if (n == "Cauldron") {
      EXPECT_GE(candies, 3u);
      EXPECT_LE(candies, 7u);
      EXPECT_EQ(events.Count("event_Survival_destroy_Cauldron"), 1u);
    } else {
      EXPECT_GE(candies, 20u) << "a grave always gives at least 20";
      EXPECT_LE(candies, 29u);
      EXPECT_EQ(events.Count("event_Survival_destroy_Grare"), 1u);
      ASSERT_EQ(f->AllEnemy.size(), 1u);
      Enemy* e = f->AllEnemy[0]->GetComponent<Enemy>();
      EXPECT_FLOAT_EQ(e->maxHp, 3000);
      EXPECT_FLOAT_EQ(e->Speed, 80);
      EXPECT_FLOAT_EQ(e->AttackDist, 25);
      std::string t = f->AllEnemy[0]->name;
      // Tank0 is in the factory's list but is not an accepted result: a grave gives the second
      // tank or one of the bosses.
      EXPECT_TRUE(t == "Tank1" || t == "Boss0" || t == "Boss1" || t == "Boss2") << t;
      Vector2 at = f->AllEnemy[0]->transform()->position2D();
      // The grave stands at the origin, so these are the offsets from it: -80 up to 79 on both
      // axes, with 80 itself left out.
      EXPECT_TRUE(at.x >= -80 && at.x <= 79 && at.y >= -80 && at.y <= 79);
    }
    EXPECT_TRUE(g->activeSelf());
  }
}

TEST_F(PropsTest, AFailedSpawnChanceLeavesADarkCrateThatCannotBurst) {
  GameObject* g = Instantiate("Pumpkin", {0, 0});
  // Has to be set before the first step, which settles the chance. -1 lies below the 0 to 100 of a
  // percent draw, so not even a 0 passes. The first letter of the member's name is Cyrillic, and a
  // Latin C would not match it.
  g->GetComponent<ItemSpawn>()->СhanceSpawn = -1;  // never
  g->GetComponent<ItemCrash>()->EffectHit_Pumpkin = "Blood";
  Steps(1);
  auto* c = g->GetComponent<ItemCrash>();
  EXPECT_FALSE(c->Activate);
  Color tint = g->GetComponent<SpriteRenderer>()->color;
  EXPECT_EQ(tint, Color(0, 0, 0, 110.0f / 255.0f));
  size_t effects = Runtime::Get().Objects().size();
  // A live pumpkin has at most 7 health, so 20 hits would burst it nearly three times over.
  for (int i = 0; i < 20; ++i) c->TakeDamage(Damage(1, "Physics", "Player"));
  EXPECT_FALSE(c->DieItem);
  EXPECT_GT(Runtime::Get().Objects().size(), effects) << "a pumpkin still shows its hits";

  // A chance of 100 always keeps the crate.
  GameObject* sure = Instantiate("Cauldron", {0, 0});
  Steps(1);
  EXPECT_TRUE(sure->GetComponent<ItemCrash>()->Activate);
}

TEST_F(PropsTest, HealthKitHealsWholeOrWaitsAndCandyCountsEveryTouch) {
  GameObject* player = At("Player", {0, 0}, "Player");
  GameObject* kit = Instantiate("HealthPickup", {10, 0});
  auto* pk = kit->GetComponent<Pickup>();
  Player::maxHp = 100;
  Player::curHp = 100;
  AnalyticsCapture events;
  LogCapture log;
  Touch(pk, player);
  EXPECT_FALSE(kit->IsDestroying()) << "a full player leaves it for later";
  EXPECT_FLOAT_EQ(Player::curHp, 100);
  Player::curHp = 80;
  Touch(pk, At("Enemy", {0, 0}, "Enemy"));
  EXPECT_FLOAT_EQ(Player::curHp, 80) << "only the player takes it";
  Touch(pk, player);
  EXPECT_FLOAT_EQ(Player::curHp, 100);
  EXPECT_TRUE(kit->IsDestroying());
  EXPECT_EQ(events.Count("event_DefenseBase_take_health"), 1u);
  // Three touches, three lines: the full player and the enemy are logged too, though neither takes
  // the kit.
  EXPECT_EQ(log.Count(LogLevel::Info), 3u) << "\"Item BuyHealth\" at every touch";

  GameObject* candy = Instantiate("Candy0", {0, 10});
  auto* pc = candy->GetComponent<Pickup>();
  int updates = 0;
  RoundDisplay::UpdateCoin = [&] { ++updates; };
  SetupGame::ModeDefense = true;
  Touch(pc, player);
  Touch(pc, player);
  EXPECT_EQ(SetupGame::WinCoinCandy, 2);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(events.Count("event_DefenseBase_take_candy"), 2u);
  // The candy outlives its touches, which is why the second one above counts again.
  EXPECT_FALSE(candy->IsDestroying());
}

namespace {
// Lets the test set the current level that the gate reads through its LevelController.
struct Levels : Component, ICurrentLevel {
  int level = 0;
  int GetCurrentLevel() const override { return level; }
};
}  // namespace

TEST_F(PropsTest, GateOpensOnlyDuringItsLevel) {
  GameObject* cover = At("cover", {0, 0});
  GameObject* leaf = At("leaf", {0, -80});
  leaf->transform()->SetRotation(0);  // up points at the cover
  auto* levels = At("levels", {0, 0})->AddComponent<Levels>();
  auto* gate = At("gate", {0, 0})->AddComponent<Gate>();
  gate->GateCover = cover;
  gate->GateMove = leaf;
  gate->LevelController = levels;
  gate->OpenOnLevel = 2;
  Steps(1);
  EXPECT_TRUE(gate->Complete) << "a new gate first settles 80 units out";

  GameObject* player = At("Player", {0, 0}, "Player");
  auto* zone = player->AddComponent<CircleCollider2D>(1.0f);
  // Entered once, at level 0. The gate remembers that the player is inside, so raising the level
  // later opens it without another enter.
  gate->OnTriggerEnter2D(*zone);
  SetupGame::GamePause = true;  // gates go on while frozen
  Steps(30);
  EXPECT_NEAR(leaf->transform()->position2D().y, -80, 1e-3) << "not its level yet";
  levels->level = 2;
  Steps(30);
  // From -80, 30 steps of one unit lead to -50.
  EXPECT_NEAR(leaf->transform()->position2D().y, -50, 1e-3) << "1 unit per step";
  // About 50 units are left to the cover, so 100 steps are ample; the leaf stops within 2 units of
  // it.
  Steps(100);
  EXPECT_TRUE(gate->Complete);
  EXPECT_LE(gate->GateDistance, 2);
  gate->OnTriggerExit2D(*zone);
  Steps(200);
  EXPECT_TRUE(gate->Complete);
  EXPECT_GE(gate->GateDistance, 80);

  // Opening by itself when its level completes.
  gate->AutoOpenWhenLevelComplete = true;
  // The player has left the zone, so only the completed level can start this move. Both flags
  // change within the call, before a step runs.
  gate->OnCompleteLevel();
  EXPECT_TRUE(gate->Opening);
  EXPECT_FALSE(gate->Complete);
}
