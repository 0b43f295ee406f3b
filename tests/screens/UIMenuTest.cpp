// The menu's page switcher on the real menu scene: notices at start, the main pages with their
// analytics events, prizes handed out before a page change, the one-time gift, counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

#include "economy/LootBoxSystem.h"
#include "foundation/DisplayNames.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Button.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/ScrollRect.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
#include "platform/rooms/RoomClient.h"
#include "screens/MenuScreen.h"
#include "screens/UIMenu.h"
#include "tests/support/ScratchPrefs.h"
#include "tests/support/SilentUdpPort.h"

namespace {

using engine::Prefs;

class MenuPages : public ::testing::Test {
 protected:
  testsupport::ScratchPrefs prefs;
  engine::GameObject* object = nullptr;
  UIMenu* menu = nullptr;
  InventoryController* inv = nullptr;

  void SetUp() override {
    ASSERT_TRUE(prefs.Open("menu_pages_"));
    StartRun();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    prefs.Close();
  }

  void StartRun() {
    engine::Log::SetStderr(false);
    engine::Runtime::Get().Reset();
    engine::SceneManager::ResetForTests();
    DataUser::ResetStatics();
    engine::Random::Seed(5);
    RegisterMenuScreen();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    engine::Runtime::Get().Step();
    object = engine::Find("Menu");
    ASSERT_NE(object, nullptr);
    menu = object->GetComponent<UIMenu>();
    inv = object->GetComponent<InventoryController>();
    ASSERT_NE(menu, nullptr);
  }

