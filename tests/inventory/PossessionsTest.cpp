// Towers and tower ammunition, skins, bags and the survival weapon sets.
#include "InventoryFixture.h"

using engine::LogLevel;
using engine::Prefs;

namespace {

// Sits beside the inventory on the account object and records page requests in call order. The
// welcome, update and slot-pick pages are accepted but not recorded, so `calls` cannot show
// whether they were opened.
struct MenuProbe : engine::Component, IMenuPages {
  std::vector<std::string> calls;
  void UIOpenWelcome() override {}
  void UIOpenUpdateInfo() override {}
  void OpenMenu(int id) override { calls.push_back("menu " + std::to_string(id)); }
  void OpenShop(int id) override { calls.push_back("shop " + std::to_string(id)); }
  void OpenSlotPickWeapon(int) override {}
};

class PossessionsTest : public InventoryFixture {
 protected:
  // The base set-up must run first, since it opens the store and resets the statics that the
  // account's start-up works with. The log is cleared last because several tests compare the
  // complete list of messages, and start-up lines would break them.
  void SetUp() override {
    InventoryFixture::SetUp();
    EnterScene("Menu");
    engine::GameObject* go = nullptr;
    inv_ = AddAccountObject(&go);
    menu_ = go->AddComponent<MenuProbe>();
    log_.Clear();
  }
  // Keeps one entry per slot, with "" for an empty one, so comparing the result checks the
  // inventory's length and the position of its weapons as well as their names.
  std::vector<std::string> Names(const InventorySimple& inv) {
    std::vector<std::string> out;
    for (const auto& s : inv.Slot)
      out.push_back(s.Empty() ? "" : s.GetItem<SimpleItem>().VisualName);
    return out;
  }
  InventoryController* inv_ = nullptr;
  MenuProbe* menu_ = nullptr;
};

}  // namespace

TEST_F(PossessionsTest, NewAccountTowersArePlaceableInPlace) {
  const auto low = inv_->GetTowersByType("LowTower");
  ASSERT_EQ(low.size(), 2u);
  EXPECT_EQ(low[0], inv_->TowersShop.Slot[0].GetItem<TowerSaved>());
  EXPECT_EQ(inv_->TowersInGameRound.CountEmpty(), 18);
  EXPECT_EQ(inv_->TowersInGameRound.Slot[1].GetItem<TowerSaved>().NameTower, "T1_1");

  // Placing takes a tower out of the round; the next preparation refills it.
  inv_->TowersInGameRound.Slot[0].DeleteItem();
  // Slot 25 is written directly, past the slots that get copied into the round. After the refill
  // the tower in slot 0 is back, so the count of empty slots falls from 19 to 18 again, while the
  // range tower shows up in the list by type and not in the round.
  inv_->TowersMy.Slot[25].SetItem(inv_->TowersShop.Slot[13].GetItem<TowerSaved>());
  inv_->LoadTowersOnLevel();
  EXPECT_EQ(inv_->TowersInGameRound.CountEmpty(), 18);
  EXPECT_EQ(inv_->GetTowersByType("RangeTower").size(), 1u) << "slot 25 is listed";
  for (const auto& s : inv_->TowersInGameRound.Slot) {
    if (s.Empty()) continue;
    EXPECT_NE(s.GetItem<TowerSaved>().TypeTower, "RangeTower") << "but never placeable";
  }
}

