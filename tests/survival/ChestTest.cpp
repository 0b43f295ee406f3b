// Chests and the round bag: which chests exist, what they hold, moving entries into the bag,
// the bag's size and the payout at the round end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/GiveLootSystem.h"
#include "economy/LootBoxSystem.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "screens/round/UIGameEnd.h"
#include "survival/ChestController.h"
#include "survival/ChestSurvival.h"
#include "survival/SurvivalGameBag.h"
#include "survival/VisualLootSlot.h"
#include "tests/support/RoundReset.h"
#include "tests/support/ScratchPrefs.h"

namespace {

using engine::GameObject;

// A survival scene reduced to the chest panel: the round-end object carries the account, the
// loot table, the grant catalog, the bag and the round-end screen; one controller with its
// panel (`chestPlaces` chest places, 30 bag places) and one chest, far from the player.
class ChestTest : public ::testing::Test {
 protected:
  testsupport::ScratchPrefs prefs_;
  // The pointers below stay null until the scene builder in Load assigns them. The scene owns the
  // objects, so a pointer must not be used once Clean or another Load has run.
  GameObject* end_ = nullptr;
  InventoryController* inv_ = nullptr;
  GiveLootSystem* grant_ = nullptr;
  SurvivalGameBag* bag_ = nullptr;
  UIGameEnd* screen_ = nullptr;
  ChestController* ctl_ = nullptr;
  ChestSurvival* chest_ = nullptr;
  GameObject* player_ = nullptr;
  std::vector<VisualLootSlot*> chestPlaces_, bagPlaces_, endPlaces_;
  // The scene builder reads this while it runs, so a test that wants a smaller panel must change
  // it before calling Load.
  int chestPlaces = 6;

  // The scratch store is opened before Clean and, in TearDown, closed after it, so a round reset
  // here runs with the store open.
  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(prefs_.Open("gh_survival_chest_"));
    Clean();
  }
  void TearDown() override {
    Clean();
    prefs_.Close();
  }
  static void Clean() { testsupport::ResetRound(); }

  // Numbering restarts at 0 for each row of places, so a chest place and a bag place under the
  // same panel can share an index. The index alone does not tell which row was clicked.
  static VisualLootSlot* Place(GameObject* panel, int i) {
    GameObject* go = engine::NewObject("Place" + std::to_string(i), panel);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* place = go->AddComponent<VisualLootSlot>();
    place->IndexSlotInUi = i;
    return place;
  }