  static bool Shown(const UIMenu::Panel& p) { return p && p->activeInHierarchy(); }
  // A press on a button of the menu's canvas, by its path; PressShown also wants it on screen.
  static void Press(const std::string& path) {
    engine::GameObject* go = engine::Find("Canvas")->FindChild(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::Button>()->onClick.Invoke();
  }
  static void PressShown(const std::string& path) {
    engine::GameObject* go = engine::Find("Canvas")->FindChild(path);
    ASSERT_TRUE(go && go->activeInHierarchy()) << path;
    Press(path);
  }
  static long long Count(const std::string& event) {
    auto counts = engine::Analytics::Counts();
    auto it = counts.find(event);
    return it == counts.end() ? 0 : it->second;
  }
};

TEST_F(MenuPages, NoticesChainFromWelcomeToUpdateAndTheGiftStaysOffUnlessSwitchedOn) {
  EXPECT_TRUE(Shown(menu->uiWelcome)) << "first launch";
  EXPECT_FALSE(Shown(menu->uiUpdate));
  menu->UICloseWelcome();
  EXPECT_FALSE(Shown(menu->uiWelcome));
  EXPECT_TRUE(Shown(menu->uiUpdate));
  menu->UICloseUpdateInfo();
  EXPECT_FALSE(Shown(menu->uiUpdate));
  EXPECT_FALSE(Shown(menu->uiNewGift)) << "the remote switch is off";
  EXPECT_EQ(Count("event_tutorial_first_open"), 1);
  EXPECT_EQ(Count("event_tutorial_first_close"), 1);
  EXPECT_EQ(Count("event_update_close_11.2020"), 1);

  // A later program run opens with the update notice, not the welcome.
  StartRun();
  EXPECT_FALSE(Shown(menu->uiWelcome));
  EXPECT_TRUE(Shown(menu->uiUpdate));
}

TEST_F(MenuPages, TheGiftIsGrantedOnceEvenWhenItsNoticeClosesTwice) {
  menu->GiveGift_Ghost = 1;
  ASSERT_FALSE(inv->isBuyedSkinPlayerByName("Skin_13"));
  menu->UICloseUpdateInfo();
  EXPECT_TRUE(Shown(menu->uiNewGift));
  menu->UICloseNewGift();
  EXPECT_EQ(Prefs::GetInt(UIMenu::kGiftKey), 1);
  EXPECT_TRUE(inv->isBuyedSkinPlayerByName("Skin_13"));
  std::string once = Prefs::DumpJson();
  menu->UICloseNewGift();
  menu->UICloseUpdateInfo();
  EXPECT_FALSE(Shown(menu->uiNewGift)) << "taken: never offered again";
  EXPECT_EQ(Prefs::DumpJson(), once);
  EXPECT_EQ(Count("event_gift_take_ghost"), 2);
}

TEST_F(MenuPages, MainPagesShowOneAtATimeWithTheirEvents) {
  struct Case {
    int id;
    const UIMenu::Panel* shown;
    const char* event;
  };
  const Case cases[] = {{0, &menu->uiInv, "event_open_Inventory"},
                        {1, &menu->uiBattle, "event_open_Battle"},
                        {2, &menu->uiShop, "event_open_Shop"},
                        {3, &menu->uiRating, "event_open_Rating"},
                        {99, nullptr, nullptr}};
  for (const Case& c : cases) {
    auto before = engine::Analytics::Counts();
    menu->OpenMenu(c.id);
    for (const UIMenu::Panel* page :
         {&menu->uiInv, &menu->uiBattle, &menu->uiShop, &menu->uiRating})
      EXPECT_EQ(Shown(*page), page == c.shown) << "page " << c.id;
    auto after = engine::Analytics::Counts();
    if (c.event) {
      EXPECT_EQ(after[c.event], before[c.event] + 1) << c.event;
    } else {
      EXPECT_EQ(after, before) << "OpenMenu(99) sends nothing";
    }
  }
  // Sub-pages: the battle page opens on the mode choice, the shop on the market.
  menu->OpenMenu(1);
  EXPECT_TRUE(Shown(menu->uiGame));
  menu->OpenGameMode(1);
  EXPECT_FALSE(Shown(menu->uiGame));
  EXPECT_TRUE(Shown(menu->GameMode2));
  menu->OpenMenu(2);
  EXPECT_TRUE(Shown(menu->uiShopMarket));
  menu->OpenShop(3);
  EXPECT_FALSE(Shown(menu->uiShopMarket));
  EXPECT_TRUE(Shown(menu->uiShopTurret));
  EXPECT_EQ(Count("event_open_shop_turret"), 1);
}

// The online page's Retry, made before its action, once held an empty one too: pressing it
// ended the game.
TEST_F(MenuPages, TheOnlinePagesRetryTakesAPress) {
  testsupport::SilentUdpPort silent;  // a room server that never answers, on a free port
  setenv("GRIMHOLD_ROOMS", ("127.0.0.1:" + std::to_string(silent.port)).c_str(), 1);
  engine::GameObject* retry = menu->GameMode3->FindChild("OnlineState/Retry");
  ASSERT_NE(retry, nullptr);
  EXPECT_NO_THROW(retry->GetComponent<engine::Button>()->onClick.Invoke());
  engine::RoomClient::Main().Disconnect();
  unsetenv("GRIMHOLD_ROOMS");
}

TEST_F(MenuPages, ChangingPageHandsOutAPendingLootBoxPrizeFirst) {
  auto* box = object->GetComponent<LootBoxSystem>();
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->LootBoxItem.empty());
  box->SaveLoot({box->LootBoxItem[0]});
  ASSERT_FALSE(box->LastDropFromBox.Slot[0].Empty());
  menu->OpenMenu(2);  // from the inventory to the shop
  EXPECT_TRUE(box->LastDropFromBox.Slot[0].Empty()) << "granted on the way to the shop";
  EXPECT_TRUE(Shown(menu->uiShopMarket));
}

TEST_F(MenuPages, WeaponSlotPickerCoversTheMenuAndChangeGunGoesBackToTheWeapons) {
  menu->OpenSlotPickWeapon(0);
  EXPECT_TRUE(Shown(menu->uiInvSlotsWeapon)) << "shown even though every main page is hidden";
  EXPECT_FALSE(Shown(menu->uiInv));
  menu->BtnChangeGun();
  EXPECT_TRUE(Shown(menu->uiInv));
  EXPECT_TRUE(Shown(menu->InvGun));
  auto* group =
      menu->BtnAcceptWeapon ? menu->BtnAcceptWeapon->GetComponent<engine::CanvasGroup>() : nullptr;
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FALSE(group->interactable);
}

TEST_F(MenuPages, CountersShowTheAccountsAmmunition) {
  ASSERT_EQ(menu->uiAmmoInDefenseGun.size(), 5u);
  ASSERT_EQ(menu->uiAmmoInDefenseTurret.size(), 7u);
  auto text = [](const UIMenu::Panel& p) { return p->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text(menu->uiAmmoInDefenseGun[0]), "670");   // Pistol
  EXPECT_EQ(text(menu->uiAmmoInDefenseGun[1]), "2000");  // Rifle
  EXPECT_EQ(text(menu->uiAmmoInDefenseTurret[0]), "600");
  EXPECT_EQ(text(menu->uiAmmoInShopTurret[1]), "500");
  inv->GiveWeaponAmmo("Pistol", "Default", 30);
  menu->UpdateAmmoWeapon();
  EXPECT_EQ(text(menu->uiAmmoInDefenseGun[0]), "700");
}

// The shop's buttons buy through the store: the balance drops by the price and the count the
// page shows rises by the rounds; a tower is bought after it was chosen in the preview.
TEST_F(MenuPages, ShopButtonsBuyAndTheCountsFollow) {
  auto text = [](const UIMenu::Panel& p) { return p->GetComponent<engine::Text>()->text; };
  menu->OpenMenu(2);
  const int zoded = Prefs::GetInt("CoinZoded");
  Press("Shop/Market/View/Content/PistolZoded");  // +96 pistol rounds for 35 Zoded
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), zoded - 35);
  EXPECT_EQ(text(menu->uiAmmoInShopGun[0]), "766");
  EXPECT_EQ(text(menu->uiAmmoInDefenseGun[0]), "766") << "every counter row follows";
  Press("Shop/Market/View/Content/PistolRuby");  // no Ruby: nothing happens
  EXPECT_EQ(text(menu->uiAmmoInShopGun[0]), "766");

  Press("Shop/AmmoShopPage/View/Content/DMG_1Zoded");  // +400 for 200
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), zoded - 235);
  EXPECT_EQ(text(menu->uiAmmoInShopTurret[0]), "1000");

  Prefs::SetInt("CoinZoded", 5000);
  engine::GameObject* buy = engine::Find("Canvas")->FindChild(
      "Shop/TowerShopPage/View/Content/TowerShop/PreviewFrameTowerShop/Buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_FALSE(buy->activeSelf()) << "nothing chosen yet";
  Press("Shop/TowerShopPage/View/Content/TowerShop/T1_1");
  EXPECT_TRUE(buy->activeSelf());
  const size_t towers = inv->GetTowersByType("LowTower").size();
  Press("Shop/TowerShopPage/View/Content/TowerShop/PreviewFrameTowerShop/Buy");
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), 5000 - 1100);
  EXPECT_EQ(inv->GetTowersByType("LowTower").size(), towers + 1);
}

