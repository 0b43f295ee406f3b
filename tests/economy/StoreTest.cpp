// The store and the survival sets: every article at exactly its price and one below.
#include <functional>

#include "platform/prefs/Analytics.h"
#include "tests/economy/EconomyFixture.h"

using namespace economy_test;
using engine::Prefs;

namespace {
// One row is one sale: which store call to make, what it costs, and what must change in the save
// and in the analytics when it succeeds.
struct Purchase {
  // Must be a key of the map in StoreTest::Buy. A name starting with "Skin" also makes the test
  // reset the skin catalog before the sale.
  const char* op;
  int id;
  const char* currency;  // balance key
  // Has to be above zero, since the test also tries a balance of price - 1 and expects a refusal.
  int price;
  const char* event;  // "" for none
  // Written in the notation Parse reads. The payment is left out, because the test removes the
  // paid currency before it compares.
  const char* goods;
};

// The id is the argument of the store call, not the number in the goods: skin id 3 sells Skin_16,
// and chest id 1 reports chest_2. Event names are compared letter by letter, so a change of
// spelling in the store has to be repeated here. All rows share one save and earlier sales stay in
// it, apart from skins; a second row for the same bag would find it owned and fail.
const Purchase kPurchases[] = {
    {"SkinRuby", 3, "CoinRuby", 225, "event_shop_buy_skin_ruby_16", "Skin:Skin_16+1"},
    {"SkinRuby", 4, "CoinRuby", 200, "event_shop_buy_skin_ruby_20", "Skin:Skin_20+1"},
    {"SkinRuby", 5, "CoinRuby", 200, "event_shop_buy_skin_ruby_1", "Skin:Skin_1+1"},
    {"SkinRuby", 6, "CoinRuby", 175, "event_shop_buy_skin_ruby_19", "Skin:Skin_19+1"},
    {"SkinRuby", 7, "CoinRuby", 125, "event_shop_buy_skin_ruby_9", "Skin:Skin_9+1"},
    {"SkinRuby", 8, "CoinRuby", 125, "event_shop_buy_skin_ruby_8", "Skin:Skin_8+1"},
    {"SkinRuby", 9, "CoinRuby", 125, "event_shop_buy_skin_ruby_21", "Skin:Skin_21+1"},
    {"SkinRuby", 10, "CoinRuby", 125, "event_shop_buy_skin_ruby_3", "Skin:Skin_3+1"},
    {"SkinRuby", 11, "CoinRuby", 125, "event_shop_buy_skin_ruby_22", "Skin:Skin_22+1"},
    {"SkinRuby", 12, "CoinRuby", 125, "event_shop_buy_skin_ruby_14", "Skin:Skin_14+1"},
    {"SkinRuby", 13, "CoinRuby", 100, "event_shop_buy_skin_ruby_2", "Skin:Skin_2+1"},
    {"SkinRuby", 14, "CoinRuby", 100, "event_shop_buy_skin_ruby_18", "Skin:Skin_18+1"},
    {"SkinRuby", 15, "CoinRuby", 100, "event_shop_buy_skin_ruby_12", "Skin:Skin_12+1"},
    {"SkinRuby", 16, "CoinRuby", 100, "event_shop_buy_skin_ruby_10", "Skin:Skin_10+1"},
    {"SkinRuby", 17, "CoinRuby", 75, "event_shop_buy_skin_ruby_11", "Skin:Skin_11+1"},
    {"SkinRuby", 18, "CoinRuby", 75, "event_shop_buy_skin_ruby_4", "Skin:Skin_4+1"},
    {"SkinRuby", 19, "CoinRuby", 75, "event_shop_buy_skin_ruby_6", "Skin:Skin_6+1"},
    {"SkinRuby", 20, "CoinRuby", 50, "event_shop_buy_skin_ruby_5", "Skin:Skin_5+1"},
    {"SkinRuby", 21, "CoinRuby", 50, "event_shop_buy_skin_ruby_13", "Skin:Skin_13+1"},
    {"SkinZoded", 3, "CoinZoded", 5000, "", "Skin:Skin_16+1"},
    {"SkinZoded", 6, "CoinZoded", 4000, "", "Skin:Skin_19+1"},
    {"SkinZoded", 10, "CoinZoded", 3000, "", "Skin:Skin_3+1"},
    {"SkinZoded", 11, "CoinZoded", 3000, "", "Skin:Skin_22+1"},
    {"SkinZoded", 12, "CoinZoded", 3000, "", "Skin:Skin_14+1"},
    {"SkinZoded", 14, "CoinZoded", 2500, "", "Skin:Skin_18+1"},
    {"SkinZoded", 16, "CoinZoded", 2500, "", "Skin:Skin_10+1"},
    {"SkinZoded", 17, "CoinZoded", 2000, "", "Skin:Skin_11+1"},
    {"SkinZoded", 18, "CoinZoded", 2000, "event_shop_buy_skin_zoded_4", "Skin:Skin_4+1"},
    {"SkinZoded", 19, "CoinZoded", 1750, "event_shop_buy_skin_zoded_6", "Skin:Skin_6+1"},
    {"SkinZoded", 20, "CoinZoded", 1500, "event_shop_buy_skin_zoded_5", "Skin:Skin_5+1"},
    {"SkinZoded", 21, "CoinZoded", 1750, "event_shop_buy_skin_zoded_13", "Skin:Skin_13+1"},
    {"Chest", 0, "CoinZoded", 600, "", "Flag:LootBox_0+1"},
    {"Chest", 1, "CoinRuby", 25, "event_shop_buy_chest_2", "Flag:LootBox_1+1"},
    {"Chest", 2, "CoinRuby", 100, "event_shop_buy_chest_3", "Flag:LootBox_2+1"},
    {"Chest", 3, "CoinRuby", 260, "event_shop_buy_chest_4", "Flag:LootBox_3+1"},
    {"Chest", 4, "CoinRuby", 425, "event_shop_buy_chest_5", "Flag:LootBox_4+1"},
    {"Exchange", 0, "CoinRuby", 40, "event_shop_exchange_ruby_to_zoded", "Z+800"},
    {"Turret", 0, "CoinZoded", 1100, "event_shop_buy_tower_M_1", "Tw:T1_1+1"},
    {"Turret", 1, "CoinZoded", 2900, "event_shop_buy_tower_M_2", "Tw:T1_2+1"},
    {"Turret", 2, "CoinZoded", 4800, "event_shop_buy_tower_M_3", "Tw:T1_3+1"},
    {"Turret", 3, "CoinZoded", 12000, "event_shop_buy_tower_M_4", "Tw:T1_4+1"},
    {"Turret", 4, "CoinRuby", 130, "event_shop_buy_tower_M_5", "Tw:T1_5+1"},
    {"Turret", 5, "CoinRuby", 280, "event_shop_buy_tower_M_6", "Tw:T1_6+1"},
    {"Turret", 6, "CoinZoded", 2000, "event_shop_buy_tower_Long_1", "Tw:T2_1+1"},
    {"Turret", 7, "CoinZoded", 5600, "event_shop_buy_tower_Long_2", "Tw:T2_2+1"},
    {"Turret", 8, "CoinZoded", 14500, "event_shop_buy_tower_Long_3", "Tw:T2_3+1"},
    {"Turret", 9, "CoinRuby", 330, "event_shop_buy_tower_Long_4", "Tw:T2_4+1"},
    {"Turret", 10, "CoinRuby", 250, "event_shop_buy_tower_Long_5", "Tw:T2_5+1"},
    {"Turret", 11, "CoinRuby", 325, "event_shop_buy_tower_Long_6", "Tw:T2_6+1"},
    {"Turret", 12, "CoinZoded", 15000, "event_shop_buy_tower_Ultra_1", "Tw:T3_1+1"},
    {"Turret", 13, "CoinZoded", 42000, "event_shop_buy_tower_Ultra_2", "Tw:T3_2+1"},
    {"Turret", 14, "CoinRuby", 650, "event_shop_buy_tower_Ultra_3", "Tw:T3_3+1"},
    {"Turret", 15, "CoinRuby", 750, "event_shop_buy_tower_Ultra_4", "Tw:T3_4+1"},
    {"Turret", 16, "CoinRuby", 1500, "event_shop_buy_tower_Ultra_5", "Tw:T3_5+1"},
    {"Turret", 17, "CoinRuby", 1750, "event_shop_buy_tower_Ultra_6", "Tw:T3_6+1"},
    {"AmmoWeaponRuby", 0, "CoinRuby", 3, "event_shop_buy_ammo_weapon_ruby_pistol", "G:Pistol+96"},
    {"AmmoWeaponRuby", 1, "CoinRuby", 6, "event_shop_buy_ammo_weapon_ruby_rifle", "G:Rifle+240"},
    {"AmmoWeaponRuby", 2, "CoinRuby", 9, "event_shop_buy_ammo_weapon_ruby_Shotgun",
     "G:Shotgun+104"},
    {"AmmoWeaponRuby", 3, "CoinRuby", 10, "event_shop_buy_ammo_weapon_ruby_sniper", "G:Sniper+80"},
    {"AmmoWeaponRuby", 4, "CoinRuby", 25, "event_shop_buy_ammo_weapon_ruby_special",
     "G:Special+50"},
    {"AmmoWeaponCandy", 0, "CoinCandy", 60, "event_shop_buy_ammo_weapon_candy_pistol",
     "G:Pistol+96"},
    {"AmmoWeaponCandy", 1, "CoinCandy", 100, "event_shop_buy_ammo_weapon_candy_rifle",
     "G:Rifle+240"},
    {"AmmoWeaponZoded", 0, "CoinZoded", 35, "event_shop_buy_ammo_weapon_zoded_pistol",
     "G:Pistol+96"},
    {"AmmoWeaponZoded", 1, "CoinZoded", 75, "event_shop_buy_ammo_weapon_zoded_rifle",
     "G:Rifle+240"},
    {"AmmoWeaponZoded", 2, "CoinZoded", 115, "event_shop_buy_ammo_weapon_zoded_shotgun",
     "G:Shotgun+104"},
    {"AmmoWeaponZoded", 3, "CoinZoded", 125, "event_shop_buy_ammo_weapon_zoded_sniper",
     "G:Sniper+80"},
    {"AmmoTurretRuby", 0, "CoinRuby", 8, "event_shop_buy_ammo_turret_ruby_xx", "T:DMG_1+400"},
    {"AmmoTurretRuby", 1, "CoinRuby", 15, "event_shop_buy_ammo_turret_ruby_xl", "T:DMG_2+400"},
    {"AmmoTurretRuby", 2, "CoinRuby", 14, "event_shop_buy_ammo_turret_ruby_slow", "T:DMG_Slow+400"},
    {"AmmoTurretRuby", 3, "CoinRuby", 12, "event_shop_buy_ammo_turret_ruby_posion",
     "T:DMG_Poison+400"},
    {"AmmoTurretRuby", 4, "CoinRuby", 30, "event_shop_buy_ammo_turret_ruby_lxx", "T:DMG_3+1000"},
    {"AmmoTurretRuby", 5, "CoinRuby", 50, "event_shop_buy_ammo_turret_ruby_boom", "T:DMG_AOE+1000"},
    {"AmmoTurretRuby", 6, "CoinRuby", 40, "event_shop_buy_ammo_turret_ruby_through",
     "T:DMG_Through+1000"},
    {"AmmoTurretZoded", 0, "CoinZoded", 200, "event_shop_buy_ammo_turret_zoded_xx", "T:DMG_1+400"},
    {"AmmoTurretZoded", 1, "CoinZoded", 320, "event_shop_buy_ammo_turret_zoded_xl", "T:DMG_2+400"},
    {"AmmoTurretZoded", 2, "CoinZoded", 300, "event_shop_buy_ammo_turret_zoded_slow",
     "T:DMG_Slow+400"},
    {"AmmoTurretZoded", 3, "CoinZoded", 300, "event_shop_buy_ammo_turret_zoded_poison",
     "T:DMG_Poison+1000"},
    {"Bag", 0, "CoinZoded", 3000, "event_shop_buy_bag_10", "Bag:Bag_10+1 Flag:BagSize_1+1"},
    {"Bag", 1, "CoinZoded", 8000, "event_shop_buy_bag_15", "Bag:Bag_15+1 Flag:BagSize_2+1"},
    {"Bag", 2, "CoinRuby", 325, "event_shop_buy_bag_20", "Bag:Bag_20+1 Flag:BagSize_3+1"},
    {"Bag", 3, "CoinRuby", 520, "event_shop_buy_bag_30", "Bag:Bag_30+1 Flag:BagSize_4+1"},
    {"Set", 0, "CoinZoded", 600, "event_set_survival_newbie", "Flag:BuySet_0+1"},
    {"Set", 1, "CoinZoded", 3750, "event_set_survival_standart", "Flag:BuySet_1+1"},
    {"Set", 2, "CoinZoded", 7500, "event_set_survival_spx", "Flag:BuySet_2+1"},
    {"Set", 3, "CoinRuby", 200, "event_set_survival_bxxmmaster", "Flag:BuySet_3+1"},
};
}  // namespace