  // Loads the scene; chests' and the bag's start-up runs at the first Step().
  void Load(float chance = 100, int lootMin = 3, int lootMax = 3) {
    // The chest settings are captured by value because SceneManager holds the builder, and
    // references to Load's parameters would dangle after it returns. The fixture itself is reached
    // through `this`.
    engine::SceneManager::Register("MapSurvival", [=, this] {
      end_ = engine::NewObject("GameEnd");
      inv_ = end_->AddComponent<InventoryController>();
      end_->AddComponent<DataUser>();
      end_->AddComponent<LootBoxSystem>();
      grant_ = end_->AddComponent<GiveLootSystem>();
      bag_ = end_->AddComponent<SurvivalGameBag>();
      screen_ = end_->AddComponent<UIGameEnd>();

      ctl_ = engine::NewObject("ChestController")->AddComponent<ChestController>();
      GameObject* panel = engine::NewObject("UIBag");
      ctl_->UIBag = panel;
      // A test may call Load twice. Without clearing, place 0 would still be a pointer into the
      // previous scene and the new places would be appended behind it. The round-end places are
      // cleared for the same reason.
      chestPlaces_.clear();
      bagPlaces_.clear();
      for (int i = 0; i < chestPlaces; ++i) chestPlaces_.push_back(Place(panel, i));
      for (int i = 0; i < 30; ++i) bagPlaces_.push_back(Place(panel, i));
      for (auto* p : chestPlaces_) ctl_->VisualLootSlot.emplace_back(p);
      for (auto* p : bagPlaces_) ctl_->BagVisualLootSlot.emplace_back(p);
      // The panel starts hidden, so a later active state proves that something opened it.
      panel->SetActive(false);
      GameObject* endView = engine::NewObject("BGLootBag");
      endPlaces_.clear();
      for (int i = 0; i < 30; ++i) endPlaces_.push_back(Place(endView, i));
      for (auto* p : endPlaces_) bag_->BugVisualLootSlotGameEnd.emplace_back(p);

      GameObject* chest = engine::NewObject("Chest");
      // The chest stays at its default position while the player starts at x = 50, so no contact
      // happens until a test moves the player to the origin.
      chest->AddComponent<engine::BoxCollider2D>(engine::Vector2{2, 2})->SetTrigger(true);
      chest_ = chest->AddComponent<ChestSurvival>();
      // The first letter of this field is a Cyrillic С; the same name typed with a Latin C is a
      // different identifier and will not compile. Setting the three fields after AddComponent is
      // early enough, because the chest first rolls its loot in the Step at the end of Load.
      chest_->СhanceSpawn = chance;
      chest_->GiveLootMin = lootMin;
      chest_->GiveLootMax = lootMax;

      player_ = engine::NewObject("Player");
      player_->tag = "Player";
      player_->transform()->SetPosition(engine::Vector2{50, 0});
      player_->AddComponent<engine::Rigidbody2D>();
      player_->AddComponent<engine::CircleCollider2D>(0.5f);
    });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapSurvival"));
    engine::Runtime::Get().Step();
  }

  // Fills the open chest with known entries.
  void Stock(const std::vector<std::string>& names) {
    // Replaces whatever the first frame rolled. The list is filled before OpenChest so that the
    // panel is drawn from the new entries, and the call makes this the chest that TakeLootToBag
    // takes from, even with the player far away.
    chest_->LootBoxItemChest.clear();
    for (const auto& n : names) chest_->LootBoxItemChest.emplace_back(LootBoxItem(n, 1));
    ctl_->OpenChest(chest_);
  }
  // An empty place becomes "-", so one comparison checks the capacity, the order and the gaps
  // together.
  std::vector<std::string> BagNames() const {
    std::vector<std::string> out;
    for (const auto& e : bag_->GetLootBag()) out.push_back(e ? e->Name : "-");
    return out;
  }
  static float Alpha(VisualLootSlot* p) {
    return p->gameObject()->GetComponent<engine::Image>()->color.a;
  }
};

// The first whole-number draw 0..100 a seed gives.
int FirstDraw(uint64_t seed) {
  // This reseeds the shared generator and uses up its first draw. A caller that wants the chest to
  // meet the same draw must seed again.
  engine::Random::Seed(seed);
  return engine::Random::RangeInclusive(0, 100);
}

TEST_F(ChestTest, ChestExistsWhenItsChanceBeatsTheDraw) {
  Load(100);
  EXPECT_TRUE(chest_->gameObject()->activeSelf()) << "seeded draw below 100 at the first frame";
  uint64_t hundred = 0;
  // Looks for a seed whose draw is exactly 100, the one value that a chance of 100 does not beat.
  // Seed 0 is not tried, since 0 means that none was found.
  for (uint64_t s = 1; s < 100000 && !hundred; ++s)
    if (FirstDraw(s) == 100) hundred = s;
  ASSERT_NE(hundred, 0u);
  struct Case {
    float chance;
    uint64_t seed;
  };
  const std::vector<Case> cases = {{0, 1},  {0, 2},  {0, 3},  {100, 1}, {100, 2}, {100, hundred},
                                   {50, 1}, {50, 2}, {50, 3}, {50, 4},  {1, 5},   {37.5f, 6}};
  for (const Case& c : cases) {
    const int r = FirstDraw(c.seed);
    // A failed roll in the previous case left the chest inactive; without this, that state could
    // be mistaken for the result of the current case.
    chest_->gameObject()->SetActive(true);
    chest_->СhanceSpawn = c.chance;
    // Seeding again makes the chest's own roll equal r, which FirstDraw has already consumed.
    engine::Random::Seed(c.seed);
    chest_->GenerateLoot();
    // The comparison is strict: chance 0 fails even on draw 0, and chance 100 fails on draw 100.
    // With 37.5, a draw of 37 gives a chest and 38 does not.
    const bool exists = c.chance > r;
    EXPECT_EQ(chest_->gameObject()->activeSelf(), exists) << c.chance << "% draw " << r;
    // A failed roll must also empty the list: the first case has chance 0 and runs on a chest that
    // may still hold the three entries from Load.
    EXPECT_EQ(chest_->LootBoxItemChest.empty(), !exists || chest_->NeedGiveLoot == 0);
  }
}

