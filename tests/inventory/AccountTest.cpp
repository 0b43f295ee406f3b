// The account: first launch, menu visits, the frame rate and the six currency operations.
#include <regex>

#include "InventoryFixture.h"
#include "platform/render/Screen.h"

using engine::LogLevel;
using engine::Prefs;

namespace {

// The menu component beside the account, recording what it is asked to do.
struct MenuProbe : engine::Component, IMenuPages {
  std::vector<std::string> calls;
  void UIOpenWelcome() override { calls.push_back("welcome"); }
  void UIOpenUpdateInfo() override { calls.push_back("update"); }
  void OpenMenu(int id) override { calls.push_back("menu " + std::to_string(id)); }
  void OpenShop(int id) override { calls.push_back("shop " + std::to_string(id)); }
  void OpenSlotPickWeapon(int id) override { calls.push_back("pick " + std::to_string(id)); }
};

// Records which label is refreshed, so a currency operation that updates the wrong one is noticed.
struct LabelsProbe : engine::Component, IBalanceLabels {
  std::vector<std::string> calls;
  void UIMoneyZoded() override { calls.push_back("Zoded"); }
  void UIMoneyRuby() override { calls.push_back("Ruby"); }
  void UIMoneyCandy() override { calls.push_back("Candy"); }
};

// Builds the account scene that the tests start from and keeps pointers to the latest labels and
// account. Both pointers are replaced on each StartScene, and the old objects go with their scene,
// so they must not be kept across calls.
class AccountTest : public InventoryFixture {
 protected:
  // One scene start: labels object, then the account object with its menu component.
  MenuProbe* StartScene(const std::string& scene) {
    EnterScene(scene);
    // Stays open until the function returns, so both objects and their components are built inside
    // it. The tests read the recorded calls straight after this returns, with no runtime step.
    engine::BuildScope build;
    labels_ = engine::NewObject("Balance")->AddComponent<LabelsProbe>();
    engine::GameObject* go = engine::NewObject("Account");
    auto* menu = go->AddComponent<MenuProbe>();
    // DataUser needs an inventory on the same object: without one it logs an error and does not
    // seed the account.
    go->AddComponent<InventoryController>();
    account_ = go->AddComponent<DataUser>();
    return menu;
  }
  LabelsProbe* labels_ = nullptr;
  DataUser* account_ = nullptr;
};

}  // namespace

TEST_F(AccountTest, FirstLaunchInTheMenuSeedsOpensTheWelcomeAndRunsThePatches) {
  MenuProbe* menu = StartScene("Menu");
  EXPECT_EQ(menu->calls, (std::vector<std::string>{"welcome"}));
  EXPECT_TRUE(account_->FirstLaunchGame);
  EXPECT_TRUE(DataUser::LaunchGame);
  EXPECT_EQ(Prefs::GetInt("FirstLaunchGame"), 1);
  EXPECT_EQ(Prefs::GetString("Hallowen"), "true");
  // Only the shape is checked here, because the number is random; its exact range has a test of
  // its own.
  EXPECT_TRUE(std::regex_match(Prefs::GetString("UserName"), std::regex("Player#[0-9]{4,5}")));
  EXPECT_FALSE(Prefs::HasKey("CoinCandy"));
  EXPECT_EQ(events_.Events(), (std::vector<engine::AnalyticsEvent>{{"event_FirstLaunchGame", 1},
                                                                   {"event_LaunchGame", 1}}));
  EXPECT_EQ(
      log_.Messages(LogLevel::Info),
      (std::vector<std::string>{"FirstInstall() END", "InstallUpdates", "PATCH UpdateHalloween",
                                "PATCH UpdateHalloween OK", "sorry open"}));
  EXPECT_EQ(DataUser::BalanceLabels(), labels_);
  EXPECT_FALSE(engine::Screen::vSync()) << "the engine's own switch";

  // Another menu visit in the same run: patches are checked again, nothing else happens.
  log_.Clear();
  // LaunchGame is already true from the first visit, so neither a notice nor a second launch event
  // follows.
  MenuProbe* again = StartScene("Menu");
  EXPECT_TRUE(again->calls.empty());
  EXPECT_EQ(events_.Events().size(), 2u);
  // Just the opening line is logged this time: the patch is recorded as done and does not run
  // again.
  EXPECT_EQ(log_.Messages(LogLevel::Info), (std::vector<std::string>{"InstallUpdates"}));

  // The next program run: the update notice and one launch event on its first menu visit.
  DataUser::ResetStatics();
  MenuProbe* nextRun = StartScene("Menu");
  EXPECT_EQ(nextRun->calls, (std::vector<std::string>{"update"}));
  EXPECT_FALSE(account_->FirstLaunchGame);
  // The capture spans the whole test, so this is one launch event for each of the two runs.
  EXPECT_EQ(events_.Count("event_LaunchGame"), 2u);
  EXPECT_EQ(events_.Count("event_FirstLaunchGame"), 1u);
}

