// Cards flowed across the width they get: as many columns as fit, sharing the row; members kept
// on their card; an offer that is not there takes no place; the list as high as its cards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/UIFactory.h"
#include "screens/CardFlow.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class CardFlowTest : public ::testing::Test {
 protected:
  GameObject* list = nullptr;
  CardFlow* flow = nullptr;

  void SetUp() override {
    engine::Runtime::Get().Reset();
    engine::Screen::SetSize(1920, 1080);  // one pixel a unit
    GameObject* canvas = engine::ui::CreateCanvas();
    list = engine::ui::CreateElement(canvas, "List");
    Width(1000);
    flow = list->AddComponent<CardFlow>();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::Screen::ResetForTests();
  }
  void Width(float w) {
    RectTransform* rt = engine::ui::RectOf(list);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {w, 10};
  }
  GameObject* Element(const std::string& name, engine::Vector2 size = {0, 0}) {
    GameObject* go = engine::ui::CreateElement(list, name);
    engine::ui::RectOf(go)->sizeDelta = size;
    return go;
  }
  static engine::Vector2 At(GameObject* go) { return engine::ui::RectOf(go)->anchoredPosition; }
  static engine::Vector2 Size(GameObject* go) { return engine::ui::RectOf(go)->sizeDelta; }
};

TEST_F(CardFlowTest, CardsTakeAsManyColumnsAsTheWidthHoldsAndShareIt) {
  CardFlow::Section& s = flow->Add(Element("Title", {0, 64}), {300, 200});
  std::vector<GameObject*> cards;
  for (int i = 0; i < 5; ++i) {
    cards.push_back(Element("Card" + std::to_string(i)));
    s.cards.emplace_back(cards.back());
  }
  GameObject* buy = Element("Buy");
  s.cards[4].members.push_back({buy, 1, {-20, -50}, {120, 100}});  // 20 in from the right
  // 1000 units: three columns of (1000 - 2 * 24) / 3.
  flow->Arrange();
  const float w = (1000 - 48) / 3.0f;
  EXPECT_FLOAT_EQ(Size(cards[0]).x, w);
  EXPECT_FLOAT_EQ(At(cards[2]).x, 2 * (w + 24));
  EXPECT_FLOAT_EQ(At(cards[3]).x, 0) << "the fourth starts the second row";
  EXPECT_FLOAT_EQ(At(cards[3]).y, -(64 + 12 + 200 + 24));
  EXPECT_FLOAT_EQ(At(buy).x, w + 24 + w - 20);
  EXPECT_FLOAT_EQ(At(buy).y, At(cards[4]).y - 50);
  EXPECT_FLOAT_EQ(engine::ui::RectOf(list)->sizeDelta.y, 64 + 12 + 2 * 200 + 24);
  // Narrower than two cards: one column across the whole width; wider: all five in a row.
  for (auto [width, columns] : {std::pair{500.0f, 1}, std::pair{1700.0f, 5}}) {
    Width(width);
    flow->Arrange();
    EXPECT_FLOAT_EQ(Size(cards[0]).x, (width - 24 * (columns - 1)) / columns) << width;
    EXPECT_FLOAT_EQ(At(cards[columns % 5]).y, columns == 5 ? -76 : -(76 + 224)) << width;
  }
}

TEST_F(CardFlowTest, AnOfferThatIsNotThereTakesNoPlace) {
  CardFlow::Section& s = flow->Add(nullptr, {400, 100});
  GameObject* first = Element("First");
  s.cards.emplace_back(first);
  s.cards.push_back(CardFlow::Card::Keyed("Offer"));
  GameObject* last = Element("Last");
  s.cards.emplace_back(last);
  flow->Arrange();
  const float step = Size(first).x + 24;  // two cards a row at 1000 units
  EXPECT_FLOAT_EQ(At(last).x, step) << "no offer yet: the last card takes its place";
  EXPECT_FLOAT_EQ(At(last).y, 0);
  GameObject* offer = Element("Offer");  // it turns up later, and may hide again
  flow->Arrange();
  EXPECT_FLOAT_EQ(At(offer).x, step);
  EXPECT_FLOAT_EQ(Size(offer).x, Size(first).x) << "a card of its key alone is the key";
  EXPECT_FLOAT_EQ(At(last).x, 0);
  EXPECT_FLOAT_EQ(At(last).y, -124);
  offer->SetActive(false);
  flow->Arrange();
  EXPECT_FLOAT_EQ(At(last).x, step);
  EXPECT_FLOAT_EQ(At(last).y, 0);
}

}  // namespace
