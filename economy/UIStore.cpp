/*
 * Runs the store from fixed article tables: a button passes an id, Find looks it up in its
 * section, TryAfford tests the balance, Pay subtracts the price, and the goods go to the
 * InventoryController or straight into Prefs. Balances, box counts and bag flags live in Prefs and
 * are read anew for each purchase or redraw. The order inside a purchase matters, because nothing
 * is rolled back: whatever can stop it has to be tested before Pay. Skin, bag and ammunition
 * purchases end with a redraw or a callback whether or not they succeeded.
 */
#include "economy/UIStore.h"

#include "economy/ScreenAccess.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"

namespace {
using Article = UIStore::Article;
// Short names that keep the price tables readable; they are visible in this file only.
constexpr UIStore::Currency Z = UIStore::Currency::Zoded;
constexpr UIStore::Currency R = UIStore::Currency::Ruby;
constexpr UIStore::Currency C = UIStore::Currency::Candy;

void Event(const Article& a) {
  if (!a.event.empty()) engine::Analytics::LogEvent(a.event, 1);
}
}  // namespace

// The id is the button's number, not the skin's: id 3 sells "Skin_16". The table is a
// function-local static, built at the first call and kept until the program ends, so pointers that
// Find returns into it stay valid.
const std::vector<Article>& UIStore::SkinsRuby() {
  static const std::vector<Article> s = {
      {3, "Skin_16", 0, {R, 225}, "event_shop_buy_skin_ruby_16"},
      {4, "Skin_20", 0, {R, 200}, "event_shop_buy_skin_ruby_20"},
      {5, "Skin_1", 0, {R, 200}, "event_shop_buy_skin_ruby_1"},
      {6, "Skin_19", 0, {R, 175}, "event_shop_buy_skin_ruby_19"},
      {7, "Skin_9", 0, {R, 125}, "event_shop_buy_skin_ruby_9"},
      {8, "Skin_8", 0, {R, 125}, "event_shop_buy_skin_ruby_8"},
      {9, "Skin_21", 0, {R, 125}, "event_shop_buy_skin_ruby_21"},
      {10, "Skin_3", 0, {R, 125}, "event_shop_buy_skin_ruby_3"},
      {11, "Skin_22", 0, {R, 125}, "event_shop_buy_skin_ruby_22"},
      {12, "Skin_14", 0, {R, 125}, "event_shop_buy_skin_ruby_14"},
      {13, "Skin_2", 0, {R, 100}, "event_shop_buy_skin_ruby_2"},
      {14, "Skin_18", 0, {R, 100}, "event_shop_buy_skin_ruby_18"},
      {15, "Skin_12", 0, {R, 100}, "event_shop_buy_skin_ruby_12"},
      {16, "Skin_10", 0, {R, 100}, "event_shop_buy_skin_ruby_10"},
      {17, "Skin_11", 0, {R, 75}, "event_shop_buy_skin_ruby_11"},
      {18, "Skin_4", 0, {R, 75}, "event_shop_buy_skin_ruby_4"},
      {19, "Skin_6", 0, {R, 75}, "event_shop_buy_skin_ruby_6"},
      {20, "Skin_5", 0, {R, 50}, "event_shop_buy_skin_ruby_5"},
      {21, "Skin_13", 0, {R, 50}, "event_shop_buy_skin_ruby_13"},
  };
  return s;
}

// Uses the same ids as SkinsRuby for the same skins, so id 18 is "Skin_4" in both. Ids sold only
// for Ruby, such as 4 and 5, are absent here and buy nothing.
const std::vector<Article>& UIStore::SkinsZoded() {
  static const std::vector<Article> s = {
      {3, "Skin_16", 0, {Z, 5000}, ""},
      {6, "Skin_19", 0, {Z, 4000}, ""},
      {10, "Skin_3", 0, {Z, 3000}, ""},
      {11, "Skin_22", 0, {Z, 3000}, ""},
      {12, "Skin_14", 0, {Z, 3000}, ""},
      {14, "Skin_18", 0, {Z, 2500}, ""},
      {16, "Skin_10", 0, {Z, 2500}, ""},
      {17, "Skin_11", 0, {Z, 2000}, ""},
      {18, "Skin_4", 0, {Z, 2000}, "event_shop_buy_skin_zoded_4"},
      {19, "Skin_6", 0, {Z, 1750}, "event_shop_buy_skin_zoded_6"},
      {20, "Skin_5", 0, {Z, 1500}, "event_shop_buy_skin_zoded_5"},
      {21, "Skin_13", 0, {Z, 1750}, "event_shop_buy_skin_zoded_13"},
  };
  return s;
}