// Adds a call by name and a clean set of balances to the menu fixture, so the price table can stay
// plain data.
class StoreTest : public MenuTest {
 protected:
  // Maps the name in a table row to the method that sells it. Exchange ignores the id because
  // there is only one exchange, and Set goes to the survival sets object, not the store. A new
  // kind of article needs an entry here before a row can use it.
  void Buy(const std::string& op, int id) {
    const std::map<std::string, std::function<void(int)>> ops = {
        {"SkinRuby", [&](int i) { store->BuyPlayerSkinRuby(i); }},
        {"SkinZoded", [&](int i) { store->BuyPlayerSkinZoded(i); }},
        {"Chest", [&](int i) { store->BuyChest(i); }},
        {"Exchange", [&](int) { store->BuyExchangeRubyToZoded(); }},
        {"Turret", [&](int i) { store->BuyTurret(i); }},
        {"AmmoWeaponRuby", [&](int i) { store->BuyAmmoWeaponRuby(i); }},
        {"AmmoWeaponCandy", [&](int i) { store->BuyAmmoWeaponCandy(i); }},
        {"AmmoWeaponZoded", [&](int i) { store->BuyAmmoWeaponZoded(i); }},
        {"AmmoTurretRuby", [&](int i) { store->BuyAmmoTurretRuby(i); }},
        {"AmmoTurretZoded", [&](int i) { store->BuyAmmoTurretZoded(i); }},
        {"Bag", [&](int i) { store->BuyBag(i); }},
        {"Set", [&](int i) { sets->BuySet(i); }},
    };
    // at() throws on an unknown name, so a mistyped row fails loudly and is not skipped.
    ops.at(op)(id);
  }
  // With every balance at zero, only the currency the test sets afterwards can pay, so an article
  // charged in the wrong currency is not sold. A further currency has to be added to this list.
  void ZeroBalances() {
    for (const char* k : {"CoinZoded", "CoinRuby", "CoinCandy"}) Prefs::SetInt(k, 0);
  }
};

