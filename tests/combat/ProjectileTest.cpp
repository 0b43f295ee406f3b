/*
 * Checks what two kinds of projectile do on contact. The player's, bullet, chooses by the tag of
 * what it touches and signs its hits "Player"; the tower's, Bullet, asks the receiver's
 * CanTakeDamage and CanCollision and signs them "Tower". The names differ only in case. Most tests
 * feed contacts in by hand without a step, so they read IsDestroying; the fired shot and the
 * lifetime test run real steps and watch a Ref turn false.
 */
#include "combat/Barrel.h"
#include "combat/Enemy.h"
#include "combat/Structure.h"
#include "combat/TowerBullet.h"
#include "combat/bullet.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {

class ProjectileTest : public CombatTest {
 protected:
  // A receiver with a collider, for contacts fed by hand.
  HitRecorder* Receiver(const char* tag, Vector2 at, Collider2D** collider = nullptr) {
    // The tag doubles as the object's name. The collider is handed out because the trigger calls
    // take a collider, while the collision calls take an object.
    GameObject* g = At(tag, at, tag);
    auto* c = g->AddComponent<CircleCollider2D>(4.0f);
    if (collider) *collider = c;
    return g->AddComponent<HitRecorder>();
  }
  static void Collide(Component* receiver, GameObject* other) {
    Collision2D c;
    c.gameObject = other;
    receiver->OnCollisionEnter2D(c);
  }
};

}  // namespace

TEST_F(ProjectileTest, PlayerProjectileHurtsByTagAndStopsOnMapEdges) {
  struct Row {
    const char* tag;
    bool hurt;
    bool spent;
    std::vector<std::string> log;
  };
  const Row rows[] = {
      {"Enemy", true, true, {}},           {"EventItem", true, true, {"enter1", "enter2"}},
      {"Barrel", true, true, {"Destroy"}}, {"OutMap", false, true, {}},
      {"House", false, true, {}},          {"Player", false, false, {}},
      {"Core", false, false, {}},          {"Untagged", false, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tag);
    // With hands set the hit lands just the same, but the projectile is not used up, hence spent
    // && !hands below.
    for (bool hands : {false, true}) {
      Runtime::Get().Reset();
      auto* b = At("bullet", {0, 0})->AddComponent<bullet>();
      b->Damage.Value = 12;
      b->hands = hands;
      HitRecorder* target = Receiver(r.tag, {5, 0});
      // Made anew for every case, so that it holds only the lines of this one contact.
      LogCapture log;
      Collide(b, target->gameObject());
      EXPECT_EQ(target->hits.size(), r.hurt ? 1u : 0u);
      if (r.hurt) {
        EXPECT_EQ(target->hits[0].author, "Player");
        EXPECT_FLOAT_EQ(target->hits[0].value, 12);
      }
      EXPECT_EQ(log.Messages(LogLevel::Info), r.log);
      EXPECT_EQ(b->IsDestroying(), r.spent && !hands) << (hands ? "hands" : "projectile");
    }
  }
  // "EventItem" without a damageable: only "enter2".
  Runtime::Get().Reset();
  auto* b = At("bullet", {0, 0})->AddComponent<bullet>();
  LogCapture log;
  Collide(b, At("crate", {0, 0}, "EventItem"));
  EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"enter2"});
}

TEST_F(ProjectileTest, FiredProjectileHitsAnEnemyThroughPhysics) {
  GameObject* e = At("enemy", {60, 0}, "Enemy");
  e->AddComponent<Rigidbody2D>();
  e->AddComponent<CircleCollider2D>(6.0f);
  auto* hits = e->AddComponent<HitRecorder>();
  GameObject* shot = At("shot", {0, 0});
  auto* rb = shot->AddComponent<Rigidbody2D>();
  shot->AddComponent<CircleCollider2D>(1.0f);
  shot->AddComponent<bullet>()->Damage.Value = 30;
  rb->SetBullet(true);
  // 600 units per second are 12 per step. The circles, of radius 6 and 1, touch after 53 units, so
  // the hit comes around the fifth step, well within the 20 run below. Those 12 units are as much
  // as the enemy's whole width.
  rb->SetVelocity({600, 0});
  Ref<GameObject> alive = shot;
  Steps(20);
  ASSERT_EQ(hits->hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits->hits[0].value, 30);
  EXPECT_FALSE(alive) << "spent on the enemy";
}

