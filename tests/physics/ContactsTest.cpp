/*
 * Builds small scenes, steps the runtime and compares the logged contact callbacks with the lines
 * each scene should give. Recorders append to the shared g_events; StepUntilEvents and Take empty
 * it, so a later comparison starts from the last drain. Most comparisons are sorted, because they
 * fix which callbacks arrive but not which side hears first. The later scenes let callbacks
 * destroy, deactivate or unload objects while events are still being delivered, then check both
 * the log and what remains in the world.
 */
#include <algorithm>

#include "platform/physics/PolygonCollider2D.h"
#include "tests/physics/PhysicsTestKit.h"

using namespace physics_test;

namespace {
// Works on a copy, so passing g_events leaves the log itself in delivery order.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Steps until some callback is logged (at most max steps); returns the sorted log.
std::vector<std::string> StepUntilEvents(int max = 50) {
  // The log is tested before each step: lines left from earlier would be returned without stepping
  // at all. If nothing happens within max steps the result is empty, so a missing callback fails
  // the comparison instead of looping forever.
  for (int i = 0; i < max && g_events.empty(); ++i) Runtime::Get().Step();
  auto out = Sorted(g_events);
  g_events.clear();
  return out;
}

using Strings = std::vector<std::string>;
}  // namespace

TEST_F(PhysicsTest, TriggerEnterAndExitReachBothObjects) {
  Wall("zone", {0, 0}, {10, 10}, true);
  // The ball's leading edge starts at x = -18 and the zone's near side is at -5. That gap of 13
  // keeps the first step silent, which shows that the enter comes from the overlap and not from
  // creation.
  Ball("ball", {-20, 0}, 2, {100, 0});
  Steps(1);
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(StepUntilEvents(), (Strings{"ball trigger+ zone", "zone trigger+ ball"}));
  // Carries on from the step that logged the enters; with the log emptied, it runs through the
  // whole overlap until the ball leaves.
  EXPECT_EQ(StepUntilEvents(), (Strings{"ball trigger- zone", "zone trigger- ball"}));
}

TEST_F(PhysicsTest, CollisionEnterDescribesTheOtherSideAndTheContact) {
  GameObject* a = Ball("a", {-10, 0}, 2, {50, 0});
  GameObject* b = Ball("b", {10, 0}, 2, {-50, 0});
  EXPECT_EQ(StepUntilEvents(), (Strings{"a collision+ b", "b collision+ a"}));

  // This refers to the recorder's stored copy, which a further enter would overwrite, so it is
  // read before the scene steps again.
  const Collision2D& ca = a->GetComponent<Recorder>()->lastCollision;
  EXPECT_EQ(ca.collider, b->GetComponent<Collider2D>());
  EXPECT_EQ(ca.otherCollider, a->GetComponent<Collider2D>());
  EXPECT_EQ(ca.rigidbody, b->GetComponent<Rigidbody2D>());
  EXPECT_EQ(ca.gameObject, b);
  // b's -50 minus a's 50 gives -100: the approach speed, not what is left after the impact.
  EXPECT_NEAR(ca.relativeVelocity.x, -100, 1e-3);  // the other's velocity minus this one's
  // Must stop the test when it fails, since GetContact(0) below needs a first contact.
  ASSERT_GE(ca.contactCount, 1);
  EXPECT_NEAR(ca.GetContact(0).normal.x, -1, 1e-4);  // from the other towards this one
  EXPECT_NEAR(ca.GetContact(0).point.x, 0, 0.5);
  const Collision2D& cb = b->GetComponent<Recorder>()->lastCollision;
  EXPECT_EQ(cb.gameObject, a);
  EXPECT_NEAR(cb.relativeVelocity.x, 100, 1e-3);
  EXPECT_NEAR(cb.GetContact(0).normal.x, 1, 1e-4);

  // Reversing both velocities parts the balls, which ends the contact and brings one exit for each
  // side.
  a->GetComponent<Rigidbody2D>()->SetVelocity({-50, 0});
  b->GetComponent<Rigidbody2D>()->SetVelocity({50, 0});
  EXPECT_EQ(StepUntilEvents(), (Strings{"a collision- b", "b collision- a"}));
}

TEST_F(PhysicsTest, CollisionsReachTheBodyObjectOfAChildCollider) {
  GameObject* car = NewObject("car");
  car->AddComponent<Rigidbody2D>()->SetVelocity({100, 0});
  car->AddComponent<Recorder>();
  GameObject* bumper = NewObject("bumper", car);
  // The wall's near face is at 19, so the bumper of radius 1 touches it with its centre at 18.
  // With this offset of 3, the car then stands at 15.
  bumper->transform()->SetLocalPosition({3, 0, 0});
  bumper->AddComponent<CircleCollider2D>(1.0f);
  // The bumper has a collider but no body of its own, and the car the reverse. A recorder on both
  // shows that one contact is reported to the collider's object and to the body's object.
  bumper->AddComponent<Recorder>();
  Wall("wall", {20, 0}, {2, 20});
  EXPECT_EQ(StepUntilEvents(),
            (Strings{"bumper collision+ wall", "car collision+ wall", "wall collision+ car"}))
      << "the wall sees the body's object as the other side";
  // The bumper hit first: the body kept its offset to it.
  EXPECT_NEAR(car->transform()->position().x, 20 - 1 - 1 - 3, 0.2);
}

