// The battle pass's tier purchase: a refusal for the Ruby says so, as the store's refusals do, and
// changes nothing; a purchase the player can pay for goes through without a notice.
#include <string>

#include "economy/BattlePass.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Text.h"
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