// A loot box bought earlier is opened from the inventory's box page: the overlay shows, the open
// button spends the box and stores its draw, and going back hands the prizes out.
TEST_F(MenuPages, ABoxIsOpenedFromTheBoxPageAndItsPrizesArriveOnTheWayBack) {
  auto* box = object->GetComponent<LootBoxSystem>();
  Prefs::SetInt("LootBox_0", 1);
  menu->OpenMenu(0);
  menu->OpenInvSlot(3);
  ASSERT_TRUE(Shown(menu->InvChest));
  EXPECT_EQ(box->BtnKeyCount[0]->GetComponent<engine::Text>()->text, "1");
  Press("Inventory/Boxes/Chest0/Open");
  EXPECT_TRUE(Shown(menu->uiInvChest));
  EXPECT_FALSE(Shown(menu->uiInv));
  Press("LootBoxPage/OpenButton");
  EXPECT_TRUE(box->bStartRoolBox);
  EXPECT_EQ(Prefs::GetInt("LootBox_0"), 0);
  EXPECT_FALSE(box->LastDropFromBox.Slot[0].Empty()) << "the draw is stored before the reveal";
  Press("LootBoxPage/Back");
  EXPECT_TRUE(box->LastDropFromBox.Slot[0].Empty()) << "granted on the way back";
  EXPECT_FALSE(Shown(menu->uiInvChest));
  EXPECT_TRUE(Shown(menu->InvChest));
}

// Every loot table entry and every skin shows a picture that exists.
TEST_F(MenuPages, EveryLootEntryHasAPicture) {
  auto* box = object->GetComponent<LootBoxSystem>();
  ASSERT_EQ(box->ImgLoot.size(), LootBoxSystem::Table().size());
  for (size_t k = 0; k < box->ImgLoot.size(); ++k) {
    const std::string& file = box->ImgLoot[k].name;
    EXPECT_TRUE(std::filesystem::exists(std::string(GRIMHOLD_ASSETS_DIR) + "/" + file))
        << LootBoxSystem::Table()[k].name << " -> " << file;
  }
  for (const auto& skin : inv->InvImageSkinPlayer)
    EXPECT_TRUE(std::filesystem::exists(std::string(GRIMHOLD_ASSETS_DIR) + "/" +
                                        skin.ImgMainInventory.name))
        << skin.NameItem;
  EXPECT_EQ(inv->InvImageSkinPlayer.size(), 23u);
}