TEST_F(PossessionsTest, TowerLimitsPerClassAndInAll) {
  // A new account owns two low towers. Buying shop slots 0 to 5 three times over adds 18 and
  // brings the class to its limit of 20. Slots 0 and 5 are then both refused, which shows that the
  // limit counts the class and not the single tower model.
  for (int i = 0; i < 18; ++i) EXPECT_TRUE(inv_->MoveFromShopToInventory(i % 6)) << i;
  EXPECT_EQ(inv_->GetTowersByType("LowTower").size(), 20u);
  EXPECT_FALSE(inv_->MoveFromShopToInventory(0));
  EXPECT_FALSE(inv_->MoveFromShopToInventory(5));
  EXPECT_TRUE(inv_->MoveFromShopToInventory(6)) << "another class still fits";
  // The 20 low towers fill slots 0 to 19, so the first tower of another class lands in the next
  // free slot, 20.
  EXPECT_EQ(inv_->TowersMy.Slot[20].GetItem<TowerSaved>().NameTower, "T2_1");

  const std::string before = Prefs::DumpJson();
  // The shop's slots run from 0 to 17, so 18 is the first index past the end. A refused index must
  // leave the store as it was.
  for (int bad : {18, -1, 1000}) EXPECT_FALSE(inv_->MoveFromShopToInventory(bad)) << bad;
  // This call hands back no result to check, so the unchanged dump is what proves that 99 was
  // refused.
  inv_->TestBuyTowers(99);
  EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});

  // Full owned inventory: nothing fits whatever the class.
  for (auto& s : inv_->TowersMy.Slot)
    if (s.Empty()) s.SetItem(TowerSaved("X", "Other"));
  // The fillers have a class of their own and the class of shop slot 12 is far from its limit, so
  // this refusal can only come from the lack of a free slot.
  EXPECT_FALSE(inv_->MoveFromShopToInventory(12));
}

TEST_F(PossessionsTest, TowerAmmunition) {
  EXPECT_EQ(inv_->ShowTowerAmmoByName("DMG_1"), 600);
  EXPECT_EQ(inv_->ShowTowerAmmoByName("DMG_2"), 500);
  // A known type with no stock reads 0, the same as the unknown name at the end of this test. A
  // caller who must tell the two apart needs the result of GiveTowerAmmo, which is true here and
  // false for an unknown type.
  EXPECT_EQ(inv_->ShowTowerAmmoByName("DMG_AOE"), 0);
  EXPECT_TRUE(inv_->GiveTowerAmmo("DMG_AOE", 1000));
  EXPECT_EQ(inv_->ShowTowerAmmoByName("DMG_AOE"), 1000);
  const std::string before = Prefs::DumpJson();
  EXPECT_FALSE(inv_->GiveTowerAmmo("DMG_4", 10));
  // Type names are matched with their case: "DMG_1" exists, "dmg_1" does not.
  EXPECT_FALSE(inv_->GiveTowerAmmo("dmg_1", 10));
  inv_->TestBuyAmmoTowers("Default", 10);
  EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
  EXPECT_EQ(inv_->ShowTowerAmmoByName("Nope"), 0);
}

TEST_F(PossessionsTest, OpeningSkins) {
  EXPECT_FALSE(inv_->GiveSkinPlayerByName("Skin_0")) << "the default skin is owned";
  EXPECT_TRUE(inv_->isBuyedSkinPlayerByName("Skin_17"));
  EXPECT_FALSE(inv_->isBuyedSkinPlayerByName("Skin_3"));
  EXPECT_FALSE(inv_->isBuyedSkinPlayerByName("Skin_99"));

  // The snapshot is taken after the successful purchase, so the comparison covers the two refused
  // ones: a skin already owned and a name in the wrong case. The three log lines follow the same
  // order.
  inv_->TestBuySkinPlayerByName("Skin_3");
  const std::string after = Prefs::DumpJson();
  inv_->TestBuySkinPlayerByName("Skin_3");
  inv_->TestBuySkinPlayerByName("skin_4");
  EXPECT_EQ(ChangedSince(after), std::vector<std::string>{});
  EXPECT_EQ(log_.Messages(LogLevel::Info),
            (std::vector<std::string>{"Скин открытSkin_3", "Скин не открыт Skin_3",
                                      "Скин не открыт skin_4"}));
  // A newly built inventory reads from the store, which proves that ownership was saved. It is
  // kept as the text "true" in the skin's own shop record.
  EXPECT_EQ(InventorySimple("SkinsShop", 23).Slot[3].GetItem<SkinPlayer>(),
            SkinPlayer("Skin_3", "Clown", "true"));
}

