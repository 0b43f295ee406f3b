/*
 * Checks how the engine's physics components drive Box2D: motion, forces, collider shapes, refused
 * values, activation, reparenting, scene unload and crowd bodies. A test builds objects, runs
 * fixed steps of 0.02 seconds and then reads transforms, bodies, queries or contact events. The
 * events collect as text in the shared g_events, and Take hands them over and empties it. Tests
 * that play several cases call Clean before each, so that bodies and events of one case do not
 * count in the next. Moves, turns and scale changes made through a transform reach the body only
 * at the next step, which is why many checks come after a Steps call.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/physics/PhysicsTestKit.h"

using namespace physics_test;

// A plain step would carry the shot over the wall without ever overlapping it, so only continuous
// collision can report this hit. The three cases cover a collider without a body, a kinematic body
// and a dynamic one.
TEST_F(PhysicsTest, FastProjectileIsNeitherClampedNorTunnels) {
  struct Case {
    const char* wall;
    RigidbodyType2D type;
    bool hasBody;
  };
  const Case cases[] = {{"static wall", RigidbodyType2D::Static, false},
                        {"kinematic wall", RigidbodyType2D::Kinematic, true},
                        {"heavy dynamic wall", RigidbodyType2D::Dynamic, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall);
    Clean();
    // 1 unit thick, placed where no step of 8 units ends inside it.
    GameObject* wall = NewObject("wall");
    // The wall spans 49.8 to 50.8. The shot's steps end at 48 and 56, and with its radius of 0.5
    // it overlaps the wall at neither.
    wall->transform()->SetPosition(Vector2{50.3f, 0});
    // The large mass matters for the dynamic wall only: a light one would be knocked away, and the
    // fixed limits below would no longer describe where the shot stops.
    if (c.hasBody) wall->AddComponent<Rigidbody2D>(c.type)->SetMass(1000);
    wall->AddComponent<BoxCollider2D>(Vector2{1, 40});
    GameObject* shot = Ball("shot", {0, 0}, 0.5f, {400, 0});
    shot->GetComponent<Rigidbody2D>()->SetBullet(true);

    Steps(1);
    EXPECT_NEAR(shot->transform()->position().x, 8, 1e-3) << "400 units/s is 8 units a step";
    EXPECT_NEAR(shot->GetComponent<Rigidbody2D>()->velocity().x, 400, 1e-2);
    // Twenty steps are 160 units, far beyond the wall, so a shot that tunnels ends the loop with
    // no event and fails the next check.
    for (int i = 0; i < 20 && g_events.empty(); ++i) Steps(1);
    ASSERT_FALSE(g_events.empty()) << "the hit was reported";
    EXPECT_EQ(g_events.front(), "shot collision+ wall");
    // Wall centre less half its thickness, less the shot's radius, is 49.3; the last 0.05 is slack
    // for the solver.
    EXPECT_LT(shot->transform()->position().x, 50.3f - 0.5f - 0.5f + 0.05f) << "stopped in front";
    Steps(10);
    EXPECT_LT(shot->transform()->position().x, wall->transform()->position().x);
  }
}

TEST_F(PhysicsTest, BodiesWriteTheirPoseBackAndCodeMovesTeleportThem) {
  GameObject* ball = Ball("ball", {0, 0}, 1, {50, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // Without damping the turn is exact: 90 degrees a second is 1.8 a step, so 18 after ten steps.
  rb->SetAngularDamping(0);
  rb->SetAngularVelocity(90);
  Steps(10);
  EXPECT_NEAR(ball->transform()->position().x, 10, 1e-3);
  EXPECT_NEAR(ball->transform()->rotation(), 18, 1e-2);

  ball->transform()->SetPosition(Vector2{100, 100});
  ball->transform()->SetRotation(-45);
  EXPECT_NEAR(rb->position().x, 10, 1e-3) << "the body moves at the next step";
  Steps(1);
  EXPECT_NEAR(rb->position().x, 101, 1e-3) << "teleported, then one step of its kept velocity";
  EXPECT_NEAR(rb->position().y, 100, 1e-3);
  EXPECT_NEAR(rb->rotation(), -45 + 1.8f, 1e-2);
  EXPECT_NEAR(rb->velocity().x, 50, 1e-3);

  // A body under a parent moved by code follows the parent.
  GameObject* holder = NewObject("holder");
  GameObject* carried = Ball("carried", {0, 0}, 1);
  carried->SetParent(holder);
  // Only the parent is moved. The ball's world place changes with it, and the body has to notice
  // that at the next step.
  holder->transform()->SetPosition(Vector2{-40, 7});
  Steps(1);
  EXPECT_NEAR(carried->GetComponent<Rigidbody2D>()->position().x, -40, 1e-3);
  EXPECT_NEAR(carried->transform()->position().y, 7, 1e-3);
}

TEST_F(PhysicsTest, ForcesAndImpulsesFollowTheMass) {
  for (float mass : {1.0f, 4.0f}) {
    SCOPED_TRACE(mass);
    Clean();
    auto* pushed = Ball("pushed", {0, 0}, 1)->GetComponent<Rigidbody2D>();
    pushed->SetMass(mass);
    pushed->AddForce({100, 0});
    // Mass 1 gives 100 * 0.02 = 2 units a second, mass 4 gives 0.5.
    Steps(1);
    EXPECT_NEAR(pushed->velocity().x, 100 / mass * 0.02f, 1e-4) << "a force acts over one step";
    // The force is not given again, so an unchanged velocity shows that it was cleared after the
    // first step.
    Steps(1);
    EXPECT_NEAR(pushed->velocity().x, 100 / mass * 0.02f, 1e-4);

    auto* kicked = Ball("kicked", {0, 20}, 3)->GetComponent<Rigidbody2D>();
    kicked->SetMass(mass);
    kicked->AddImpulse({0, 10});
    EXPECT_NEAR(kicked->velocity().y, 10 / mass, 1e-4) << "an impulse acts at once";
  }
  // Values given before the body exists reach it when it wakes.
  GameObject* go = nullptr;
  {
    // Inside the scope the object has not woken yet, so mass, impulse and damping are all set
    // before there is a Box2D body to take them.
    BuildScope build;
    go = NewObject("late");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->AddImpulse({20, 0});
    rb->SetLinearDamping(1);
    go->AddComponent<CircleCollider2D>(1.0f);
  }
  auto* rb = go->GetComponent<Rigidbody2D>();
  // The impulse of 20 is divided by the mass of 2 set before it.
  EXPECT_NEAR(rb->velocity().x, 10, 1e-4);
  Steps(1);
  EXPECT_LT(rb->velocity().x, 10) << "damped";
  // The circle was added after the mass was set and must not replace it with one computed from its
  // area.
  EXPECT_NEAR(rb->mass(), 2, 1e-6);
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepAndPushesBalls) {
  GameObject* door = NewObject("door");
  auto* rb = door->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  door->AddComponent<BoxCollider2D>(Vector2{2, 10});
  // The door is 2 wide and ends its move covering 3 to 5, right where this ball stands. Past 4.5
  // the ball can only have been pushed.
  GameObject* ball = Ball("ball", {4, 0}, 1);
  rb->MovePosition({4, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 4, 1e-3);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-6) << "the move leaves no velocity behind";
  EXPECT_GT(ball->transform()->position().x, 4.5f) << "the ball was pushed ahead";
  rb->MoveRotation(30);
  Steps(1);
  EXPECT_NEAR(rb->rotation(), 30, 1e-2);
}

// A collider that wakes before its Rigidbody2D first gets a static body of its own. Whatever the
// order, the pair must end up on one body, with the static one gone.
TEST_F(PhysicsTest, ComponentsInAnyOrderShareOneBody) {
  struct Case {
    const char* what;
    bool build;
    bool colliderFirst;
    bool colliderOnChild;
  };
  const Case cases[] = {
      {"body then collider", false, false, false},
      {"collider then body", false, true, false},
      {"collider then body, in a build", true, true, false},
      {"child collider, then body on the parent", false, true, true},
      {"child collider, then body on the parent, in a build", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    Rigidbody2D* rb = nullptr;
    Collider2D* col = nullptr;
    {
      // The calls are made by hand, not through a BuildScope, because only some of the cases build
      // this way.
      if (c.build) Runtime::Get().BeginBuild();
      GameObject* go = NewObject("thing");
      GameObject* holder = c.colliderOnChild ? NewObject("part", go) : go;
      // Just one of the two guarded lines adds the body, before or after the collider.
      if (!c.colliderFirst) rb = go->AddComponent<Rigidbody2D>();
      col = holder->AddComponent<CircleCollider2D>(1.0f);
      if (c.colliderFirst) rb = go->AddComponent<Rigidbody2D>();
      // 50 units a second is 1 unit a step, so five steps bring the collider to x = 5.
      rb->SetVelocity({50, 0});
      if (c.build) Runtime::Get().EndBuild();
    }
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1);
    EXPECT_EQ(col->attachedRigidbody(), rb);
    Steps(5);
    EXPECT_TRUE(col->OverlapPoint({5, 0})) << "the collider moves with the body";

    // Without its body the collider stays where it is, static.
    Destroy(rb);
    Steps(1);
    // The count stays at 1 because the orphaned collider now has a static body in place of the
    // destroyed one.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    Steps(3);
    // The point is inside the circle of radius 1 whether it stopped at 5 or moved one last step to
    // 6.
    EXPECT_TRUE(col->OverlapPoint({5.5f, 0}));
  }
}

// A circle stays round under an uneven scale and takes the larger factor. A box scales per axis,
// and its offset scales with it.
TEST_F(PhysicsTest, ShapesTakeTheLossyScale) {
  GameObject* parent = NewObject("parent");
  parent->transform()->SetLocalScale({2, 1});
  GameObject* round = NewObject("round", parent);
  round->transform()->SetLocalScale({1, 3});
  round->AddComponent<CircleCollider2D>(1.0f);  // scale (2, 3): radius 3
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 2.9f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 3.1f}));

  GameObject* box = NewObject("box");
  box->transform()->SetPosition(Vector2{20, 0});
  box->transform()->SetLocalScale({2, 3});
  box->AddComponent<BoxCollider2D>(Vector2{1, 1})->SetOffset({1, 0});  // 2 x 3 around (22, 0)
  // The offset of 1 becomes 2, so the box covers x from 21 to 23 and y from -1.5 to 1.5.
  EXPECT_TRUE(Physics2D::OverlapPoint({22.9f, 1.4f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({20.9f, 0}));

  box->transform()->SetLocalScale({1, 1});  // rebuilt at the next step
  Steps(1);
  EXPECT_FALSE(Physics2D::OverlapPoint({22.9f, 1.4f}));
  // At scale 1 the centre is back at x = 21 and the box covers 20.5 to 21.5.
  EXPECT_TRUE(Physics2D::OverlapPoint({21.4f, 0.4f}));
}

TEST_F(PhysicsTest, EdgesAndConcavePolygonsBlockFromEverySide) {
  NewObject("line")->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-10, 0}, {0, 0}, {10, 0}});
  // At 1.2 units a step, 25 steps are 30 units, so either ball would be far across the line if the
  // edge blocked from one side only.
  GameObject* from_above = Ball("above", {0, 5}, 1, {0, -60});
  GameObject* from_below = Ball("below", {5, -5}, 1, {0, 60});
  GameObject* ell = NewObject("ell");
  ell->transform()->SetPosition(Vector2{40, 0});
  ell->AddComponent<PolygonCollider2D>(
      std::vector<Vector2>{{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}});
  // The inner corner of the ell is at (45, 5) in the world. This ball starts inside the outline's
  // convex hull but outside the outline, so a collider that filled in the notch would already
  // cover it.
  GameObject* into_notch = Ball("notch", {52, 12}, 1, {-60, -60});
  Steps(25);
  EXPECT_GT(from_above->transform()->position().y, 0.9f);
  EXPECT_LT(from_below->transform()->position().y, -0.9f);
  Vector2 n = into_notch->transform()->position2D();
  EXPECT_TRUE(n.x > 45.9f && n.y > 4.9f) << n.x << ", " << n.y << ": stays out of the ell";
}

// A refused value logs one error and leaves the earlier state in place. A collider that gets no
// usable shape still exists as a component, and stepping the world with it must work.
TEST_F(PhysicsTest, BadValuesLogAndNeverReachBox2D) {
  struct Case {
    const char* what;
    std::function<Collider2D*(GameObject*)> add;
  };
  const Case cases[] = {
      {"zero radius", [](GameObject* g) { return g->AddComponent<CircleCollider2D>(0.0f); }},
      {"negative radius", [](GameObject* g) { return g->AddComponent<CircleCollider2D>(-2.0f); }},
      {"flat box",
       [](GameObject* g) {
         return g->AddComponent<BoxCollider2D>(Vector2{0, 5});
       }},
      {"tiny box",
       [](GameObject* g) {
         return g->AddComponent<BoxCollider2D>(Vector2{0.01f, 0.01f});
       }},
      {"two-point polygon",
       [](GameObject* g) {
         return g->AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {1, 1}});
       }},
      {"straight polygon",
       [](GameObject* g) {
         return g->AddComponent<PolygonCollider2D>(
             std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}});
       }},
      {"repeated points",
       [](GameObject* g) {
         return g->AddComponent<PolygonCollider2D>(
             std::vector<Vector2>{{1, 1}, {1, 1}, {1, 1.001f}});
       }},
      {"one-point edge",
       [](GameObject* g) {
         return g->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{3, 3}});
       }},
      {"zero scale",
       [](GameObject* g) {
         // The scale is set before the collider is added, so the shape is already built from it.
         g->transform()->SetLocalScale({0, 0});
         return g->AddComponent<CircleCollider2D>(1.0f);
       }},
      {"not-a-number radius", [](GameObject* g) { return g->AddComponent<CircleCollider2D>(NAN); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    // A new capture for each case keeps the count of errors to that case alone.
    LogCapture log;
    GameObject* go = NewObject("bad");
    go->AddComponent<Rigidbody2D>();
    Collider2D* col = c.add(go);
    EXPECT_FALSE(col->hasShape());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The body now carries a collider without a shape, and the step has to cope with that.
    Steps(2);
  }
  // A crossing outline keeps what can be cut from it and says so.
  {
    Clean();
    LogCapture log;
    // The edge from (0, 0) to (10, 10) crosses the one from (10, 0) to (0, 10) at (5, 5). This is
    // one logged error, but unlike the cases above a shape remains.
    auto* bow = NewObject("bow")->AddComponent<PolygonCollider2D>(
        std::vector<Vector2>{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {-3, 5}});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(bow->hasShape());
    Steps(1);
  }
  LogCapture log;
  auto* rb = Ball("ball", {0, 0}, 1)->GetComponent<Rigidbody2D>();
  rb->SetMass(0);
  rb->SetMass(-1);
  rb->SetVelocity({NAN, 0});
  rb->AddForce({0, INFINITY});
  rb->MovePosition({NAN, NAN});
  // One error for each of the five calls above, none of which changes the body: its mass is still
  // 1.
  EXPECT_EQ(log.Count(LogLevel::Error), 5u);
  EXPECT_EQ(rb->mass(), 1);
  // Setting the transform logs nothing yet. The sixth error comes when the step tries to carry the
  // place over to the body.
  rb->gameObject()->transform()->SetPosition(Vector2{NAN, 0});
  Steps(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 6u);
  EXPECT_TRUE(std::isfinite(rb->position().x));
}

TEST_F(PhysicsTest, InactiveBodiesStopAndResume) {
  GameObject* ball = Ball("ball", {0, 0}, 1, {50, 0});
  Steps(2);
  ball->SetActive(false);
  // No step has run since the ball was switched off, so it leaves the queries at once.
  EXPECT_FALSE(Physics2D::OverlapPoint({2, 0}));
  Steps(5);
  EXPECT_NEAR(ball->transform()->position().x, 2, 1e-3);
  ball->transform()->SetPosition(Vector2{10, 0});
  ball->SetActive(true);
  Steps(1);
  // From 10, one step at the kept 50 units a second gives 11.
  EXPECT_NEAR(ball->transform()->position().x, 11, 1e-3) << "moved while inactive, velocity kept";

  // Here only the body component is switched off; the object itself stays active.
  ball->GetComponent<Rigidbody2D>()->SetEnabled(false);
  Steps(3);
  EXPECT_NEAR(ball->transform()->position().x, 11, 1e-3) << "a disabled body is not simulated";
}

TEST_F(PhysicsTest, SceneUnloadLeavesOnlyWhatSurvives) {
  GameObject* keeper = Ball("keeper", {0, 0}, 2, {10, 0});
  DontDestroyOnLoad(keeper);
  Wall("zone", {0, 0}, {10, 10}, true);
  // It lies inside the zone but just clear of the keeper: their centres are about 3.1 apart while
  // the radii add up to 3.
  Ball("local", {1, 3}, 1);
  Steps(1);
  EXPECT_FALSE(g_events.empty());
  // The events from before the unload are thrown away, so anything found later was caused by the
  // unload.
  Take();
  Runtime::Get().UnloadSceneObjects();
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1);
  EXPECT_EQ(PhysicsWorld::Get().contactCount(), 0);
  EXPECT_EQ(PhysicsWorld::Get().pendingEventCount(), 0u);
  Steps(2);
  EXPECT_TRUE(g_events.empty()) << "nothing is told about the unloaded objects";
  // Three steps at 0.2 units make 0.6, while the single step before the unload gives only 0.2.
  EXPECT_GT(keeper->transform()->position().x, 0.5f) << "the survivor still simulates";
  // The circle also covers the place where the local ball was, so a leftover of it would make the
  // count 2.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 3}, 2)->size(), 1u);
}

TEST_F(PhysicsTest, ReparentedCollidersRideOnTheirNewBody) {
  GameObject* cart = Ball("cart", {0, 0}, 1, {50, 0});
  auto* cartBody = cart->GetComponent<Rigidbody2D>();
  // The crate has a collider and no Rigidbody2D, so it starts on a static body of its own.
  GameObject* crate = Wall("crate", {0, 5}, {2, 2});
  auto* box = crate->GetComponent<Collider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);

  crate->SetParent(cart);
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), cartBody);
  // The crate's static body is gone; its shape now belongs to the cart's body.
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1);
  Steps(9);
  // The cart has made ten steps of 1 unit since the start, and the crate keeps its place 5 above
  // it.
  EXPECT_TRUE(box->OverlapPoint({10, 5})) << "carried along";

  crate->SetParent(nullptr, false);  // keeps its local pose: lands at (0, 5) again
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 2);
  Steps(5);
  // The cart has moved on for five more steps, while the crate stays behind on its own static
  // body.
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 5}));
}

TEST_F(PhysicsTest, CrowdBodiesPassEachOtherButMeetWallsAndOtherBodies) {
  // Two crowd balls head-on, a plain ball in the way of a third, a wall in the way of a fourth.
  GameObject* a = Ball("a", {0, 0}, 2, {40, 0});
  GameObject* b = Ball("b", {20, 0}, 2, {-40, 0});
  GameObject* c = Ball("c", {0, 30}, 2, {40, 0});
  Ball("plain", {20, 30}, 2);
  GameObject* d = Ball("d", {0, -30}, 2, {40, 0});
  Wall("wall", {20, -30}, {4, 20});
  for (GameObject* g : {a, b, c, d}) g->GetComponent<Rigidbody2D>()->SetCrowd(true);
  // 25 steps at 0.8 units are 20 units, enough for a and b to change places and for c and d to
  // reach what stands in their way at x = 16.
  Steps(25);
  std::vector<std::string> events = Take();
  // The lambda holds events by reference, so it also searches the second batch taken below.
  auto has = [&](const std::string& e) {
    return std::find(events.begin(), events.end(), e) != events.end();
  };
  EXPECT_FALSE(has("a collision+ b")) << "crowd bodies do not touch";
  EXPECT_GT(a->transform()->position().x, 15) << "a went through b's place";
  EXPECT_LT(b->transform()->position().x, 5);
  EXPECT_TRUE(has("c collision+ plain"));
  EXPECT_TRUE(has("d collision+ wall"));
  EXPECT_LT(d->transform()->position().x, 17) << "the wall stops a crowd body";

  // Leaving the crowd makes them meet again.
  a->GetComponent<Rigidbody2D>()->SetCrowd(false);
  a->transform()->SetPosition(Vector2{0, 60});
  b->transform()->SetPosition(Vector2{20, 60});
  a->GetComponent<Rigidbody2D>()->SetVelocity({40, 0});
  b->GetComponent<Rigidbody2D>()->SetVelocity({-40, 0});
  Steps(25);
  events = Take();
  EXPECT_TRUE(has("a collision+ b"));
}

// Crowd bodies with nothing near them go dormant: they leave Box2D's broadphase and the world
// moves them with its own arithmetic. These tests hold that shortcut to what Box2D would have
// done, by playing the same scene with crowd bodies and with plain ones.
class CrowdTest : public PhysicsTest {
 protected:
  // A crowd-shaped ball: round, unable to turn, damped as the enemies are.
  static GameObject* CrowdBall(const std::string& name, Vector2 pos, Vector2 velocity, bool crowd) {
    GameObject* go = Ball(name, pos, 7, velocity);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetFixedRotation(true);
    rb->SetLinearDamping(2);
    rb->SetCrowd(crowd);
    return go;
  }
};

TEST_F(CrowdTest, CrowdBodiesFarFromEverythingLeaveTheBroadphaseAndMoveAsBox2DMovesThem) {
  // The same walk alone on the field, once as a crowd body (dormant) and once as a plain body
  // in Box2D, velocity set again every step as navigation does: the same bits at every step
  // where Box2D is built without contraction, as this tree is.
  std::vector<Vector2> walked[2];
  for (int crowd = 0; crowd < 2; ++crowd) {
    Clean();
    GameObject* g = CrowdBall("walker", {3.3f, -7.1f}, {}, crowd == 1);
    auto* rb = g->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 80; ++i) {
      // The heading turns a little further each step, so both axes change and differences in
      // rounding would add up along the way.
      rb->SetVelocity(Vector2{70, 0}.Rotated(static_cast<float>(i) * 7.3f));
      Steps(1);
      walked[crowd].push_back(g->transform()->position2D());
    }
    // The loop index is also the expected count: no dormant body in the plain run, one in the
    // crowd run.
    EXPECT_EQ(PhysicsWorld::Get().dormantCount(), crowd);
  }
  // Debian builds Box2D for arm64 with fused multiply-adds, which the world's own arithmetic
  // never uses: there the two walks agree to rounding only.
#if defined(__aarch64__)
  constexpr float kTolerance = 1e-3f;
#else
  // Zero makes the checks below ask for equal values.
  constexpr float kTolerance = 0;
#endif
  for (size_t i = 0; i < walked[0].size(); ++i) {
    ASSERT_NEAR(walked[0][i].x, walked[1][i].x, kTolerance) << "step " << i;
    ASSERT_NEAR(walked[0][i].y, walked[1][i].y, kTolerance) << "step " << i;
  }
}

TEST_F(CrowdTest, AFreshRoundSendsItsCrowdToSleepOnTheSameStepsWhateverCameBefore) {
  int stepsToSleep[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    Clean();
    // If the turn for going dormant depended on a step count that Clean did not restart, these
    // five steps would shift it in the second run.
    Steps(run * 5);  // the second round comes after some steps of an empty world
    CrowdBall("walker", {3.3f, -7.1f}, {40, 0}, true);
    // The limit ends the loop when the body never goes dormant, and the check for less than 100
    // then fails.
    while (PhysicsWorld::Get().dormantCount() == 0 && stepsToSleep[run] < 100) {
      Steps(1);
      ++stepsToSleep[run];
    }
  }
  EXPECT_LT(stepsToSleep[0], 100);
  EXPECT_EQ(stepsToSleep[0], stepsToSleep[1]);
}

TEST_F(CrowdTest, DormantCrowdBodiesWakeBeforeAnythingReachesThem) {
  // A crowd body walking into a wall, one standing in the way of a fast plain ball (18 units a
  // step, near Box2D's top speed), and one walking through a trigger: played once as crowd
  // bodies (dormant until something comes near) and once as plain bodies, the same contacts
  // begin and end at the same steps.
  std::vector<std::string> logs[2];
  float stoppedAt[2] = {};
  for (int crowd = 0; crowd < 2; ++crowd) {
    Clean();
    GameObject* walker = CrowdBall("walker", {0, 0}, {70, 0}, crowd == 1);
    Wall("wall", {150, 0}, {10, 100});
    CrowdBall("target", {0, 400}, {}, crowd == 1);
    // It starts 400 units out and needs 22 steps to touch the target, so the target is dormant
    // well before the shot comes near.
    Ball("shot", {-400, 400}, 1, {900, 0});
    GameObject* visitor = CrowdBall("visitor", {0, -400}, {70, 0}, crowd == 1);
    Wall("zone", {150, -400}, {40, 40}, true);
    Steps(8);  // each asked within eight steps whether it may go dormant
    if (crowd == 1) {
      EXPECT_EQ(PhysicsWorld::Get().dormantCount(), 3) << "nothing near them yet";
    }
    for (int i = 0; i < 150; ++i) {
      // Damping slows the balls, so the speed is set again each step. At about 1.35 units a step,
      // 150 steps take the visitor beyond x = 177, where it has left the zone.
      walker->GetComponent<Rigidbody2D>()->SetVelocity({70, 0});
      visitor->GetComponent<Rigidbody2D>()->SetVelocity({70, 0});
      Steps(1);
      // The step number goes into the text, so the comparison of the logs also compares when each
      // contact happened.
      for (const std::string& e : Take()) logs[crowd].push_back(std::to_string(i) + " " + e);
    }
    stoppedAt[crowd] = walker->transform()->position().x;
  }
  // Only the crowd run is searched, and by substring because of the step number in front. Without
  // these checks two empty logs would pass as equal.
  auto has = [&](const std::string& e) {
    for (const std::string& l : logs[1])
      if (l.find(e) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("walker collision+ wall"));
  EXPECT_TRUE(has("target collision+ shot"));
  EXPECT_TRUE(has("visitor trigger+ zone"));
  EXPECT_TRUE(has("visitor trigger- zone"));
  // Which side hears a contact first follows Box2D's proxy order, which waking changes.
  for (auto& l : logs) std::sort(l.begin(), l.end());
  EXPECT_EQ(logs[1], logs[0]);
  // The wall's near face is at 145, so a ball of radius 7 stops with its centre near 138; the half
  // unit is slack.
  EXPECT_LT(stoppedAt[1], 145 - 7 + 0.5f) << "the wall stopped it";
  EXPECT_EQ(stoppedAt[1], stoppedAt[0]);
}

TEST_F(CrowdTest, QueriesFindDormantCrowdBodies) {
  GameObject* g = CrowdBall("sleeper", {100, 50}, {}, true);
  Steps(8);
  ASSERT_EQ(PhysicsWorld::Get().dormantCount(), 1);
  Collider2D* c = g->GetComponent<Collider2D>();
  // The centres are 10 apart and the radii add up to 11. The next circle is 20 away and misses.
  EXPECT_EQ(Physics2D::OverlapCircle({110, 50}, 4), c);
  EXPECT_EQ(Physics2D::OverlapCircle({120, 50}, 4), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({104, 52}), c);
  RaycastHit2D hit = Physics2D::Raycast({0, 50}, {1, 0}, 500);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, c);
  // The ray meets the ball's near side at 100 - 7. It starts at x = 0, so the distance is the same
  // number.
  EXPECT_NEAR(hit.point.x, 93, 1e-3);
  EXPECT_NEAR(hit.distance, 93, 1e-3);
  EXPECT_FALSE(Physics2D::Raycast({0, 70}, {1, 0}, 500));
  EXPECT_EQ(PhysicsWorld::Get().dormantCount(), 1) << "a query does not wake it";
}

TEST_F(PhysicsTest, TurningARoundBodyThatCannotTurnLeavesItsBodyAlone) {
  // Facing a target every step must not teleport the body: it keeps sleeping, and its object
  // keeps the angle it was given.
  GameObject* ball = Ball("ball", {0, 0}, 2);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetFixedRotation(true);
  Steps(60);  // still for over half a second: asleep
  // The test means something only if the body is asleep before the turn.
  ASSERT_FALSE(rb->IsAwake());
  ball->transform()->SetRotation(30);
  Steps(1);
  EXPECT_FALSE(rb->IsAwake());
  EXPECT_NEAR(ball->transform()->rotation(), 30, 1e-4);
  // Moving it still teleports (and wakes) it.
  ball->transform()->SetPosition(Vector2{5, 0});
  Steps(1);
  EXPECT_TRUE(rb->IsAwake());
  EXPECT_NEAR(rb->position().x, 5, 1e-3);
  // The teleport takes the new place to the body but must not bring the body's own angle back to
  // the object.
  EXPECT_NEAR(ball->transform()->rotation(), 30, 1e-4);

  // A box turns with its object as before.
  GameObject* box = NewObject("box");
  auto* brb = box->AddComponent<Rigidbody2D>();
  brb->SetFixedRotation(true);
  box->AddComponent<BoxCollider2D>(Vector2{4, 2});
  Steps(1);
  // Unlike a circle, a 4 by 2 box covers other ground after a quarter turn, so the body has to
  // follow. Fixed rotation holds off turning by the simulation, not by code.
  box->transform()->SetRotation(90);
  Steps(1);
  EXPECT_NEAR(brb->rotation(), 90, 1e-3);
}