TEST_F(ProjectileTest, TowerProjectilePassesThroughAsItsBuffAllows) {
  auto* b = At("shell", {0, 0})->AddComponent<Bullet>();
  Collider2D *c1, *c2, *c3, *edge, *player, *wall;
  HitRecorder* e1 = Receiver("Enemy", {100, 0}, &c1);
  HitRecorder* e2 = Receiver("Enemy", {100, 20}, &c2);
  HitRecorder* e3 = Receiver("Enemy", {100, 40}, &c3);
  HitRecorder* p = Receiver("Player", {100, 60}, &player);
  // The player refuses both questions, so the contact neither hurts it nor uses up a pass.
  p->canTake = p->canCollide = false;
  b->OnTriggerEnter2D(*player);
  EXPECT_TRUE(p->hits.empty()) << "flies through the player";
  b->OnTriggerEnter2D(*c1);
  b->OnTriggerEnter2D(*c2);
  EXPECT_FALSE(b->IsDestroying());
  // A new shell starts with 2 passes: the first enemy leaves 1, the second 0, and the third ends
  // it. Since 0 is reached exactly here, the player before them cost nothing.
  EXPECT_EQ(b->BulletBuff.ValueBuff, 0);
  b->OnTriggerEnter2D(*c3);
  EXPECT_TRUE(b->IsDestroying()) << "spent on the third";
  for (HitRecorder* e : {e1, e2, e3}) {
    ASSERT_EQ(e->hits.size(), 1u);
    EXPECT_EQ(e->hits[0].author, "Tower");
    EXPECT_FLOAT_EQ(e->hits[0].value, 1000);
  }

  // The map edge takes a pass-through too; a structure stops it unharmed.
  Runtime::Get().Reset();
  b = At("shell", {0, 0})->AddComponent<Bullet>();
  At("edge", {0, 0}, "OutMap")->AddComponent<CircleCollider2D>(1.0f);
  edge = FindWithTag("OutMap")->GetComponent<Collider2D>();
  b->OnTriggerEnter2D(*edge);
  EXPECT_EQ(b->BulletBuff.ValueBuff, 1);
  EXPECT_FALSE(b->IsDestroying());
  GameObject* s = At("wall", {0, 0});
  wall = s->AddComponent<CircleCollider2D>(1.0f);
  s->AddComponent<Structure>();
  // With no passes left, the next thing that lets itself be collided with has to end the shell.
  b->BulletBuff.ValueBuff = 0;
  b->OnTriggerEnter2D(*wall);
  EXPECT_TRUE(b->IsDestroying());
}

TEST_F(ProjectileTest, TowerBlastHurtsEverythingAroundAndIsSpent) {
  GameObject* shellGo = At("shell", {0, 0});
  auto* b = shellGo->AddComponent<Bullet>();
  // For "AOE" the number is the radius of the blast. The tower at (-15, 10) is about 18 from the
  // shell and lies inside the 30, while the enemy at 100 lies outside.
  b->BulletBuff = BulletBuff("AOE", 30);
  b->Damage.Value = 70;
  Collider2D* touched;
  HitRecorder* enemy = Receiver("Enemy", {5, 0}, &touched);
  HitRecorder* tower = Receiver("Tower", {-15, 10});
  HitRecorder* far = Receiver("Enemy", {100, 0});
  // Two colliders on one object: hit once per collider.
  tower->gameObject()->AddComponent<CircleCollider2D>(2.0f);
  LogCapture log;
  b->OnTriggerEnter2D(*touched);
  EXPECT_EQ(enemy->hits.size(), 1u) << "the touched one through the blast only";
  // The tower's object carries two colliders by now, so the blast reaches it twice.
  EXPECT_EQ(tower->hits.size(), 2u);
  EXPECT_TRUE(far->hits.empty());
  EXPECT_TRUE(b->IsDestroying());
  EXPECT_EQ(log.Messages(LogLevel::Info),
            (std::vector<std::string>{"TestDebug#0", "TestDebug#0", "TestDebug#0", "TestDebug#1",
                                      "TestDebug#2"}));
}

TEST_F(ProjectileTest, TowerProjectileFliesItsLifeEvenWhileFrozen) {
  GameObject* g = At("shell", {0, 0});
  // Rotation 0 points up, as it does for enemies, so -90 turns the shell to the right.
  g->transform()->SetRotation(-90);  // facing right
  auto* b = g->AddComponent<Bullet>();
  b->MaxLifeTime = 1;
  Ref<GameObject> alive = g;
  // A lost round freezes play, but the shell must go on flying and ageing.
  SetupGame::GameLose = true;
  Steps(10);
  EXPECT_NEAR(g->transform()->position2D().x, 100, 1e-3) << "10 units per step to the right";
  Steps(40);
  EXPECT_TRUE(alive) << "1.0 s of steps is not more than its lifetime";
  // 52 steps make 1.04 s, which is past the lifetime of 1. The 50 steps before them made exactly
  // 1.0 s, and that is still allowed.
  Steps(2);
  EXPECT_FALSE(alive);
}
