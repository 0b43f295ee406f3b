// The slot store's key scheme, slot semantics and the stored JSON of every saved record.
#include <functional>

#include "InventoryFixture.h"
#include "inventory/ItemCatalog.h"

using engine::LogLevel;
using engine::Prefs;

namespace {
// Adds no account object, so each test starts with an empty store and can compare its whole
// content.
class SlotStoreTest : public InventoryFixture {};

// Returns a copy of the catalog weapon. An unknown name is reported as a failure and gives a blank
// record, so the calling test goes on and may show further failures caused by it.
SimpleItem Weapon(const std::string& name) {
  for (const SimpleItem& w : ItemCatalog::Weapons())
    if (w.NameItem == name) return w;
  ADD_FAILURE() << "no catalog weapon " << name;
  return {};
}
}  // namespace

TEST_F(SlotStoreTest, StoredWeaponRecordIsTheSaveFormatCharacterForCharacter) {
  InventorySimple pistols("AllPistol", 6);
  pistols.Slot[0].SetItem(Weapon("AllPistol_1"));
  // The text is compared as a string and not as parsed JSON, so the order of the fields, the lack
  // of spaces and the split between numbers and quoted numbers are all part of the format. Damage
  // is the text "12", while GlobalInit is a bare 1.
  EXPECT_EQ(
      Prefs::GetString("Inv_AllPistol_Slot0_DataJson"),
      R"({"NameItem":"AllPistol_1","GlobalInit":1,"TypeWeapon":1,"Rarity":"red","Open":"true","Type":"Range","IDNum":0,"VisualName":"P2000","VisualDamage":"12","VisualFireRate":"0.5/s","VisualScatter":"5","VisualDistance":"35","VisualReloadTime":"1s","VisualMagazineSize":"6"})");
  EXPECT_EQ(Prefs::GetString("Inv_AllPistol_Slot0_TypeClass"), "SimpleItem");
  EXPECT_EQ(Prefs::GetString("Inv_AllPistol_Slot0_Empty"), "false");
  // The constructor takes IDNum before Rarity.
  EXPECT_EQ(SimpleItem("AllPistol_1", 1, TypeWeapon::Pistol, 0, "red", "true", "Range", "P2000",
                       "12", "0.5/s", "5", "35", "1s", "6"),
            Weapon("AllPistol_1"));
}

