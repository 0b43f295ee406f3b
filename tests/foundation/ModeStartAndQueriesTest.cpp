/*
 * Covers the menu's mode buttons and the radius query. A button sends its analytics event and then
 * asks for a scene, which becomes active only at the next runtime step; the tests check the event,
 * the pending load and the active scene in that order. Scenes are registered with empty builders,
 * since only their names matter here.
 */
#include <gtest/gtest.h>

#include "foundation/GameModeStart.h"
#include "foundation/Lib.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/prefs/Analytics.h"

using namespace engine;

namespace {
class ModeStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    SceneManager::ResetForTests();
  }
  void TearDown() override { Runtime::Get().Reset(); }
};
}  // namespace

TEST_F(ModeStartTest, ButtonsSendTheirEventThenAskForTheirScene) {
  SceneManager::Register("MapSurvival", [] {});
  SceneManager::Register("Grass", [] {});
  auto* start = NewObject("menu")->AddComponent<GameModeStart>();
  AnalyticsCapture events;
  LogCapture log;

  start->GameSurvival();
  EXPECT_EQ(events.Events(), (std::vector<AnalyticsEvent>{{"event_Survival_play", 1}}));
  EXPECT_TRUE(SceneManager::LoadPending());
  Runtime::Get().Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MapSurvival");

  // A mode whose scene is not built yet: the event goes out, the load is refused with an error.
  start = NewObject("menu")->AddComponent<GameModeStart>();
  start->GameBaseDefense();
  EXPECT_EQ(events.Count("event_DefenseBase_play"), 1u);
  // No scene was registered for this mode, so nothing is left pending and the next button can load
  // normally.
  EXPECT_FALSE(SceneManager::LoadPending());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);

  start->GameWave();
  EXPECT_EQ(events.Events().size(), 2u) << "the free ground sends no event";
  Runtime::Get().Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Grass");
}

TEST_F(ModeStartTest, FindInRadiusListsEveryColliderOrNone) {
  EXPECT_FALSE(Lib::FindInRadius({0, 0}, 50).has_value()) << "no list at all, not an empty one";
  GameObject* a = NewObject("a");
  a->transform()->SetPosition(Vector2{10, 0});
  a->AddComponent<CircleCollider2D>(2.0f);
  a->AddComponent<CircleCollider2D>(3.0f);
  GameObject* far = NewObject("far");
  far->transform()->SetPosition(Vector2{500, 0});
  far->AddComponent<CircleCollider2D>(2.0f);
  // Both circles on a sit 10 units away, inside the radius of 20, while far is at 500.
  auto found = Lib::FindInRadius({0, 0}, 20);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, (Lib::ObjectList{a, a})) << "one entry per collider";
  EXPECT_EQ(Lib::FindNearestGOFromArr({0, 0}, found), a);
}
