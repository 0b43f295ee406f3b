/*
 * Checks how a collector draws loot in: each step GrabberLoot finds loot within RadiusMagnitize,
 * keeps it in GrabbingGo and moves it closer, until a contact takes it out of play. The first test
 * lets the steps do all the work, the second feeds the contacts by hand.
 */
#include "combat/GrabberLoot.h"
#include "combat/Loot.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {
class GrabberLootTest : public CombatTest {
 protected:
  Loot* Drop(Vector2 at) {
    GameObject* g = At("candy", at);
    g->AddComponent<CircleCollider2D>(1.0f);
    g->AddComponent<CircleCollider2D>(0.5f);  // several colliders: still taken once
    return g->AddComponent<Loot>();
  }
};
}  // namespace

TEST_F(GrabberLootTest, LootSpeedsUpEachStepUpToTheCap) {
  // Both setters cut their value down to a cap: 7 becomes 5, and 3 becomes 0.1.
  Loot l;
  l.SetMagnetizeSpeed(7);
  EXPECT_FLOAT_EQ(l.MagnetizeSpeed(), 5);
  l.SetMagnetizeAcceleration(3);
  EXPECT_FLOAT_EQ(l.MagnetizeAcceleration(), 0.1f);

  auto* grabber = At("Player", {0, 0}, "Player")->AddComponent<GrabberLoot>();
  grabber->RadiusMagnitize = 1000;
  Loot* loot = Drop({500, 0});
  float last = 500;
  std::vector<float> moved;
  for (int i = 0; i < 80; ++i) {
    Steps(1);
    float x = loot->transform()->position2D().x;
    moved.push_back(last - x);
    last = x;
  }
  EXPECT_NEAR(moved[0], 0.1f, 1e-4);
  EXPECT_NEAR(moved[1], 0.2f, 1e-4);
  EXPECT_NEAR(moved[2], 0.3f, 1e-4);
  // The step grows by 0.1 each time, so the cap of 5 is reached at step 50, well before this one.
  EXPECT_NEAR(moved[79], 5.0f, 1e-4) << "never more than 5 per step";
  EXPECT_EQ(grabber->GrabbingGo.size(), 1u) << "found again each step, listed once";
  SetupGame::GameWin = true;  // the magnet goes on while frozen
  // The first 80 steps cover 127.5 + 150 = 277.5 units; the remaining 222.5 take 45 steps at full
  // speed.
  Steps(200);
  EXPECT_EQ(loot->transform()->position2D(), Vector2(0, 0)) << "stops at the collector";
}

TEST_F(GrabberLootTest, TouchedLootLeavesPlayAndTheListInTheSameStep) {
  GameObject* player = At("Player", {0, 0}, "Player");
  auto* grabber = player->AddComponent<GrabberLoot>();
  grabber->RadiusMagnitize = 100;
  Loot* a = Drop({50, 0});
  Loot* b = Drop({0, 50});
  Loot* c = Drop({-50, 0});
  Steps(1);
  ASSERT_EQ(grabber->GrabbingGo.size(), 3u);
  Collision2D hit;
  hit.gameObject = a->gameObject();
  // The contact completes the loot at once, but the list drops it only in the next step.
  grabber->OnCollisionEnter2D(hit);
  hit.gameObject = b->gameObject();
  grabber->OnCollisionEnter2D(hit);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->MagnetizeComplete());
  float before = c->transform()->position2D().x;
  Steps(1);
  EXPECT_EQ(grabber->GrabbingGo.size(), 1u) << "both completed ones leave in one step";
  EXPECT_GT(c->transform()->position2D().x, before) << "the one behind them still moves";
}
