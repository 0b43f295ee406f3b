// The player reads names, the save keeps its own: towers, tower ammunition, bags and loot prizes
// read from the names table wherever they are shown, a name the table lacks reads as itself, and
// a prize reads as what it grants.
#include <string>
#include <vector>

#include "defense/DefenseBaseScene.h"
#include "defense/SpawnTowerController.h"
#include "defense/VisualSlotChainAmmo.h"
#include "economy/BattlePass.h"
#include "economy/GiveLootSystem.h"
#include "economy/LootBoxSystem.h"
#include "economy/UIStore.h"
#include "foundation/DisplayNames.h"
#include "inventory/InventoryController.h"
#include "inventory/ItemCatalog.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Text.h"
#include "screens/MenuScreen.h"
#include "screens/UIMenu.h"
#include "survival/MapSurvivalScene.h"
#include "survival/SurvivalGameBag.h"
#include "tests/phone/PhoneFixture.h"

using namespace phone_test;

namespace {

std::string TextAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* go = !root || path.empty() ? root : root->FindChild(path);
  auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

class Names : public PhoneFixture {};

}  // namespace

TEST(DisplayNames, EachKindReadsItsTableAndANameItLacksAsItself) {
  using Kind = std::string (*)(const std::string&);
  const struct {
    Kind kind;
    const char* internal;
    const char* shown;
  } rows[] = {
      {DisplayNames::TowerClass, "LowTower", "Light"},
      {DisplayNames::TowerClass, "RangeTower", "Long range"},
      {DisplayNames::Tower, "T1_1", "Sentry"},
      {DisplayNames::Tower, "T2_4", "Harrier"},
      {DisplayNames::Tower, "T3_6", "Titan"},
      {DisplayNames::TowerAmmo, "DMG_1", "Basic rounds"},
      {DisplayNames::TowerAmmo, "DMG_Slow", "Frost rounds"},
      {DisplayNames::TowerAmmo, "DMG_Through", "Piercing rounds"},
      {DisplayNames::Bag, "Bag_5", "Bag of 5"},
      {DisplayNames::Bag, "Bag_30", "Bag of 30"},
      {DisplayNames::Loot, "Turret M. 5", "Stinger tower"},
      {DisplayNames::Loot, "Turret U. 1", "Lancer tower"},
      {DisplayNames::Loot, "Bag 10", "Bag of 10"},
      {DisplayNames::Loot, "Zoded 2", "150 Zoded"},
      {DisplayNames::Loot, "Ammo T Box 3", "Frost rounds box"},
      {DisplayNames::Loot, "Pistol 1", "P2000"},
      {DisplayNames::Loot, "XpBoost25", "Pass boost +25%"},
      // Not in the table: shown as the internal name, never as nothing.
      {DisplayNames::TowerClass, "SideTower", "SideTower"},
      {DisplayNames::Tower, "T9_9", "T9_9"},
      {DisplayNames::TowerAmmo, "DMG_Laser", "DMG_Laser"},
      {DisplayNames::Bag, "Bag_99", "Bag_99"},
      {DisplayNames::Loot, "Turret X. 1", "Turret X. 1"},
      {DisplayNames::Loot, "", ""},
      // One kind's table does not answer for another's.
      {DisplayNames::Tower, "Bag_5", "Bag_5"},
      {DisplayNames::Loot, "T1_1", "T1_1"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.kind(r.internal), r.shown) << r.internal;
}

// Every name of the catalogs has a shown name of its own, and a prize reads as what it grants:
// a tower prize as its tower, a weapon prize as its weapon, a bag prize as its bag.
TEST(DisplayNames, EveryCatalogNameIsShownAndAPrizeReadsAsWhatItGrants) {
  for (const TowerSaved& t : ItemCatalog::Towers())
    EXPECT_NE(DisplayNames::Tower(t.NameTower), t.NameTower);
  for (const TowerAmmoSaved& a : ItemCatalog::TowerAmmo())
    EXPECT_NE(DisplayNames::TowerAmmo(a.NameType), a.NameType);
  for (const BagSaved& b : ItemCatalog::Bags()) EXPECT_NE(DisplayNames::Bag(b.Name), b.Name);

  using Kind = GiveLootSystem::Effect::Kind;
  for (const GiveLootSystem::Row& row : GiveLootSystem::Catalog())
    for (const std::string& name : row.names) {
      SCOPED_TRACE(name);
      const GiveLootSystem::Effect& e = row.effects.front();
      std::string shown = DisplayNames::Loot(name);
      if (e.kind == Kind::Tower) {
        ASSERT_LT(e.index, static_cast<int>(ItemCatalog::Towers().size()));
        EXPECT_EQ(shown, DisplayNames::Tower(ItemCatalog::Towers()[e.index].NameTower) + " tower");
      } else if (e.kind == Kind::Weapon) {
        std::string weapon;
        for (const SimpleItem& w : ItemCatalog::Weapons())
          if (ItemCatalog::CatalogInventoryOf(w) == "All" + e.type && w.IDNum == e.index)
            weapon = w.VisualName;
        EXPECT_EQ(shown, weapon);
      } else if (e.kind == Kind::Bag) {
        EXPECT_EQ(shown, DisplayNames::Bag(e.type));
      } else {
        EXPECT_NE(shown, name) << "a prize has a name of the table";
      }
    }
  // The loot tables and the pass name only prizes of the catalog, so all of them are covered.
  for (const auto& row : LootBoxSystem::Table())
    EXPECT_NE(GiveLootSystem::FindRow(row.name), nullptr) << row.name;
  for (int tier = 0; tier < BattlePass::kTiers; ++tier)
    for (const auto* rewards : {&BattlePass::FreeRewards(tier), &BattlePass::PayRewards(tier)})
      for (const BattlePass::Reward& r : *rewards)
        EXPECT_TRUE(r.skin || GiveLootSystem::FindRow(r.name)) << r.name;
}

// The pages and round displays show the shown names; object names and the save keep theirs.
TEST_F(Names, MenuPagesTheLootRevealAndTheRoundDisplaysShowTheShownNames) {
  RegisterMenuScreen();
  Load("Menu");
  engine::GameObject* canvas = engine::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  engine::GameObject* inventory = canvas->FindChild("Inventory");
  ASSERT_NE(inventory, nullptr);
  EXPECT_EQ(TextAt(inventory, "Bags/Bag_5/Text"), "Bag of 5");
  EXPECT_EQ(TextAt(inventory, "Bags/Bag_30/Text"), "Bag of 30");

  auto* inv = engine::Find("Menu")->GetComponent<InventoryController>();
  ASSERT_NE(inv, nullptr);
  inv->SelectBagInFrameByName("Bag_5");
  EXPECT_EQ(TextAt(inv->PreviewFrameBag_obj_Text_Name.get(), ""), "Bag of 5");
  inv->SetPreviewTowerInShop(9);  // "T2_4"
  EXPECT_EQ(TextAt(inv->PreviewFrameTowerShop_obj.get(), "Name"), "Harrier");
  inv->SetPreviewAmmoTower(2);  // "DMG_Slow"
  EXPECT_EQ(TextAt(inv->PreviewFrameAmmoTower_obj.get(), "Name"), "Frost rounds");

  // The store's bag cards and tower ammunition table.
  auto* store = engine::FindObjectOfType<UIStore>();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->Bag.size(), 4u);
  EXPECT_EQ(TextAt(store->Bag[0], "Name"), "Bag of 10");
  EXPECT_EQ(TextAt(store->Bag[3], "Name"), "Bag of 30");
  EXPECT_EQ(TextAt(canvas, "Shop/AmmoShopPage/View/Content/DMG_AOEName"), "Blast rounds");

  // The loot reveal: every prize in its place under its shown name; the save keeps the draw's
  // internal names.
  LootBoxSystem* box = engine::Find("Menu")->GetComponent<LootBoxSystem>();
  ASSERT_NE(box, nullptr);
  engine::Prefs::SetInt("LootBox_4", 1);
  box->OpenChest(4);
  box->StartLootBox();
  Frame();
  std::vector<LootBoxItem> draw = box->LootFromChest;
  ASSERT_EQ(draw.size(), 50u);
  box->BSkipAll();
  for (size_t k = 0; k < draw.size(); ++k)
    EXPECT_EQ(TextAt(box->BoxSlots[k], "Open/Name"), DisplayNames::Loot(draw[k].Name)) << k;

  // The battle pass: tier 5's free reward is "Turret M. 1".
  BattlePass* pass = engine::Find("Menu")->GetComponent<BattlePass>();
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(TextAt(pass->FreeSlot[4], "Name"), "Sentry tower");

  // The defense round's tower choice: a new account owns two "T1_1".
  RegisterMapDefenseBaseScene();
  Load("MapDefenseBase");
  auto* towers = engine::FindObjectOfType<SpawnTowerController>();
  ASSERT_NE(towers, nullptr);
  towers->DrawTypeTowers("LowTower");
  EXPECT_EQ(TextAt(towers->SlotTower[0].get(), "Button/Name"), "Sentry");
  EXPECT_EQ(TextAt(towers->SlotTower[1].get(), "Button/Name"), "Sentry");

  // Its ammunition order names the ammunition tapped.
  engine::GameObject* chain =
      engine::Find("Overlays")->FindChild("ChainPanelHolder/UITowerAmmo/Panel");
  ASSERT_NE(chain, nullptr);
  auto* position = chain->FindChild("ChainRange3")->GetComponent<VisualSlotChainAmmo>();
  ASSERT_NE(position, nullptr);
  position->ClickAmmo();
  const std::string type = ItemCatalog::TowerAmmo()[position->AmmoId].NameType;
  EXPECT_EQ(TextAt(chain, "AmmoName"), DisplayNames::TowerAmmo(type));
  EXPECT_NE(TextAt(chain, "AmmoName"), type);

  // The survival bag reads as the bag the account plays with: a new account's is "Bag_5".
  RegisterMapSurvivalScene();
  Load("MapSurvival");
  auto* bag = engine::FindObjectOfType<SurvivalGameBag>();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(TextAt(bag->BagTitle.get(), ""), "Bag of 5");
}
