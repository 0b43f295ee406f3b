// Slider and scroll values, the input field's text and placeholder, toggles.
#include "platform/render/KeyCode.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

TEST_F(RenderTest, SliderTakesItsValueFromThePointerAndClampsSetValues) {
  GameObject* canvas = ui::CreateCanvas();
  Slider* s = ui::CreateSlider(canvas, "Health", 0, 200, 50);
  auto changes = std::make_shared<int>(0);
  s->onValueChanged.AddListener([changes](float) { ++*changes; });
  Rect r = ui::RectOf(s->gameObject())->ScreenRect();

  struct Case {
    float at;  // 0..1 across the bar, may be outside
    float value;
  };
  for (Case c : {Case{0.25f, 50}, Case{0.5f, 100}, Case{1.4f, 200}, Case{-0.3f, 0}}) {
    Vector2 p{r.x + r.width * c.at, r.center().y};
    Frame([&] { Input::TouchEvent(0, TouchPhase::Began, {r.x + r.width * 0.5f, r.center().y}); });
    Frame([&] { Input::TouchEvent(0, TouchPhase::Moved, p); });
    Frame([&] { Input::TouchEvent(0, TouchPhase::Ended, p); });
    EXPECT_NEAR(s->value(), c.value, 0.01f) << c.at;
  }
  // The fill reaches the value: half way at 100 of 200.
  s->SetValue(100);
  EXPECT_NEAR(s->fillRect->anchorMax.x, 0.5f, 1e-5f);
  EXPECT_NEAR(s->handleRect->anchorMin.x, 0.5f, 1e-5f);

  int before = *changes;
  s->SetValue(250);
  EXPECT_EQ(s->value(), 200);
  s->SetValue(200);  // unchanged: no call
  EXPECT_EQ(*changes, before + 1);
  s->SetMaxValue(150);  // the value follows the range
  EXPECT_EQ(s->value(), 150);
  s->wholeNumbers = true;
  s->SetValue(10.6f);
  EXPECT_EQ(s->value(), 11);

  s->interactable = false;
  Frame([&] { Input::TouchEvent(0, TouchPhase::Began, {r.x + 1, r.center().y}); });
  Frame([&] { Input::TouchEvent(0, TouchPhase::Ended, {r.x + 1, r.center().y}); });
  EXPECT_EQ(s->value(), 11);
}

TEST_F(RenderTest, ScrollListMovesWithTheDragAndStopsAtItsEnds) {
  GameObject* canvas = ui::CreateCanvas();
  ScrollRect* list = ui::CreateScrollView(canvas, "List");  // 480x600, viewport inset 10
  for (int i = 0; i < 20; ++i) {
    Image* row = ui::CreateImage(list->content->gameObject(), "Row", Color::White());
    ui::RectOf(row->gameObject())->sizeDelta.y = 92;  // 20 x 92 + 19 x 8 = 1992 units
  }
  Frame();
  EXPECT_NEAR(ui::RectOf(list->content->gameObject())->sizeDelta.y, 1992, 0.01f);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);

  Vector2 p = Center(list);
  auto drag = [&](float dy) {
    Frame([&] { Input::TouchEvent(0, TouchPhase::Began, p); });
    Frame([&] { Input::TouchEvent(0, TouchPhase::Moved, p + Vector2{0, dy}); });
    Frame([&] { Input::TouchEvent(0, TouchPhase::Ended, p + Vector2{0, dy}); });
  };
  drag(100);  // 100 pixels up is 200 layout units
  EXPECT_NEAR(list->content->anchoredPosition.y, 200, 0.01f);
  drag(-300);  // pulled past the start: held at the start
  EXPECT_NEAR(list->content->anchoredPosition.y, 0, 0.01f);
  drag(2000);  // past the end: the last row sits at the viewport's bottom
  EXPECT_NEAR(list->content->anchoredPosition.y, 1992 - 580, 0.01f);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);

  // Set from code, as the shop does: back to the start, or 268 units down.
  list->content->anchoredPosition = {0, 268};
  Frame();
  EXPECT_NEAR(list->content->anchoredPosition.y, 268, 0.01f);
  list->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(list->content->anchoredPosition.y, 0, 0.01f);
}

TEST_F(RenderTest, InputFieldTypesWithinItsLimitAndItsPlaceholderCanChange) {
  GameObject* canvas = ui::CreateCanvas();
  InputField* f = ui::CreateInputField(canvas, "RoomCode", "Code");
  f->characterLimit = 5;
  std::string ended;
  f->onEndEdit.AddListener([&](const std::string& t) { ended = t; });

  EXPECT_TRUE(f->placeholder->enabled());
  EXPECT_EQ(f->placeholderText(), "Code");
  f->SetPlaceholderText("Room not found...");
  EXPECT_EQ(f->placeholderText(), "Room not found...");
  EXPECT_EQ(dynamic_cast<Text*>(f->placeholder.get())->text, "Room not found...");

  Tap(Center(f));
  EXPECT_TRUE(f->isFocused());
  EXPECT_TRUE(Input::textInputActive());
  Frame([] { Input::TextEvent("Жук12345"); });  // Cyrillic counts as one character each
  EXPECT_EQ(f->text(), "Жук12");
  EXPECT_FALSE(f->placeholder->enabled());
  EXPECT_EQ(f->textComponent->text, "Жук12");
  Frame([] {
    Input::KeyEvent(KeyCode::Backspace, true);
    Input::TextEvent("9");
  });
  EXPECT_EQ(f->text(), "Жук19");
  Frame([] { Input::KeyEvent(KeyCode::Return, true); });
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ended, "Жук19");

  // Cleared from code, the placeholder shows again; typing while not focused does nothing.
  f->SetText("");
  EXPECT_TRUE(f->placeholder->enabled());
  Frame([] { Input::TextEvent("x"); });
  EXPECT_EQ(f->text(), "");

  // A press elsewhere ends an edit too.
  Tap(Center(f));
  EXPECT_TRUE(f->isFocused());
  Tap({2, 2});
  EXPECT_FALSE(f->isFocused());
}

TEST_F(RenderTest, ToggleFlipsOnClickAndShowsItsMark) {
  GameObject* canvas = ui::CreateCanvas();
  Toggle* t = ui::CreateToggle(canvas, "Ready", "Ready", false);
  Frame();
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic->enabled());
  bool seen = false;
  t->onValueChanged.AddListener([&](bool on) { seen = on; });
  Tap(Center(t));
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(seen);
  EXPECT_TRUE(t->graphic->enabled());
}
