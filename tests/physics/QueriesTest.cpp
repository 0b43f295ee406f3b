/*
 * Puts overlap, point and ray queries to small scenes and checks which colliders come back, in
 * what order, and what an empty or refused query returns. New colliders can be found at once, but
 * a later move or layer change of an object reaches the physics world with a step or, for moves,
 * SyncTransforms. The last tests turn to layer settings and use the recorders' log to see whether
 * ignored pairs still make contact. Static settings changed on the way are put back by the
 * fixture's Clean.
 */
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/EdgeCollider2D.h"
#include "tests/physics/PhysicsTestKit.h"

using namespace physics_test;

namespace {
// Keeps order and repeats, so an object with two matching colliders appears twice.
std::vector<GameObject*> ObjectsOf(const std::vector<Collider2D*>& cs) {
  std::vector<GameObject*> out;
  for (Collider2D* c : cs) out.push_back(c->gameObject());
  return out;
}

GameObject* StaticCircle(const std::string& name, Vector2 pos, float r, int layer = 0) {
  GameObject* go = NewObject(name);
  go->layer = layer;
  // Position and layer are set before the collider is added, so it can be queried in its place
  // without a step or a sync.
  go->transform()->SetPosition(pos);
  go->AddComponent<CircleCollider2D>(r);
  return go;
}
}  // namespace

TEST_F(PhysicsTest, OverlapCircleAllListsEveryColliderOrNothing) {
  EXPECT_FALSE(Physics2D::OverlapCircleAll({0, 0}, 100).has_value()) << "empty world";
  GameObject* b = StaticCircle("b", {4, 0}, 1);
  GameObject* a = NewObject("a");
  auto* a1 = a->AddComponent<CircleCollider2D>(1.0f);
  auto* a2 = a->AddComponent<BoxCollider2D>(Vector2{2, 2});
  // Moves the box to y from 1 to 3, still within the query's radius of 5, so both colliders of
  // this object count.
  a2->SetOffset({0, 2});
  StaticCircle("far", {50, 0}, 1);
  Ball("ball", {-3, 0}, 1);  // a body's collider counts the same

  auto hits = Physics2D::OverlapCircleAll({0, 0}, 5);
  ASSERT_TRUE(hits.has_value());
  EXPECT_EQ(ObjectsOf(*hits), (std::vector<GameObject*>{b, a, a, Find("ball")}))
      << "creation order, the object with two colliders twice";
  EXPECT_EQ((*hits)[1], a1);
  EXPECT_EQ((*hits)[2], a2);
  // The single form gives the first of the same list: b was created first and wins, though a lies
  // nearer the query's centre.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 5), b->GetComponent<Collider2D>());

  EXPECT_FALSE(Physics2D::OverlapCircleAll({20, 20}, 5).has_value()) << "none, not an empty list";
  EXPECT_EQ(Physics2D::OverlapCircle({20, 20}, 5), nullptr);
}

TEST_F(PhysicsTest, OverlapCircleTestsTheShapesNotTheirBounds) {
  StaticCircle("round", {0, 0}, 5);
  GameObject* diamond = NewObject("diamond");
  diamond->transform()->SetPosition(Vector2{30, 0});
  // Turned by 45 degrees, the box reaches 7.07 along the axes but still only 5 along the
  // diagonals.
  diamond->transform()->SetRotation(45);
  diamond->AddComponent<BoxCollider2D>(Vector2{10, 10});
  // Inside both bounding boxes' corners, outside both shapes.
  EXPECT_FALSE(Physics2D::OverlapCircleAll({4.2f, 4.2f}, 0.5f).has_value());
  // The centre is 7.78 out along the diagonal and the radius takes off 0.5, leaving 7.28, well
  // beyond the face at 5. For the circle above, 5.94 - 0.5 = 5.44 also stays outside its radius of
  // 5.
  EXPECT_FALSE(Physics2D::OverlapCircleAll({30 + 5.5f, 5.5f}, 0.5f).has_value());
  // Here the centre is 4.81 from the origin, already inside the round shape.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({3.4f, 3.4f}, 0.5f).has_value());
  EXPECT_TRUE(Physics2D::OverlapCircleAll({30 + 6.5f, 0}, 0.5f).has_value());
}