TEST_F(SlotStoreTest, EveryRecordHasItsFixedJsonForm) {
  // Empty texts are written out and not left out, a negative count keeps its sign, and a float is
  // written in its short form: 0.1f gives 0.1 and not the longer digits of the nearest double. The
  // drop record is read back below as cases[7], so a new case belongs after it, or that index must
  // change.
  const std::pair<std::string, std::string> cases[] = {
      {engine::ToJson(TowerAmmoSaved("DMG_1", 5)),
       R"({"NameType":"DMG_1","Count":5,"BulletTemplateName":"","VisualName":"","VisualDescription":""})"},
      {engine::ToJson(ItemCatalog::TowerAmmo()[0]),
       R"({"NameType":"DMG_1","Count":0,"BulletTemplateName":"","VisualName":"Bullet\nXX","VisualDescription":"Deals 20 damage to an enemy on hit"})"},
      {engine::ToJson(WeaponAmmoSaved("Default", -20)), R"({"NameType":"Default","Count":-20})"},
      {engine::ToJson(BagSaved("Bag_30", 30)), R"({"Name":"Bag_30","Count":30})"},
      {engine::ToJson(SkinPlayer("Skin_8", "Pumpkin ||", "false")),
       R"({"NameSkin":"Skin_8","VisualNameSkin":"Pumpkin ||","Open":"false"})"},
      {engine::ToJson(ChainQueueTowerAmmo({6, 5, 4, 3, 2, 1, 0})),
       R"({"DataArr":[6,5,4,3,2,1,0]})"},
      {engine::ToJson(TowerSaved("T3_6", "RangeTower")),
       R"({"NameTower":"T3_6","TypeTower":"RangeTower","VisualTypeTower":"","VisualNameTower":"","VisualHp":"","VisualDMG":"","VisualAttackSpeed":"","VisualAttackRange":"","VisualGunsCount":""})"},
      {engine::ToJson(
           LastDropFromBoxSaved({LootBoxItem("Rubies 2", 1.5f), LootBoxItem("AK-103", 0.1f)})),
       R"({"GivenDrop":[{"Name":"Rubies 2","Chance":1.5,"ImgItem":{"instanceID":0}},{"Name":"AK-103","Chance":0.1,"ImgItem":{"instanceID":0}}]})"},
      {engine::ToJson(SimpleItem{}),
       R"({"NameItem":"","GlobalInit":0,"TypeWeapon":0,"Rarity":"","Open":"","Type":"","IDNum":0,"VisualName":"","VisualDamage":"","VisualFireRate":"","VisualScatter":"","VisualDistance":"","VisualReloadTime":"","VisualMagazineSize":""})"},
  };
  for (const auto& [json, expected] : cases) EXPECT_EQ(json, expected);

  // Reading back: the drop keeps its names, the tower its display texts.
  auto drop = engine::FromJson<LastDropFromBoxSaved>(cases[7].second);
  // Asserted because the lines below dereference the result.
  ASSERT_TRUE(drop);
  ASSERT_EQ(drop->GivenDrop.size(), 2u);
  EXPECT_EQ(drop->GivenDrop[1].Name, "AK-103");
  EXPECT_EQ(engine::FromJson<TowerSaved>(engine::ToJson(ItemCatalog::Towers()[12])),
            ItemCatalog::Towers()[12]);
}

TEST_F(SlotStoreTest, KeysSlotStatesAndTheirStoredTexts) {
  InventorySimple towers("TowersMy", 60);
  EXPECT_EQ(towers.Slot[12].KeyDataJson(), "Inv_TowersMy_Slot12_DataJson");
  // A reference into the inventory, not a copy, so the steps below all act on the same slot and
  // whatever it remembers between calls.
  SlotInventorySimple& slot = towers.Slot[12];

  // Never written: empty, texts empty, and reading wrote nothing.
  EXPECT_TRUE(slot.Empty());
  EXPECT_EQ(slot.TypeClass(), "");
  EXPECT_EQ(slot.DataJson(), "");
  // Neither building 60 slots nor asking one for its state may create a key. Otherwise merely
  // opening an inventory would change the save.
  EXPECT_EQ(Prefs::DumpJson(), "{}");

  slot.SetItem(TowerSaved("T1_1", "LowTower"));
  EXPECT_FALSE(slot.Empty());
  EXPECT_EQ(Prefs::GetString("Inv_TowersMy_Slot12_Empty"), "false");
  EXPECT_EQ(Prefs::GetString("Inv_TowersMy_Slot12_TypeClass"), "TowerSaved");
  EXPECT_EQ(slot.GetItem<TowerSaved>().NameTower, "T1_1");

  // The slot is filled, so the call returns false and the tower already there stays. After
  // DeleteItem below the same call succeeds, because an empty text in the Empty key counts as
  // empty, just like a missing key.
  EXPECT_FALSE(slot.SetItemIfEmty(TowerSaved("T2_1", "MiddleTower")));
  EXPECT_EQ(slot.GetItem<TowerSaved>().NameTower, "T1_1");

  slot.DeleteItem();
  for (const char* key : {"Inv_TowersMy_Slot12_Empty", "Inv_TowersMy_Slot12_TypeClass",
                          "Inv_TowersMy_Slot12_DataJson"}) {
    EXPECT_TRUE(Prefs::HasKey(key)) << key << ": emptying writes texts, it deletes no key";
    EXPECT_EQ(Prefs::GetString(key), "") << key;
  }
  EXPECT_TRUE(slot.SetItemIfEmty(TowerSaved("T2_1", "MiddleTower")));
  // A second inventory with the same name has no copy of the record, so it has to read what was
  // really stored.
  EXPECT_EQ(InventorySimple("TowersMy", 60).Slot[12].GetItem<TowerSaved>().NameTower, "T2_1");
  EXPECT_EQ(Prefs::GetString("Inv_TowersMy_Slot12_Empty"), "false") << "\"true\" is never written";
}

