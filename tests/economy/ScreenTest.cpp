// What the menu's screen objects show: counts, titles, prize places, the card, the battle pass
// bar and texts, the user level.
#include "foundation/DisplayNames.h"
#include "tests/economy/EconomyFixture.h"

using namespace economy_test;
using engine::Prefs;

// A count of zero is drawn as a dash, and the title counts from 1 while the kinds count from 0.
// Starting the reveal spends the only box, so the count falls back to the dash while the skip
// button replaces the open button.
TEST_F(MenuTest, LootBoxPageShowsCountsTitleAndButtons) {
  Prefs::SetInt("LootBox_3", 1);
  Prefs::SetInt("LootBox_4", 12);
  box->UIOpenPage();
  const char* counts[] = {"-", "-", "-", "1", "12"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TextOf(box->BtnKeyCount[i]), counts[i]) << i;

  box->OpenChest(3);
  EXPECT_EQ(TextOf(box->TextMainChest), "Chest 4");
  EXPECT_EQ(TextOf(box->CountKeys), "1");
  box->StartLootBox();
  EXPECT_EQ(TextOf(box->CountKeys), "-");
  EXPECT_EQ(AlphaOf(box->UIBtnSkip), 1.0f);
  EXPECT_EQ(AlphaOf(box->UIBtnOpenChest), 0.0f);
  // Transparency alone would leave the button clickable, so its usability is checked separately.
  EXPECT_FALSE(UsableOf(box->UIBtnOpenChest));
  // The first prize's name appears in its place once the reel stops; the next waits.
  while (box->nowRool == 0 && !box->bSetNewData) engine::Runtime::Get().Step();
  EXPECT_EQ(TextOf(box->BoxSlots[0]->GetChild(0)->GetChild(1)),
            DisplayNames::Loot(box->LootFromChest[0].Name));
  EXPECT_EQ(TextOf(box->BoxSlots[1]->GetChild(0)->GetChild(1)), "-");

  // Skip all puts the rest in their places at once and ends the reveal.
  box->BSkipAll();
  EXPECT_EQ(TextOf(box->BoxSlots[1]->GetChild(0)->GetChild(1)),
            DisplayNames::Loot(box->LootFromChest[1].Name));
  EXPECT_FALSE(box->bStartRoolBox);
  EXPECT_EQ(AlphaOf(box->UIBtnSkip), 0.0f);
  EXPECT_EQ(AlphaOf(box->UIBtnOpenChest), 1.0f);
  EXPECT_TRUE(UsableOf(box->UIBtnOpenChest));

  // A kind without a box still changes the title; only the count stays a dash.
  box->OpenChest(7);
  EXPECT_EQ(TextOf(box->TextMainChest), "Chest 8");
  EXPECT_EQ(TextOf(box->CountKeys), "-");
}

// The order of ids matters: 63 follows 60 so that an unchanged card can be told from an empty one.
TEST_F(MenuTest, PrizeCardShowsNameAndAmount) {
  card->OpenShowItem(60);
  EXPECT_TRUE(card->UIShowItem->activeSelf());
  EXPECT_EQ(TextOf(card->UIShowItemName), "Tower rounds pack");
  EXPECT_EQ(TextOf(card->UIShowItemText), "Amount \u2014 400/400/1000");
  card->OpenShowItem(63);  // shows the card as it was
  EXPECT_EQ(TextOf(card->UIShowItemName), "Tower rounds pack");
  card->OpenShowItem(5);
  EXPECT_EQ(TextOf(card->UIShowItemName), "100 Zoded");
  EXPECT_EQ(TextOf(card->UIShowItemText), "Amount \u2014 100");
  // AmountText is called on the class, so the text needs no open card.
  EXPECT_EQ(ShowPickItem::AmountText(12), "Amount \u2014 100/3");
  card->CloseShowItem();
  EXPECT_FALSE(card->UIShowItem->activeSelf());
}

TEST_F(MenuTest, BattlePassPageShowsProgressTierBarAndPanel) {
  EXPECT_EQ(TextOf(pass->UICurrentTiers), "Tier \u2014");
  EXPECT_EQ(TextOf(pass->NeedToNextLevel), "0/10");
  Prefs::SetInt("BattlePassScore", 25);
  pass->UpdateUILevel();
  EXPECT_EQ(TextOf(pass->NeedToNextLevel), "15/13");
  EXPECT_EQ(TextOf(pass->UICurrentTiers), "Tier 1");
  // 15 of 13 points would be a ratio above 1; the slider stops at 1.
  EXPECT_FLOAT_EQ(pass->ProgresSlider->GetComponent<engine::Slider>()->value(), 1.0f);
  EXPECT_EQ(pass->ImgLevelSlider->GetComponent<engine::RectTransform>()->sizeDelta,
            engine::Vector2(345, 0));
  pass->CheckSlotOpen();
  EXPECT_EQ(AlphaOf(pass->TextLevel[0]), 1.0f);
  // A tier not reached yet keeps its number visible but dimmed.
  EXPECT_EQ(AlphaOf(pass->TextLevel[1]), 0.2f);

  Prefs::SetInt("BattlePassBoostXP", 35);
  pass->UIOpenBuyTiers();
  EXPECT_TRUE(pass->UIBuyTiers->activeSelf());
  EXPECT_EQ(TextOf(pass->UIBuyTiersValue), "29 Tiers");
  EXPECT_EQ(TextOf(pass->UIBuyTiersPrice), "440");
  EXPECT_EQ(TextOf(pass->UIXpBoost), "35%");
  pass->UICloseBuyTiers();
  EXPECT_FALSE(pass->UIBuyTiers->activeSelf());

  // The 15 points left over stay in the save; at level 30 they no longer matter to the text, and
  // the bar takes its full width.
  Prefs::SetInt("BattlePassLevel", 30);
  pass->UpdateUILevel();
  EXPECT_EQ(TextOf(pass->NeedToNextLevel), "Max.");
  EXPECT_EQ(pass->ImgLevelSlider->GetComponent<engine::RectTransform>()->sizeDelta,
            engine::Vector2(5590, 0));
}

// The level on screen is the stored level plus one: a new account stores 0 and shows 1, and 30
// points convert to stored level 2, shown as 3. The points and slider still use the stored level,
// hence 7 of 17.
TEST_F(MenuTest, UserLevelShowsNameLevelAndPoints) {
  EXPECT_EQ(TextOf(level->UserName), Prefs::GetString("UserName"));
  EXPECT_EQ(TextOf(level->UserCurrentLevel), "1");
  Prefs::SetInt("UserLevelScore", 30);
  level->DrawUI();
  EXPECT_EQ(TextOf(level->UserCurrentLevel), "3");
  EXPECT_EQ(TextOf(level->CurrentScoreMaxScoreLevel), "7/17");
  EXPECT_NEAR(level->SliderProgress->GetComponent<engine::Slider>()->value(), 7 / 17.0f, 1e-6);
}
