/*
 * Checks how presses reach game code by two routes. One test feeds mouse events to Input and steps
 * the runtime, so that a camera and a collider decide which object is clicked. The others call
 * GameClick's pointer handlers directly and read the held flags, which live in PlayerHeldInput's
 * statics for a normal scene and in an IHeldInput component for the online one. Those statics and
 * the input state outlast a test, so the fixture clears them first.
 */
#include <gtest/gtest.h>

#include "foundation/BlockZone.h"
#include "foundation/GameClick.h"
#include "foundation/IOnClickColider.h"
#include "foundation/InputController.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/Screen.h"

using namespace engine;

namespace {

struct TowerPlace : Component, IOnClickColider {
  int clicks = 0;
  void OnClickColider() override { ++clicks; }
};

class InputRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    SceneManager::ResetForTests();
    Input::Reset();
    Screen::SetSize(1280, 720);
    PlayerHeldInput::hasMove = PlayerHeldInput::hasShoot = false;
    PlayerHeldInput::hasShootWindow = PlayerHeldInput::bFireFirst = false;
  }
  void TearDown() override {
    Runtime::Get().Reset();
    Input::Reset();
  }
  // One frame with the given pointer changes fed before it.
  void Frame(std::function<void()> feed = {}) {
    // The input frame is opened before the feed and stepped after it, so components see the new
    // events in this same step. Without a feed the button stays as it was, which is how a test
    // holds it down.
    Input::BeginFrame();
    if (feed) feed();
    Runtime::Get().Step();
  }
};

}  // namespace

TEST_F(InputRoutingTest, TapReachesTheObjectUnderItOncePerPress) {
  GameObject* cam = NewObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  NewObject("input")->AddComponent<InputController>();
  GameObject* place = NewObject("place");
  place->transform()->SetPosition(Vector2{0, 0});
  place->AddComponent<BoxCollider2D>(Vector2{20, 20});
  auto* tower = place->AddComponent<TowerPlace>();
  // One step without input lets the new objects start before the first press arrives.
  Frame();

  Vector2 centre{640, 360};  // the camera looks at (0, 0)
  Frame([&] {
    Input::MouseMoveEvent(centre);
    Input::MouseButtonEvent(0, true);
  });
  EXPECT_EQ(tower->clicks, 1);
  for (int i = 0; i < 5; ++i) Frame();  // held: no further clicks
  EXPECT_EQ(tower->clicks, 1);
  Frame([] { Input::MouseButtonEvent(0, false); });
  Frame([&] {
    // At x = 1040 the pointer is still on the 1280-wide screen, so this is a real press that just
    // hits no collider. The release before it matters: a button that is still down gives no new
    // click.
    Input::MouseMoveEvent(centre + Vector2{400, 0});  // empty ground
    Input::MouseButtonEvent(0, true);
  });
  EXPECT_EQ(tower->clicks, 1);
  Frame([] { Input::MouseButtonEvent(0, false); });
  Frame([&] {
    Input::MouseMoveEvent(centre);
    Input::MouseButtonEvent(0, true);
  });
  EXPECT_EQ(tower->clicks, 2);
}

TEST_F(InputRoutingTest, TouchZonesKeepTheHeldFlags) {
  GameObject* hud = NewObject("hud");
  // Builds one touch zone under the HUD; the three arguments choose which held flag its presses
  // drive.
  auto zone = [&](bool move, bool rotate, bool fire) {
    auto* z = NewObject("zone", hud)->AddComponent<GameClick>();
    z->Move = move;
    z->Rotate = rotate;
    z->Fire = fire;
    return z;
  };
  GameClick* moveStick = zone(true, false, false);
  GameClick* fireWindow = zone(false, false, true);
  GameClick* aimStick = zone(false, true, false);
  Runtime::Get().Step();
  // Checked first because the expectations below read the single-player statics, which a zone uses
  // only in a normal scene.
  ASSERT_TRUE(moveStick->NormalScene);
  PointerEventData e;

  // Fire window with the move stick free: its touch is the first one.
  fireWindow->OnPointerDown(e);
  EXPECT_TRUE(PlayerHeldInput::hasShootWindow);
  EXPECT_TRUE(PlayerHeldInput::bFireFirst);
  // Move stick pressed while the fire window is held: bFireFirst stays.
  moveStick->OnPointerDown(e);
  EXPECT_TRUE(PlayerHeldInput::hasMove);
  EXPECT_TRUE(PlayerHeldInput::bFireFirst);
  fireWindow->OnPointerUp(e);
  moveStick->OnPointerUp(e);
  EXPECT_FALSE(PlayerHeldInput::hasShootWindow);
  EXPECT_FALSE(PlayerHeldInput::hasMove);
  EXPECT_TRUE(PlayerHeldInput::bFireFirst) << "unchanged until the next press";
  // Move stick first (with the fire window free: clears it), then the fire window: the fire
  // touch is the second one.
  moveStick->OnPointerDown(e);
  EXPECT_FALSE(PlayerHeldInput::bFireFirst);
  fireWindow->OnPointerDown(e);
  // bFireFirst is decided at press time by what the other zone is doing. Here the move stick is
  // already held, so the fire press leaves it false, whereas the opening fire press with the stick
  // free set it true.
  EXPECT_FALSE(PlayerHeldInput::bFireFirst);

  aimStick->OnPointerDown(e);
  EXPECT_TRUE(PlayerHeldInput::hasShoot);
  aimStick->OnPointerUp(e);
  EXPECT_FALSE(PlayerHeldInput::hasShoot);
}

namespace {
// Stands in for the online player. The getters return references, so a zone's writes land directly
// in these fields, where the test can read them.
struct OnlinePlayerProbe : Component, IHeldInput {
  bool m = false, s = false, w = false, f = false;
  bool& HeldMove() override { return m; }
  bool& HeldShoot() override { return s; }
  bool& HeldShootWindow() override { return w; }
  bool& HeldFireFirst() override { return f; }
};
}  // namespace

TEST_F(InputRoutingTest, OnlineZonesWriteTheOnlinePlayer) {
  SceneManager::Register("MapWaves", [] {
    // The zone's grandparent holds the online player as its first child.
    GameObject* root = NewObject("PlayerRoot");
    // Creation order matters: made before Zones, the player is the root's first child, where the
    // zone looks for it. From Fire the path is up to Zones, up to PlayerRoot, then down to child
    // 0.
    NewObject("MPPlayer", root)->AddComponent<OnlinePlayerProbe>();
    GameObject* zones = NewObject("Zones", root);
    NewObject("Fire", zones)->AddComponent<GameClick>()->Fire = true;
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("MapWaves"));
  Runtime::Get().Step();
  auto* z = FindObjectOfType<GameClick>();
  auto* p = FindObjectOfType<OnlinePlayerProbe>();
  ASSERT_TRUE(z->MPScene);
  PointerEventData e;
  z->OnPointerDown(e);
  EXPECT_TRUE(p->w);
  EXPECT_TRUE(p->f);
  EXPECT_FALSE(PlayerHeldInput::hasShootWindow) << "the single-player flags are left alone";
}
