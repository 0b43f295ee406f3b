// Catalog weapons, weapon ammunition and the main loadout.
#include "InventoryFixture.h"
#include "RecordingPainter.h"
#include "inventory/InventoryDefense.h"

using engine::LogLevel;
using engine::Prefs;

namespace {

// Gives the tests one account object whose controller owns the starting weapons, and reads back
// its main loadout as names. The base set-up has to run first, and the log is emptied last,
// because several tests compare the complete list of Info messages.
class WeaponsTest : public InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    inv_ = AddAccountObject();
    log_.Clear();
  }
  // Loadout as catalog names ("" for an empty slot).
  std::vector<std::string> Loadout() {
    std::vector<std::string> out;
    for (const auto& s : inv_->MainInventoryWeapon.Slot)
      out.push_back(s.Empty() ? "" : s.GetItem<SimpleItem>().VisualName);
    return out;
  }
  // Dereferences the lookup unchecked, so the pair must exist in the catalog; an unknown type or
  // index gives an empty result. The item comes back as a copy.
  SimpleItem Catalog(const std::string& type, int i) {
    return *inv_->WeaponByTypeAndIndexInShop(type, i);
  }
  InventoryController* inv_ = nullptr;
};

}  // namespace

TEST_F(WeaponsTest, OpeningCatalogWeapons) {
  // A false result here means "already owned", and the empty log afterwards shows that such a call
  // is silent.
  EXPECT_FALSE(inv_->OpenWeaponByTypeAndIndexInShop("Pistol", 0))
      << "P2000 is owned from the start";
  EXPECT_FALSE(inv_->OpenWeaponByTypeAndIndexInShop("Melee", 0));
  EXPECT_TRUE(log_.Lines().empty());

  // Indexes count from 0 but catalog names from 1, so index 1 opens AllSniper_2, which sits in
  // Slot[1]. Opening it a second time returns false.
  EXPECT_TRUE(inv_->OpenWeaponByTypeAndIndexInShop("Sniper", 1));
  EXPECT_EQ(log_.Messages(LogLevel::Info),
            (std::vector<std::string>{"GUN=true", "NAME=AllSniper_2"}));
  EXPECT_EQ(InventorySimple("AllSniper", 3).Slot[1].GetItem<SimpleItem>().Open, "true");
  EXPECT_FALSE(inv_->OpenWeaponByTypeAndIndexInShop("Sniper", 1));

  // The snapshot proves that refused calls write nothing. The pairs cover a category without
  // weapons, an unknown type, a type in the wrong letter case, the index just after the valid 5,
  // and a negative index.
  const std::string before = Prefs::DumpJson();
  for (auto [type, index] :
       {std::pair{"Special", 0}, {"Laser", 0}, {"pistol", 1}, {"Rifle", 6}, {"Rifle", -1}}) {
    EXPECT_FALSE(inv_->OpenWeaponByTypeAndIndexInShop(type, index)) << type << " " << index;
    EXPECT_FALSE(inv_->WeaponByTypeAndIndexInShop(type, index)) << type << " " << index;
  }
  EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});

  EXPECT_EQ(inv_->WeaponByTypeAndIndexInShop("Melee", 0)->VisualName, "Hand");
  EXPECT_EQ(inv_->FindWeaponInShopByShopInventoryAndIndex(inv_->AllRifle, 5).VisualName,
            "AR-15 Silenced");
  // Only the three starting weapons are owned.
  int owned = 0;
  // Open is stored as text, so ownership is a comparison with "true" that adds 0 or 1 to the
  // count. AllSpecial is left out of the sum because it has no slots, which is checked below.
  for (auto* cat :
       {&inv_->AllMelee, &inv_->AllPistol, &inv_->AllRifle, &inv_->AllShotgun, &inv_->AllSniper})
    for (const auto& s : cat->Slot) owned += s.GetItem<SimpleItem>().Open == "true";
  EXPECT_EQ(owned, 4);  // with the VSS opened above
  EXPECT_EQ(inv_->AllSpecial.Length(), 0);
}