// Here goods is the Prefs key of a counter, which BuyChest raises by one.
const std::vector<Article>& UIStore::Chests() {
  static const std::vector<Article> s = {
      {0, "LootBox_0", 0, {Z, 600}, ""},
      {1, "LootBox_1", 0, {R, 25}, "event_shop_buy_chest_2"},
      {2, "LootBox_2", 0, {R, 100}, "event_shop_buy_chest_3"},
      {3, "LootBox_3", 0, {R, 260}, "event_shop_buy_chest_4"},
      {4, "LootBox_4", 0, {R, 425}, "event_shop_buy_chest_5"},
  };
  return s;
}

// Ids run through three classes of six: id = (class - 1) * 6 + number - 1, so "T2_3" is 6 + 2 = 8.
// BuyTurret hands the id itself to the inventory, so renumbering a row changes which tower is
// delivered, not just which price is charged.
const std::vector<Article>& UIStore::Turrets() {
  static const std::vector<Article> s = {
      {0, "T1_1", 0, {Z, 1100}, "event_shop_buy_tower_M_1"},
      {1, "T1_2", 0, {Z, 2900}, "event_shop_buy_tower_M_2"},
      {2, "T1_3", 0, {Z, 4800}, "event_shop_buy_tower_M_3"},
      {3, "T1_4", 0, {Z, 12000}, "event_shop_buy_tower_M_4"},
      {4, "T1_5", 0, {R, 130}, "event_shop_buy_tower_M_5"},
      {5, "T1_6", 0, {R, 280}, "event_shop_buy_tower_M_6"},
      {6, "T2_1", 0, {Z, 2000}, "event_shop_buy_tower_Long_1"},
      {7, "T2_2", 0, {Z, 5600}, "event_shop_buy_tower_Long_2"},
      {8, "T2_3", 0, {Z, 14500}, "event_shop_buy_tower_Long_3"},
      {9, "T2_4", 0, {R, 330}, "event_shop_buy_tower_Long_4"},
      {10, "T2_5", 0, {R, 250}, "event_shop_buy_tower_Long_5"},
      {11, "T2_6", 0, {R, 325}, "event_shop_buy_tower_Long_6"},
      {12, "T3_1", 0, {Z, 15000}, "event_shop_buy_tower_Ultra_1"},
      {13, "T3_2", 0, {Z, 42000}, "event_shop_buy_tower_Ultra_2"},
      {14, "T3_3", 0, {R, 650}, "event_shop_buy_tower_Ultra_3"},
      {15, "T3_4", 0, {R, 750}, "event_shop_buy_tower_Ultra_4"},
      {16, "T3_5", 0, {R, 1500}, "event_shop_buy_tower_Ultra_5"},
      {17, "T3_6", 0, {R, 1750}, "event_shop_buy_tower_Ultra_6"},
  };
  return s;
}

// Rounds are the amount one purchase adds, so 3 Ruby buy 96 pistol rounds. "Special" is sold in
// this section alone; the Candy and Zoded tables stop at lower ids.
const std::vector<Article>& UIStore::AmmoWeaponRuby() {
  static const std::vector<Article> s = {
      {0, "Pistol", 96, {R, 3}, "event_shop_buy_ammo_weapon_ruby_pistol"},
      {1, "Rifle", 240, {R, 6}, "event_shop_buy_ammo_weapon_ruby_rifle"},
      {2, "Shotgun", 104, {R, 9}, "event_shop_buy_ammo_weapon_ruby_Shotgun"},
      {3, "Sniper", 80, {R, 10}, "event_shop_buy_ammo_weapon_ruby_sniper"},
      {4, "Special", 50, {R, 25}, "event_shop_buy_ammo_weapon_ruby_special"},
  };
  return s;
}