// A skin bought from its shop card is owned at once; its card then shows "Owned" only.
TEST_F(MenuPages, ASkinBoughtFromItsCardIsOwnedAndTheCardSaysSo) {
  Prefs::SetInt("CoinZoded", 3000);
  menu->OpenMenu(2);
  menu->OpenShop(1);
  engine::GameObject* card =
      engine::Find("Canvas")->FindChild("Shop/SkinShop/View/Content/StoreSkins/Skin3");
  ASSERT_NE(card, nullptr);
  ASSERT_FALSE(inv->isBuyedSkinPlayerByName("Skin_3"));
  card->FindChild("Buttons/BuyZoded")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(inv->isBuyedSkinPlayerByName("Skin_3"));
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), 0);
  EXPECT_FALSE(card->FindChild("Buttons/BuyZoded")->activeSelf());
  EXPECT_TRUE(card->FindChild("Buttons/Owned")->activeSelf());
}

// The battle pass opens from the rating page; a reached tier's reward is claimed once from its
// button, which then goes away; a tier not reached offers none.
TEST_F(MenuPages, BattlePassTiersAreClaimedFromTheirButtonsOnce) {
  Prefs::SetInt("BattlePassLevel", 2);
  menu->OpenMenu(3);
  engine::Find("Canvas")
      ->FindChild("Rating/BattlePass")
      ->GetComponent<engine::Button>()
      ->onClick.Invoke();
  ASSERT_TRUE(Shown(menu->uiBattlePass));
  auto claim = [](int tier) {
    return engine::Find("Canvas")->FindChild("BattlePassPage/Tiers/Track/Tier" +
                                             std::to_string(tier) + "/Free" + std::to_string(tier) +
                                             "/Claim");
  };
  ASSERT_NE(claim(0), nullptr);
  EXPECT_TRUE(claim(0)->activeSelf());
  EXPECT_FALSE(claim(2)->activeSelf()) << "tier 3 is not reached";
  claim(0)->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Prefs::GetInt("GiveBPFree_0"), 1);
  EXPECT_FALSE(claim(0)->activeSelf());
  menu->CloseBattlePass();
  EXPECT_FALSE(Shown(menu->uiBattlePass));
}

// Tiers are bought from the battle pass page's panel, which shows what is left, its price and the
// boost; each offer takes its Ruby.
TEST_F(MenuPages, BattlePassTiersAreBoughtFromThePagesPanel) {
  Prefs::SetInt("CoinRuby", 100);
  Prefs::SetInt("BattlePassBoostXP", 25);
  menu->OpenMenu(3);
  engine::GameObject* canvas = engine::Find("Canvas");
  auto text = [canvas](const std::string& path) {
    engine::GameObject* go = canvas->FindChild(path);
    return go ? go->GetComponent<engine::Text>()->text : "<none>";
  };
  PressShown("Rating/BattlePass");
  engine::GameObject* panel = canvas->FindChild("BattlePassPage/BuyTiers");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  PressShown("BattlePassPage/OpenBuyTiers");
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(text("BattlePassPage/BuyTiers/Box/Value"), "30 Tiers");
  EXPECT_EQ(text("BattlePassPage/BuyTiers/Box/Price"), "456");
  EXPECT_EQ(text("BattlePassPage/BuyTiers/Box/XpBoost"), "25%");
  PressShown("BattlePassPage/BuyTiers/Box/BuyOne");
  EXPECT_EQ(Prefs::GetInt("BattlePassLevel"), 1);
  EXPECT_EQ(Prefs::GetInt("CoinRuby"), 84);
  PressShown("BattlePassPage/BuyTiers/Box/BuyFive");
  EXPECT_EQ(Prefs::GetInt("BattlePassLevel"), 6);
  EXPECT_EQ(Prefs::GetInt("CoinRuby"), 4);
  EXPECT_EQ(text("BattlePassPage/BuyTiers/Box/Value"), "24 Tiers");
  PressShown("BattlePassPage/BuyTiers/Box/BuyAll");  // 364 Ruby it does not have
  EXPECT_EQ(Prefs::GetInt("BattlePassLevel"), 6);
  PressShown("BattlePassPage/BuyTiers/Box/Close");
  EXPECT_FALSE(panel->activeSelf());
}

