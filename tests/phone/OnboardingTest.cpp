// A new player is told what to do and what went wrong: the level pad hint shows on a fresh
// account until the first level starts and never again; a refused purchase says what is missing
// and changes nothing, and an unaffordable price looks it; a tower class has one name.
#include "defense/DefenseBaseScene.h"
#include "defense/LevelController.h"
#include "economy/UIStore.h"
#include "foundation/DisplayNames.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
#include "screens/MenuScreen.h"
#include "screens/UIMenu.h"
#include "screens/round/RoundHints.h"
#include "tests/phone/PhoneFixture.h"

using namespace phone_test;

namespace {
class Onboarding : public PhoneFixture {
 protected:
  static std::string TextAt(engine::GameObject* root, const std::string& path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};
}  // namespace

TEST_F(Onboarding, TheLevelPadHintShowsOnAFreshAccountUntilTheFirstLevelStarts) {
  RegisterMapDefenseBaseScene();
  Load("MapDefenseBase");
  RoundHints* hints = engine::FindObjectOfType<RoundHints>();
  ASSERT_NE(hints, nullptr);
  EXPECT_TRUE(hints->Hint->gameObject()->activeSelf());
  EXPECT_NE(hints->Hint->text.find("pad"), std::string::npos);
  EXPECT_TRUE(hints->Arrow->gameObject()->activeSelf()) << "the pad is pointed at";
  engine::FindObjectOfType<LevelController>()->TriggerLevel(0);
  Frames(2);
  // The line goes on to the tower places (their own test); the pad's is gone.
  EXPECT_EQ(hints->Hint->text.find("pad"), std::string::npos) << hints->Hint->text;
  EXPECT_EQ(engine::Prefs::GetInt(RoundHints::kLevelPadKey), 1);

  Load("MapDefenseBase");  // the next round: never again
  hints = engine::FindObjectOfType<RoundHints>();
  EXPECT_EQ(hints->Hint->text.find("pad"), std::string::npos) << hints->Hint->text;
}

TEST_F(Onboarding, ARefusedPurchaseSaysWhatIsMissingAndChangesNothing) {
  RegisterMenuScreen();
  Load("Menu");
  engine::GameObject* canvas = engine::Find("Canvas");
  UIStore* store = engine::FindObjectOfType<UIStore>();
  ASSERT_NE(store, nullptr);
  engine::Prefs::SetInt("CoinRuby", 10);
  Frame();
  std::string before = engine::Prefs::DumpJson();
  store->BuyChest(1);  // 25 Ruby
  Frame();
  EXPECT_EQ(engine::Prefs::DumpJson(), before);
  engine::GameObject* notice = canvas->FindChild("NotEnough");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(TextAt(notice, "Text"), "Not enough Ruby");
  Frames(200);  // four seconds
  EXPECT_FALSE(notice->activeSelf());

  // On the market, the chest the player cannot pay for is greyed; the one of 600 Zoded (275
  // owned) too; with the Zoded at hand it lights up.
  UIMenu* menu = engine::FindObjectOfType<UIMenu>();
  menu->uiWelcome->SetActive(false);
  menu->OpenMenu(2);
  menu->OpenShop(0);
  Frame();
  auto colour = [&](const char* name) {
    engine::GameObject* b = engine::Find(name);
    return b ? b->GetComponent<engine::Image>()->color : engine::Color::Clear();
  };
  EXPECT_EQ(colour("BuyChest1"), engine::ui::Theme::Track());
  EXPECT_EQ(colour("BuyChest0"), engine::ui::Theme::Track());
  engine::Prefs::SetInt("CoinZoded", 600);
  Frame();
  EXPECT_EQ(colour("BuyChest0"), engine::ui::Theme::Accent());
}

TEST_F(Onboarding, ATowerClassReadsTheSameInTheInventoryAndTheAmmunitionOrder) {
  RegisterMenuScreen();
  Load("Menu");
  engine::GameObject* canvas = engine::Find("Canvas");
  std::string inventory[3] = {TextAt(canvas, "Inventory/Towers/TowerLowCaption"),
                              TextAt(canvas, "Inventory/Towers/TowerMiddleCaption"),
                              TextAt(canvas, "Inventory/Towers/TowerRangeCaption")};
  RegisterMapDefenseBaseScene();
  Load("MapDefenseBase");
  engine::GameObject* chain =
      engine::Find("Overlays")->FindChild("ChainPanelHolder/UITowerAmmo/Panel");
  ASSERT_NE(chain, nullptr);
  const char* classes[3] = {"LowTower", "MiddleTower", "RangeTower"};
  const char* rows[3] = {"ChainLowCaption", "ChainMiddleCaption", "ChainRangeCaption"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(inventory[i], DisplayNames::TowerClass(classes[i]));
    EXPECT_EQ(TextAt(chain, rows[i]), DisplayNames::TowerClass(classes[i]));
    EXPECT_NE(DisplayNames::TowerClass(classes[i]), classes[i]) << "a name from the table";
  }
}

// A locked weapon's card shows what the cheapest loot box costs (weapons are not sold one by one),
// a locked skin its shop price, an unsold bag its price; each greyed while it cannot be paid, and
// gone once the item is the player's.
TEST_F(Onboarding, LockedInventoryItemsShowTheirPrice) {
  RegisterMenuScreen();
  Load("Menu");
  UIMenu* menu = engine::FindObjectOfType<UIMenu>();
  menu->uiWelcome->SetActive(false);
  menu->OpenMenu(0);
  menu->OpenInvSlot(1);
  menu->OpenInvenoryGun(2);
  Frame();
  engine::GameObject* rifles = engine::Find("Canvas")->FindChild("Inventory/Weapons/AllRifle");
  ASSERT_NE(rifles, nullptr);
  engine::GameObject* owned = rifles->FindChild("Cards/Viewport/Content/Card0");
  engine::GameObject* locked = rifles->FindChild("Cards/Viewport/Content/Card4");
  ASSERT_NE(owned, nullptr);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(TextAt(locked, "Name"), "AK-103");
  EXPECT_TRUE(locked->FindChild("Cover/Price")->activeInHierarchy());
  EXPECT_EQ(TextAt(locked, "Cover/Price/Text"), "600 Zoded");
  EXPECT_FALSE(owned->FindChild("Cover")->activeInHierarchy()) << "an owned weapon has no price";
  auto colour = [](engine::GameObject* tag) { return tag->GetComponent<engine::Image>()->color; };
  engine::GameObject* tag = locked->FindChild("Cover/Price");
  EXPECT_EQ(colour(tag), engine::ui::Theme::Track()) << "275 Zoded do not pay for a box";
  engine::Prefs::SetInt("CoinZoded", 600);
  Frame();
  EXPECT_EQ(colour(tag), engine::ui::Theme::Accent());

  menu->OpenInvSlot(0);
  Frame();
  engine::GameObject* skins = engine::Find("Canvas")->FindChild("Inventory/Skins");
  engine::GameObject* jason = skins->FindChild("SkinCards/Viewport/Content/Skin1");
  ASSERT_NE(jason, nullptr);
  EXPECT_TRUE(jason->FindChild("Lock")->activeInHierarchy());
  EXPECT_EQ(TextAt(jason, "Lock/Price/Text"), "200 Ruby");
  EXPECT_FALSE(skins->FindChild("SkinCards/Viewport/Content/Skin0/Lock")->activeInHierarchy());

  menu->OpenInvSlot(4);
  Frame();
  engine::GameObject* bags = engine::Find("Canvas")->FindChild("Inventory/Bags");
  EXPECT_EQ(TextAt(bags, "Bag_10/Price/Text"), "3000 Zoded");
  EXPECT_TRUE(bags->FindChild("Bag_10/Price")->activeInHierarchy());
  EXPECT_EQ(bags->FindChild("Bag_5/Price"), nullptr) << "the first bag is never sold";
  engine::Prefs::SetInt("BagSize_1", 1);
  Frame();
  EXPECT_FALSE(bags->FindChild("Bag_10/Price")->activeInHierarchy());
}
