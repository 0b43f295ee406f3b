// Every menu page and both round displays hold the layout floors at every screen shape: touch
// targets and texts at their minimum size, nothing beyond the screen, no press-taking elements
// on top of each other (the sticks included).
#include <functional>
#include <string>
#include <vector>

#include "combat/Player.h"
#include "defense/DefenseBaseScene.h"
#include "economy/BattlePass.h"
#include "economy/LootBoxSystem.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "online/LobbyManager.h"
#include "online/MapWavesScene.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Button.h"
#include "screens/MenuScreen.h"
#include "screens/OnlineWavesScreen.h"
#include "screens/UIMenu.h"
#include "screens/UIText.h"
#include "screens/round/MP_UIGame.h"
#include "screens/round/MP_UIGameEnd.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIGameEnd.h"
#include "screens/round/UIPause.h"
#include "survival/MapSurvivalScene.h"
#include "tests/phone/PhoneFixture.h"
#include "tests/support/SilentUdpPort.h"

using namespace phone_test;

namespace {

// A page the layout checks can visit. Tests that want part of the table pick rows by name, so each
// name serves both as the label in failure messages and as a lookup key.
struct MenuPage {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get the menu
  // as their argument.
  void (*open)(UIMenu&);
};

// Rows meant for the group tests must keep their prefix: "inventory " and "shop ", with the space,
// are matched at the start of the name, while the other pages are matched by their full name.
// After renaming a row, change the filters in the tests below too, or that page drops out of its
// group's check. Each opener goes from the main tab down to the sub-page, since one menu serves
// many rows and may still stand on another tab.
const MenuPage kMenuPages[] = {
    {"inventory weapons", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(1); }},
    {"inventory melee", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(1), m.OpenInvenoryGun(0); }},
    {"inventory pistols", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(1), m.OpenInvenoryGun(1); }},
    {"inventory rifles", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(1), m.OpenInvenoryGun(2); }},
    {"inventory shotguns",
     [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(1), m.OpenInvenoryGun(3); }},
    {"inventory snipers", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(1), m.OpenInvenoryGun(4); }},
    {"inventory special", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(1), m.OpenInvenoryGun(5); }},
    {"inventory skins", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(0); }},
    {"inventory towers", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(2); }},
    {"inventory boxes", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(3); }},
    {"inventory bags", [](UIMenu& m) { m.OpenMenu(0), m.OpenInvSlot(4); }},
    {"battle modes", [](UIMenu& m) { m.OpenMenu(1), m.OpenGameMode(99); }},
    {"survival start", [](UIMenu& m) { m.OpenMenu(1), m.OpenGameMode(0); }},
    {"defense start", [](UIMenu& m) { m.OpenMenu(1), m.OpenGameMode(1); }},
    {"online start", [](UIMenu& m) { m.OpenMenu(1), m.OpenGameMode(2); }},
    {"shop market", [](UIMenu& m) { m.OpenMenu(2), m.OpenShop(0); }},
    {"shop skins", [](UIMenu& m) { m.OpenMenu(2), m.OpenShop(1); }},
    {"shop ammunition", [](UIMenu& m) { m.OpenMenu(2), m.OpenShop(2); }},
    {"shop towers", [](UIMenu& m) { m.OpenMenu(2), m.OpenShop(3); }},
    {"shop bags", [](UIMenu& m) { m.OpenMenu(2), m.OpenShop(4); }},
    {"rating", [](UIMenu& m) { m.OpenMenu(3); }},
    {"battle pass", [](UIMenu& m) { m.OpenMenu(3), m.OpenBattlePass(); }},
    {"weapon slot picker", [](UIMenu& m) { m.OpenSlotPickWeapon(0); }},
    {"loot box", [](UIMenu& m) { m.OpenLootBox(0); }},
    {"welcome", [](UIMenu& m) { m.UIOpenWelcome(); }},
    {"update", [](UIMenu& m) { m.UIOpenUpdateInfo(); }},
    {"gift", [](UIMenu& m) { m.UIOpenNewGift(); }},
};

