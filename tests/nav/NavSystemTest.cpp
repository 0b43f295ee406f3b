#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace engine;

namespace {

class NavSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Get().Reset(); }
  void TearDown() override {
    Runtime::Get().Reset();
    NavSystem::Get().Invalidate();
  }
  static NavGrid WallGrid() {
    // 400 x 200 units; a wall from the floor up to y = 150 at x 190..210.
    NavGrid g({0, 0}, {400, 200}, 8);
    g.BlockBox({190, 0}, {210, 150});
    return g;
  }
  NavAgent* Agent(Vector2 at, GameObject* dest, float speed = 80) {
    GameObject* go = NewObject("agent");
    go->transform()->SetPosition(at);
    auto* a = go->AddComponent<NavAgent>();
    a->destination = dest;
    a->maxSpeed = speed;
    return a;
  }
  GameObject* Target(Vector2 at) {
    GameObject* t = NewObject("target");
    t->transform()->SetPosition(at);
    return t;
  }
};

}  // namespace

TEST_F(NavSystemTest, AgentWalksAroundAWallToItsDestination) {
  NavSystem::Get().SetGrid(WallGrid());
  GameObject* target = Target({350, 40});
  NavAgent* a = Agent({50, 40}, target);
  float maxY = 0;
  for (int i = 0; i < 50 * 20 && !a->reachedGoal(); ++i) {
    Runtime::Get().Step();
    Vector2 p = a->transform()->position2D();
    maxY = std::max(maxY, p.y);
    ASSERT_FALSE(p.x > 188 && p.x < 212 && p.y < 150)
        << "walked into the wall at " << p.x << "," << p.y;
  }
  EXPECT_TRUE(a->reachedGoal());
  EXPECT_GT(maxY, 150) << "went over the top of the wall";
  EXPECT_LT(Vector2::Distance(a->transform()->position2D(), {350, 40}), 1.0f);
}

TEST_F(NavSystemTest, ManyAgentsShareOneFieldRecomputedOnlyWhenTheGoalChangesCell) {
  NavSystem::Get().SetGrid(WallGrid());
  GameObject* target = Target({350, 40});
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 200; ++i)
    agents.push_back(Agent({10.0f + (i % 20) * 6, 10.0f + (i / 20) * 12}, target));
  uint64_t before = NavSystem::Get().FieldComputations();
  for (int i = 0; i < 10; ++i) Runtime::Get().Step();
  EXPECT_EQ(NavSystem::Get().FieldComputations() - before, 1u);
  EXPECT_EQ(NavSystem::Get().FieldCount(), 1u);

  // Moving within the same cell keeps the field; into the next cell computes one more.
  target->transform()->SetPosition(Vector2{351, 41});
  for (int i = 0; i < 5; ++i) Runtime::Get().Step();
  EXPECT_EQ(NavSystem::Get().FieldComputations() - before, 1u);
  target->transform()->SetPosition(Vector2{360, 41});
  for (int i = 0; i < 5; ++i) Runtime::Get().Step();
  EXPECT_EQ(NavSystem::Get().FieldComputations() - before, 2u);
  EXPECT_EQ(NavSystem::Get().FieldCount(), 1u) << "the old goal's field is released";

  // Separation: after a while in a crowd, no two agents sit on the same spot.
  for (int i = 0; i < 400; ++i) Runtime::Get().Step();
  int stacked = 0;
  for (size_t i = 0; i < agents.size(); ++i)
    for (size_t j = i + 1; j < agents.size(); ++j)
      if (Vector2::Distance(agents[i]->transform()->position2D(),
                            agents[j]->transform()->position2D()) < 2.0f)
        ++stacked;
  EXPECT_LT(stacked, 10);
}