TEST_F(PossessionsTest, WearingASkin) {
  // The raw stored text is kept, so that any rewrite of the worn skin would be noticed, even one
  // that changes a single field.
  const std::string worn = Prefs::GetString("Inv_SkinOnPlayer_Slot0_DataJson");
  inv_->SetPreviewSkin(inv_->SkinsPlayer.Slot[4].GetItem<SkinPlayer>());
  // Skin 4 is not owned, so picking it leads the player to the shop: first the menu page, then the
  // shop tab, with the worn skin untouched.
  inv_->PickSkinFromFrame();
  EXPECT_EQ(menu_->calls, (std::vector<std::string>{"menu 2", "shop 1"}));
  EXPECT_EQ(Prefs::GetString("Inv_SkinOnPlayer_Slot0_DataJson"), worn);

  inv_->SetPreviewSkin(inv_->SkinsPlayer.Slot[15].GetItem<SkinPlayer>());
  // Cleared after the preview, so that the comparison below sees just the lines that picking
  // writes.
  log_.Clear();
  inv_->PickSkinFromFrame();
  EXPECT_EQ(inv_->SkinsPlayerOnPlayer.Slot[0].GetItem<SkinPlayer>().NameSkin, "Skin_15");
  EXPECT_EQ(
      log_.Messages(LogLevel::Info),
      (std::vector<std::string>{"Одет скин=Pennywise", "SkinPlayer.VisualNameSkin=Pennywise"}));

  // The patch runs once: a second menu visit keeps ownership and the worn skin.
  inv_->TestBuySkinPlayerByName("Skin_9");
  inv_->InstallUpdates();
  EXPECT_TRUE(inv_->isBuyedSkinPlayerByName("Skin_9"));
  EXPECT_EQ(inv_->SkinsPlayerOnPlayer.Slot[0].GetItem<SkinPlayer>().NameSkin, "Skin_15");
  // Any stored value but "true" reruns it.
  Prefs::SetString("Hallowen", "True");
  // Running the patch again resets the skins: the bought Skin_9 is lost and the worn Skin_15 gives
  // way to Skin_0. The marker's exact text therefore protects what the player owns.
  inv_->InstallUpdates();
  EXPECT_FALSE(inv_->isBuyedSkinPlayerByName("Skin_9"));
  EXPECT_EQ(inv_->SkinsPlayerOnPlayer.Slot[0].GetItem<SkinPlayer>().NameSkin, "Skin_0");
}

TEST_F(PossessionsTest, AddingBags) {
  EXPECT_FALSE(inv_->GiveBagByName("Bag_5")) << "owned from the first install";
  EXPECT_EQ(log_.Messages(LogLevel::Info),
            (std::vector<std::string>{
                "BagsMy.Slot[j].GetItem<BagSaved>().Name=Bag_5    BagSaved_Loaded.Name=Bag_5"}));
  log_.Clear();
  inv_->TestBuyBagByName("Bag_20");
  inv_->TestBuyBagByName("Bag_20");
  inv_->TestBuyBagByName("Bag 20");
  // The search logs one line for each owned bag it compares and stops at a match. The first
  // purchase compares Bag_5 and adds the bag, the second compares Bag_5 and Bag_20 and refuses,
  // and "Bag 20" is refused without any comparison.
  EXPECT_EQ(log_.Messages(LogLevel::Info),
            (std::vector<std::string>{
                "BagsMy.Slot[j].GetItem<BagSaved>().Name=Bag_5    BagSaved_Loaded.Name=Bag_20",
                "Сумка добавлена Bag_20",
                "BagsMy.Slot[j].GetItem<BagSaved>().Name=Bag_5    BagSaved_Loaded.Name=Bag_20",
                "BagsMy.Slot[j].GetItem<BagSaved>().Name=Bag_20    BagSaved_Loaded.Name=Bag_20",
                "Сумка не добавлена Bag_20", "Сумка не добавлена Bag 20"}));
  EXPECT_EQ(inv_->FindBagByNameInMyInventory("Bag_20"), BagSaved("Bag_20", 20));
  EXPECT_EQ(inv_->FindBagByNameInShop("Bag_15"), BagSaved("Bag_15", 15));
  EXPECT_FALSE(inv_->FindBagByNameInMyInventory("Bag_15"));
}