// Runs before a page opens, because tests reuse one menu and a notice or overlay opened by an
// earlier row would otherwise still lie over the next page. It leaves the main tab alone; the
// openers choose that.
void HideNotices(UIMenu& m) {
  // The array holds the addresses of the menu's own fields, so the references themselves are
  // tested and used, and one that is not set is passed over.
  for (auto* n : {&m.uiWelcome, &m.uiUpdate, &m.uiNewGift})
    if (n->get()) (*n)->SetActive(false);
  if (m.uiInvChest.get()) m.uiInvChest->SetActive(false);
  if (m.uiBattlePass.get()) m.uiBattlePass->SetActive(false);
  // The picker goes through its own method instead of SetActive; 99 is not the slot 0 that the
  // table's picker row opens.
  m.OpenSlotPickWeapon(99);
}

class LayoutFloors : public PhoneFixture {};

}  // namespace

// All rows run on one loaded menu, so each page is also checked after the pages before it have
// been open.
TEST_F(LayoutFloors, EveryMenuPageAtEveryShape) {
  RegisterMenuScreen();
  Load("Menu");
  engine::GameObject* go = engine::Find("Menu");
  ASSERT_NE(go, nullptr);
  UIMenu* menu = go->GetComponent<UIMenu>();
  ASSERT_NE(menu, nullptr);
  for (const MenuPage& page : kMenuPages)
    CheckAllShapes(std::string("menu page ") + page.name, [menu, &page] {
      HideNotices(*menu);
      page.open(*menu);
    });
}

// The notices on their own, over a fresh menu.
TEST_F(LayoutFloors, TheMenusNoticesAtEveryShape) {
  RegisterMenuScreen();
  Load("Menu");
  UIMenu* menu = engine::Find("Menu")->GetComponent<UIMenu>();
  for (const MenuPage& page : kMenuPages) {
    std::string name = page.name;
    // Exact matches with three table rows; the other pages are left to the tests for their own
    // groups.
    if (name != "welcome" && name != "update" && name != "gift") continue;
    CheckAllShapes("menu notice " + name, [menu, &page] {
      HideNotices(*menu);
      page.open(*menu);
    });
  }
}

// Settings has no row in the page table, so the test opens it through the click handler of its tab
// button.
TEST_F(LayoutFloors, TheMenusSettingsAtEveryShape) {
  RegisterMenuScreen();
  Load("Menu");
  UIMenu* menu = engine::Find("Menu")->GetComponent<UIMenu>();
  // Once is enough here, as the callback below opens none of the notices.
  HideNotices(*menu);
  engine::GameObject* open = engine::Find("Canvas")->FindChild("Top/MainTabs/Settings");
  ASSERT_NE(open, nullptr);
  CheckAllShapes("menu settings",
                 [open] { open->GetComponent<engine::Button>()->onClick.Invoke(); });
}