TEST_F(ChestTest, ZeroChanceHidesTheChestAtTheFirstFrame) {
  // Draws start at 0 and zero exceeds none of them, so the outcome needs no particular seed.
  Load(0);
  EXPECT_FALSE(chest_->gameObject()->activeSelf());
  EXPECT_TRUE(chest_->LootBoxItemChest.empty());
  ASSERT_EQ(ctl_->AllChestSurvival.size(), 1u) << "hidden chests are still known";
}

TEST_F(ChestTest, LootCountStaysWithinItsInclusiveBounds) {
  Load();
  EXPECT_EQ(chest_->LootBoxItemChest.size(), 3u) << "min = max = 3 at the first frame";
  std::set<std::string> table;
  for (const auto& row : LootBoxSystem::Table()) table.insert(row.name);
  table.insert("Zoded 2");  // the draw's fallback
  struct Case {
    int min, max, low, high;
    bool error;
  };
  // The last row has its bounds reversed: 4 and 2 must still give 2 to 4 entries, with an error
  // logged. The other rows must log none.
  for (const Case& c : std::vector<Case>{
           {2, 4, 2, 4, false}, {0, 1, 0, 1, false}, {3, 3, 3, 3, false}, {4, 2, 2, 4, true}}) {
    std::set<int> seen;
    engine::LogCapture log;
    for (uint64_t s = 1; s <= 60; ++s) {
      chest_->gameObject()->SetActive(true);
      chest_->СhanceSpawn = 101;  // exists whatever the draw
      chest_->GiveLootMin = c.min;
      chest_->GiveLootMax = c.max;
      engine::Random::Seed(s);
      chest_->GenerateLoot();
      const int n = static_cast<int>(chest_->LootBoxItemChest.size());
      EXPECT_EQ(n, chest_->NeedGiveLoot);
      seen.insert(n);
      for (const auto& e : chest_->LootBoxItemChest) {
        ASSERT_TRUE(e.has_value());
        EXPECT_TRUE(table.count(e->Name)) << e->Name;
      }
    }
    // The set is ordered, so its ends are the smallest and largest counts seen. For 2..4 the size
    // must be 4 - 2 + 1 = 3, which rules out a gap between them.
    EXPECT_EQ(*seen.begin(), c.low) << c.min << ".." << c.max;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.min << ".." << c.max;
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "every count comes up";
    EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.error);
  }
}

