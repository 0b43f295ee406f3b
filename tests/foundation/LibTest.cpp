/*
 * Exercises the helpers in Lib and Extension: nearest-object searches, 2D turning and JSON
 * conversion. The search and turning tests place objects at exact positions and compare the
 * outcome with distances and angles that can be worked out by hand. The runtime is reset around
 * each test, so no objects carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Extension.h"
#include "foundation/Lib.h"
#include "platform/core/Runtime.h"

using namespace engine;

namespace {

class LibTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Get().Reset(); }
  void TearDown() override { Runtime::Get().Reset(); }
  GameObject* At(const char* name, Vector2 p, const char* tag = "Untagged") {
    GameObject* g = NewObject(name);
    g->transform()->SetPosition(p);
    g->tag = tag;
    return g;
  }
};

struct Sample {
  std::string Name;
  int Count = 0;
};
// The fields are listed in the order in which the JSON test expects them to be written.
GH_RECORD(Sample, Name, Count)

}  // namespace

TEST_F(LibTest, NearestTakesTheEarlierOnTiesAndHandlesMissingLists) {
  GameObject* a = At("a", {3, 4});
  GameObject* b = At("b", {-5, 0});
  GameObject* c = At("c", {0, 6});
  Lib::ObjectList list{c, a, b};
  // The distances are c = 6, a = 5 and b = 5. Both a and b are nearest, and a wins because it
  // comes first in the list; the reversed list below gives b.
  EXPECT_EQ(Lib::FindNearestGOFromArr({0, 0}, list), a);
  Lib::ObjectList tie{b, a};
  EXPECT_EQ(Lib::FindNearestGOFromArr({0, 0}, tie), b);
  EXPECT_EQ(Lib::FindNearestGOFromArrVector2({0, 0}, &list), Vector2(3, 4));

  Lib::ObjectList empty;
  EXPECT_EQ(Lib::FindNearestGOFromArr({0, 0}, empty), nullptr);
  // A missing list gives the same null result as an empty one, so callers need not tell them
  // apart.
  EXPECT_EQ(Lib::FindNearestGOFromArr({0, 0}, std::optional<Lib::ObjectList>{}), nullptr);
  EXPECT_FALSE(Lib::FindNearestGOFromArrVector2({0, 0}, &empty).has_value());
}

TEST_F(LibTest, NearestByTagLooksOnlyAtThatTag) {
  GameObject* near = At("near", {1, 0}, "Enemy");
  GameObject* far = At("far", {9, 0}, "Player");
  GameObject* farther = At("farther", {20, 0}, "Player");
  Lib::ObjectList list{near, farther, far};
  // The untagged nearest would be near at distance 1, but only the two Player objects compete, at
  // 20 and 9.
  EXPECT_EQ(Lib::FindNearestGOFromArrByTag({0, 0}, &list, "Player"), far);
  EXPECT_EQ(Lib::FindNearestGOFromArrByTag({0, 0}, &list, "Barrel"), nullptr);
  EXPECT_EQ(Lib::FindNearestGOFromArrByTag({0, 0}, nullptr, "Player"), nullptr);
}

TEST_F(LibTest, LookAt2DSetsTheRotationAbsolutely) {
  struct Row {
    Vector2 target;
    Vector2 eye;
    float expected;
  };
  // Angles are in degrees, counter-clockwise positive, measured from the eye direction to the
  // target. With the eye on +y, a target at (3, 3) lies 45 degrees clockwise, hence -45; with the
  // eye on +x, a target straight up is at +90.
  const Row rows[] = {
      {{5, 0}, {0, 1}, -90},                         // straight right of From
      {{-5, 0}, {0, 1}, 90},                         // left
      {{0, 5}, {0, 1}, 0},                           // ahead
      {{0, -5}, {0, 1}, 180},                        // behind
      {{3, 3}, {0, 1}, -45},  {{0, 5}, {1, 0}, 90},  // a sideways eye
  };
  GameObject* g = At("g", {10, 10});
  for (const Row& r : rows) {
    g->transform()->SetRotation(33);  // not added to
    Extension::LookAt2D(g->transform(), {10, 10}, Vector2(10, 10) + r.target, r.eye);
    EXPECT_NEAR(g->transform()->rotation(), r.expected, 1e-3) << r.target.x << "," << r.target.y;
  }
  float d = 0;
  // The z values differ by 107 but do not count: x and y alone give a 3-4-5 triangle.
  Extension::Distance2D(d, Vector3(0, 0, 100), Vector3(3, 4, -7));
  EXPECT_FLOAT_EQ(d, 5);
}

TEST_F(LibTest, SpeedLimitedTurnStepsThenSnaps) {
  GameObject* g = At("g", {0, 0});
  Transform* t = g->transform();
  // Target to the right: clockwise steps of 30 degrees until nearly facing, then a snap.
  Vector2 target{10, 0};
  EXPECT_FALSE(Lib::LookAt2DWithAngleSpeedReturnFocus(t, target, 30));
  EXPECT_NEAR(t->rotation(), -30, 1e-4);
  EXPECT_FALSE(Lib::LookAt2DWithAngleSpeedReturnFocus(t, target, 30));
  // This third step reaches -90 yet still returns false, because facing is judged before the turn.
  // Only the fourth call, which starts out facing the target, reports true.
  EXPECT_FALSE(Lib::LookAt2DWithAngleSpeedReturnFocus(t, target, 30));
  EXPECT_NEAR(t->rotation(), -90, 1e-4);
  EXPECT_TRUE(Lib::LookAt2DWithAngleSpeedReturnFocus(t, target, 30));
  EXPECT_NEAR(t->rotation(), -90, 1e-3);

  // Target to the left turns counter-clockwise.
  t->SetRotation(0);
  EXPECT_FALSE(Lib::LookAt2DWithAngleSpeedReturnFocus(t, {-10, 1}, 5));
  EXPECT_NEAR(t->rotation(), 5, 1e-4);

  // Directly behind counts as facing: snap round by 180 degrees.
  t->SetRotation(0);
  EXPECT_TRUE(Lib::LookAt2DWithAngleSpeedReturnFocus(t, {0, -10}, 5));
  // The half turn may be stored as 180 or -180, so only its size is compared.
  EXPECT_NEAR(std::fabs(WrapAngle(t->rotation())), 180, 1e-3);
}

TEST_F(LibTest, JsonRoundTripAndMalformedText) {
  Sample s{"Default", 30};
  EXPECT_EQ(Lib::ToJson(s), R"({"Name":"Default","Count":30})");
  Sample back = Lib::FromJson<Sample>(R"({"Name":"Default","Count":30})");
  EXPECT_EQ(back.Name, "Default");
  EXPECT_EQ(back.Count, 30);
  LogCapture log;
  Sample bad = Lib::FromJson<Sample>("{not json");
  // Broken text gives back a default record and one logged error, not an exception.
  EXPECT_EQ(bad.Count, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}