TEST_F(WeaponsTest, AmmunitionStocksPerType) {
  struct Row {
    const char* type;
    const char* kind;
    int add;
    bool given;
    int shownAfter;
  };
  // The rows run in order on one inventory. Shown stocks include what was there before: 700 after
  // adding 30 means 670 pistol rounds at the start, and -50 after -2050 means 2000 for the rifle.
  // Stocks are not held at zero, and a refused type or kind shows 0.
  const Row rows[] = {
      {"Pistol", "Default", 30, true, 700},   {"Rifle", "Default", -2050, true, -50},
      {"Shotgun", "Default", 104, true, 104}, {"Sniper", "Default", 0, true, 0},
      {"Special", "Default", 50, true, 50},   {"Melee", "Default", 10, false, 0},
      {"Pistol", "Hollow", 10, false, 0},     {"Grenade", "Default", 10, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.type) + " " + r.kind);
    EXPECT_EQ(inv_->GiveWeaponAmmo(r.type, r.kind, r.add), r.given);
    EXPECT_EQ(inv_->ShowWeaponAmmoByTypeAndName(r.type, r.kind), r.shownAfter);
  }
  // Looks at the ammunition inventory itself, so the negative stock is seen to be kept there and
  // not just reported by the getter.
  EXPECT_EQ(InventorySimple("WeaponAmmunition_Rifle", 1).Slot[0].GetItem<WeaponAmmoSaved>(),
            WeaponAmmoSaved("Default", -50));

  log_.Clear();
  inv_->TestBuyAmmoWeapon("Sniper", "Default", 80);
  inv_->TestBuyAmmoWeapon("Melee", "Default", 80);
  EXPECT_EQ(
      log_.Messages(LogLevel::Info),
      (std::vector<std::string>{"TestBuyAmmoTowers", "WeaponType= NameType=Default CountToAdd=80",
                                "TestBuyAmmoTowers"}));
  // The table left the sniper stock at 0, so buying 80 reads as exactly 80.
  EXPECT_EQ(inv_->ShowWeaponAmmoByTypeAndName("Sniper", "Default"), 80);
}

