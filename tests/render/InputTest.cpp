// Keyboard edges, touches keeping their indexes, the mouse as touch 0, and on-screen sticks.
#include "platform/render/Clipboard.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

TEST_F(RenderTest, KeysAreHeldPressedAndReleasedByFrame) {
  Input::BeginFrame();
  Input::KeyEvent(KeyCode::W, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  Input::BeginFrame();
  Input::KeyEvent(KeyCode::W, true);  // a repeat is no new press
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  Input::KeyEvent(KeyCode::W, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));

  EXPECT_EQ(KeyFromName("w"), KeyCode::W);
  EXPECT_EQ(KeyFromName("Space"), KeyCode::Space);
  EXPECT_EQ(KeyFromName("7"), KeyCode::Alpha7);
  EXPECT_EQ(KeyFromName("F12"), KeyCode::F12);
  EXPECT_EQ(KeyFromName("Hyper"), KeyCode::None);
  EXPECT_EQ(KeyName(KeyCode::LeftShift), "LeftShift");
}

TEST_F(RenderTest, TwoTouchesKeepTheirIndexes) {
  Input::BeginFrame();
  Input::TouchEvent(0, TouchPhase::Began, {100, 100});
  Input::TouchEvent(1, TouchPhase::Began, {800, 300});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  Input::BeginFrame();
  Input::TouchEvent(1, TouchPhase::Moved, {810, 320});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{810, 320}));
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{10, 20}));

  // The first finger lifts: listed as ended for one frame, then gone; the second keeps id 1.
  Input::TouchEvent(0, TouchPhase::Ended, {100, 100});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t;
  ASSERT_TRUE(Input::FindTouch(1, t));
  EXPECT_EQ(t.position, (Vector2{810, 320}));
  // A new finger takes the free index 0, and the list stays in index order.
  EXPECT_EQ(Input::FreeTouchIndex(), 0);
  Input::TouchEvent(0, TouchPhase::Began, {5, 5});
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::FreeTouchIndex(), 2);
}

TEST_F(RenderTest, TheMouseActsAsTouchZero) {
  Input::BeginFrame();
  Input::MouseMoveEvent({40, 50});
  Input::MouseButtonEvent(0, true);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  Input::MouseMoveEvent({60, 50});
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{60, 50}));
  Input::MouseButtonEvent(0, false);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // Mouse events a phone makes up from a finger are not a second touch.
  Input::BeginFrame();
  Input::MouseButtonEvent(0, true, false);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(RenderTest, SticksReadZeroAtRestAndInTheDeadZoneAndOneAtTheEdge) {
  GameObject* canvas = ui::CreateCanvas();
  Joystick* move = ui::CreateJoystick(canvas, "StickMove", 300);  // 150 pixels across
  ui::RectOf(move->gameObject())->anchoredPosition = {-500, 0};
  Joystick* aim = ui::CreateJoystick(canvas, "StickRotate", 300);
  ui::RectOf(aim->gameObject())->anchoredPosition = {500, 0};
  move->deadZone = 0.2f;
  Vector2 mc = Center(move), ac = Center(aim);
  const float r = 75;  // radius in pixels

  EXPECT_EQ(move->Direction(), (Vector2{0, 0}));
  struct Case {
    Vector2 offset;  // from the centre, pixels
    Vector2 expect;
  };
  for (Case c : {Case{{r * 0.1f, -r * 0.1f}, {0, 0}},    // inside the dead zone
                 Case{{r * 0.5f, 0}, {0.5f, 0}},         // half way right
                 Case{{0, r}, {0, 1}},                   // at the rim
                 Case{{-3 * r, 0}, {-1, 0}},             // far past it: length 1
                 Case{{r * 3, r * 4}, {0.6f, 0.8f}}}) {  // direction kept
    Frame([&] { Input::TouchEvent(0, TouchPhase::Began, mc); });
    Frame([&] { Input::TouchEvent(0, TouchPhase::Moved, mc + c.offset); });
    EXPECT_NEAR(move->Horizontal(), c.expect.x, 1e-4f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(move->Vertical(), c.expect.y, 1e-4f) << c.offset.x << "," << c.offset.y;
    Frame([&] { Input::TouchEvent(0, TouchPhase::Ended, mc + c.offset); });
    EXPECT_EQ(move->Direction(), (Vector2{0, 0}));
  }

  // Two fingers, one per stick: each follows its own, and lifting one leaves the other.
  Frame([&] {
    Input::TouchEvent(0, TouchPhase::Began, mc + Vector2{r * 0.8f, 0});
    Input::TouchEvent(1, TouchPhase::Began, ac + Vector2{0, -r * 0.6f});
  });
  EXPECT_NEAR(move->Horizontal(), 0.8f, 1e-4f);
  EXPECT_NEAR(aim->Vertical(), -0.6f, 1e-4f);
  Frame([&] {
    Input::TouchEvent(0, TouchPhase::Ended, mc + Vector2{r * 0.8f, 0});
    Input::TouchEvent(1, TouchPhase::Moved, ac + Vector2{0, -r * 2});
  });
  EXPECT_EQ(move->Direction(), (Vector2{0, 0}));
  EXPECT_NEAR(aim->Vertical(), -1, 1e-4f);
  EXPECT_TRUE(aim->isHeld());
  // The knob shows the value: at the rim, 150 layout units down.
  EXPECT_NEAR(aim->handle->anchoredPosition.y, -150, 0.01f);
}

TEST_F(RenderTest, ClipboardKeepsWhatWasCopiedWithoutAWindow) {
  ASSERT_TRUE(Clipboard::SetText("04217 — комната"));
  EXPECT_EQ(Clipboard::Text(), "04217 — комната");
  ASSERT_TRUE(Clipboard::SetText(""));
  EXPECT_EQ(Clipboard::Text(), "");
}
