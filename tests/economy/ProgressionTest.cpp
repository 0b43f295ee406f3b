// Battle pass and user level: point conversion, texts, tier purchases, prices and claims.
#include "tests/economy/EconomyFixture.h"

using namespace economy_test;
using engine::Prefs;

// A level's price in points is taken off for as long as the points cover it. From level 0 with 30
// points: 30 - 10 = 20, then 20 - 13 = 7, short of the 17 that level 2 asks. Level 29 is the last:
// nothing is taken off there, and once the points reach 175 the text shows the surplus, as 340 -
// 175 = 165.
TEST(UserLevelConversion, ConvertsEveryLevelThePointsPayFor) {
  struct Case {
    int level, score, levelAfter, scoreAfter;
    const char* text;
    // The plain ratio, which passes 1 on the last level, as with 340 / 175.
    float slider;
  } cases[] = {
      {0, 30, 2, 7, "7/17", 7 / 17.0f},
      {28, 500, 29, 340, "Max. (165)", 340 / 175.0f},
      {29, 100, 29, 100, "100/175", 100 / 175.0f},
      {29, 175, 29, 175, "Max. (0)", 1.0f},
      {0, 9, 0, 9, "9/10", 0.9f},
      {0, 10, 1, 0, "0/13", 0.0f},
  };
  for (const Case& c : cases) {
    UserLevel::Progress p = UserLevel::Convert({c.level, c.score});
    EXPECT_EQ(p.Level, c.levelAfter) << c.level << "/" << c.score;
    EXPECT_EQ(p.Score, c.scoreAfter) << c.level << "/" << c.score;
    EXPECT_EQ(UserLevel::ScoreText(p), c.text);
    EXPECT_FLOAT_EQ(UserLevel::SliderValue(p), c.slider);
  }
}