TEST_F(NavSystemTest, SwitchesFollowSearchAndMove) {
  NavSystem::Get().SetGrid(WallGrid());
  GameObject* target = Target({350, 40});
  NavAgent* a = Agent({50, 170}, target, 50);
  Runtime::Get().Step();
  EXPECT_EQ(a->goal(), Vector2(350, 40));

  // Not following: the goal stays where it was taken.
  a->followDestination = false;
  target->transform()->SetPosition(Vector2{300, 180});
  Runtime::Get().Step();
  EXPECT_EQ(a->goal(), Vector2(350, 40));

  // Not moving: the agent stands still whatever its goal.
  a->followDestination = true;
  a->canMove = false;
  Vector2 before = a->transform()->position2D();
  for (int i = 0; i < 20; ++i) Runtime::Get().Step();
  EXPECT_EQ(a->transform()->position2D(), before);
  EXPECT_EQ(a->goal(), Vector2(300, 180));

  // Back on: it moves again at no more than its speed.
  a->SetSwitches(true);
  Runtime::Get().Step();
  float moved = Vector2::Distance(a->transform()->position2D(), before);
  EXPECT_GT(moved, 0.5f);
  EXPECT_LE(moved, 50 * 0.02f + 1e-4f);

  // A destroyed destination leaves the last goal in place.
  Destroy(target);
  Runtime::Get().Step();
  EXPECT_EQ(a->goal(), Vector2(300, 180));
}

TEST_F(NavSystemTest, GridComesFromStaticCollidersAndBodiesAreSteered) {
  NavSystem::Get().Invalidate();
  // A static wall (no body) and a trigger zone that must not block.
  GameObject* wall = NewObject("wall");
  wall->transform()->SetPosition(Vector2{200, 60});
  wall->AddComponent<BoxCollider2D>(Vector2{20, 120});
  GameObject* zone = NewObject("zone");
  zone->transform()->SetPosition(Vector2{100, 100});
  zone->AddComponent<CircleCollider2D>(30.0f)->SetTrigger(true);
  GameObject* border = NewObject("border");
  border->AddComponent<EdgeCollider2D>(
      std::vector<Vector2>{{0, 0}, {400, 0}, {400, 200}, {0, 200}, {0, 0}});

  GameObject* target = Target({350, 40});
  NavAgent* a = Agent({50, 40}, target, 80);
  auto* rb = a->gameObject()->AddComponent<Rigidbody2D>();
  rb->SetFixedRotation(true);
  a->gameObject()->AddComponent<CircleCollider2D>(4.0f);

  Runtime::Get().Step();
  const NavGrid& g = NavSystem::Get().Grid();
  ASSERT_FALSE(g.Empty());
  int cx, cy;
  ASSERT_TRUE(g.CellOf({200, 60}, cx, cy));
  EXPECT_TRUE(g.Blocked(cx, cy));
  ASSERT_TRUE(g.CellOf({100, 100}, cx, cy));
  EXPECT_FALSE(g.Blocked(cx, cy)) << "triggers do not block";
  ASSERT_TRUE(g.CellOf({0, 100}, cx, cy));
  EXPECT_TRUE(g.Blocked(cx, cy)) << "edges block";
  EXPECT_GT(rb->velocity().Length(), 40) << "the agent drives its body";

  for (int i = 0; i < 50 * 15; ++i) Runtime::Get().Step();
  EXPECT_LT(Vector2::Distance(a->transform()->position2D(), {350, 40}), 6.0f);
}

TEST_F(NavSystemTest, AResetWorldGetsAFreshGrid) {
  NavSystem::Get().Invalidate();
  GameObject* wall = NewObject("wall");
  wall->transform()->SetPosition(Vector2{100, 0});
  wall->AddComponent<BoxCollider2D>(Vector2{20, 200});
  Agent({0, 0}, Target({200, 0}));
  for (int i = 0; i < 5; ++i) Runtime::Get().Step();
  ASSERT_FALSE(NavSystem::Get().Grid().Empty());

  // A new world without walls: the old grid must not linger.
  Runtime::Get().Reset();
  NavAgent* a = Agent({0, 0}, Target({200, 0}));
  Runtime::Get().Step();
  EXPECT_TRUE(NavSystem::Get().Grid().Empty());
  EXPECT_NEAR(a->desiredVelocity().y, 0, 1e-4) << "straight at the goal";
}