// Box 5's fifty prizes each get a place that can be brought into view, and Skip all ends the
// reveal at once with every prize in its place.
TEST_F(MenuPages, BoxFiveShowsFiftyPlacesAndSkipAllEndsTheRevealAtOnce) {
  auto* box = object->GetComponent<LootBoxSystem>();
  Prefs::SetInt("LootBox_4", 1);
  menu->OpenMenu(0);
  menu->OpenInvSlot(3);
  Press("Inventory/Boxes/Chest4/Open");
  Press("LootBoxPage/OpenButton");
  ASSERT_TRUE(box->bStartRoolBox);
  Press("LootBoxPage/SkipAll");
  EXPECT_FALSE(box->bStartRoolBox) << "the reveal is over";
  EXPECT_EQ(Prefs::GetInt("LootBox_4"), 0);
  ASSERT_EQ(box->LootFromChest.size(), 50u);
  auto* view = engine::Find("Canvas")
                   ->FindChild("LootBoxPage/PrizeView")
                   ->GetComponent<engine::ScrollRect>();
  ASSERT_NE(view, nullptr);
  std::set<size_t> seen;
  for (float v : {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f}) {
    view->SetVerticalNormalizedPosition(v);
    engine::Runtime::Get().Step();
    engine::Rect port = view->viewport->ScreenRect();
    for (size_t i = 0; i < 50; ++i) {
      engine::GameObject* place = box->BoxSlots[i];
      engine::GameObject* name = place->GetChild(0)->GetChild(1);
      EXPECT_EQ(name->GetComponent<engine::Text>()->text,
                DisplayNames::Loot(box->LootFromChest[i].Name))
          << i;
      engine::Rect r = engine::ui::RectOf(place)->ScreenRect();
      if (!port.Contains(r.center())) continue;
      seen.insert(i);
      EXPECT_GE(r.xMin(), 0) << i;
      EXPECT_LE(r.xMax(), engine::Screen::width()) << i;
    }
  }
  EXPECT_EQ(seen.size(), 50u) << "every place can be scrolled into view";
}

// The handlers that had no control: the detail panels, the currency shortcuts, refresh,
// calendar and the account reset, each reached from its button.
TEST_F(MenuPages, DetailPanelsShortcutsAndTheRatingControlsWorkFromTheirButtons) {
  engine::GameObject* canvas = engine::Find("Canvas");
  // Tower details from the towers page, ammunition details from the defense start page.
  menu->OpenMenu(0);
  menu->OpenInvSlot(2);
  PressShown("Inventory/Towers/AboutTowers");
  ASSERT_TRUE(Shown(menu->uiTowerDetails));
  for (const char* c : {"LowTower", "MiddleTower", "RangeTower"})
    EXPECT_NE(menu->uiTowerDetails->FindChild(std::string("Box/Class") + c), nullptr) << c;
  PressShown("TowerDetails/Box/Close");
  EXPECT_FALSE(Shown(menu->uiTowerDetails));
  menu->OpenMenu(1);
  menu->OpenGameMode(1);
  PressShown("Battle/DefenseStart/AboutAmmo");
  ASSERT_TRUE(Shown(menu->uiAmmoDetails));
  EXPECT_EQ(
      menu->uiAmmoDetails->FindChild("Box/Ammo_DMG_1/Text")->GetComponent<engine::Text>()->text,
      "Deals 20 damage to an enemy on hit");
  PressShown("AmmoDetails/Box/Close");
  EXPECT_FALSE(Shown(menu->uiAmmoDetails));
  PressShown("Battle/DefenseStart/AboutTowers");
  EXPECT_TRUE(Shown(menu->uiTowerDetails));
  menu->OpenMenu(3);  // a page change closes the details
  EXPECT_FALSE(Shown(menu->uiTowerDetails));

  // The balances open the shop at the Zoded offers and at the top for Ruby.
  PressShown("Top/Balances/AddZoded");
  EXPECT_TRUE(Shown(menu->uiShop));
  EXPECT_EQ(Count("event_add_zoded"), 1);
  PressShown("Top/Balances/AddRuby");
  EXPECT_EQ(Count("event_add_ruby"), 1);

  // The rating page: refresh and calendar send their events; the reset asks first.
  menu->OpenMenu(3);
  PressShown("Rating/Refresh");
  PressShown("Rating/Calendar");
  EXPECT_EQ(Count("event_rating_refresh"), 1);
  EXPECT_EQ(Count("event_test_calendar"), 1);
  PressShown("Rating/ResetAccount");
  engine::GameObject* confirm = canvas->FindChild("ResetAccount");
  ASSERT_TRUE(confirm && confirm->activeSelf());
  PressShown("ResetAccount/Box/Keep");
  EXPECT_FALSE(confirm->activeSelf());
  EXPECT_TRUE(Prefs::HasKey("CoinZoded")) << "kept";
  PressShown("Rating/ResetAccount");
  PressShown("ResetAccount/Box/Delete");
  EXPECT_FALSE(Prefs::HasKey("CoinZoded"));
  EXPECT_FALSE(Prefs::HasKey("FirstLaunchGame")) << "the next start is a first launch";
}