TEST_F(MenuTest, UserLevelStoresTheConversionAndToleratesABadStoredLevel) {
  Prefs::SetInt("UserLevel", 0);
  Prefs::SetInt("UserLevelScore", 30);
  level->DrawUI();
  EXPECT_EQ(Prefs::GetInt("UserLevel"), 2);
  EXPECT_EQ(Prefs::GetInt("UserLevelScore"), 7);

  // Capturing starts after the first draw, so the one error counted belongs to the level of 77.
  engine::LogCapture log;
  Prefs::SetInt("UserLevel", 77);  // edited by hand
  Prefs::SetInt("UserLevelScore", 5);
  level->DrawUI();
  EXPECT_EQ(Prefs::GetInt("UserLevel"), 29);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// ConvertOnce raises the level by one at most. 25 points at level 0 pay 10 and leave 15; that
// already covers the 13 of level 1, yet the text stays at 15/13 until the next call.
TEST(BattlePassRules, OneLevelPerConversionAndTheTexts) {
  BattlePass::Progress p = BattlePass::ConvertOnce({0, 25});
  EXPECT_EQ(p.Level, 1);
  EXPECT_EQ(p.Score, 15);
  EXPECT_EQ(BattlePass::NeedText(p), "15/13");
  p = BattlePass::ConvertOnce(p);
  EXPECT_EQ(p.Level, 2);
  EXPECT_EQ(p.Score, 2);

  p = BattlePass::ConvertOnce({30, 5000});
  EXPECT_EQ(p.Level, 30);
  EXPECT_EQ(p.Score, 5000);
  EXPECT_EQ(BattlePass::NeedText(p), "Max.");

  EXPECT_EQ(BattlePass::TierText(0), "Tier \u2014");
  EXPECT_EQ(BattlePass::TierText(7), "Tier 7");
  EXPECT_EQ(BattlePass::BarWidth(0), 0.0f);
  EXPECT_EQ(BattlePass::BarWidth(2), 490.0f);
  EXPECT_EQ(BattlePass::BarWidth(30), 5590.0f);

  // The figures fit 15.2 rubies per missing tier with the fraction dropped: at level 1, 29 * 15.2
  // = 440.8 gives 440.
  struct Price {
    int level, price;
  } prices[] = {{0, 456}, {1, 440}, {10, 304}, {28, 30}, {29, 15}, {30, 0}};
  for (const Price& c : prices) EXPECT_EQ(BattlePass::PriceOfRemainingTiers(c.level), c.price);
}

TEST_F(MenuTest, BattlePassConvertsOneLevelPerPageVisit) {
  Prefs::SetInt("BattlePassScore", 25);
  Restart();
  EXPECT_EQ(Prefs::GetInt("BattlePassLevel"), 1);
  EXPECT_EQ(Prefs::GetInt("BattlePassScore"), 15);
  Restart();
  EXPECT_EQ(Prefs::GetInt("BattlePassLevel"), 2);
  EXPECT_EQ(Prefs::GetInt("BattlePassScore"), 2);
}

// Id 1 sells one tier for 16 rubies, id 2 five tiers for 80, and id 3 all the missing ones at the
// price of the remaining tiers. A bundle that would pass tier 30 is refused, as five tiers at
// level 26. Id 3 needs more than one missing tier, so at level 29 it takes nothing even from 100
// rubies.
TEST_F(MenuTest, BuyingTiers) {
  struct Case {
    int level, ruby, idTiers, levelAfter, rubyAfter;
  } cases[] = {
      {0, 16, 1, 1, 0},    {0, 15, 1, 0, 15},     {29, 16, 1, 30, 0},  {30, 100, 1, 30, 100},
      {25, 80, 2, 30, 0},  {26, 80, 2, 26, 80},   {20, 79, 2, 20, 79}, {28, 30, 3, 30, 0},
      {28, 29, 3, 28, 29}, {29, 100, 3, 29, 100}, {0, 456, 3, 30, 0},  {10, 303, 3, 10, 303},
      {3, 500, 4, 3, 500},
  };
  for (const Case& c : cases) {
    Prefs::SetInt("BattlePassLevel", c.level);
    Prefs::SetInt("BattlePassScore", 0);
    Prefs::SetInt("CoinRuby", c.ruby);
    pass->BuyTiers(c.idTiers);
    EXPECT_EQ(Prefs::GetInt("BattlePassLevel"), c.levelAfter)
        << "level " << c.level << " ruby " << c.ruby << " id " << c.idTiers;
    EXPECT_EQ(Prefs::GetInt("CoinRuby"), c.rubyAfter)
        << "level " << c.level << " ruby " << c.ruby << " id " << c.idTiers;
    EXPECT_EQ(Prefs::GetInt("BattlePassScore"), 0);
  }
}

// The price is worked out again at the purchase: ten missing tiers cost 152, not the 304 still
// held in CurrentPriceBuyTiers.
TEST_F(MenuTest, BuyingAllTiersChargesTheCurrentPriceNotAStaleOne) {
  Prefs::SetInt("BattlePassLevel", 10);
  pass->UIOpenBuyTiers();
  EXPECT_EQ(pass->CurrentPriceBuyTiers, 304);
  Prefs::SetInt("BattlePassLevel", 20);  // reached by points since the panel was drawn
  Prefs::SetInt("CoinRuby", 1000);
  pass->BuyTiers(3);
  EXPECT_EQ(Prefs::GetInt("CoinRuby"), 1000 - 152);
  EXPECT_EQ(Prefs::GetInt("BattlePassLevel"), 30);
}

TEST_F(MenuTest, ClaimsMarkFirstThenGrantInOrder) {
  Effects before = Now();
  pass->GiveBPFree(6);
  // The claim key is checked on its own because Effects does not list it.
  EXPECT_EQ(Prefs::GetInt("GiveBPFree_6"), 1);
  EXPECT_EQ(Diff(before, Now()), Parse("Skin:Skin_5+1"));
  before = Now();
  pass->GiveBPFree(6);  // a stale button
  EXPECT_EQ(Diff(before, Now()), Effects{});

  before = Now();
  pass->GiveBPPay(29);
  EXPECT_EQ(Diff(before, Now()),
            Parse("Tw:T3_6+1 Own:AllRifle_6+1 Bag:Bag_20+1 Flag:BagSize_3+1 T:DMG_1+400 "
                  "T:DMG_2+400 T:DMG_3+1000 G:Sniper+320 R+50 R+15 Z+500"));
  // The bag and its flag are owned too and drop out without a substitute, while the rifle turns
  // the 500 Zoded into 500 + 10000.
  before = Now();
  pass->GiveBPPay(29);  // the rifle is owned now: 10000 Zoded instead
  EXPECT_EQ(Diff(before, Now()),
            Parse("Tw:T3_6+1 T:DMG_1+400 T:DMG_2+400 T:DMG_3+1000 G:Sniper+320 R+65 "
                  "Z+10500"));

  before = Now();
  pass->GiveBPFree(3);  // no reward on this tier
  EXPECT_EQ(Diff(before, Now()), Effects{});
  EXPECT_EQ(Prefs::GetInt("GiveBPFree_3"), 1);
  pass->GiveBPPay(40);
  EXPECT_EQ(Prefs::GetInt("GiveBPPay_40"), 1) << "an id outside 0..29 only writes its key";
}

TEST_F(MenuTest, ClaimButtonsShowOnlyOnReachedUnclaimedTiers) {
  Prefs::SetInt("BattlePassLevel", 3);
  Prefs::SetInt("GiveBPFree_1", 1);
  pass->CheckSlotOpen();
  // The claim button is the last child of its place, so a child appended after it would break this
  // lookup.
  auto claim = [](engine::GameObject* place) { return place->GetChild(place->childCount() - 1); };
  auto lock = [](engine::GameObject* place) {
    return place->GetChild(0)->GetChild(0)->GetChild(0);
  };
  for (int i = 0; i < BattlePass::kTiers; ++i) {
    bool reached = i < 3;
    EXPECT_EQ(claim(pass->FreeSlot[i])->activeSelf(), reached && i != 1) << "free " << i;
    EXPECT_EQ(claim(pass->PaySlot[i])->activeSelf(), reached) << "paid " << i;
    EXPECT_FALSE(lock(pass->FreeSlot[i])->activeSelf());
  }
}

TEST_F(MenuTest, SkinMigrationRunsOnce) {
  // The first menu visit has already set this flag, so it is cleared to let the migration run
  // again.
  Prefs::SetInt("UpdateSlot_0", 0);
  Prefs::SetInt("GiveBPFree_6", 1);
  Prefs::SetInt("GiveBPPay_0", 1);
  Effects before = Now();
  pass->UpdateSlot();
  EXPECT_EQ(Diff(before, Now()), Parse("Skin:Skin_5+1"))
      << "Skin_15 is owned from the catalog already";
  EXPECT_EQ(Prefs::GetInt("UpdateSlot_0"), 1);
}
