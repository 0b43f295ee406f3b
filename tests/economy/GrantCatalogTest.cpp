// The grant catalog: every loot name against its effect on a new account.
#include "tests/economy/EconomyFixture.h"

using namespace economy_test;

namespace {
// One row of the grant table. The effect uses the notation of Parse, so "Z+100 R+3" stands for 100
// more Zoded and 3 more Ruby, and an empty effect states that the name must change nothing in the
// snapshot.
struct Grant {
  const char* name;
  const char* effect;
};

// Names that are not weapons (weapons depend on ownership, below).
const Grant kGrants[] = {
    {"Zoded 1", "Z+100"},
    {"Zoded 2", "Z+150"},
    {"Zoded 3", "Z+300"},
    {"Zoded 4", "Z+500"},
    {"Rubies 1", "R+5"},
    {"Rubies 2", "R+15"},
    {"Rubies 3", "R+50"},
    {"Pack Coins 1", "Z+100 R+3"},
    {"Pack Coins 2", "Z+200 R+5"},
    {"Pack Coins 3", "Z+300 R+5"},
    {"Pack Coins 4", "Z+500 R+5"},
    {"Ammo G Box 1", "G:Pistol+384"},
    {"Ammo G Box 2", "G:Rifle+960"},
    {"Ammo G Box 3", "G:Shotgun+416"},
    {"Ammo G Box 4", "G:Sniper+320"},
    {"Ammo G Box 5", "G:Special+200"},
    {"Ammo T Box 1", "T:DMG_1+1200"},
    {"Ammo T Box 2", "T:DMG_2+1200"},
    {"Ammo T Box 3", "T:DMG_Slow+1200"},
    {"Ammo T Box 4", "T:DMG_Poison+1200"},
    {"Ammo T Box 5", "T:DMG_3+3000"},
    {"Ammo T Box 6", "T:DMG_AOE+3000"},
    {"Ammo T Box 7", "T:DMG_Through+3000"},
    {"Ammo G 1", "G:Pistol+96"},
    {"Ammo G 2", "G:Rifle+240"},
    {"Ammo G 3", "G:Shotgun+104"},
    {"Ammo G 4", "G:Sniper+80"},
    {"Ammo G 5", "G:Special+50"},
    {"Ammo T 1", "T:DMG_1+400"},
    {"Ammo T 2", "T:DMG_2+400"},
    {"Ammo T 3", "T:DMG_Slow+400"},
    {"Ammo T 4", "T:DMG_Poison+400"},
    {"Ammo T 5", "T:DMG_3+1000"},
    {"Ammo T 6", "T:DMG_AOE+1000"},
    {"Ammo T 7", "T:DMG_Through+1000"},
    {"Ammo Pack 1", "G:Pistol+96 G:Shotgun+104"},
    {"Ammo Pack 2", "G:Rifle+240 G:Sniper+80"},
    {"Ammo Pack 3", "T:DMG_1+400 T:DMG_2+400 T:DMG_3+1000"},
    {"Ammo Pack 4", "T:DMG_Slow+400 T:DMG_Poison+400"},
    {"Ammo Pack 5", "G:Special+50 T:DMG_AOE+1000"},
    {"Turret M. 1", "Tw:T1_1+1"},
    {"Turret M. 2", "Tw:T1_2+1"},
    {"Turret M. 3", "Tw:T1_3+1"},
    {"Turret M. 4", "Tw:T1_4+1"},
    {"Turret M. 5", "Tw:T1_5+1"},
    {"Turret M. 6", "Tw:T1_6+1"},
    {"Turret L. 1", "Tw:T2_1+1"},
    {"Turret L. 2", "Tw:T2_2+1"},
    {"Turret L. 3", "Tw:T2_3+1"},
    {"Turret L. 4", "Tw:T2_4+1"},
    {"Turret L. 5", "Tw:T2_5+1"},
    {"Turret L. 6", "Tw:T2_6+1"},
    {"Turret U. 1", "Tw:T3_1+1"},
    {"Turret U. 2", "Tw:T3_2+1"},
    {"Turret U. 3", "Tw:T3_3+1"},
    {"Turret U. 4", "Tw:T3_4+1"},
    {"Turret U. 5", "Tw:T3_5+1"},
    {"Turret U. 6", "Tw:T3_6+1"},
    {"XpBoost10", "Boost+10"},
    {"XpBoost25", "Boost+25"},
    {"XpBoost50", "Boost+50"},
    {"Bag 10", "Bag:Bag_10+1 Flag:BagSize_1+1"},
    {"Bag 15", "Bag:Bag_15+1 Flag:BagSize_2+1"},
    {"Bag 20", "Bag:Bag_20+1 Flag:BagSize_3+1"},
    {"Bag 30", "Bag:Bag_30+1 Flag:BagSize_4+1"},
    // Exact names only.
    {"zoded 1", ""},
    {"Zoded  1", ""},
    {"Zoded 1 ", ""},
    {"Turret M.1", ""},
    {"Bag_10", ""},
    {"", ""},
};

// A weapon name, the catalog weapon it opens, and what a later grant pays instead.
struct WeaponGrant {
  const char* name;
  // The row's second grant goes through this name when it is set. "Pistol 3" opens AllPistol_3 and
  // "Rhino 40DS" must then pay 1500, which proves that both names reach the same weapon.
  const char* alias;  // second grant through the other name of the row, if any
  const char* opens;  // empty: owned from the start
  // Zoded paid when the weapon is already owned. A row with an empty opens gets it on the first
  // grant too.
  int compensation;
};
const WeaponGrant kWeapons[] = {
    {"Pistol 1", nullptr, "", 500},
    {"Pistol 2", nullptr, "AllPistol_2", 1500},
    {"Pistol 3", "Rhino 40DS", "AllPistol_3", 1500},
    {"Pistol 4", nullptr, "AllPistol_4", 1500},
    {"Pistol 5", nullptr, "AllPistol_5", 2000},
    {"Pistol 6", nullptr, "AllPistol_6", 10000},
    {"Rifle 1", nullptr, "", 500},
    {"Rifle 2", nullptr, "AllRifle_2", 1500},
    {"Rifle 3", nullptr, "AllRifle_3", 1500},
    {"Rifle 4", nullptr, "AllRifle_4", 5000},
    {"AK-103", "Rifle 5", "AllRifle_5", 7500},
    {"Rifle 6", "AR-15 Silenced", "AllRifle_6", 10000},
    {"Barrett M107", "Sniper 1", "AllSniper_1", 3000},
    {"Sniper 2", nullptr, "AllSniper_2", 5000},
    {"Sniper 3", nullptr, "AllSniper_3", 10000},
    {"Fabarm P.S.S.10", "Shotgun 1", "AllShotgun_1", 500},
    {"Shotgun 2", nullptr, "AllShotgun_2", 1500},
    {"Shotgun 3", nullptr, "AllShotgun_3", 10000},
};
}  // namespace