TEST_F(SlotStoreTest, CountsSwapsAndClearing) {
  InventorySimple inv("Bags", 4);
  inv.Slot[1].SetItem(BagSaved("Bag_5", 5));
  inv.Slot[3].SetItem(BagSaved("Bag_10", 10));
  EXPECT_EQ(inv.CountEmpty(), 2);
  EXPECT_EQ(inv.GetEmptySlotsIndexes(), (std::vector<int>{0, 2}));

  const std::string before = Prefs::DumpJson();
  // A swap needs two filled slots inside the inventory. The pairs cover an empty source, an empty
  // target, two empty slots, index 4 just past the end and a negative index; none of them may
  // write.
  const std::pair<int, int> refused[] = {{0, 1}, {1, 0}, {0, 2}, {1, 4}, {-1, 3}};
  for (auto [from, to] : refused) {
    EXPECT_FALSE(inv.SwapSlots(from, to)) << from << "<->" << to;
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{}) << from << "<->" << to;
  }

  EXPECT_TRUE(inv.SwapSlots(1, 3));
  EXPECT_EQ(inv.Slot[1].GetItem<BagSaved>().Name, "Bag_10");
  EXPECT_EQ(inv.Slot[3].GetItem<BagSaved>().Name, "Bag_5");
  // The first inventory might answer from its own copies, so a new one confirms that both records
  // and their filled state reached the store.
  InventorySimple reread("Bags", 4);
  EXPECT_EQ(reread.Slot[1].GetItem<BagSaved>().Name, "Bag_10");
  EXPECT_FALSE(reread.Slot[1].Empty());
  EXPECT_FALSE(reread.Slot[3].Empty());

  inv.ClearInventory();
  EXPECT_EQ(InventorySimple("Bags", 4).CountEmpty(), 4);
}

TEST_F(SlotStoreTest, ShorterInventoryLeavesHigherSlotsStoredAndUnread) {
  // A temporary inventory of six slots stores a weapon in the last one, which the shorter
  // inventory below does not cover.
  InventorySimple("SurvivalModeSelectedSet", 6).Slot[5].SetItem(Weapon("AllPistol_6"));
  InventorySimple shorter("SurvivalModeSelectedSet", 3);
  EXPECT_EQ(shorter.Length(), 3);
  EXPECT_EQ(shorter.CountEmpty(), 3);
  // SlotAt is the checked way to a slot: an index outside the range gives a null pointer and one
  // error that names the inventory and its valid range.
  EXPECT_EQ(shorter.SlotAt(5), nullptr);
  EXPECT_TRUE(log_.Contains(LogLevel::Error,
                            "Inventory SurvivalModeSelectedSet: slot index 5 is outside 0..2"));
  EXPECT_TRUE(Prefs::HasKey("Inv_SurvivalModeSelectedSet_Slot5_DataJson"));
  // Opening the inventory with six slots again brings the old weapon back. Code that lengthens an
  // inventory must therefore expect leftovers in the slots it gains.
  EXPECT_EQ(InventorySimple("SurvivalModeSelectedSet", 6).Slot[5].GetItem<SimpleItem>().VisualName,
            "USP-S");
  // A negative length is taken as zero, giving an inventory without slots.
  EXPECT_EQ(InventorySimple("Nothing", -3).Length(), 0);
}