TEST_F(WeaponsTest, LoadoutPlacement) {
  // Needed because a weapon that is not owned is refused by the loadout, which would make the
  // Glock cases pass or fail for the wrong reason.
  ASSERT_TRUE(inv_->OpenWeaponByTypeAndIndexInShop("Pistol", 3));  // Glock 17 owned
  const std::vector<std::string> start = {"Hand", "P2000", "UMP45", "", ""};
  ASSERT_EQ(Loadout(), start);

  struct Step {
    const char* type;
    int index;
    int slot;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  // Slot 0 takes melee alone. A firearm needs the slot before it filled and may not be in the
  // loadout twice. The exception is moving UMP45 from slot 2 to slot 1 while slot 3 is free: it
  // replaces P2000 and slot 2 becomes empty. Refused steps leave the loadout as it was.
  const Case cases[] = {
      {"slot 4 after an empty slot 3", {{"Pistol", 3, 4}}, start},
      {"slot 3 follows slot 2", {{"Pistol", 3, 3}}, {"Hand", "P2000", "UMP45", "Glock 17", ""}},
      {"moving into slot 1 while slot 3 is free", {{"Rifle", 0, 1}}, {"Hand", "UMP45", "", "", ""}},
      {"moving into slot 1 with slot 3 filled is a duplicate",
       {{"Pistol", 3, 3}, {"Rifle", 0, 1}},
       {"Hand", "P2000", "UMP45", "Glock 17", ""}},
      {"a duplicate elsewhere", {{"Pistol", 0, 3}}, start},
      {"replacing slot 2", {{"Pistol", 3, 2}}, {"Hand", "P2000", "Glock 17", "", ""}},
      {"a firearm never goes to slot 0", {{"Pistol", 3, 0}}, start},
      {"melee only in slot 0", {{"Melee", 0, 3}, {"Melee", 0, 0}}, start},
      {"a weapon not owned", {{"Sniper", 2, 3}}, start},
      {"slots outside the loadout", {{"Pistol", 3, 5}, {"Pistol", 3, -1}}, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Step& s : c.steps) {
      // Placement acts on the current preview item, so the item must be set before the slot is
      // chosen.
      inv_->SetPreviewItem(Catalog(s.type, s.index));
      inv_->PutPickedItemInSlotDefenseBase(s.slot);
    }
    EXPECT_EQ(Loadout(), c.expected);
    // Back to the starting loadout for the next case.
    for (int i = 0; i < 5; ++i) {
      // Writes the slots directly, past the placement rules under test. Index 0 of Melee, Pistol
      // and Rifle gives Hand, P2000 and UMP45; the last branch serves slot 2, as slots 3 and 4
      // start empty.
      if (start[i].empty())
        inv_->MainInventoryWeapon.Slot[i].DeleteItem();
      else
        inv_->MainInventoryWeapon.Slot[i].SetItem(Catalog(i == 0   ? "Melee"
                                                          : i == 1 ? "Pistol"
                                                                   : "Rifle",
                                                          0));
    }
  }
}

TEST_F(WeaponsTest, LoadoutLogsAndTheAcceptButton) {
  RecordingPainter painter;
  SetInventoryPainter(&painter);
  engine::GameObject* accept = engine::NewObject("BtnAcceptWeapon");
  inv_->BtnAcceptWeapon = accept;

  inv_->PutPickedItemInSlotDefenseBase(3);  // nothing picked: nothing at all
  // The recorder still reads -1, whereas a painted button reads 1 below, so this shows that the
  // button was not touched.
  EXPECT_EQ(painter.of(accept).opacity, -1);

  inv_->SetPreviewItem(Catalog("Sniper", 0));  // not owned
  inv_->PutPickedItemInSlotDefenseBase(3);
  // Even a refused placement shows the accept button and makes it usable, because an item is
  // picked.
  EXPECT_EQ(painter.of(accept).opacity, 1.0f);
  EXPECT_TRUE(painter.of(accept).usable);

  log_.Clear();
  inv_->SetPreviewItem(Catalog("Rifle", 0));
  inv_->PutPickedItemInSlotDefenseBase(1);
  inv_->SetPreviewItem(Catalog("Melee", 0));
  inv_->PutPickedItemInSlotDefenseBase(0);
  // UMP45 already sits in slot 2, so its placement logs the matching name before the slot line.
  // The melee placement logs one line.
  EXPECT_EQ(log_.Messages(LogLevel::Info),
            (std::vector<std::string>{"Name AllRifle_1==AllRifle_1", "Range SlotGameInventory=1",
                                      "Melee SlotGameInventory=0"}));
}

TEST_F(WeaponsTest, ActionButtonOpensThePickerOrTheStore) {
  // Records page requests as text so that their order can be compared. It sits on the controller's
  // own game object, and the two empty overrides leave no trace in the list.
  struct Menu : engine::Component, IMenuPages {
    std::vector<std::string> calls;
    void UIOpenWelcome() override {}
    void UIOpenUpdateInfo() override {}
    void OpenMenu(int id) override { calls.push_back("menu " + std::to_string(id)); }
    void OpenShop(int id) override { calls.push_back("shop " + std::to_string(id)); }
    void OpenSlotPickWeapon(int id) override { calls.push_back("pick " + std::to_string(id)); }
  };
  auto* menu = inv_->gameObject()->AddComponent<Menu>();
  inv_->PickItemDefenseBase();  // nothing picked
  inv_->SetPreviewItem(Catalog("Pistol", 0));
  inv_->PickItemDefenseBase();
  inv_->SetPreviewItem(Catalog("Shotgun", 2));
  inv_->PickItemDefenseBase();
  // The owned pistol leads to the picker. The shotgun is not owned, so the menu page is opened
  // first and the shop section after it.
  EXPECT_EQ(menu->calls, (std::vector<std::string>{"pick 0", "menu 2", "shop 0"}));
}

TEST_F(WeaponsTest, DefenseDiagnosticLogsTheLoadout) {
  engine::GameObject* go = engine::NewObject("Diag");
  // The controller has to be assigned before the step below, in which the component does its
  // logging. The second object is left without one to provoke the error.
  go->AddComponent<InventoryDefense>()->InventoryController = inv_;
  engine::NewObject("Lost")->AddComponent<InventoryDefense>();
  engine::Runtime::Get().Step();
  // Two plain header lines enclose the three filled slots; the two empty slots add no line. The
  // melee weapon shows a dash in place of an ammunition count.
  EXPECT_EQ(
      log_.Messages(LogLevel::Info),
      (std::vector<std::string>{
          "InventoryDefense", "InventoryDefense NameItem=AllMelee_1          VisualAmmo=—",
          "InventoryDefense NameItem=AllPistol_1          VisualAmmo=6",
          "InventoryDefense NameItem=AllRifle_1          VisualAmmo=25", "InventoryDefense"}));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "InventoryDefense has no InventoryController"));
}