// The rows share one account, so their effects pile up. A bag name may therefore appear once in
// the table, because a second grant of an owned bag changes nothing.
TEST_F(MenuTest, EveryLootNameGrantsItsEffect) {
  for (const Grant& g : kGrants) {
    // Taken anew for each row, so that the difference holds this grant alone and not those of
    // earlier rows.
    Effects before = Now();
    loot->GiveItem(g.name);
    // Diff drops unchanged keys and the whole maps are compared, so an unexpected side effect
    // fails the row just as a missing effect does.
    EXPECT_EQ(Diff(before, Now()), Parse(g.effect)) << "loot name \"" << g.name << "\"";
  }
}

TEST_F(MenuTest, WeaponOpensOnceThenPaysItsCompensation) {
  for (const WeaponGrant& w : kWeapons) {
    Effects before = Now();
    loot->GiveItem(w.name);
    // "Pistol 2" gives "Own:AllPistol_2+1", since ownership is snapshotted as 0 or 1; "Pistol 1"
    // has an empty opens and gives "Z+500".
    std::string first =
        *w.opens ? std::string("Own:") + w.opens + "+1" : "Z+" + std::to_string(w.compensation);
    EXPECT_EQ(Diff(before, Now()), Parse(first)) << w.name << " on a new account";

    before = Now();
    loot->GiveItem(w.alias ? w.alias : w.name);
    // The expected text has no Own key, so a repeated grant must leave ownership as it was and
    // touch nothing but Zoded.
    EXPECT_EQ(Diff(before, Now()), Parse("Z+" + std::to_string(w.compensation)))
        << (w.alias ? w.alias : w.name) << " when owned";
  }
}

TEST_F(MenuTest, TowerGrantStopsAtTheClassLimit) {
  // A new account owns two "T1_1" (LowTower); fill RangeTower to 20.
  for (int i = 0; i < 20; ++i) loot->GiveItem("Turret U. 1");
  Effects before = Now();
  // "Turret U. 6" is T3_6 while the class was filled with T3_1, so the refusal shows that the
  // limit counts the class and not the single tower name.
  loot->GiveItem("Turret U. 6");
  EXPECT_EQ(Diff(before, Now()), Effects{});
  loot->GiveItem("Turret M. 2");
  // The snapshot is still the one from before the refused grant, so the difference covers both
  // grants and must hold just the T1_2 tower.
  EXPECT_EQ(Diff(before, Now()), Parse("Tw:T1_2+1")) << "other classes still fit";
}

TEST_F(MenuTest, BagGrantOwnedAlreadyAddsNoBagAndKeepsTheFlag) {
  loot->GiveItem("Bag 20");
  Effects before = Now();
  loot->GiveItem("Bag 20");
  EXPECT_EQ(Diff(before, Now()), Effects{});
  EXPECT_EQ(engine::Prefs::GetInt("BagSize_3"), 1);
  // The snapshot records a bag as 0 or 1 and cannot show a second copy, so free slots are counted
  // instead: two bags in five slots leave 3, and a duplicate would leave 2.
  EXPECT_EQ(inv->BagsMy.CountEmpty(), 3) << "Bag_5 and one Bag_20";
}

// Needs no save or menu, because both lookups are static. It checks that a loot box cannot draw a
// name without a grant row; the effects are covered by the tests above.
TEST(GrantCatalog, LootBoxNamesAreAllGrantable) {
  for (const auto& row : LootBoxSystem::Table())
    EXPECT_NE(GiveLootSystem::FindRow(row.name), nullptr) << row.name;
}
