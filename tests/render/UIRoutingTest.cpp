// Where presses go: the topmost element that catches them, never the world behind the UI.
#include "platform/render/CanvasGroup.h"
#include "platform/render/WorldInput.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace {
struct Clicks {
  int a = 0, b = 0;
};

// Two buttons of the same size on top of each other: "B" is the later sibling, drawn on top.
struct TwoButtons {
  GameObject* canvas;
  Button* a;
  Button* b;
  std::shared_ptr<Clicks> clicks = std::make_shared<Clicks>();
  TwoButtons() {
    canvas = ui::CreateCanvas("Canvas");
    a = ui::CreateButton(canvas, "A", "A");
    b = ui::CreateButton(canvas, "B", "B");
    auto c = clicks;
    a->onClick.AddListener([c] { ++c->a; });
    b->onClick.AddListener([c] { ++c->b; });
  }
};
}  // namespace

TEST_F(RenderTest, PressGoesToTheTopmostElementOnly) {
  TwoButtons w;
  Vector2 p = Center(w.b);
  EXPECT_EQ(EventSystem::Get().RaycastUI(p), w.b->gameObject());
  Tap(p);
  EXPECT_EQ(w.clicks->b, 1);
  EXPECT_EQ(w.clicks->a, 0);

  // A press on the label reaches the button: texts do not catch presses.
  EXPECT_EQ(
      EventSystem::Get().RaycastUI(Center(w.b->gameObject()->GetChild(0)->GetComponent<Text>())),
      w.b->gameObject());

  // A canvas drawn above takes the press even though it was built later and is smaller.
  GameObject* top = ui::CreateCanvas("Top", 5);
  Image* cover = ui::CreateImage(top, "Cover", Color::Red());
  ui::RectOf(cover->gameObject())->sizeDelta = {40, 40};
  Tap(p);
  EXPECT_EQ(w.clicks->b, 1);
  EXPECT_EQ(EventSystem::Get().RaycastUI(p), cover->gameObject());
}

TEST_F(RenderTest, ReleasingOutsideThePressedButtonDoesNotClick) {
  TwoButtons w;
  Vector2 p = Center(w.b);
  Frame([&] { Input::TouchEvent(0, TouchPhase::Began, p); });
  EXPECT_TRUE(w.b->isPressed());
  Frame([&] { Input::TouchEvent(0, TouchPhase::Moved, {5, 5}); });
  Frame([&] { Input::TouchEvent(0, TouchPhase::Ended, {5, 5}); });
  EXPECT_FALSE(w.b->isPressed());
  EXPECT_EQ(w.clicks->b, 0);
}

TEST_F(RenderTest, CanvasGroupLetsTouchesThroughOrMakesWidgetsUnusable) {
  TwoButtons w;
  auto* group = w.b->gameObject()->AddComponent<CanvasGroup>();
  Vector2 p = Center(w.b);

  group->blocksRaycasts = false;  // the top button is see-through for presses
  Tap(p);
  EXPECT_EQ(w.clicks->a, 1);
  EXPECT_EQ(w.clicks->b, 0);

  group->blocksRaycasts = true;
  group->interactable = false;  // caught, but does nothing; the one below gets nothing either
  Tap(p);
  EXPECT_EQ(w.clicks->a, 1);
  EXPECT_EQ(w.clicks->b, 0);
  EXPECT_FALSE(w.b->IsInteractable());

  group->interactable = true;
  group->alpha = 0;  // invisible, yet still catching like any group that blocks
  Tap(p);
  EXPECT_EQ(w.clicks->b, 1);
}

TEST_F(RenderTest, UIPressesNeverReachTheWorldAndSwallowingAreasEatThem) {
  TwoButtons w;
  // A clear area over half the screen: the swallowing zone of the round display.
  Image* block = ui::CreateBlockingArea(w.canvas, "BlockZone");
  RectTransform* rt = ui::RectOf(block->gameObject());
  rt->anchorMin = {0, 0};
  rt->anchorMax = {0.5f, 1};
  rt->sizeDelta = {0, 0};
  Vector2 on_block{100, 100}, on_world{900, 100};

  bool world_tap = false;
  auto press = [&](Vector2 p) {
    Frame([&] {
      Input::MouseMoveEvent(p);
      Input::MouseButtonEvent(0, true);
    });
    world_tap = WorldInput::TapBegan();
    Frame([&] { Input::MouseButtonEvent(0, false); });
  };
  press(on_block);
  EXPECT_FALSE(world_tap);
  EXPECT_EQ(EventSystem::Get().RaycastUI(on_block), block->gameObject());
  press(on_world);
  EXPECT_TRUE(world_tap);
  press(Center(w.b));
  EXPECT_FALSE(world_tap);
  EXPECT_EQ(w.clicks->b, 1);  // the mouse is touch 0 for the UI
}

TEST_F(RenderTest, DraggingAScrollListCancelsTheClickOfAButtonInIt) {
  GameObject* canvas = ui::CreateCanvas();
  ScrollRect* list = ui::CreateScrollView(canvas, "List");
  auto clicks = std::make_shared<int>(0);
  Button* first = nullptr;
  for (int i = 0; i < 10; ++i) {
    Button* b = ui::CreateButton(list->content->gameObject(), "Row", "Row");
    ui::RectOf(b->gameObject())->sizeDelta.y = 100;
    b->onClick.AddListener([clicks] { ++*clicks; });
    if (!first) first = b;
  }
  Frame();  // lay the rows out
  Vector2 p = Center(first);
  Tap(p);
  EXPECT_EQ(*clicks, 1);

  Frame([&] { Input::TouchEvent(0, TouchPhase::Began, p); });
  Frame([&] { Input::TouchEvent(0, TouchPhase::Moved, p + Vector2{0, 60}); });
  Frame([&] { Input::TouchEvent(0, TouchPhase::Ended, p + Vector2{0, 60}); });
  EXPECT_EQ(*clicks, 1);
  EXPECT_FALSE(first->isPressed());
  EXPECT_GT(list->content->anchoredPosition.y, 0);
}