// The grid follows the scene's walls: one destroyed (a barrel blown up) and one moved by code
// (a gate leaf sliding open) free their cells within a few steps, and agents walk through.
TEST_F(NavSystemTest, RemovedAndMovedWallsFreeTheirCells) {
  NavSystem::Get().Invalidate();
  GameObject* barrel = NewObject("barrel");
  barrel->transform()->SetPosition(Vector2{200, 40});
  barrel->AddComponent<BoxCollider2D>(Vector2{20, 300});
  GameObject* leaf = NewObject("leaf");
  leaf->transform()->SetPosition(Vector2{300, 40});
  leaf->AddComponent<BoxCollider2D>(Vector2{20, 300});
  for (Vector2 corner : {Vector2{0, -200}, Vector2{600, 300}}) {  // the grid's bounds
    GameObject* post = NewObject("post");
    post->transform()->SetPosition(corner);
    post->AddComponent<CircleCollider2D>(4.0f);
  }
  NavAgent* a = Agent({50, 40}, Target({400, 40}), 80);
  Runtime::Get().Step();
  auto blocked = [](Vector2 p) {
    int cx, cy;
    const NavGrid& g = NavSystem::Get().Grid();
    return g.CellOf(p, cx, cy) && g.Blocked(cx, cy);
  };
  ASSERT_TRUE(blocked({200, 40}));
  ASSERT_TRUE(blocked({300, 40}));

  Destroy(barrel);
  leaf->transform()->SetPosition(Vector2{300, 400});
  for (int i = 0; i < 12; ++i) Runtime::Get().Step();
  EXPECT_FALSE(blocked({200, 40})) << "a destroyed wall frees its cells";
  EXPECT_FALSE(blocked({300, 40})) << "a moved wall frees the cells it left";
  EXPECT_TRUE(blocked({300, 400})) << "and blocks where it went";

  float maxY = 0;
  for (int i = 0; i < 50 * 10 && !a->reachedGoal(); ++i) {
    Runtime::Get().Step();
    maxY = std::max(maxY, a->transform()->position2D().y);
  }
  EXPECT_TRUE(a->reachedGoal());
  EXPECT_LT(maxY, 60) << "walked straight through where the walls stood";
}

// Crowd members' bodies pass through one another in physics; their agents keep them apart
// instead: a crowd closing in on a player body from all sides packs round it without visible
// overlaps, reaches and presses on it, and two lines walking into each other do not merge.
TEST_F(NavSystemTest, CrowdMembersKeepApartSurroundAndPushTheirTarget) {
  NavSystem::Get().Invalidate();
  constexpr float kRadius = 7;
  GameObject* hero = Target({0, 0});
  auto* heroBody = hero->AddComponent<Rigidbody2D>();
  heroBody->SetLinearDamping(4);
  hero->AddComponent<CircleCollider2D>(8.0f);
  std::vector<NavAgent*> crowd;
  for (int i = 0; i < 60; ++i) {
    float ring = 120.0f + static_cast<float>(i / 20) * 16;
    NavAgent* a = Agent(Vector2(ring, 0).Rotated(static_cast<float>(i % 20) * 18), hero, 70);
    auto* rb = a->gameObject()->AddComponent<Rigidbody2D>();
    rb->SetFixedRotation(true);
    rb->SetLinearDamping(2);
    a->gameObject()->AddComponent<CircleCollider2D>(kRadius);
    a->separationRadius = 2 * kRadius + 1;
    a->crowdRadius = kRadius;
    a->stoppingDistance = 14;
    crowd.push_back(a);
  }
  Runtime::Get().Step();
  for (NavAgent* a : crowd) ASSERT_TRUE(a->gameObject()->GetComponent<Rigidbody2D>()->isCrowd());

  float worstOverlap = 0;
  Vector2 heroStart = hero->transform()->position2D();
  float heroMoved = 0;
  for (int step = 0; step < 300; ++step) {
    Runtime::Get().Step();
    if (step < 150) continue;  // the crowd has closed in by then
    heroMoved = std::max(heroMoved, Vector2::Distance(hero->transform()->position2D(), heroStart));
    for (size_t i = 0; i < crowd.size(); ++i)
      for (size_t j = i + 1; j < crowd.size(); ++j) {
        float d = Vector2::Distance(crowd[i]->transform()->position2D(),
                                    crowd[j]->transform()->position2D());
        worstOverlap = std::max(worstOverlap, 2 * kRadius - d);
      }
  }
  EXPECT_LT(worstOverlap, 0.3f * kRadius) << "no crowd member sinks far into another";
  int touching = 0;
  for (NavAgent* a : crowd)
    if (Vector2::Distance(a->transform()->position2D(), hero->transform()->position2D()) <
        8 + kRadius + 2)
      ++touching;
  EXPECT_GE(touching, 5) << "the front row stands against the hero all round";
  EXPECT_GT(heroMoved, 0.5f) << "the crowd's pressure pushes the hero";
}