// Each row is tried twice. With price - 1 nothing may change and no event may be sent; with
// exactly the price the balance must end at 0 and the goods and event must match the row. Together
// the two tries pin the price: a cheaper article would sell in the first, and a dearer one would
// not sell in the second.
TEST_F(StoreTest, EveryArticleSellsAtItsPriceAndNotOneBelow) {
  for (const Purchase& p : kPurchases) {
    std::string what = std::string(p.op) + " " + std::to_string(p.id);
    // Ruby and Zoded sell the same skins: put the catalog back so each sale starts unowned.
    if (std::string(p.op).rfind("Skin", 0) == 0) inv->UpdateHalloween();
    ZeroBalances();
    Prefs::SetInt(p.currency, p.price - 1);
    // Taken after the balance is set, so that the test's own write does not count as an effect.
    Effects before = Now();
    {
      // The inner block ends this capture before the second one starts, which keeps the events of
      // the two tries apart.
      engine::AnalyticsCapture events;
      Buy(p.op, p.id);
      EXPECT_TRUE(events.Events().empty()) << what << " one below the price";
    }
    EXPECT_EQ(Diff(before, Now()), Effects{}) << what << " one below the price";

    Prefs::SetInt(p.currency, p.price);
    before = Now();
    engine::AnalyticsCapture events;
    Buy(p.op, p.id);
    EXPECT_EQ(Prefs::GetInt(p.currency), 0) << what;
    Effects goods = Diff(before, Now());
    // The payment shows up as a loss in the diff, for instance Z-600 for chest 0. It was checked
    // through the balance above, so its key is dropped and only the goods remain. For the exchange
    // this removes R and leaves Z+800. Goods paid out in the same currency as the price would
    // vanish here too.
    goods.erase(std::string(p.currency) == "CoinZoded"  ? "Z"
                : std::string(p.currency) == "CoinRuby" ? "R"
                                                        : "C");
    Effects expected = Parse(p.goods);
    EXPECT_EQ(goods, expected) << what;
    std::vector<engine::AnalyticsEvent> want;
    // An empty name expects an empty list, so a sale without an event must stay silent.
    if (*p.event) want.push_back({p.event, 1});
    EXPECT_EQ(events.Events(), want) << what;
  }
}

