// Loot boxes: the weighted draw, the stored draw, the reveal on the fixed step, skips, and the
// grant that happens exactly once, also across a killed process.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "foundation/DisplayNames.h"
#include "inventory/LastDropFromBoxSaved.h"
#include "platform/core/Records.h"
#include "tests/economy/EconomyFixture.h"

using namespace economy_test;

namespace {
constexpr const char* kDropKey = "Inv_LastDropFromBox_Slot0_DataJson";

std::vector<std::string> StoredDraw() {
  std::string text = engine::Prefs::GetString(kDropKey);
  if (text.empty()) return {};
  auto saved = engine::FromJson<LastDropFromBoxSaved>(text);
  std::vector<std::string> names;
  if (saved)
    for (auto& item : saved->GivenDrop) names.push_back(item.Name);
  return names;
}
}  // namespace

TEST(WeightedDraw, RollsSelectByRunningWeightWithTheFallbackAtTheEnd) {
  LootBoxSystem box;
  box.BuildTable();
  float sum = 0;
  for (const auto& row : LootBoxSystem::Table()) sum += row.chance;
  ASSERT_EQ(box.MaxRandom, sum) << "32-bit sum in table order";
  EXPECT_NEAR(box.MaxRandom, 100.0f, 1e-4f);

  const float w0 = LootBoxSystem::Table()[0].chance;
  struct Case {
    float roll;
    const char* name;
  } cases[] = {
      {0.0f, "Rhino 40DS"},
      {std::nextafter(w0, 0.0f), "Rhino 40DS"},
      {w0, "AK-103"},  // a weight's end belongs to the next entry
      {50.0f, "Ammo G 2"},
      {std::nextafter(box.MaxRandom, 0.0f), "Ammo Pack 5"},
      {box.MaxRandom, "Zoded 2"},  // the exact end draw: the fallback
  };
  for (const Case& c : cases) EXPECT_EQ(box.DropForRoll(c.roll).Name, c.name) << "roll " << c.roll;

  LootBoxItem fallback = box.DropForRoll(box.MaxRandom);
  EXPECT_EQ(fallback.Chance, 3.3333333f);
}

TEST(WeightedDraw, FrequenciesFollowTheWeights) {
  engine::Random::Seed(11);
  LootBoxSystem box;
  box.BuildTable();
  std::map<std::string, int> seen;
  const int n = 40000;
  for (int i = 0; i < n; ++i) ++seen[box.GiveDrop().Name];
  for (const char* name : {"Ammo G 1", "Zoded 1", "Ammo T 4", "Rubies 1"}) {
    float weight = 0;
    for (const auto& row : LootBoxSystem::Table())
      if (std::string(row.name) == name) weight = row.chance;
    EXPECT_NEAR(seen[name] / double(n), weight / 100.0, 0.006) << name;
  }
  EXPECT_EQ(seen.count("AR-15 Silenced") ? seen["AR-15 Silenced"] < 20 : true, true);
}

TEST_F(MenuTest, OpeningSpendsOneBoxAndStoresTheDrawBeforeTheReveal) {
  engine::Prefs::SetInt("LootBox_3", 1);
  box->OpenChest(3);
  box->StartLootBox();
  EXPECT_EQ(engine::Prefs::GetInt("LootBox_3"), 0);
  EXPECT_EQ(StoredDraw().size(), 25u) << "stored at the press, before any step";
  EXPECT_TRUE(box->bStartRoolBox);
  EXPECT_EQ(box->countRool, 25);

  Effects before = Now();
  box->StartLootBox();  // running, and no box left: nothing
  EXPECT_EQ(StoredDraw().size(), 25u);
  EXPECT_EQ(Diff(before, Now()), Effects{});
}

TEST_F(MenuTest, OpeningWithoutABoxOrForAnUnknownKindDoesNothing) {
  box->OpenChest(2);
  box->StartLootBox();
  EXPECT_FALSE(box->bStartRoolBox);
  engine::Prefs::SetInt("LootBox_7", 3);  // written by hand: there is no kind 7
  box->OpenChest(7);
  EXPECT_EQ(box->NowOpenChest, 7);
  for (int i = 0; i < 50; ++i)  // the places stay as kind 2 (10 prizes) left them
    EXPECT_EQ(box->BoxSlots[i]->GetChild(0)->activeSelf(), i < 10) << "place " << i;
  box->StartLootBox();
  EXPECT_FALSE(box->bStartRoolBox);
  EXPECT_EQ(engine::Prefs::GetInt("LootBox_7"), 3);
  EXPECT_TRUE(StoredDraw().empty());
}

TEST_F(MenuTest, LeavingDuringTheRevealGrantsEverythingOnceAndStopsIt) {
  engine::Prefs::SetInt("LootBox_3", 1);
  box->OpenChest(3);
  box->StartLootBox();
  std::vector<std::string> draw = StoredDraw();
  for (int i = 0; i < 500; ++i) engine::Runtime::Get().Step();
  ASSERT_TRUE(box->bStartRoolBox);

  Effects before = Now();
  box->GivePrizeLootUser();  // the menu changes page
  EXPECT_FALSE(box->bStartRoolBox);
  EXPECT_TRUE(StoredDraw().empty());
  Effects granted = Diff(before, Now());
  EXPECT_FALSE(granted.empty());

  before = Now();
  for (int i = 0; i < 2000; ++i) engine::Runtime::Get().Step();
  box->GivePrizeLootUser();
  EXPECT_EQ(Diff(before, Now()), Effects{}) << "nothing is granted twice";
}