TEST_F(PhysicsTest, HandlerDestroyingTheOtherAndItselfIsSafe) {
  GameObject* bullet = Ball("bullet", {0, 0}, 1);
  // Centres are 3 apart and the radii add up to 3.5, so the bullet overlaps both neighbours from
  // the start and a single step yields two contacts.
  GameObject* e1 = Ball("e1", {3, 0}, 2.5f);
  GameObject* e2 = Ball("e2", {-3, 0}, 2.5f);
  int hits = 0;
  bullet->GetComponent<Recorder>()->onEnter = [&](Recorder& self, Collider2D& other) {
    ++hits;
    Destroy(other.gameObject());
    Destroy(self.gameObject());
  };
  Steps(1);
  EXPECT_EQ(hits, 1) << "the second contact names a destroyed bullet and is dropped";
  // Either contact may be delivered first. The search compares pointers without reading through
  // e1, which may no longer exist by now.
  bool e1Alive = std::find(Runtime::Get().Objects().begin(), Runtime::Get().Objects().end(), e1) !=
                 Runtime::Get().Objects().end();
  GameObject* survivor = e1Alive ? e1 : e2;
  EXPECT_EQ(Runtime::Get().Objects().size(), 1u);
  EXPECT_EQ(Runtime::Get().Objects().front(), survivor);
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1);
  // The survivor neither logged a line nor was named in one, so the dropped contact reached
  // neither side.
  for (const std::string& line : g_events)
    EXPECT_EQ(line.find(survivor->name), std::string::npos) << line;
  // Emptied so that the next steps would reveal a late exit for the destroyed pair.
  g_events.clear();
  Steps(3);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(PhysicsTest, HandlerReshapingTheSceneDuringDeliveryIsSafe) {
  GameObject* zone = Wall("zone", {0, 0}, {20, 20}, true);
  // The balls sit at x = -5, 0 and 5 with radius 1: all inside the zone, none touching another, so
  // the zone is the only partner of each.
  for (int i = 0; i < 3; ++i) Ball("ball" + std::to_string(i), {-5.0f + 5 * i, 0}, 1);
  int spawned = 0;
  zone->GetComponent<Recorder>()->onEnter = [&](Recorder& self, Collider2D&) {
    // Deactivating removes the zone's body mid-delivery; a new body joins mid-delivery too.
    self.gameObject()->SetActive(false);
    // The zone's top is at y = 10, so a ball made at 30 starts outside it and adds no enter of its
    // own.
    Ball("late" + std::to_string(spawned++), {0, 30}, 1);
  };
  Steps(1);
  auto first = Sorted(Take());
  // Three enters heard by the balls plus one by the zone. Sorting puts the ball lines first and
  // leaves the zone's line at index 3.
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(Strings(first.begin(), first.begin() + 3),
            (Strings{"ball0 trigger+ zone", "ball1 trigger+ zone", "ball2 trigger+ zone"}))
      << "the balls hear their enters though the zone went inactive";
  // A starts-with test, because which ball the zone hears about is left open.
  EXPECT_EQ(first[3].rfind("zone trigger+ ball", 0), 0u) << "the zone hears one before it goes";
  EXPECT_EQ(spawned, 1);
  // The three balls and the one spawned ball make 4.
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 4) << "the zone's body is gone after delivery";
  // The exits come a step later and go to the balls alone, as the zone is inactive by then.
  Steps(1);
  EXPECT_EQ(Sorted(Take()),
            (Strings{"ball0 trigger- zone", "ball1 trigger- zone", "ball2 trigger- zone"}));
}

TEST_F(PhysicsTest, HandlerTearingDownTheSceneStopsDelivery) {
  Wall("zone", {0, 0}, {20, 20}, true);
  int unloads = 0;
  for (int i = 0; i < 3; ++i)
    Ball("ball" + std::to_string(i), {-5.0f + 5 * i, 0}, 1)->GetComponent<Recorder>()->onEnter =
        [&](Recorder&, Collider2D&) {
          // Counted before the unload, so the handler uses none of its captures once the objects
          // are being removed.
          ++unloads;
          Runtime::Get().UnloadSceneObjects();
        };
  Steps(1);
  // Each ball has this handler, so a count of 1 means the other enters were discarded along with
  // the scene.
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(Runtime::Get().Objects().empty());
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0);
  EXPECT_EQ(PhysicsWorld::Get().pendingEventCount(), 0u);
  // Runs on with an empty world, where a leftover event would still refer to removed objects.
  Steps(2);
}

