// The battle pass page: a refused tier purchase says what is missing, as the store's refusals do,
// and changes nothing, one the player can pay for goes through without a notice; the tiers page
// through whole columns.
#include <string>
#include <vector>

#include "economy/BattlePass.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
#include "screens/MenuScreen.h"
#include "screens/UIMenu.h"
#include "tests/phone/PhoneFixture.h"

using namespace phone_test;

namespace {
class BattlePassBuy : public PhoneFixture {};
}  // namespace

TEST_F(BattlePassBuy, ARefusedTierPurchaseSaysWhatIsMissingAndChangesNothing) {
  RegisterMenuScreen();
  Load("Menu");
  engine::GameObject* canvas = engine::Find("Canvas");
  UIMenu* menu = engine::FindObjectOfType<UIMenu>();
  ASSERT_NE(menu, nullptr);
  menu->uiWelcome->SetActive(false);
  menu->OpenMenu(3);
  menu->OpenBattlePass();
  Frame();
  Tap(canvas->FindChild("BattlePassPage/OpenBuyTiers"));
  engine::GameObject* offers = canvas->FindChild("BattlePassPage/BuyTiers/Box");
  ASSERT_NE(offers, nullptr);
  ASSERT_TRUE(offers->activeInHierarchy());
  engine::GameObject* notice = canvas->FindChild("NotEnough");
  ASSERT_NE(notice, nullptr);

  const struct {
    const char* offer;
    int ruby;
  } refused[] = {{"BuyOne", 15}, {"BuyFive", 79}, {"BuyAll", 455}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.offer);
    notice->SetActive(false);
    engine::Prefs::SetInt("CoinRuby", r.ruby);
    Frame();
    std::string before = engine::Prefs::DumpJson();
    Tap(offers->FindChild(r.offer));  // a real press: the notice must not hide the offers
    EXPECT_EQ(engine::Prefs::DumpJson(), before);
    EXPECT_TRUE(notice->activeInHierarchy());
    auto* text = notice->FindChild("Text")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "Not enough Ruby");
  }
  Frames(200);  // four seconds
  EXPECT_FALSE(notice->activeSelf());

  engine::Prefs::SetInt("CoinRuby", 16);
  Frame();
  Tap(offers->FindChild("BuyOne"));
  EXPECT_EQ(engine::Prefs::GetInt("BattlePassLevel"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("CoinRuby"), 0);
  EXPECT_FALSE(notice->activeSelf()) << "a purchase that goes through tells nothing";
}

// The tiers show in whole columns, as many as the screen's width holds, and the arrows move a
// page of them at a time without running past the first or the last tier.
TEST_F(BattlePassBuy, TheArrowsPageThroughWholeColumnsOfTiers) {
  RegisterMenuScreen();
  Load("Menu");
  engine::GameObject* canvas = engine::Find("Canvas");
  UIMenu* menu = engine::FindObjectOfType<UIMenu>();
  menu->uiWelcome->SetActive(false);
  menu->OpenMenu(3);
  menu->OpenBattlePass();
  engine::GameObject* window = canvas->FindChild("BattlePassPage/Tiers");
  ASSERT_NE(window, nullptr);
  // The tiers wholly inside the window now.
  auto shown = [&] {
    engine::Rect port = engine::ui::RectOf(window)->ScreenRect();
    std::vector<int> tiers;
    for (int i = 0; i < 30; ++i) {
      engine::Rect r =
          engine::ui::RectOf(window->FindChild("Track/Tier" + std::to_string(i)))->ScreenRect();
      if (r.xMin() >= port.xMin() - 1 && r.xMax() <= port.xMax() + 1)
        tiers.push_back(i);
      else
        EXPECT_TRUE(r.xMax() <= port.xMin() + 1 || r.xMin() >= port.xMax() - 1) << "tier " << i;
    }
    return tiers;
  };
  const struct { int w, h, columns; } shapes[] = {{800, 360, 9}, {1024, 768, 5}};
  for (const auto& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Screen::SetSize(s.w, s.h);
    Frame();
    while (!shown().empty() && shown().front() > 0)
      Tap(canvas->FindChild("BattlePassPage/Earlier"));
    std::vector<int> page = shown();
    ASSERT_EQ(page.size(), static_cast<size_t>(s.columns));
    EXPECT_EQ(page.front(), 0);
    Tap(canvas->FindChild("BattlePassPage/Later"));
    EXPECT_EQ(shown().front(), s.columns);
    for (int i = 0; i < 8; ++i) Tap(canvas->FindChild("BattlePassPage/Later"));
    EXPECT_EQ(shown().back(), 29) << "the last page is full";
    EXPECT_EQ(shown().size(), static_cast<size_t>(s.columns));
    Tap(canvas->FindChild("BattlePassPage/Earlier"));
    EXPECT_EQ(shown().back(), 29 - s.columns);
  }
}