// The balances lie far above the dearest article, 42000, so a refusal can only come from the id.
// The ids sit just outside the table, as turrets -1 and 18 around 0..17, or in a gap: skin 4 sells
// for rubies but not for Zoded.
TEST_F(StoreTest, IdsWithoutAnArticleSellNothing) {
  Prefs::SetInt("CoinZoded", 100000);
  Prefs::SetInt("CoinRuby", 100000);
  Prefs::SetInt("CoinCandy", 100000);
  Effects before = Now();
  engine::AnalyticsCapture events;
  store->BuyPlayerSkinZoded(4);
  store->BuyPlayerSkinRuby(2);
  store->BuyPlayerSkinCandy(5);
  store->BuyChest(5);
  store->BuyTurret(18);
  store->BuyTurret(-1);
  store->BuyAmmoWeaponCandy(2);
  store->BuyAmmoTurretZoded(4);
  store->BuyBag(4);
  sets->BuySet(4);
  EXPECT_EQ(Diff(before, Now()), Effects{});
  EXPECT_TRUE(events.Events().empty());
}

// A class holds 20 towers. The 5000 Zoded would pay the 1100 for turret 0, so only the full class
// can stop the sale, and it must do so before any currency is taken.
TEST_F(StoreTest, TowerOfAFullClassIsNotSoldAndCostsNothing) {
  for (int i = 0; i < 18; ++i) inv->TestBuyTowers(0);  // 2 + 18 = 20 LowTower
  Prefs::SetInt("CoinZoded", 5000);
  Effects before = Now();
  engine::AnalyticsCapture events;
  store->BuyTurret(0);
  EXPECT_EQ(Diff(before, Now()), Effects{});
  EXPECT_TRUE(events.Events().empty());
  // T2_1 belongs to another class, which still has room, so the limit counts per class. The first
  // snapshot still serves because the refused sale changed nothing, and here the payment of 2000
  // stays in the expected diff.
  store->BuyTurret(6);
  EXPECT_EQ(Diff(before, Now()), Parse("Tw:T2_1+1 Z-2000"));
}