TEST_F(PhysicsTest, QueriesFollowTheLayerMaskAndSkipWhatIsGone) {
  LayerMask::SetLayerName(8, "Enemies");
  GameObject* wall = StaticCircle("wall", {0, 0}, 2, 0);
  GameObject* enemy = StaticCircle("enemy", {1, 0}, 2, 8);
  // Both circles overlap this query, so the mask and the state of the objects alone decide what it
  // returns.
  auto only = [](uint32_t mask) { return Physics2D::OverlapCircleAll({0, 0}, 1, mask); };
  // Stops the test on an empty result, which the next line would otherwise dereference.
  ASSERT_TRUE(only(LayerMask::GetMask({"Enemies"})).has_value());
  EXPECT_EQ(ObjectsOf(*only(LayerMask::GetMask({"Enemies"}))), (std::vector<GameObject*>{enemy}));
  EXPECT_EQ(ObjectsOf(*only(1u << 0)), (std::vector<GameObject*>{wall}));
  EXPECT_FALSE(only(1u << 3).has_value());

  // With triggers excluded, the enemy drops out and one hit is left; allowing them again brings
  // back the second.
  Physics2D::queriesHitTriggers = false;
  enemy->GetComponent<Collider2D>()->SetTrigger(true);
  EXPECT_EQ(only(Physics2D::kAllLayers)->size(), 1u);
  Physics2D::queriesHitTriggers = true;
  EXPECT_EQ(only(Physics2D::kAllLayers)->size(), 2u);

  Destroy(enemy);  // still in the scene until the step ends, but no longer a target
  EXPECT_EQ(ObjectsOf(*only(Physics2D::kAllLayers)), (std::vector<GameObject*>{wall}));
  wall->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_FALSE(only(Physics2D::kAllLayers).has_value());
  // Enabled again first, so that the next empty result is due to the inactive object and not to
  // the disabled collider.
  wall->GetComponent<Collider2D>()->SetEnabled(true);
  wall->SetActive(false);
  EXPECT_FALSE(only(Physics2D::kAllLayers).has_value());
}

TEST_F(PhysicsTest, OverlapPointPicksTheColliderNearestTheCamera) {
  GameObject* back = Wall("back", {0, 0}, {10, 10});
  back->transform()->SetPosition(Vector3{0, 0, 5});
  GameObject* front = Wall("front", {2, 0}, {10, 10});
  // The smaller z is nearer the camera. The front box is also the later one, so its win below
  // cannot come from creation order.
  front->transform()->SetPosition(Vector3{2, 0, -1});
  GameObject* edge = NewObject("edge");
  edge->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-20, 0}, {20, 0}});

  // The boxes span x from -5 to 5 and from -3 to 7. Both contain x = 1, so depth decides, while x
  // = -4 lies in the back one alone.
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), front->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({-4, 1}), back->GetComponent<Collider2D>());
  // The point lies exactly on the edge's line and outside both boxes, so a hit could only come
  // from the edge.
  EXPECT_EQ(Physics2D::OverlapPoint({15, 0}), nullptr) << "an edge has no inside";
  EXPECT_EQ(Physics2D::OverlapPointAll({1, 1})->size(), 2u);
  // The front box ends at x = 7, so 6.5 is inside it and 7.5 is not.
  EXPECT_TRUE(front->GetComponent<Collider2D>()->OverlapPoint({6.5f, 4}));
  EXPECT_FALSE(front->GetComponent<Collider2D>()->OverlapPoint({7.5f, 4}));
}

TEST_F(PhysicsTest, RaycastHitsTheClosestColliderAllowedByTheMask) {
  GameObject* near = Wall("near", {10, 0}, {1, 10});
  near->layer = 3;
  GameObject* far = Wall("far", {20, 0}, {1, 10});
  Steps(1);  // the layer change is taken at the step

  // The direction has length 2, yet the distance is 9.5 and not 4.75: only where it points
  // matters. The near wall's face is at 10 - 0.5.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), near);
  EXPECT_NEAR(hit.point.x, 9.5f, 1e-3);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);

  // The mask clears bit 3 alone, so the ray passes the near wall and finds the far one.
  hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, ~(1u << 3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), far);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5)) << "too short";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));

  // A ray of no length reports what lies under its origin (a tap on the world).
  hit = Physics2D::Raycast({20.2f, 3}, {0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), far);
  // x = 20.2 is inside the far wall, which spans 19.5 to 20.5, so nothing is travelled before the
  // hit.
  EXPECT_EQ(hit.distance, 0);
}