TEST_F(LayoutFloors, BothRoundDisplaysInEverySchemeAtEveryShape) {
  RegisterMapDefenseBaseScene();
  RegisterMapSurvivalScene();
  for (const char* scene : {"MapDefenseBase", "MapSurvival"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    // Fetched again after each load, because the display belongs to the scene just loaded and a
    // pointer from the previous scene must not be used.
    UIGame* hud = UIGame::Instance();
    ASSERT_NE(hud, nullptr);
    struct Scheme {
      const char* name;
      // A pointer to a member function, so one loop can run all three schemes on whichever display
      // is current.
      void (UIGame::*select)();
    } schemes[] = {{"keys", &UIGame::Move_Desktop},
                   {"two sticks", &UIGame::Move_Android},
                   {"stick and fire window", &UIGame::Move_Android2}};
    for (const Scheme& s : schemes)
      CheckAllShapes(std::string(scene) + " display, " + s.name, [hud, &s] { (hud->*s.select)(); });
  }
}

// The battle pass (with its tier purchase open too) and the loot box page, idle and after box 5's
// reveal with all its 50 prize places filled.
TEST_F(LayoutFloors, TheBattlePassAndLootBoxAtEveryShape) {
  RegisterMenuScreen();
  Load("Menu");
  UIMenu* menu = engine::Find("Menu")->GetComponent<UIMenu>();
  auto* box = engine::Find("Menu")->GetComponent<LootBoxSystem>();
  auto* pass = engine::Find("Menu")->GetComponent<BattlePass>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(pass, nullptr);
  // Opens a table row by its name. The return leaves at the first match, so the failure is reached
  // only when no row has that name; it marks the test failed but lets it go on.
  auto open = [menu](const std::string& name) {
    for (const MenuPage& page : kMenuPages)
      if (name == page.name) return page.open(*menu);
    ADD_FAILURE() << "no menu page " << name;
  };
  engine::Prefs::SetInt("BattlePassLevel", 3);  // claim buttons on the first tiers
  const struct {
    const char* name;
    // These openers capture the local variables, which a plain function pointer as in MenuPage
    // could not hold.
    std::function<void()> open;
  } pages[] = {
      {"battle pass", [&] { open("battle pass"), pass->CheckSlotOpen(); }},
      {"battle pass buying tiers", [&] { open("battle pass"), pass->UIOpenBuyTiers(); }},
      {"loot box", [&] { open("loot box"); }},
      {"loot box 5 revealed",
       [&] {
         // Box numbers count from zero here, so index 4 is box 5. The count is set again on every
         // run because this opener starts a new draw at each shape.
         engine::Prefs::SetInt("LootBox_4", 1);
         menu->OpenLootBox(4);
         box->StartLootBox();
         box->BSkipAll();
       }},
  };
  // The revealed box must stay the last row: the checks after the loops read the draw and the
  // prize places as that row left them.
  for (const auto& page : pages)
    for (const Shape& s : kShapes) {
      // The size is set before the page opens and a frame runs after it, so the layout that is
      // checked belongs to this shape.
      engine::Screen::SetSize(s.w, s.h);
      HideNotices(*menu);
      // HideNotices does not touch the tier offers, so they are closed here; otherwise the row
      // that opens them would leave them on for later runs.
      if (pass->UIBuyTiers) pass->UIBuyTiers->SetActive(false);
      page.open();
      Frame();
      std::string all;
      // Each problem goes on its own line of one message, so a failure lists everything wrong at
      // that shape; an empty string means the layout passed.
      for (const std::string& p : engine::ui::CheckLayout()) all += "\n  " + p;
      EXPECT_TRUE(all.empty()) << page.name << " at " << s.w << "x" << s.h << ":" << all;
    }
  ASSERT_EQ(box->LootFromChest.size(), 50u);
  for (engine::GameObject* place : box->BoxSlots) {
    // The place must be visible with all its parents, and its first child switched on as well, so
    // an empty but visible place fails.
    EXPECT_TRUE(place->activeInHierarchy() && place->GetChild(0)->activeSelf())
        << "box 5 fills all 50 places";
  }
}

// The frame (top bar, sub-tab row, notices) over the battle page, its mode starts and the
// rating page.
TEST_F(LayoutFloors, TheMenuFrameAndBattlePagesAtEveryShape) {
  RegisterMenuScreen();
  Load("Menu");
  UIMenu* menu = engine::Find("Menu")->GetComponent<UIMenu>();
  for (const MenuPage& page : kMenuPages) {
    std::string name = page.name;
    // The online start is left out because the online panels test checks it with a connection of
    // its own.
    if (name != "battle modes" && name != "survival start" && name != "defense start" &&
        name != "rating")
      continue;
    CheckAllShapes("menu page " + name, [menu, &page] {
      HideNotices(*menu);
      page.open(*menu);
    });
  }
  // A rich account: six-digit balances still fit their tiles beside the tabs, and longer ones
  // show in millions.
  DataUser::AddCoinZoded(999999 - 275);
  // Added whole, while the 275 Zoded a new account owns are taken off the Zoded amount above.
  DataUser::AddCoinRuby(999999);
  DataUser::AddCoinCandy(999999);
  CheckAllShapes("the top bar with six-digit balances", [menu] {
    HideNotices(*menu);
    menu->OpenMenu(1);
  });
  DataUser::AddCoinZoded(1000000000);  // 1B
  // The balance is already 999999, so adding 11345679 brings it to 12345678, which the tile must
  // cut to "12.3M".
  DataUser::AddCoinRuby(12345678 - 999999);
  CheckAllShapes("the top bar with balances in millions", [menu] {
    HideNotices(*menu);
    menu->OpenMenu(1);
  });
  engine::GameObject* ruby = engine::Find("Canvas")->FindChild("Top/Balances/AddRuby/Ruby");
  ASSERT_NE(ruby, nullptr);
  EXPECT_EQ(ruby->GetComponent<engine::Text>()->text, "12.3M");
}

// What the balance tiles show: whole numbers up to six characters, longer ones cut down (never
// rounded up) to three figures in thousands, millions or billions.
TEST(BalanceText, FitsSixCharacters) {
  // The limit counts characters, minus sign included: 999999 and -99999 have six and stay whole,
  // while -100000 has seven and becomes "-100K". Cutting goes towards zero, so 999999999 is "999M"
  // and not "1B", and zeros at the end of the fraction are dropped, as in "1M". The last row is
  // the smallest int, written as a subtraction because 2147483648 does not fit an int; its
  // positive counterpart does not fit either.
  const struct {
    int value;
    const char* shown;
  } cases[] = {{0, "0"},
               {999999, "999999"},
               {-99999, "-99999"},
               {-100000, "-100K"},
               {-999999, "-999K"},
               {1000000, "1M"},
               {1030000, "1.03M"},
               {1239999, "1.23M"},
               {12345678, "12.3M"},
               {999999999, "999M"},
               {2147483647, "2.14B"},
               {-2147483647 - 1, "-2.14B"}};
  for (const auto& c : cases) EXPECT_EQ(BalanceText(c.value), c.shown) << c.value;
}

TEST_F(LayoutFloors, TheInventoryPagesAtEveryShape) {
  RegisterMenuScreen();
  Load("Menu");
  UIMenu* menu = engine::Find("Menu")->GetComponent<UIMenu>();
  for (const MenuPage& page : kMenuPages) {
    std::string name = page.name;
    // With position 0, rfind can match only at the start of the name: "inventory melee" gives 0
    // and "shop bags" gives npos. The slot picker lacks the prefix, so it is named separately.
    if (name.rfind("inventory ", 0) != 0 && name != "weapon slot picker") continue;
    CheckAllShapes("menu page " + name, [menu, &page] {
      HideNotices(*menu);
      page.open(*menu);
    });
  }
}

// The Zoded shortcut opens the market at its exchange, wherever the shape put it.
TEST_F(LayoutFloors, TheZodedShortcutShowsTheExchangeAtEveryShape) {
  RegisterMenuScreen();
  Load("Menu");
  UIMenu* menu = engine::Find("Menu")->GetComponent<UIMenu>();
  engine::GameObject* view = engine::Find("Canvas")->FindChild("Shop/Market/View");
  ASSERT_NE(view, nullptr);
  for (const Shape& s : kShapes) {
    engine::Screen::SetSize(s.w, s.h);
    HideNotices(*menu);
    // Each shape starts from the inventory, so the shortcut has to bring up the market itself and
    // cannot pass on the page left by the previous shape.
    menu->OpenMenu(0);
    Frame();
    menu->OpenGiveCoins(1);
    Frame();
    // Read after the frame and again for every shape, since both the window and its content move
    // with the screen size.
    engine::Rect port = view->GetComponent<engine::RectTransform>()->ScreenRect();
    for (const char* name : {"Content/ExchangeTitle", "Content/Exchange"}) {
      engine::GameObject* go = view->FindChild(name);
      ASSERT_NE(go, nullptr) << name;
      // Only the centre has to be inside the window, so an element cut off at the edge still
      // counts as shown.
      EXPECT_TRUE(port.Contains(go->GetComponent<engine::RectTransform>()->ScreenRect().center()))
          << name << " at " << s.w << "x" << s.h;
    }
  }
}

TEST_F(LayoutFloors, TheShopPagesAtEveryShape) {
  RegisterMenuScreen();
  Load("Menu");
  UIMenu* menu = engine::Find("Menu")->GetComponent<UIMenu>();
  for (const MenuPage& page : kMenuPages) {
    std::string name = page.name;
    if (name.rfind("shop ", 0) != 0) continue;
    CheckAllShapes("menu page " + name, [menu, &page] {
      HideNotices(*menu);
      page.open(*menu);
    });
  }
}

TEST_F(LayoutFloors, TheOnlineDisplayInEverySchemeAtEveryShape) {
  RegisterMapWavesScene();
  Load("MapWaves");
  auto* hud = engine::FindObjectOfType<MP_UIGame>();
  ASSERT_NE(hud, nullptr);
  struct Scheme {
    const char* name;
    void (MP_UIGame::*select)();
  } schemes[] = {{"keys", &MP_UIGame::Move_Desktop},
                 {"two sticks", &MP_UIGame::Move_Android},
                 {"stick and fire window", &MP_UIGame::Move_Android2}};
  for (const Scheme& s : schemes)
    CheckAllShapes(std::string("online display, ") + s.name, [hud, &s] { (hud->*s.select)(); });
  // A reload under way and the magazine shown, over the bar.
  CheckAllShapes("online display reloading", [hud] {
    hud->UpdateMainWeaponUI(3, 12, false);
    hud->UIReload(0.4f, 1.5f);
  });
  auto* end = engine::FindObjectOfType<MP_UIGameEnd>();
  ASSERT_NE(end, nullptr);
  // Set before the round ends, so the coins are in place when the end screen opens and its
  // doubling is called.
  SetupGame::WinCoinZoded = 40;
  end->ToLose();
  end->Ads_DoubleCoins();
  // The end screen is already up and nothing has to be opened again, hence the empty callback.
  CheckAllShapes("online round end", [] {});
}

TEST_F(LayoutFloors, TheOnlinePanelsAtEveryShape) {
  testsupport::SilentUdpPort silent;  // the page connects there, never to a port of its own
  RegisterMenuScreen();
  Load("Menu");
  UIMenu* menu = engine::Find("Menu")->GetComponent<UIMenu>();
  ASSERT_NE(menu->GameMode3.get(), nullptr);
  auto* lobby = menu->GameMode3->GetComponent<LobbyManager>();
  ASSERT_NE(lobby, nullptr);
  // Must come before the online start page is opened below, as opening it starts the connection.
  lobby->ConnectSettings = engine::RoomConnectSettings{"127.0.0.1", silent.port, "grimhold"};
  auto* status = menu->GameMode3->GetComponent<OnlineWavesStatus>();
  ASSERT_NE(status, nullptr);
  for (const MenuPage& page : kMenuPages) {
    if (std::string(page.name) != "online start") continue;
    // This check alone opens the page. The two after it only change the status on the page already
    // open, so their order matters.
    CheckAllShapes("menu page online start, connecting", [menu, &page] {
      HideNotices(*menu);
      page.open(*menu);
    });
    // No answer: the line and the retry button; then online, the way in.
    CheckAllShapes("menu page online start, no answer",
                   [status] { status->SetStatus("The room server does not answer.", true); });
    CheckAllShapes("menu page online start, online", [menu, status] {
      status->SetStatus("Online: make a room or join one.", false);
      // 900 is outside the panel ids 0 to 4 used below, so none of those panels is asked for.
      menu->OpenWaveMode(900);
    });
  }
  struct Panel {
    const char* name;
    int id;
  } panels[] = {{"choose", 0},
                {"play with a friend", 1},
                {"room made", 2},
                {"join by code", 3},
                {"quick game", 4}};
  // The panels run on the online start page as the checks above left it, with its status set to
  // online.
  for (const Panel& p : panels)
    CheckAllShapes(std::string("online panel ") + p.name, [menu, &p] {
      menu->OpenWaveMode(p.id);
      // The late cancel buttons, as they show after their delay.
      if (p.id == 2) menu->uiWaveRoomCreate->GetChild(2)->SetActive(true);
      if (p.id == 4) menu->BtnWaveCencel->SetActive(true);
    });
}