// Every possible prize on the box page has an information button opening its card.
TEST_F(MenuPages, APrizesInformationButtonOpensItsCard) {
  menu->OpenMenu(0);
  menu->OpenInvSlot(3);
  engine::GameObject* canvas = engine::Find("Canvas");
  engine::GameObject* card = canvas->FindChild("PrizeCard");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->activeSelf());
  canvas->FindChild("Inventory/Boxes/PrizeList/Viewport/Prizes/Prize12")
      ->GetComponent<engine::Button>()
      ->onClick.Invoke();
  EXPECT_TRUE(card->activeInHierarchy());
  EXPECT_EQ(card->FindChild("Box/Name")->GetComponent<engine::Text>()->text, "Coin pack S");
  EXPECT_EQ(card->FindChild("Box/Amount")->GetComponent<engine::Text>()->text,
            "Amount \u2014 100/3");
  card->FindChild("Box/Close")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(card->activeSelf());
}

// A weapon class button shows that class's list alone with its first weapon in the preview; the
// loadout picker's Accept closes it onto the base defense start, where the loadout shows.
TEST_F(MenuPages, WeaponClassesAndTheLoadoutPickerFromTheDefenseStart) {
  menu->OpenMenu(0);
  menu->OpenInvSlot(1);
  Press("Inventory/Weapons/AllRifle/Tab");
  EXPECT_TRUE(Shown(menu->uiInvRifle));
  for (const auto* other : {&menu->uiInvMelee, &menu->uiInvPistol, &menu->uiInvShotgun,
                            &menu->uiInvSniper, &menu->uiInvSpecial})
    EXPECT_FALSE(Shown(*other));
  EXPECT_EQ(inv->PreviewFrame_obj->GetChild(2)->GetComponent<engine::Text>()->text, "UMP45");

  menu->OpenMenu(1);
  menu->OpenGameMode(1);
  menu->BtnChangeGun();
  Press("Inventory/Weapons/AllPistol/Tab");
  Press("Inventory/Weapons/PreviewFrame/BtnPickWeapon");
  ASSERT_TRUE(Shown(menu->uiInvSlotsWeapon));
  Press("WeaponSlots/Slot3");
  Press("WeaponSlots/BtnAcceptWeapon");
  EXPECT_FALSE(Shown(menu->uiInvSlotsWeapon));
  EXPECT_TRUE(Shown(menu->GameMode2));
}

// The shop's skin, bag and tower prices are greyed while the player cannot pay them and light up
// once the balance holds the price (the tower's after it was chosen in the preview).
TEST_F(MenuPages, ShopPricesGreyWhileTheyCannotBePaid) {
  const std::string skin = "Shop/SkinShop/View/Content/StoreSkins/Skin3/Buttons/";
  const std::string tower = "Shop/TowerShopPage/View/Content/TowerShop/";
  const struct {
    int section;
    std::string button, coin;
    int price;
  } prices[] = {{1, skin + "BuyZoded", "CoinZoded", 3000},
                {1, skin + "BuyRuby", "CoinRuby", 125},
                {4, "Shop/BagShop/View/Content/StoreBags/Bag0/Buy", "CoinZoded", 3000},
                {3, tower + "PreviewFrameTowerShop/Buy", "CoinZoded", 1100}};
  menu->OpenMenu(2);
  for (const auto& p : prices) {
    menu->OpenShop(p.section);
    if (p.section == 3) Press(tower + "T1_1");
    engine::GameObject* b = engine::Find("Canvas")->FindChild(p.button);
    ASSERT_TRUE(b && b->activeInHierarchy()) << p.button;
    for (int coins : {p.price - 1, p.price, 0}) {
      Prefs::SetInt(p.coin, coins);
      engine::Runtime::Get().Step();
      EXPECT_EQ(b->GetComponent<engine::Image>()->color,
                coins >= p.price ? engine::ui::Theme::Accent() : engine::ui::Theme::Track())
          << p.button << " with " << coins;
    }
  }
}
}  // namespace