TEST_F(SlotStoreTest, WeaponAmmunitionReadsAsTowerAmmunition) {
  InventorySimple ammo("WeaponAmmunition_Rifle", 1);
  ammo.Slot[0].SetItem(WeaponAmmoSaved("Default", 2000));
  // The read goes by the fields in the JSON and not by the type the slot was written with.
  // NameType and Count exist in both records; the fields that weapon ammunition lacks cause no
  // error.
  const TowerAmmoSaved asTower = ammo.Slot[0].GetItem<TowerAmmoSaved>();
  EXPECT_EQ(asTower.NameType, "Default");
  EXPECT_EQ(asTower.Count, 2000);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(SlotStoreTest, CopiesAreReadOnceAndRawAccessorsGoToTheStore) {
  InventorySimple inv("Bags", 1);
  SlotInventorySimple& slot = inv.Slot[0];
  slot.SetItem(BagSaved("Bag_5", 5));
  // Writes to the store behind the slot's back. GetItem keeps serving the copy from SetItem, while
  // GetSlotDataJson reads the store, so the two disagree until something is written through the
  // slot.
  Prefs::SetString("Inv_Bags_Slot0_DataJson", R"({"Name":"Bag_15","Count":15})");
  EXPECT_EQ(slot.GetItem<BagSaved>().Name, "Bag_5") << "served from the copy";
  EXPECT_EQ(slot.GetSlotDataJson(), R"({"Name":"Bag_15","Count":15})");

  slot.SetSlotDataJson(R"({"Name":"Bag_20","Count":20})");
  EXPECT_EQ(slot.GetItem<BagSaved>().Name, "Bag_20") << "a raw write drops the stale copy";
  // The raw setters change one key at a time: here the slot becomes empty while its record text is
  // still stored.
  slot.SetSlotEmpty(true);
  EXPECT_TRUE(slot.Empty());
  EXPECT_TRUE(slot.GetSlotEmpty());
  slot.SetSlotTypeClass("BagSaved");
  EXPECT_EQ(slot.TypeClass(), "BagSaved");
}

TEST_F(SlotStoreTest, DebugInvWritesTheInventoryToTheLog) {
  InventorySimple inv("BagsMy", 2);
  inv.Slot[1].SetItem(BagSaved("Bag_5", 5));
  log_.Clear();
  // The flag adds each slot's key prefix to its line and the second argument is put before the
  // heading. With an empty argument the heading still starts with a space, as the fifth expected
  // line shows.
  inv.DebugInv(true, "X");
  inv.DebugInv(false, "");
  const std::vector<std::string> expected = {
      "X \n DebugInv [BagsMy].Slot.Length=2 "
      "########################################################",
      "#Slot [0]=EMPTY [ADRESS]=Inv_BagsMy_Slot0",
      R"(#Slot[1]={"Name":"Bag_5","Count":5} [ADRESS]=Inv_BagsMy_Slot1)",
      "DebugInv [BagsMy] Empty= 1 Full=1 #############END#############",
      " \n DebugInv [BagsMy].Slot.Length=2 "
      "########################################################",
      "#Slot [0]=EMPTY",
      R"(#Slot[1]={"Name":"Bag_5","Count":5})",
      "DebugInv [BagsMy] Empty= 1 Full=1 #############END#############",
  };
  EXPECT_EQ(log_.Messages(LogLevel::Info), expected);
}

// A hand-edited or broken slot text never crashes: it is logged with its key, read as the zero
// record, and the operations that would write it back change nothing in the store.
TEST_F(SlotStoreTest, UnreadableRecordTextIsLoggedReadAsZeroAndNothingIsWritten) {
  // Fills the store that all the cases share. Each case breaks one key of it, and the controller
  // built here is not the one under test.
  auto* inventory = engine::NewObject("Account")->AddComponent<InventoryController>();
  inventory->FirstInstall();
  inventory->UpdateHalloween();
  inventory->TestBuyTowers(0);
  inventory->LoadTowersOnLevel();

  struct Case {
    const char* key;
    const char* text;
    // True means that the operation took effect or found something. Each case must give false, so
    // the lambdas join their checks with "or" and one wrong answer is enough to fail.
    std::function<bool(InventoryController&)> op;  // returns the operation's result
  };
  // The texts are of two kinds: some are not JSON at all, such as "{]", and others are valid JSON
  // but no object, such as [1,2,3], null or a bare string. Both must be handled as unreadable.
  const Case cases[] = {
      {"Inv_AllPistol_Slot1_DataJson", "{\"NameItem\":",
       [](InventoryController& c) { return c.OpenWeaponByTypeAndIndexInShop("Pistol", 1); }},
      {"Inv_AllPistol_Slot1_DataJson", "[1,2,3]",
       [](InventoryController& c) {
         return c.WeaponByTypeAndIndexInShop("Pistol", 1).has_value();
       }},
      {"Inv_WeaponAmmunition_Pistol_Slot0_DataJson", "not json",
       [](InventoryController& c) {
         return c.GiveWeaponAmmo("Pistol", "Default", 10) ||
                c.ShowWeaponAmmoByTypeAndName("Pistol", "Default") != 0;
       }},
      {"Inv_TowerAmmunition_All_Slot0_DataJson", "{",
       [](InventoryController& c) {
         return c.GiveTowerAmmo("DMG_1", 10) || c.ShowTowerAmmoByName("DMG_1") != 0;
       }},
      {"Inv_SkinsShop_Slot3_DataJson", "\"Skin_3\"",
       [](InventoryController& c) {
         return c.GiveSkinPlayerByName("Skin_3") || c.isBuyedSkinPlayerByName("Skin_3");
       }},
      {"Inv_BagsShop_Slot3_DataJson", "{]",
       [](InventoryController& c) {
         return c.GiveBagByName("Bag_20") || c.FindBagByNameInShop("Bag_20").has_value();
       }},
      {"Inv_TowersShop_Slot0_DataJson", "null",
       [](InventoryController& c) { return c.MoveFromShopToInventory(0); }},
      {"Inv_TowersMy_Slot0_DataJson", "{{",
       [](InventoryController& c) {
         // The refill must not put the unreadable tower into the round, and the tower must not be
         // listed by class either, since a zero record has an empty class name.
         c.LoadTowersOnLevel();
         return !c.TowersInGameRound.Slot[0].Empty() || !c.GetTowersByType("LowTower").empty();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    const std::string saved = Prefs::GetString(k.key);
    Prefs::SetString(k.key, k.text);
    // Empties the round slot so that the refill has to go to the broken record. If the slot stayed
    // filled, the check would find the earlier tower there and fail for the wrong reason.
    if (std::string(k.key).starts_with("Inv_TowersMy"))
      inventory->TowersInGameRound.Slot[0].DeleteItem();
    // Taken after the text was broken and the round slot emptied, so those two changes do not
    // count as writes by the operation.
    const std::string before = Prefs::DumpJson();
    // A fresh controller reads the store as the game does after a restart. Each text is
    // reported once, when it is first parsed (maybe by the controller's own start-up).
    log_.Clear();
    engine::GameObject* go = engine::NewObject("Again");
    auto* fresh = go->AddComponent<InventoryController>();
    EXPECT_FALSE(k.op(*fresh));
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
    bool named = false;
    for (const std::string& m : log_.Messages(LogLevel::Error))
      named |= m.find(k.key) != std::string::npos;
    EXPECT_TRUE(named) << "the error names the key";
    engine::Runtime::Get().Destroy(go);
    // Flushing removes the destroyed object now, so that no controller from this case is still
    // around when the next one starts.
    engine::Runtime::Get().FlushDestroyed();
    // Puts the good text back, because the next case may depend on it.
    Prefs::SetString(k.key, saved);
  }

  // A slot marked filled whose record text is missing is just as unreadable.
  Prefs::SetString("Inv_TowersMy_Slot7_Empty", "false");
  // Slot 7 has an Empty key that says "false" and no record text. The zero record is returned and
  // the error gives the reason in brackets.
  EXPECT_EQ(InventorySimple("TowersMy", 60).Slot[7].GetItem<TowerSaved>(), TowerSaved{});
  EXPECT_TRUE(log_.Contains(LogLevel::Error,
                            "Inv_TowersMy_Slot7_DataJson: stored text is not a valid TowerSaved "
                            "record (empty text in a filled slot); read as an empty TowerSaved"));

  InventorySimple skins("SkinsShop", 23);
  // Changed after the inventory was built and is still seen, because a slot parses its record at
  // the first GetItem and not on construction.
  Prefs::SetString("Inv_SkinsShop_Slot4_DataJson", "oops");
  EXPECT_EQ(skins.Slot[4].GetItem<SkinPlayer>(), SkinPlayer{});
  EXPECT_TRUE(log_.Contains(LogLevel::Error,
                            "Inv_SkinsShop_Slot4_DataJson: stored text is not a valid SkinPlayer "
                            "record (malformed JSON); read as an empty SkinPlayer"));
}

// A slot text past the caps (an edited save: 200 KB of nesting in a tower ammunition slot)
// gives one error line per change and the defaults of what is past the cap; reading the slot
// again does not parse it again, so it costs nothing more per step.
TEST_F(SlotStoreTest, RecordsPastTheCapsReadAsDefaultsWithOneErrorPerChange) {
  // Places the given number of nested arrays in one field, after Count. At 20000 levels the
  // brackets take 40,000 characters, at 100000 they take 200,000.
  auto nested = [](size_t levels) {
    return R"({"NameType":"DMG_1","Count":600,"BulletTemplateName":)" + std::string(levels, '[') +
           std::string(levels, ']') + "}";
  };
  struct Case {
    const char* what;
    std::string text;
    int count;  // what Count reads
  };
  // The two caps differ in what survives. Past the depth cap just the nested field is lost, so
  // Count still reads 600; past the size cap the whole text is refused and Count reads 0.
  const Case cases[] = {
      {"nesting past the depth cap", nested(20000), 600},
      {"a text past the size cap", nested(100000), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::SetString("Inv_TowerAmmunition_All_Slot0_DataJson", c.text);
    // The text was written around the slot's own methods, so the filled mark has to be set by
    // hand; without it the slot would count as empty.
    Prefs::SetString("Inv_TowerAmmunition_All_Slot0_Empty", "false");
    InventorySimple ammo("TowerAmmunition_All", 7);
    // A separate capture for each case, so the error counts below start at zero every time.
    engine::LogCapture log;
    for (int step = 0; step < 500; ++step) {
      TowerAmmoSaved read = ammo.Slot[0].GetItem<TowerAmmoSaved>();
      ASSERT_EQ(read.Count, c.count);
      ASSERT_EQ(read.NameType, c.count ? "DMG_1" : "");
      ASSERT_EQ(read.BulletTemplateName, "");
    }
    // 500 reads give one error: the result of the first parse is kept, even though that parse
    // failed.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("Inv_TowerAmmunition_All_Slot0_DataJson"),
              std::string::npos);
    // A change is read afresh.
    ammo.Slot[0].SetItem(TowerAmmoSaved("DMG_1", 601));
    EXPECT_EQ(ammo.Slot[0].GetItem<TowerAmmoSaved>().Count, 601);
    // Writing the same bad text again counts as a change, so it is parsed once more. That is the
    // second error; the good record in between added none.
    ammo.Slot[0].SetSlotDataJson(c.text);
    EXPECT_EQ(ammo.Slot[0].GetItem<TowerAmmoSaved>().Count, c.count);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  }
}