TEST_F(MenuTest, RevealShowsEachPrizeThenGrantsAtTheEnd) {
  engine::Prefs::SetInt("LootBox_0", 1);
  box->OpenChest(0);
  box->StartLootBox();
  std::vector<std::string> draw = StoredDraw();
  ASSERT_EQ(draw.size(), 2u);
  Effects before = Now();
  int steps = 0;
  while (box->bStartRoolBox && steps < 5000) {
    engine::Runtime::Get().Step();
    ++steps;
    if (box->bStartRoolBox && steps % 50 == 0) {
      EXPECT_EQ(Diff(before, Now()), Effects{}) << "granted early";
    }
  }
  EXPECT_FALSE(box->bStartRoolBox);
  EXPECT_TRUE(StoredDraw().empty());
  // Each prize: a glide of about 8500 units at 2% a step (about 330 steps) and 1.5 s shown.
  EXPECT_GT(steps, 2 * (300 + 75));
  EXPECT_LT(steps, 2 * (360 + 80) + 5);
  // The prize places show the prizes in draw order.
  EXPECT_TRUE(box->BoxSlots[0]->GetChild(0)->activeSelf());
  EXPECT_FALSE(box->BoxSlots[2]->GetChild(0)->activeSelf()) << "place 3 is locked for 2 prizes";
}

TEST_F(MenuTest, SkipOneShortensOnePrizeAndSkipAllEndsTheRevealAtOnce) {
  engine::Prefs::SetInt("LootBox_2", 1);
  box->OpenChest(2);
  box->StartLootBox();
  engine::Runtime::Get().Step();
  box->BSkipOne();
  EXPECT_EQ(box->ReelPosition(), engine::Vector2(-8190, 70));
  EXPECT_EQ(box->EndPos, engine::Vector2(-8230, 70));
  box->BSkipOne();  // once per prize
  EXPECT_TRUE(box->bSkipOne);

  // The skipped prize takes a short glide plus its 1.5 s; the next starts from (328, 70).
  int steps = 0;
  while (box->nowRool == 0 && steps < 1000) {
    engine::Runtime::Get().Step();
    ++steps;
  }
  EXPECT_EQ(box->nowRool, 1);
  EXPECT_GT(steps, 69 + 70);
  EXPECT_LT(steps, 69 + 80);
  EXPECT_FALSE(box->bSkipOne);
  EXPECT_EQ(box->ReelPosition(), engine::Vector2(328, 70));
  EXPECT_EQ(box->NextStep, 1.5f);

  // Skip all ends the reveal at once: every prize in its place and the draw granted.
  box->BSkipAll();
  EXPECT_FALSE(box->bStartRoolBox);
  EXPECT_TRUE(StoredDraw().empty());
  for (int prize = 0; prize < 10; ++prize)
    EXPECT_EQ(box->BoxSlots[prize]->GetChild(0)->GetChild(1)->GetComponent<engine::Text>()->text,
              DisplayNames::Loot(box->LootFromChest[prize].Name))
        << prize;
  EXPECT_EQ(box->NextStep, 1.5f) << "back to idle";
}

// A process killed in the middle of a 50-prize reveal: the next menu call after a restart
// grants the 50 stored prizes once, exactly as granting them one by one would.
TEST_F(MenuTest, KilledDuringARevealTheNextMenuCallGrantsTheDrawOnce) {
  engine::Runtime::Get().Reset();
  engine::Prefs::Close();

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    if (!engine::Prefs::Open(dir)) _exit(3);
    StartRun(99);
    engine::Prefs::SetInt("LootBox_4", 1);
    box->OpenChest(4);
    box->StartLootBox();
    while (box->nowRool < 25) {
      box->BSkipOne();
      engine::Runtime::Get().Step();
    }
    char ok = 1;
    if (write(ready[1], &ok, 1) != 1) _exit(4);
    for (;;) pause();  // killed here, mid-reveal
  }
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // A copy of the killed save, granted prize by prize, is what the menu call must produce.
  std::string reference = NewDataDir();
  std::filesystem::copy(dir, reference, std::filesystem::copy_options::recursive);
  ASSERT_TRUE(engine::Prefs::Open(reference));
  StartRun();
  std::vector<std::string> draw = StoredDraw();
  ASSERT_EQ(draw.size(), 50u);
  EXPECT_EQ(engine::Prefs::GetInt("LootBox_4"), 0);
  std::string beforeGrant = engine::Prefs::DumpJson();
  for (const std::string& name : draw) loot->GiveItem(name);
  box->LastDropFromBox.Slot[0].DeleteItem();
  std::string expected = engine::Prefs::DumpJson();
  ASSERT_NE(expected, beforeGrant);
  engine::Runtime::Get().Reset();
  engine::Prefs::Close();
  std::filesystem::remove_all(reference);

  ASSERT_TRUE(engine::Prefs::Open(dir));
  StartRun();
  EXPECT_EQ(StoredDraw(), draw) << "the draw survived the kill";
  box->GivePrizeLootUser();
  EXPECT_TRUE(StoredDraw().empty());
  EXPECT_EQ(engine::Prefs::DumpJson(), expected) << "all 50 granted once";

  box->GivePrizeLootUser();
  Restart();
  box->GivePrizeLootUser();
  EXPECT_EQ(engine::Prefs::DumpJson(), expected) << "nothing granted again";
}