TEST_F(ChestTest, TouchingShowsThePanelAndTakingFillsTheFirstFreeBagPlace) {
  Load();
  GameObject* panel = ctl_->UIBag.get();
  // The contact gets two steps to be detected and acted on before the panel is checked; leaving
  // the chest gets the same allowance below.
  player_->transform()->SetPosition(engine::Vector2{0, 0});
  engine::Runtime::Get().Step();
  engine::Runtime::Get().Step();
  ASSERT_TRUE(panel->activeSelf()) << "the player's contact opens the panel";
  EXPECT_EQ(ctl_->OpenedChestSurvival.get(), chest_);

  Stock({"Rubies 2", "Zoded 1", "Ammo T Box 3"});
  EXPECT_EQ(Alpha(chestPlaces_[1]), 1.0f);
  EXPECT_EQ(Alpha(chestPlaces_[3]), 0.0f) << "no entry there";
  EXPECT_EQ(Alpha(bagPlaces_[0]), 0.0f);

  engine::LogCapture log;
  chestPlaces_[1]->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "InputIndexSlotInUi=1"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ThisGameRoundLootBoxItem.Length=5"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ThisGameRoundLootBoxItem[i]==null"));
  // Taking empties the entry in place instead of erasing it, so the other entries keep their
  // indexes: 2 and 0 are still valid further down.
  EXPECT_FALSE(chest_->LootBoxItemChest[1].has_value()) << "the chest's entry is taken";
  EXPECT_EQ(BagNames(), (std::vector<std::string>{"Zoded 1", "-", "-", "-", "-"}));
  EXPECT_EQ(Alpha(chestPlaces_[1]), 0.0f);
  EXPECT_EQ(Alpha(bagPlaces_[0]), 1.0f);
  EXPECT_EQ(bagPlaces_[0]->LootBoxItem->Name, "Zoded 1");

  // A taken place, a place without an entry, a place outside the chest and a bag place.
  log.Clear();
  for (int i : {1, 3, -1, 99}) ctl_->TakeLootToBag(i);
  // This bag place has index 0, and chest entry 0 still holds "Rubies 2". The click must not be
  // treated as a take from the chest.
  bagPlaces_[0]->OnClick();
  // Four refused takes log two lines each, the index and the refusal, which makes 8 and leaves
  // none for the click on the bag place.
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 8u);
  size_t refused = 0;
  for (const auto& m : log.Messages(engine::LogLevel::Info)) refused += m == "else TakeLootToBag";
  EXPECT_EQ(refused, 4u);
  EXPECT_EQ(BagNames(), (std::vector<std::string>{"Zoded 1", "-", "-", "-", "-"}));

  // Entry 2 is taken before entry 0 to show that the bag fills in the order of taking, not in
  // chest order.
  ctl_->TakeLootToBag(2);
  ctl_->TakeLootToBag(0);
  EXPECT_EQ(BagNames(),
            (std::vector<std::string>{"Zoded 1", "Ammo T Box 3", "Rubies 2", "-", "-"}));

  player_->transform()->SetPosition(engine::Vector2{50, 0});
  engine::Runtime::Get().Step();
  engine::Runtime::Get().Step();
  EXPECT_FALSE(panel->activeSelf()) << "leaving the chest hides the panel";
}

TEST_F(ChestTest, FullBagRefusesAndTheChestKeepsTheEntry) {
  chestPlaces = 4;
  Load();
  // Six entries meet four chest places and a bag of five, so the fifth is beyond the panel and the
  // sixth is beyond the bag.
  Stock({"Zoded 1", "Zoded 1", "Zoded 1", "Zoded 1", "Zoded 1", "Rubies 1"});
  for (int i = 0; i < 4; ++i) ctl_->TakeLootToBag(i);
  EXPECT_FALSE(chestPlaces_[3]->LootBoxItem.has_value());
  // Entries beyond the panel's places are not shown; a direct take still reaches them.
  ctl_->TakeLootToBag(4);
  ASSERT_EQ(BagNames().size(), 5u) << "starting bag Bag_5";
  engine::LogCapture log;
  ctl_->TakeLootToBag(5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "else TakeLootToBag"));
  ASSERT_TRUE(chest_->LootBoxItemChest[5].has_value()) << "the sixth entry stays in the chest";
  EXPECT_EQ(chest_->LootBoxItemChest[5]->Name, "Rubies 1");
  EXPECT_FALSE(bag_->PutInBag(LootBoxItem("Rubies 1", 1)));
}