const std::vector<Article>& UIStore::AmmoWeaponCandy() {
  static const std::vector<Article> s = {
      {0, "Pistol", 96, {C, 60}, "event_shop_buy_ammo_weapon_candy_pistol"},
      {1, "Rifle", 240, {C, 100}, "event_shop_buy_ammo_weapon_candy_rifle"},
  };
  return s;
}

const std::vector<Article>& UIStore::AmmoWeaponZoded() {
  static const std::vector<Article> s = {
      {0, "Pistol", 96, {Z, 35}, "event_shop_buy_ammo_weapon_zoded_pistol"},
      {1, "Rifle", 240, {Z, 75}, "event_shop_buy_ammo_weapon_zoded_rifle"},
      {2, "Shotgun", 104, {Z, 115}, "event_shop_buy_ammo_weapon_zoded_shotgun"},
      {3, "Sniper", 80, {Z, 125}, "event_shop_buy_ammo_weapon_zoded_sniper"},
  };
  return s;
}

// The goods stand in the same order as the tower ammunition pictures in LootPictures.cpp, where
// loot numbers start at 1: id 4 here is "DMG_3", shown for "Ammo T 5".
const std::vector<Article>& UIStore::AmmoTurretRuby() {
  static const std::vector<Article> s = {
      {0, "DMG_1", 400, {R, 8}, "event_shop_buy_ammo_turret_ruby_xx"},
      {1, "DMG_2", 400, {R, 15}, "event_shop_buy_ammo_turret_ruby_xl"},
      {2, "DMG_Slow", 400, {R, 14}, "event_shop_buy_ammo_turret_ruby_slow"},
      {3, "DMG_Poison", 400, {R, 12}, "event_shop_buy_ammo_turret_ruby_posion"},
      {4, "DMG_3", 1000, {R, 30}, "event_shop_buy_ammo_turret_ruby_lxx"},
      {5, "DMG_AOE", 1000, {R, 50}, "event_shop_buy_ammo_turret_ruby_boom"},
      {6, "DMG_Through", 1000, {R, 40}, "event_shop_buy_ammo_turret_ruby_through"},
  };
  return s;
}

const std::vector<Article>& UIStore::AmmoTurretZoded() {
  static const std::vector<Article> s = {
      {0, "DMG_1", 400, {Z, 200}, "event_shop_buy_ammo_turret_zoded_xx"},
      {1, "DMG_2", 400, {Z, 320}, "event_shop_buy_ammo_turret_zoded_xl"},
      {2, "DMG_Slow", 400, {Z, 300}, "event_shop_buy_ammo_turret_zoded_slow"},
      {3, "DMG_Poison", 1000, {Z, 300}, "event_shop_buy_ammo_turret_zoded_poison"},
  };
  return s;
}

// The bag's name says what is delivered, while ownership is a separate flag numbered from the id:
// id 2 delivers "Bag_20" and is recorded as "BagSize_3".
const std::vector<Article>& UIStore::Bags() {
  static const std::vector<Article> s = {
      {0, "Bag_10", 0, {Z, 3000}, "event_shop_buy_bag_10"},
      {1, "Bag_15", 0, {Z, 8000}, "event_shop_buy_bag_15"},
      {2, "Bag_20", 0, {R, 325}, "event_shop_buy_bag_20"},
      {3, "Bag_30", 0, {R, 520}, "event_shop_buy_bag_30"},
  };
  return s;
}

// The result points into the section passed in, so that vector must outlive it. An unknown id
// gives null, which callers test before they read the price.
const Article* UIStore::Find(const std::vector<Article>& section, int id) {
  for (const Article& a : section)
    if (a.id == id) return &a;
  return nullptr;
}

int UIStore::Balance(Currency c) {
  switch (c) {
    case Currency::Zoded:
      return engine::Prefs::GetInt("CoinZoded");
    case Currency::Ruby:
      return engine::Prefs::GetInt("CoinRuby");
    case Currency::Candy:
      return engine::Prefs::GetInt("CoinCandy");
  }
  // Reached only by a value outside the enum; a balance of 0 then refuses any positive price.
  return 0;
}