TEST_F(AccountTest, FirstLaunchInAModeSceneSeedsWithoutNoticesOrPatches) {
  MenuProbe* menu = StartScene("MapDefenseBase");
  EXPECT_TRUE(menu->calls.empty());
  EXPECT_EQ(Prefs::GetInt("FirstLaunchGame"), 1);
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), 275);
  EXPECT_FALSE(Prefs::HasKey("Hallowen"));
  EXPECT_FALSE(Prefs::HasKey("Inv_SkinsShop_Slot0_DataJson"));
  EXPECT_EQ(events_.Events(), (std::vector<engine::AnalyticsEvent>{{"event_FirstLaunchGame", 1}}));
  // Staying false is what lets the later menu visit count as the first of this run.
  EXPECT_FALSE(DataUser::LaunchGame);

  MenuProbe* later = StartScene("Menu");
  // The notice is the update one, not the welcome, because the mode scene already marked the first
  // launch as done.
  EXPECT_EQ(later->calls, (std::vector<std::string>{"update"}));
  EXPECT_EQ(Prefs::GetString("Inv_SkinOnPlayer_Slot0_DataJson"),
            R"({"NameSkin":"Skin_0","VisualNameSkin":"Default","Open":"true"})");
  EXPECT_EQ(events_.Count("event_LaunchGame"), 1u);
}

TEST_F(AccountTest, AccountWithoutInventoryIsNotSeeded) {
  EnterScene("Menu");
  engine::NewObject("Lonely")->AddComponent<DataUser>();
  // The launch mark stays at 0 as well, so the account is not recorded as launched.
  EXPECT_EQ(Prefs::GetInt("FirstLaunchGame"), 0);
  EXPECT_FALSE(Prefs::HasKey("UserName"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error,
                            "DataUser on Lonely has no InventoryController beside it; the account "
                            "is not seeded"));
}

TEST_F(AccountTest, UserNameIsPlayerAndAWholeNumberFrom9999To99998) {
  // 9999 is the one four-digit number accepted; otherwise there must be five digits without a
  // leading zero.
  const std::regex pattern("Player#(9999|[1-9][0-9]{4})");
  for (uint64_t seed : {1u, 2u, 3u, 77u, 4096u}) {
    // Clearing the preferences makes each pass a first launch; otherwise the name from the first
    // seed would simply be kept.
    Prefs::DeleteAll();
    engine::Random::Seed(seed);
    AddAccountObject();
    const std::string name = Prefs::GetString("UserName");
    EXPECT_TRUE(std::regex_match(name, pattern)) << name;
    // Removes this pass's account object so that the next seed starts with a single one.
    engine::Runtime::Get().Reset();
  }
}

TEST_F(AccountTest, FrameRateFollowsTheTarget) {
  AddAccountObject();
  auto* account = engine::FindObjectOfType<DataUser>();
  // Set after the account has started, so the new target has to be picked up by the step that
  // follows.
  account->FpsTarget = 30;
  engine::Runtime::Get().Step();
  EXPECT_EQ(engine::Screen::targetFrameRate(), 30) << "the engine's own target";
}

TEST_F(AccountTest, CurrencyOperationsChangeTheBalanceAndRefreshLabelsOnlyInTheMenu) {
  struct Row {
    void (*op)(int);
    const char* key;
    int start, value, expected;
    const char* label;
  };
  // The rows go past the normal range on purpose. Spending 16 from 15 gives -1, as no operation
  // tests the balance, and adding 1 to 2147483647 wraps to the lowest int. That value is written
  // as -2147483647 - 1 because 2147483648 does not fit in an int.
  const Row rows[] = {
      {DataUser::AddCoinZoded, "CoinZoded", 275, 25, 300, "Zoded"},
      {DataUser::MinusCoinZoded, "CoinZoded", 275, 275, 0, "Zoded"},
      {DataUser::AddCoinRuby, "CoinRuby", 0, 5, 5, "Ruby"},
      {DataUser::MinusCoinRuby, "CoinRuby", 15, 16, -1, "Ruby"},
      {DataUser::AddCoinCandy, "CoinCandy", 0, 3, 3, "Candy"},
      {DataUser::MinusCoinCandy, "CoinCandy", 2, 5, -3,
       "Candy"},  // an untested spend goes negative
      {DataUser::AddCoinZoded, "CoinZoded", 2147483647, 1, -2147483647 - 1,
       "Zoded"},  // 32-bit wrap
  };
  for (const char* scene : {"Menu", "MapSurvival"}) {
    StartScene(scene);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(scene) + " " + r.key + " " + std::to_string(r.value));
      // The starting balance is written directly to the preferences, so no label call comes from
      // the setup, and each row is independent of the one before.
      Prefs::SetInt(r.key, r.start);
      labels_->calls.clear();
      r.op(r.value);
      EXPECT_EQ(Prefs::GetInt(r.key), r.expected);
      // The balance changes in both scenes, but the label is refreshed only in the menu; in
      // MapSurvival the list must stay empty.
      EXPECT_EQ(labels_->calls, std::string(scene) == "Menu" ? std::vector<std::string>{r.label}
                                                             : std::vector<std::string>{});
    }
  }
  // The label object is gone with its scene: no call lands on a destroyed component.
  EnterScene("Menu");
  EXPECT_EQ(DataUser::BalanceLabels(), nullptr);
  // With no labels registered, the operation in the menu has to skip the refresh; this call passes
  // if it simply returns.
  DataUser::AddCoinRuby(1);
}
