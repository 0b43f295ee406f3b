#pragma once
// The menu's store: skins, loot boxes, the Ruby-to-Zoded exchange, towers, weapon and tower
// ammunition and bags, each bought at a fixed price in one of the three currencies. Too little
// currency buys nothing and says nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class InventoryController;

class UIStore : public engine::Component {
 public:
  enum class Currency { Zoded, Ruby, Candy };
  struct Price {
    Currency currency;
    int amount;
  };
  // One article of a store section, by the id its button passes.
  struct Article {
    int id;
    std::string goods;  // skin, box key, tower, ammunition type or bag name
    int rounds;         // ammunition rounds (0 elsewhere)
    Price price;
    std::string event;  // empty: no analytics event
  };
  static const std::vector<Article>& SkinsRuby();
  static const std::vector<Article>& SkinsZoded();
  static const std::vector<Article>& Chests();
  static const std::vector<Article>& Turrets();
  static const std::vector<Article>& AmmoWeaponRuby();
  static const std::vector<Article>& AmmoWeaponCandy();
  static const std::vector<Article>& AmmoWeaponZoded();
  static const std::vector<Article>& AmmoTurretRuby();
  static const std::vector<Article>& AmmoTurretZoded();
  static const std::vector<Article>& Bags();  // goods = bag, event; flag "BagSize_" + (id + 1)
  static const Article* Find(const std::vector<Article>& section, int id);

  // Stored balance of a currency, and the test-then-subtract every purchase makes.
  static int Balance(Currency c);
  static bool CanPay(const Price& p) { return Balance(p.currency) >= p.amount; }
  // CanPay for a purchase the player asked for: a refusal is told (OnRefused) and changes
  // nothing.
  static bool TryAfford(const Price& p);
  static inline std::function<void(Currency)> OnRefused;
  static const char* CurrencyName(Currency c);
  static void Pay(const Price& p);

  // Screen objects: bag positions (position i shows "BagSize_" + (i + 1)) and skin positions
  // (position i shows "Skin_" + (i + 1)).
  std::vector<engine::GameObject*> Bag;
  std::vector<engine::GameObject*> SkinPlayer;
  // Found on the same object at the first frame when not set.
  ::InventoryController* InventoryController = nullptr;
  // The menu's counters to refresh after an ammunition purchase.
  std::function<void()> OnWeaponAmmoChanged;
  std::function<void()> OnTowerAmmoChanged;

  void Start() override;

  void BuyPlayerSkinRuby(int id);
  void BuyPlayerSkinZoded(int id);
  void BuyPlayerSkinCandy(int id);
  void BuyChest(int id);
  void BuyExchangeRubyToZoded();
  void BuyTurret(int id);
  void BuyAmmoWeaponRuby(int id);
  void BuyAmmoWeaponCandy(int id);
  void BuyAmmoWeaponZoded(int id);
  void BuyAmmoTurretRuby(int id);
  void BuyAmmoTurretZoded(int id);
  void BuyBag(int id);
  void UIDrawBag();
  void UIDrawPlayerSkin();

 private:
  ::InventoryController* Inventory(const char* what);
  void BuySkin(const std::vector<Article>& section, int id);
  void BuyAmmoWeapon(const std::vector<Article>& section, int id);
  void BuyAmmoTurret(const std::vector<Article>& section, int id);
};