// Having exactly the price is enough: 600 Zoded buy a 600 Zoded box. The handler is optional, and
// calling an empty std::function would throw, hence the test.
bool UIStore::TryAfford(const Price& p) {
  if (CanPay(p)) return true;
  if (OnRefused) OnRefused(p.currency);
  return false;
}

const char* UIStore::CurrencyName(Currency c) {
  switch (c) {
    case Currency::Zoded:
      return "Zoded";
    case Currency::Ruby:
      return "Ruby";
    case Currency::Candy:
      return "Candy";
  }
  return "";
}

// Does not check the balance itself, so call it only after TryAfford or CanPay has agreed to the
// same price.
void UIStore::Pay(const Price& p) {
  switch (p.currency) {
    case Currency::Zoded:
      DataUser::MinusCoinZoded(p.amount);
      return;
    case Currency::Ruby:
      DataUser::MinusCoinRuby(p.amount);
      return;
    case Currency::Candy:
      DataUser::MinusCoinCandy(p.amount);
      return;
  }
}

// A controller assigned beforehand is kept. The lookup here is silent, while a later need for it
// goes through Inventory, which logs when there is none.
void UIStore::Start() {
  if (!InventoryController && gameObject())
    InventoryController = gameObject()->GetComponent<::InventoryController>();
  UIDrawBag();
  UIDrawPlayerSkin();
}

::InventoryController* UIStore::Inventory(const char* what) {
  // The menu may ask for a redraw before the first frame.
  if (!InventoryController && gameObject())
    InventoryController = gameObject()->GetComponent<::InventoryController>();
  // Callers still have to handle null: the log entry tells which purchase or redraw was dropped.
  if (!InventoryController)
    engine::Log::Error(std::string("UIStore: no InventoryController for ") + what);
  return InventoryController;
}

// An unknown id stops before TryAfford, so OnRefused is not called for an article that does not
// exist.
void UIStore::BuySkin(const std::vector<Article>& section, int id) {
  const Article* a = Find(section, id);
  if (a && TryAfford(a->price)) {
    // The controller is fetched before Pay, so a menu without one takes no money for a skin it
    // cannot deliver.
    if (::InventoryController* inv = Inventory("a skin")) {
      Pay(a->price);
      inv->TestBuySkinPlayerByName(a->goods);
      Event(*a);
    }
  }
  UIDrawPlayerSkin();
}

void UIStore::BuyPlayerSkinRuby(int id) { BuySkin(SkinsRuby(), id); }
void UIStore::BuyPlayerSkinZoded(int id) { BuySkin(SkinsZoded(), id); }
void UIStore::BuyPlayerSkinCandy(int) { UIDrawPlayerSkin(); }

// Needs no InventoryController, since a box is just a stored count: with "LootBox_1" at 2, a
// purchase writes 3.
void UIStore::BuyChest(int id) {
  const Article* a = Find(Chests(), id);
  if (!a || !TryAfford(a->price)) return;
  Pay(a->price);
  engine::Prefs::SetInt(a->goods, engine::Prefs::GetInt(a->goods) + 1);
  Event(*a);
}

// A fixed deal outside the tables: 40 Ruby become 800 Zoded, 20 for each Ruby. With 39 Ruby the
// whole exchange is refused.
void UIStore::BuyExchangeRubyToZoded() {
  const Price price{Currency::Ruby, 40};
  if (!TryAfford(price)) return;
  Pay(price);
  DataUser::AddCoinZoded(800);
  engine::Analytics::LogEvent("event_shop_exchange_ruby_to_zoded", 1);
}

void UIStore::BuyTurret(int id) {
  const Article* a = Find(Turrets(), id);
  // The balance is tested before the tower is placed, because the placement below happens ahead of
  // Pay and would otherwise hand out a tower the player cannot afford.
  if (!a || !TryAfford(a->price)) return;
  ::InventoryController* inv = Inventory("a tower");
  // The tower goes in first: a class already full costs nothing.
  if (!inv || !inv->MoveFromShopToInventory(id)) return;
  Pay(a->price);
  Event(*a);
}

