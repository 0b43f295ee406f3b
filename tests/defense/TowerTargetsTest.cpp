// The towers' grid of enemies against the physics query it stands in for: the same enemy for
// every place and sight, step after step, whatever the enemies' colliders look like and whatever
// happens to them during the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "defense/TowerTargets.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Asks both ways from every probe place with every sight, in its FixedUpdate as a tower does.
class Probe : public engine::Component {
 public:
  std::vector<Vector2> places;
  std::vector<float> sights;
  int asked = 0, found = 0;
  std::vector<std::string> differences;
  void FixedUpdate() override {
    for (Vector2 p : places)
      for (float r : sights) {
        GameObject* grid = TowerTargets::Get().Nearest(p, r);
        GameObject* query = TowerTargets::NearestByQuery(p, r);
        ++asked;
        found += query ? 1 : 0;
        if (grid != query)
          differences.push_back("at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                ") sight " + std::to_string(r) + ": grid " +
                                (grid ? grid->name : "none") + ", query " +
                                (query ? query->name : "none"));
      }
  }
};

// Runs before the probe in the step: makes an enemy next to the first probe place and removes
// the nearest one, as a spawner or a bullet may during the components' turn.
class MidStep : public engine::Component {
 public:
  Vector2 at;
  engine::Ref<GameObject> victim;
  void FixedUpdate() override {
    if (victim) engine::Destroy(victim.get());
    GameObject* e = engine::NewObject("late");
    e->tag = "Enemy";
    e->transform()->SetPosition(at + Vector2(3, 1));
    e->AddComponent<engine::CircleCollider2D>(4.0f);
  }
};

class TowerTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Runtime::Get().Reset(); }
  void TearDown() override { engine::Runtime::Get().Reset(); }

  GameObject* Enemy(const std::string& kind, Vector2 at, int i) {
    engine::BuildScope build;
    GameObject* e = engine::NewObject(kind + std::to_string(i));
    e->tag = "Enemy";
    e->transform()->SetPosition(at);
    if (kind == "body") {  // the game's enemies: a moving body with a round collider
      auto* rb = e->AddComponent<engine::Rigidbody2D>();
      rb->SetFixedRotation(true);
      rb->SetVelocity(Vector2(static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2) * 20);
      e->AddComponent<engine::CircleCollider2D>(7.0f);
    } else if (kind == "crowd") {  // a crowd body: away from everything it leaves the broadphase
      auto* rb = e->AddComponent<engine::Rigidbody2D>();
      rb->SetFixedRotation(true);
      rb->SetCrowd(true);
      rb->SetVelocity(Vector2(static_cast<float>(i % 3) - 1, 1) * 15);
      e->AddComponent<engine::CircleCollider2D>(7.0f);
    } else if (kind == "child") {  // the collider on an untagged child of the body
      e->AddComponent<engine::Rigidbody2D>()->SetVelocity(Vector2(10, -5));
      GameObject* c = engine::NewObject("shape", e);
      c->transform()->SetLocalPosition(engine::Vector3(12, 0, 0));
      c->AddComponent<engine::BoxCollider2D>(Vector2(6, 6));
    } else if (kind == "trigger") {  // a lone trigger: queries hit triggers
      e->AddComponent<engine::CircleCollider2D>(5.0f)->SetTrigger(true);
    } else if (kind == "two") {  // two colliders: the oldest one settles ties
      e->AddComponent<engine::CircleCollider2D>(3.0f);
      e->AddComponent<engine::CircleCollider2D>(6.0f)->SetOffset(Vector2(0, 9));
    } else {  // a static one without a body
      e->AddComponent<engine::CircleCollider2D>(5.0f);
    }
    return e;
  }
};

TEST_F(TowerTargetsTest, TheGridFindsWhatThePhysicsQueryFindsInAMovingMixedCrowd) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-300, 300), y(-200, 200);
  const char* kinds[] = {"body", "crowd", "crowd", "child", "trigger", "two", "static"};
  for (int i = 0; i < 300; ++i) Enemy(kinds[i % 7], Vector2(x(rng), y(rng)), i);
  // Crowd bodies far from anything: out of the broadphase, still found by queries.
  for (int i = 0; i < 6; ++i)
    Enemy("crowd", Vector2(-2000 + 300 * static_cast<float>(i), 1500), 2000 + i);
  // Things towers do not aim at: walls, an untagged body, a stray child of nobody.
  engine::NewObject("wall")->AddComponent<engine::BoxCollider2D>(Vector2(400, 10));
  GameObject* other = engine::NewObject("crate");
  other->transform()->SetPosition(Vector2(20, 20));
  other->AddComponent<engine::Rigidbody2D>();
  other->AddComponent<engine::CircleCollider2D>(10.0f);
  // Two enemies exactly as far from the probe at the origin; an enemy far outside the crowd.
  Enemy("static", Vector2(50, 0), 1000);
  Enemy("static", Vector2(-50, 0), 1001);
  Enemy("body", Vector2(5000, 5000), 1002);

  auto* probe = engine::NewObject("probe")->AddComponent<Probe>();
  for (float px = -400; px <= 400; px += 57)
    for (float py = -260; py <= 260; py += 65) probe->places.push_back(Vector2(px, py));
  probe->places.push_back(Vector2(0, 0));
  probe->places.push_back(Vector2(4990, 5000));   // the lone one
  probe->places.push_back(Vector2(1e5f, -1e5f));  // nothing anywhere near
  for (int i = 0; i < 6; ++i)
    probe->places.push_back(Vector2(-2000 + 300 * static_cast<float>(i) + 40, 1520));
  probe->sights = {0, 12, 40, 100, 145.5f, 400};
  int mostDormant = 0;
  for (int i = 0; i < 40; ++i) {
    engine::Runtime::Get().Step();
    mostDormant = std::max(mostDormant, engine::PhysicsWorld::Get().dormantCount());
  }
  EXPECT_GE(mostDormant, 6) << "the far crowd bodies left the broadphase";
  EXPECT_GT(probe->found, probe->asked / 2) << "most questions see an enemy";
  EXPECT_TRUE(probe->differences.empty())
      << probe->differences.size() << " differences, the first " << probe->differences.front();
}

TEST_F(TowerTargetsTest, EnemiesMadeOrRemovedDuringTheStepCountAsForTheQuery) {
  for (int i = 0; i < 40; ++i)
    Enemy("body", Vector2(static_cast<float>(i % 8) * 30, static_cast<float>(i / 8) * 30), i);
  GameObject* nearest = Enemy("static", Vector2(100, 100), 99);
  // The grid is built at a first question before the changes of the step.
  auto* early = engine::NewObject("early")->AddComponent<Probe>();
  early->places = {Vector2(100, 95)};
  early->sights = {60};
  auto* mid = engine::NewObject("mid")->AddComponent<MidStep>();
  mid->at = Vector2(100, 95);
  mid->victim = nearest;
  auto* late = engine::NewObject("late probe")->AddComponent<Probe>();
  late->places = {Vector2(100, 95), Vector2(0, 0), Vector2(210, 120)};
  late->sights = {5, 30, 60};
  for (int i = 0; i < 5; ++i) engine::Runtime::Get().Step();
  EXPECT_TRUE(late->differences.empty()) << late->differences.front();
  EXPECT_TRUE(early->differences.empty()) << early->differences.front();
}

}  // namespace