TEST_F(PhysicsTest, ExitsFollowDisablingButNotDestroying) {
  // One way of ending an overlap and the sorted log it must leave. Disabling the collider tells
  // both sides, deactivating tells just the side still active, and destroying tells nobody.
  struct Case {
    const char* what;
    std::function<void(GameObject* ball)> act;
    Strings expected;
  };
  const Case cases[] = {
      {"collider disabled",
       [](GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); },
       {"ball trigger- zone", "zone trigger- ball"}},
      {"object deactivated", [](GameObject* b) { b->SetActive(false); }, {"zone trigger- ball"}},
      {"object destroyed", [](GameObject* b) { Destroy(b); }, {}},
      {"collider destroyed", [](GameObject* b) { Destroy(b->GetComponent<Collider2D>()); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the previous zone and ball have to go before the next pair
    // is built.
    Clean();
    Wall("zone", {0, 0}, {10, 10}, true);
    GameObject* ball = Ball("ball", {0, 0}, 1);
    Steps(1);
    EXPECT_EQ(Sorted(Take()), (Strings{"ball trigger+ zone", "zone trigger+ ball"}));
    // The enters were taken out just before, so the log compared below holds only what this action
    // caused.
    c.act(ball);
    Steps(2);
    EXPECT_EQ(Sorted(Take()), c.expected);
  }
}

TEST_F(PhysicsTest, DisabledComponentsAndInactiveObjectsHearNothing) {
  Wall("zone", {0, 0}, {10, 10}, true);
  GameObject* ball = Ball("ball", {0, 0}, 1);
  ball->GetComponent<Recorder>()->SetEnabled(false);
  GameObject* other = Ball("other", {3, 3}, 1);
  // The child has a recorder but no collider, and its parent's contact is not passed down to it.
  // Contacts go from a child collider up to the body's object, not the other way.
  GameObject* child = NewObject("child", other);
  child->AddComponent<Recorder>();
  Steps(1);
  EXPECT_EQ(Sorted(Take()),
            (Strings{"other trigger+ zone", "zone trigger+ ball", "zone trigger+ other"}))
      << "a child without a collider is not a receiver either";
}

TEST_F(PhysicsTest, KinematicTriggerMeetsStaticAndKinematicColliders) {
  Wall("edge", {30, 0}, {1, 40});
  GameObject* mover = NewObject("mover");
  // The mover covers y from 8 to 12 while the shot flies along y = 0 with radius 1, so the flight
  // meets the edge and not the mover.
  mover->transform()->SetPosition(Vector2{40, 10});
  mover->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  mover->AddComponent<BoxCollider2D>(Vector2{4, 4});
  mover->AddComponent<Recorder>();
  GameObject* shot = NewObject("shot");
  shot->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic)->SetVelocity({100, 0});
  shot->AddComponent<CircleCollider2D>(1.0f)->SetTrigger(true);
  shot->AddComponent<Recorder>();
  EXPECT_EQ(StepUntilEvents(), (Strings{"edge trigger+ shot", "shot trigger+ edge"}));
  EXPECT_EQ(StepUntilEvents(), (Strings{"edge trigger- shot", "shot trigger- edge"}));
  // Moved by code instead of by velocity: the same.
  shot->GetComponent<Rigidbody2D>()->SetVelocity({});
  // Placed straight into the mover, with the velocity cleared first so that the shot stays there.
  shot->transform()->SetPosition(Vector2{40, 10});
  EXPECT_EQ(StepUntilEvents(), (Strings{"mover trigger+ shot", "shot trigger+ mover"}));
  Destroy(mover);
  // Destroying the mover ends the overlap without an exit, even for the shot that remains.
  Steps(2);
  EXPECT_TRUE(g_events.empty());
  shot->transform()->SetPosition(Vector2{30, 0});
  EXPECT_EQ(StepUntilEvents(), (Strings{"edge trigger+ shot", "shot trigger+ edge"}));
}

TEST_F(PhysicsTest, ColliderOfSeveralShapesBeginsAndEndsOnce) {
  GameObject* ell = NewObject("ell");
  auto* poly = ell->AddComponent<PolygonCollider2D>(
      std::vector<Vector2>{{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}});
  poly->SetTrigger(true);
  ell->AddComponent<Recorder>();
  // Guards the premise: with a single shape, the once-only checks below would prove nothing.
  EXPECT_GT(poly->shapeCount(), 1u);
  Ball("ball", {4, 4}, 3);  // over the corner, touching several triangles
  Steps(1);
  EXPECT_EQ(Sorted(Take()), (Strings{"ball trigger+ ell", "ell trigger+ ball"}));
  // The ball still overlaps, and a lasting overlap must not log its enter again.
  Steps(1);
  EXPECT_TRUE(g_events.empty());
  poly->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(Sorted(Take()), (Strings{"ball trigger- ell", "ell trigger- ball"}))
      << "the ell's recorder still hears it: only its collider is disabled";
}