// Shared by the three weapon ammunition buttons, which differ only in the table they pass. The
// table therefore decides the currency as well as the amount.
void UIStore::BuyAmmoWeapon(const std::vector<Article>& section, int id) {
  const Article* a = Find(section, id);
  if (a && TryAfford(a->price)) {
    if (::InventoryController* inv = Inventory("weapon ammunition")) {
      Pay(a->price);
      inv->TestBuyAmmoWeapon(a->goods, "Default", a->rounds);
      Event(*a);
    }
  }
  // Called after a refused purchase too, so a listener must not take it as proof that rounds were
  // added.
  if (OnWeaponAmmoChanged) OnWeaponAmmoChanged();
}

void UIStore::BuyAmmoWeaponRuby(int id) { BuyAmmoWeapon(AmmoWeaponRuby(), id); }
void UIStore::BuyAmmoWeaponCandy(int id) { BuyAmmoWeapon(AmmoWeaponCandy(), id); }
void UIStore::BuyAmmoWeaponZoded(int id) { BuyAmmoWeapon(AmmoWeaponZoded(), id); }

// Same sequence as BuyAmmoWeapon, but it reports through its own callback, so weapon counters are
// not refreshed by tower ammunition.
void UIStore::BuyAmmoTurret(const std::vector<Article>& section, int id) {
  const Article* a = Find(section, id);
  if (a && TryAfford(a->price)) {
    if (::InventoryController* inv = Inventory("tower ammunition")) {
      Pay(a->price);
      inv->TestBuyAmmoTowers(a->goods, a->rounds);
      Event(*a);
    }
  }
  if (OnTowerAmmoChanged) OnTowerAmmoChanged();
}

void UIStore::BuyAmmoTurretRuby(int id) { BuyAmmoTurret(AmmoTurretRuby(), id); }
void UIStore::BuyAmmoTurretZoded(int id) { BuyAmmoTurret(AmmoTurretZoded(), id); }

void UIStore::BuyBag(int id) {
  const Article* a = Find(Bags(), id);
  // Flags count from 1 while ids count from 0, so id 0 uses "BagSize_1". UIDrawBag adds the same 1
  // to its position, which ties bag position i to article id i.
  std::string flag = "BagSize_" + std::to_string(id + 1);
  // Ownership is tested before the balance: pressing an owned bag neither charges again nor calls
  // OnRefused.
  if (a && engine::Prefs::GetInt(flag) == 0 && TryAfford(a->price)) {
    if (::InventoryController* inv = Inventory("a bag")) {
      engine::Prefs::SetInt(flag, 1);
      Pay(a->price);
      inv->TestBuyBagByName(a->goods);
      Event(*a);
    }
  }
  UIDrawBag();
}

// Relies on the child order built in MenuScene.cpp: name 0, picture 1, buy button 2, owned mark 3.
// Inserting a child before these would switch the wrong objects.
void UIStore::UIDrawBag() {
  for (size_t i = 0; i < Bag.size(); ++i) {
    bool owned = engine::Prefs::GetInt("BagSize_" + std::to_string(i + 1)) == 1;
    economy_ui::SetActive(economy_ui::Child(Bag[i], 2), !owned);
    economy_ui::SetActive(economy_ui::Child(Bag[i], 3), owned);
  }
}

void UIStore::UIDrawPlayerSkin() {
  // Inventory also fills the InventoryController field, which the loop below uses directly. An
  // empty list leaves first, so a screen without skin positions logs no error.
  if (SkinPlayer.empty() || !Inventory("the skin positions")) return;
  for (size_t i = 0; i < SkinPlayer.size(); ++i) {
    // Positions count from 0 and skins from 1, so position 15 asks for "Skin_16". A skin not owned
    // is left as it is: this redraw turns buttons off but does not bring them back.
    if (!InventoryController->isBuyedSkinPlayerByName("Skin_" + std::to_string(i + 1))) continue;
    engine::GameObject* buttons = economy_ui::Child(SkinPlayer[i], 1);
    if (!buttons) continue;
    // Hiding every child and then showing the last works for any number of buy buttons, as long as
    // the owned mark stays the last child.
    for (engine::GameObject* child : buttons->children()) child->SetActive(false);
    economy_ui::SetActive(economy_ui::LastChild(buttons), true);
  }
}