// Flag numbers run one ahead of the bag ids, so BagSize_3 marks bag 2 as owned. The flag is
// written after the page was built; the marks checked below therefore rely on BuyBag redrawing the
// positions even when it sells nothing.
TEST_F(StoreTest, OwnedBagTakesNoCurrencyAndBagPositionsFollowTheFlags) {
  Prefs::SetInt("BagSize_3", 1);
  Prefs::SetInt("CoinRuby", 1000);
  store->BuyBag(2);
  EXPECT_EQ(Prefs::GetInt("CoinRuby"), 1000);
  for (int i = 0; i < 4; ++i) {
    bool owned = i == 2;
    // Child 2 is shown while the bag can be bought, child 3 once it is owned; exactly one of them
    // is active.
    EXPECT_EQ(store->Bag[i]->GetChild(2)->activeSelf(), !owned) << i;
    EXPECT_EQ(store->Bag[i]->GetChild(3)->activeSelf(), owned) << i;
  }
}

// The balance is exactly the price of skin id 20. The places are ordered by skin number and not by
// article id, so Skin_5 is found at index 4.
TEST_F(StoreTest, OwnedSkinsShowTheOwnedMarkInsteadOfTheButtons) {
  Prefs::SetInt("CoinRuby", 50);
  store->BuyPlayerSkinRuby(20);  // "Skin_5"
  engine::GameObject* buttons = store->SkinPlayer[4]->GetChild(1);
  // The owned mark is the last child and the ones before it are the buy buttons. Writing k + 1 <
  // childCount keeps the mark out of the loop and avoids wrapping below zero on an empty place.
  for (size_t k = 0; k + 1 < buttons->childCount(); ++k)
    EXPECT_FALSE(buttons->GetChild(k)->activeSelf());
  EXPECT_TRUE(buttons->GetChild(buttons->childCount() - 1)->activeSelf());
  // Skin_7 is owned from the catalog; Skin_1 is not.
  EXPECT_TRUE(store->SkinPlayer[6]->GetChild(1)->GetChild(2)->activeSelf());
  // A skin that is not owned keeps its first buy button, which shows that the redraw did not mark
  // every place.
  EXPECT_TRUE(store->SkinPlayer[0]->GetChild(1)->GetChild(0)->activeSelf());
}

// There are six places but only sets 0 to 3 can be bought. The 200 rubies are the exact price of
// set 3, and after the sale each place shows either the pick or the buy button, never both.
TEST_F(StoreTest, SetPositionsFollowTheSetFlags) {
  Prefs::SetInt("CoinRuby", 200);
  sets->BuySet(3);
  for (int i = 0; i < 6; ++i) {
    bool owned = i >= 3;  // 3 bought, 4 and 5 from the first launch
    EXPECT_EQ(sets->SetPick[i]->activeSelf(), owned) << i;
    EXPECT_EQ(sets->SetBuyButton[i]->activeSelf(), !owned) << i;
  }
}