TEST_F(PossessionsTest, ChoosingABagSizesTheRoundBag) {
  EXPECT_EQ(inv_->BagSurvival.Length(), 5);
  inv_->SelectBagInFrameByName("Bag_30");  // not owned: nothing to choose
  EXPECT_FALSE(inv_->PickedBagSaved);
  // Picking with no bag selected must do nothing, so the bag from the first install stays in use.
  inv_->PickBagInFrame();
  EXPECT_EQ(inv_->BagsMyPickedNowToPlay.Slot[0].GetItem<BagSaved>().Name, "Bag_5");

  ASSERT_TRUE(inv_->GiveBagByName("Bag_30"));
  log_.Clear();
  inv_->SelectBagInFrameByName("Bag_30");
  inv_->PickBagInFrame();
  // The round bag is resized at once on the same controller, from 5 slots to the 30 of the chosen
  // bag, without a restart.
  EXPECT_EQ(inv_->BagSurvival.Length(), 30);
  EXPECT_EQ(InventorySimple("BagsMyPickedNowToPlay", 1).Slot[0].GetItem<BagSaved>(),
            BagSaved("Bag_30", 30));
  EXPECT_EQ(log_.Messages(LogLevel::Info), (std::vector<std::string>{"Сумка куплена"}));

  inv_->SelectBagInFrameByName("Bag_99");
  EXPECT_EQ(inv_->PickedBagSaved, BagSaved("Bag_30", 30)) << "an unknown name changes nothing";
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "SelectBagInFrameByName: no bag named Bag_99"));
}

TEST_F(PossessionsTest, SurvivalSets) {
  ASSERT_EQ(inv_->SurvivalSet.size(), 7u);
  EXPECT_EQ(inv_->SurvivalModeSelectedSet.Length(), 0) << "no set picked on a new account";

  inv_->PickSetSurvival(6);
  // The stored number is how many weapons the set has, not its index. Set 6 happens to have six
  // weapons; set 0 further down stores 3.
  EXPECT_EQ(Prefs::GetInt("SurvivalModeSelectedSet.Length"), 6);
  EXPECT_EQ(Names(inv_->SurvivalModeSelectedSet),
            (std::vector<std::string>{"Hand", "AR-15 Silenced", "AK-103", "Barrett M107", "SAP6",
                                      "USP-S"}));
  EXPECT_EQ(inv_->SurvivalModeSelectedSet.Slot[1].GetItem<SimpleItem>().Open, "false")
      << "a set lends weapons the player does not own";

  inv_->PickSetSurvival(0);
  EXPECT_EQ(Prefs::GetInt("SurvivalModeSelectedSet.Length"), 3);
  EXPECT_EQ(log_.Messages(LogLevel::Info).back(), "INV LENGTH=3");
  // After a restart the controller reads the stored length and only those slots.
  auto* again = engine::NewObject("Again")->AddComponent<InventoryController>();
  EXPECT_EQ(Names(again->SurvivalModeSelectedSet),
            (std::vector<std::string>{"Hand", "UMP45", "P2000"}));

  const std::string before = Prefs::DumpJson();
  // Seven sets make 6 the last index, so 7 is the first one past the end. Neither bad index may
  // disturb the stored set.
  inv_->PickSetSurvival(7);
  inv_->PickSetSurvival(-1);
  EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});

  // A stored length no set has is read as the nearest one, never allocated as given.
  Prefs::SetInt("SurvivalModeSelectedSet.Length", 1 << 30);
  // The stored length is clamped to 6, the length of the longest set, before any slots are made.
  // Taken as given it would ask for about a billion slots.
  auto* odd = engine::NewObject("Odd")->AddComponent<InventoryController>();
  EXPECT_EQ(odd->SurvivalModeSelectedSet.Length(), 6);
}
