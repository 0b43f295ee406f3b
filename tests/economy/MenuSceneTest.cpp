// The "Menu" scene: a headless first start seeds the account and runs the patches; a later
// start changes nothing in the save.
#include <regex>

#include "tests/economy/EconomyFixture.h"

using namespace economy_test;
using engine::Prefs;

TEST_F(MenuTest, FirstStartSeedsTheAccountAndALaterStartKeepsTheSave) {
  for (int i = 0; i < 10; ++i) engine::Runtime::Get().Step();
  EXPECT_EQ(Prefs::GetInt("FirstLaunchGame"), 1);
  EXPECT_EQ(Prefs::GetString("Hallowen"), "true") << "the skin patch ran on the menu visit";
  EXPECT_EQ(Prefs::GetInt("UpdateSlot_0"), 1);
  EXPECT_TRUE(std::regex_match(Prefs::GetString("UserName"), std::regex("Player#[0-9]{4,5}")));
  EXPECT_EQ(Prefs::GetInt("CoinZoded"), 275);
  EXPECT_NEAR(box->MaxRandom, 100.0f, 1e-4f);
  EXPECT_EQ(box->LootBoxItem.size(), 63u) << "table built at the first frame";
  std::string first = Prefs::DumpJson();

  Restart();
  for (int i = 0; i < 10; ++i) engine::Runtime::Get().Step();
  EXPECT_EQ(Prefs::DumpJson(), first);
}