TEST_F(PhysicsTest, QueriesSeeMovesByCodeAfterTheStepOrASync) {
  GameObject* post = StaticCircle("post", {0, 0}, 1);
  post->transform()->SetPosition(Vector2{10, 0});
  // Clean turned autoSyncTransforms off, so the world still has the post at the origin.
  EXPECT_FALSE(Physics2D::OverlapPoint({10, 0}));
  Physics2D::SyncTransforms();
  EXPECT_TRUE(Physics2D::OverlapPoint({10, 0}));

  post->transform()->SetPosition(Vector2{20, 0});
  // A step takes over the moved transform too, with no explicit sync, and the old place is
  // vacated.
  Steps(1);
  EXPECT_TRUE(Physics2D::OverlapPoint({20, 0}));
  EXPECT_FALSE(Physics2D::OverlapPoint({10, 0}));
}

TEST_F(PhysicsTest, BadQueriesLogAndFindNothing) {
  // The post covers the origin, so the negative radius centred there comes back empty because it
  // is refused, not because nothing is near.
  StaticCircle("post", {0, 0}, 1);
  LogCapture log;
  EXPECT_FALSE(Physics2D::OverlapCircleAll({0, 0}, -1).has_value());
  EXPECT_FALSE(Physics2D::OverlapCircleAll({NAN, 0}, 1).has_value());
  EXPECT_FALSE(Physics2D::OverlapPoint({0, INFINITY}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {NAN, 1}));
  // One error for each of the four queries: negative radius, NaN centre, infinite point and NaN
  // direction.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
  GameObject* a = Ball("a", {-10, 0}, 2, {50, 0});
  GameObject* b = Ball("b", {10, 0}, 2, {-50, 0});
  a->layer = 8;
  b->layer = 9;
  // Given as 9, 8 and read back both ways: the setting belongs to the pair, whatever the order.
  // Layer 8 still collides with itself.
  Physics2D::IgnoreLayerCollision(9, 8);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
  Steps(30);
  EXPECT_TRUE(g_events.empty());
  EXPECT_GT(a->transform()->position().x, 10) << "a went through b";

  Physics2D::IgnoreLayerCollision(8, 9, false);
  // The balls have passed each other, so reversed velocities bring them together again, this time
  // with the pair no longer ignored.
  a->GetComponent<Rigidbody2D>()->SetVelocity({-50, 0});
  b->GetComponent<Rigidbody2D>()->SetVelocity({50, 0});
  Steps(30);
  // One enter for each side and no exit.
  EXPECT_EQ(g_events.size(), 2u);
  // Both names are one letter and a space, which puts the callback's name at index 2.
  EXPECT_EQ(g_events[0].find("collision+"), 2u);
}

TEST_F(PhysicsTest, IgnoringOrRelayeringATouchingPairEndsItsContact) {
  Wall("zone", {0, 0}, {10, 10}, true);
  GameObject* ball = Ball("ball", {0, 0}, 1);
  Steps(1);
  ASSERT_EQ(Take().size(), 2u);
  // Zone and ball are both on layer 0, so the pair to ignore is that layer with itself. The
  // contact ends though neither object has moved.
  Physics2D::IgnoreLayerCollision(0, 0);
  Steps(1);
  EXPECT_EQ(Take().size(), 2u) << "exits";
  Physics2D::IgnoreLayerCollision(0, 0, false);
  Steps(2);
  EXPECT_EQ(Take().size(), 2u) << "enters again while still overlapping";

  // Ignored before the ball changes layer, so the move to layer 12 itself ends the contact and
  // logs the two exits.
  Physics2D::IgnoreLayerCollision(0, 12);
  ball->layer = 12;  // followed at the next step
  Steps(2);
  EXPECT_EQ(Take().size(), 2u);
  EXPECT_EQ(ball->GetComponent<Collider2D>()->layer(), 12);
}

TEST_F(PhysicsTest, LayerSettingsRejectBadInput) {
  LogCapture log;
  Physics2D::IgnoreLayerCollision(-1, 3);
  Physics2D::IgnoreLayerCollision(3, 32);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 40));
  // Layer 3 was the valid half of both refused pairs, and its mask is unchanged: a bad partner
  // leaves no partial setting.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), Physics2D::kAllLayers);
  // Two refused settings and one refused lookup. The count is taken before the name checks, so it
  // says nothing about their logging.
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);

  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_TRUE(LayerMask::SetLayerName(9, "Walls"));
  EXPECT_FALSE(LayerMask::SetLayerName(10, "Walls")) << "names are unique";
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
  EXPECT_EQ(LayerMask::LayerToName(9), "Walls");
  // Bits 9 and 0 give 513; the unknown name adds no bit and does not spoil the rest.
  EXPECT_EQ(LayerMask::GetMask({"Walls", "Default", "Nope"}), (1u << 9) | 1u);
}
