// The menu's small views: decorations that break for Candy, and the figure in the worn skin.
#include <gtest/gtest.h>

#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "screens/SkinsPlayerCotroller.h"
#include "screens/UISwapImage.h"
#include "tests/support/ScratchPrefs.h"

namespace {

using engine::Prefs;

// Shared fixture: each test gets scratch prefs, a reset runtime and an account object holding the
// inventory, so balances and event counts start apart from other tests.
class SmallViews : public ::testing::Test {
 protected:
  testsupport::ScratchPrefs prefs;
  InventoryController* inv = nullptr;

  void SetUp() override {
    engine::Log::SetStderr(false);
    // A failed assertion here ends SetUp, and gtest then skips the test body, so inv is not used
    // while null.
    ASSERT_TRUE(prefs.Open("gh_small_views_"));
    engine::Runtime::Get().Reset();
    engine::SceneManager::ResetForTests();
    DataUser::ResetStatics();
    engine::Random::Seed(9);
    engine::GameObject* account = engine::NewObject("Account");
    // Lives until SetUp returns, so both account components are added within its scope.
    engine::BuildScope build;
    inv = account->AddComponent<InventoryController>();
    account->AddComponent<DataUser>();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    prefs.Close();
  }

  // Callers set exactly one of the three flags. They must be in place before the next Step,
  // because the first frame picks the number of taps.
  UISwapImage* Decoration(bool pumpkin, bool grave, bool cauldron) {
    engine::GameObject* go = engine::NewObject("Decoration");
    go->AddComponent<engine::Image>();
    auto* d = go->AddComponent<UISwapImage>();
    d->Pumpkin = pumpkin;
    d->Grave = grave;
    d->Cauldron = cauldron;
    d->AfterImage = {{"sprites/combat/pumpkin_crash_0.svg"}};
    return d;
  }
  // Looks the event up instead of indexing, so one that was never sent reads as 0.
  static long long Count(const std::string& event) {
    auto counts = engine::Analytics::Counts();
    auto it = counts.find(event);
    return it == counts.end() ? 0 : it->second;
  }
};

TEST_F(SmallViews, DecorationsBreakAfterTheirTapsAndPayCandyOnce) {
  struct Case {
    bool pumpkin, grave, cauldron;
    int tapsMin, tapsMax, candyMin, candyMax;
    const char* event;
  };
  // The three rows share one set of prefs and Candy adds up across them, so payment is measured
  // against a balance taken per row. Each row has its own event name, so its count can be checked
  // as exactly 1.
  for (const Case& c :
       {Case{true, false, false, 2, 3, 1, 1, "event_egg_halloween_2020_Pumpkin"},
        Case{false, true, false, 4, 7, 1, 3, "event_egg_halloween_2020_Grave"},
        Case{false, false, true, 6, 9, 1, 2, "event_egg_halloween_2020_Cauldron"}}) {
    UISwapImage* d = Decoration(c.pumpkin, c.grave, c.cauldron);
    engine::Runtime::Get().Step();  // its first frame draws the taps it needs
    const int taps = d->needClickToDie;
    EXPECT_GE(taps, c.tapsMin);
    EXPECT_LE(taps, c.tapsMax);
    const int before = Prefs::GetInt("CoinCandy");
    // needClickToDie is the number of taps survived, not the one that breaks it: with 2, taps one
    // and two change nothing and the third breaks it and pays.
    for (int i = 0; i < taps; ++i) d->ClickItem();
    EXPECT_FALSE(d->crash) << c.event;
    EXPECT_EQ(Prefs::GetInt("CoinCandy"), before) << "nothing before it breaks";
    d->ClickItem();
    EXPECT_TRUE(d->crash);
    const int paid = Prefs::GetInt("CoinCandy") - before;
    EXPECT_GE(paid, c.candyMin) << c.event;
    EXPECT_LE(paid, c.candyMax) << c.event;
    EXPECT_EQ(Count(c.event), 1);
    EXPECT_TRUE(d->MainImage->sprite) << "the broken look";
    d->ClickItem();
    EXPECT_EQ(Prefs::GetInt("CoinCandy") - before, paid) << "a broken one pays no more";
    EXPECT_EQ(Count(c.event), 1);
  }
}

TEST_F(SmallViews, TheFigureWearsTheEquippedSkin) {
  inv->InvImageSkinPlayer.push_back({"Skin_7", engine::PictureRef{"sprites/skins/Skin_7.svg"}});
  const SkinPlayer& pumpkin = ItemCatalog::Skins()[7];
  // Ties index 7 to the name the picture was registered under; a reordered catalogue stops the
  // test here.
  ASSERT_EQ(pumpkin.NameSkin, "Skin_7");
  inv->SkinsPlayerOnPlayer.Slot[0].SetItem(pumpkin);
  engine::GameObject* go = engine::NewObject("Figure");
  auto* figure = go->AddComponent<SkinsPlayerCotroller>();
  // Assigned before Step, since the frame puts the sprite on this image.
  figure->CurrentPlayerSkin = go->AddComponent<engine::Image>();
  engine::Runtime::Get().Step();
  ASSERT_TRUE(figure->CurrentPlayerSkin->sprite);
  EXPECT_NE(figure->CurrentPlayerSkin->sprite->path().find("Skin_7"), std::string::npos);
}

}  // namespace