TEST_F(ChestTest, BagCapacityIsTheChosenBags) {
  Load();
  EXPECT_EQ(bag_->GetLootBag().size(), 5u);
  // The sizes go up to 30 and then down to 15, so a bag that only ever grew would fail. The new
  // size is checked after BagInstall, which applies the picked bag.
  for (auto [name, size] : std::vector<std::pair<std::string, size_t>>{
           {"Bag_10", 10}, {"Bag_30", 30}, {"Bag_15", 15}}) {
    inv_->GiveBagByName(name);
    inv_->SelectBagInFrameByName(name);
    inv_->PickBagInFrame();
    bag_->BagInstall();
    EXPECT_EQ(bag_->GetLootBag().size(), size) << name;
  }
  // A bag record the store cannot have: no places or the largest, with an error line.
  for (auto [count, size] :
       std::vector<std::pair<int, size_t>>{{-3, 0}, {2000000000, SurvivalGameBag::kMaxCapacity}}) {
    // Writing the slot directly bypasses giving and picking, which lets impossible counts reach
    // BagInstall: -3 becomes 0 places and 2000000000 is cut to kMaxCapacity.
    inv_->BagsMyPickedNowToPlay.Slot[0].SetItem(BagSaved("Bag_X", count));
    engine::LogCapture log;
    bag_->BagInstall();
    EXPECT_EQ(bag_->GetLootBag().size(), size);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  }
  // With no bag picked at all, the result is an empty bag rather than the previous capacity.
  inv_->BagsMyPickedNowToPlay.Slot[0].DeleteItem();
  bag_->BagInstall();
  EXPECT_TRUE(bag_->GetLootBag().empty());
}

TEST_F(ChestTest, SurvivedRoundPaysEveryBagEntryOnceAtTheRoundEnd) {
  struct Case {
    bool win;
    int ruby, zoded;
  };
  // A lost round pays nothing. In a won one the two "Rubies 2" entries come to 30 together, "Zoded
  // 2" gives 150, and the unknown name adds nothing to either coin.
  for (const Case& c : {Case{false, 0, 0}, Case{true, 30, 150}}) {
    // Each case needs a fresh round, or the lose flag set by the first would still be there when
    // the second sets the win flag.
    Clean();
    Load();
    Stock({"Rubies 2", "Zoded 2", "Rubies 2", "Unknown Loot"});
    for (int i = 0; i < 4; ++i) ctl_->TakeLootToBag(i);
    // Entry 0 is already taken, so this repeat must add nothing. A duplicate would land in the
    // fifth bag place, which is checked to be empty below, and would raise the ruby payout.
    ctl_->TakeLootToBag(0);
    // Balances are read just before the round end and compared as differences, so coins the
    // account already has do not matter.
    const int ruby = engine::Prefs::GetInt("CoinRuby"), zoded = engine::Prefs::GetInt("CoinZoded");
    (c.win ? SetupGame::GameWin : SetupGame::GameLose) = true;
    screen_->DrawEndGame();
    // This is checked for the lost round too: the bag is shown whatever the outcome, and only the
    // payout depends on winning.
    ASSERT_TRUE(endPlaces_[2]->LootBoxItem.has_value()) << "the screen shows the bag";
    EXPECT_EQ(endPlaces_[2]->LootBoxItem->Name, "Rubies 2");
    EXPECT_FALSE(endPlaces_[4]->LootBoxItem.has_value());
    screen_->GiveLootEnd();
    EXPECT_EQ(engine::Prefs::GetInt("CoinRuby") - ruby, c.ruby) << c.win;
    EXPECT_EQ(engine::Prefs::GetInt("CoinZoded") - zoded, c.zoded) << c.win;
    // A second payout, straight through the screen's hook, grants nothing more.
    UIGameEnd::Survival.GiveLoopAfterGame();
    EXPECT_EQ(engine::Prefs::GetInt("CoinRuby") - ruby, c.ruby);
    EXPECT_EQ(engine::Prefs::GetInt("CoinZoded") - zoded, c.zoded);
  }
}

}  // namespace
