#include "screens/ShopScreen.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "economy/UIStore.h"
#include "foundation/DisplayNames.h"
#include "inventory/InventoryController.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/Text.h"
#include "screens/AffordLook.h"
#include "screens/ScreenParts.h"
#include "screens/UIMenu.h"

namespace {

using namespace screen_ui;
using StoreRef = engine::Ref<UIStore>;
using Article = UIStore::Article;

const char* CurrencyName(UIStore::Currency c) {
  switch (c) {
    case UIStore::Currency::Zoded:
      return "Zoded";
    case UIStore::Currency::Ruby:
      return "Ruby";
    case UIStore::Currency::Candy:
      return "Candy";
  }
  return "";
}

// Texts built by appending (GCC 12 misreads "x" + std::to_string(n) as an overlapping copy).
std::string Cat(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}

const Article* ArticleFor(const std::vector<Article>& section, const std::string& goods) {
  for (const Article& a : section)
    if (a.goods == goods) return &a;
  return nullptr;
}

void SetLabel(GameObject* button, const std::string& text) {
  if (auto* t = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr)
    t->text = text;
}

// A price table: a row per kind of goods, what the player has, then one buy button per
// currency the goods sell for ("+rounds for price").
struct Column {
  UIStore::Currency currency;
  const std::vector<Article>* section;
  void (UIStore::*buy)(int);
};

std::vector<UIMenu::Panel> PriceTable(GameObject* page, const StoreRef& store,
                                      const std::vector<std::string>& goods,
                                      const std::vector<std::string>& captions,
                                      const std::vector<Column>& columns, float top) {
  constexpr float kLine = 84, kHave = 420, kFirstBuy = 640, kBuyWidth = 250;
  Place(Label(page, "HaveHeader", "You have", 26, engine::TextAnchor::MiddleRight, Theme::Muted()),
        kTopLeft, {180, 40}, {kHave - 180, top});
  for (size_t c = 0; c < columns.size(); ++c)
    Place(Label(page, std::string(CurrencyName(columns[c].currency)) + "Header",
                CurrencyName(columns[c].currency), 26, engine::TextAnchor::MiddleCenter,
                Theme::Muted()),
          kTopLeft, {kBuyWidth, 40}, {kFirstBuy + c * (kBuyWidth + 16), top});
  std::vector<UIMenu::Panel> have;
  for (size_t i = 0; i < goods.size(); ++i) {
    float y = top - 50 - i * kLine;
    Place(Label(page, goods[i] + "Name", captions[i], 32, engine::TextAnchor::MiddleLeft), kTopLeft,
          {300, 70}, {40, y});
    have.emplace_back(
        Place(Label(page, goods[i] + "Have", "0", 32, engine::TextAnchor::MiddleRight), kTopLeft,
              {180, 70}, {kHave - 180, y}));
    for (size_t c = 0; c < columns.size(); ++c) {
      const Article* a = ArticleFor(*columns[c].section, goods[i]);
      if (!a) continue;
      std::string label =
          Cat({"+", std::to_string(a->rounds), " for ", std::to_string(a->price.amount)});
      GameObject* buy = Action(
          page, goods[i] + CurrencyName(columns[c].currency), label, {0, 1}, {kBuyWidth, 70},
          {kFirstBuy + c * (kBuyWidth + 16), y},
          [store, buy = columns[c].buy, id = a->id] {
            if (store) (store.get()->*buy)(id);
          },
          26);
      buy->AddComponent<AffordLook>()->price = a->price;
    }
  }
  return have;
}

void BuildMarket(UIMenu& menu, GameObject* content, const StoreRef& store) {
  Place(Label(content, "Title", "Weapon ammunition", 40, engine::TextAnchor::MiddleLeft), kTopLeft,
        {800, 60}, {40, -110});
  menu.uiAmmoInShopGun = PriceTable(
      content, store, kGunClasses, kGunCaptions,
      {{UIStore::Currency::Zoded, &UIStore::AmmoWeaponZoded(), &UIStore::BuyAmmoWeaponZoded},
       {UIStore::Currency::Ruby, &UIStore::AmmoWeaponRuby(), &UIStore::BuyAmmoWeaponRuby},
       {UIStore::Currency::Candy, &UIStore::AmmoWeaponCandy(), &UIStore::BuyAmmoWeaponCandy}},
      -180);
  Place(Label(content, "ExchangeTitle", "Exchange", 40, engine::TextAnchor::MiddleLeft), kTopLeft,
        {800, 60}, {40, -690});
  Action(content, "Exchange", "800 Zoded for 40 Ruby", kTopLeft, {520, 80}, {40, -770},
         [store] {
           if (store) store->BuyExchangeRubyToZoded();
         })
      ->AddComponent<AffordLook>()
      ->price = {UIStore::Currency::Ruby, 40};
  // Loot boxes go to the inventory's box page, where they are opened.
  Place(Label(content, "BoxesTitle", "Loot boxes", 40, engine::TextAnchor::MiddleLeft), kTopLeft,
        {800, 60}, {700, -690});
  for (const Article& a : UIStore::Chests()) {
    std::string label = Cat({"Chest ", std::to_string(a.id + 1), ": ",
                             std::to_string(a.price.amount), " ", CurrencyName(a.price.currency)});
    Action(
        content, Cat({"BuyChest", std::to_string(a.id)}), label, kTopLeft, {400, 70},
        {700 + (a.id % 3) * 416.0f, -770 - (a.id / 3) * 86.0f},
        [store, id = a.id] {
          if (store) store->BuyChest(id);
        },
        26)
        ->AddComponent<AffordLook>()
        ->price = a.price;
  }
}

void BuildTowerAmmo(UIMenu& menu, GameObject* content, GameObject* ammoPage,
                    const StoreRef& store) {
  // The ammunition's preview stays; the table takes the place of its type buttons.
  if (ammoPage) {
    Adopt(ammoPage, content)->SetActive(true);
    for (const std::string& type : kTowerAmmoTypes)
      if (GameObject* b = ammoPage->FindChild(type)) b->SetActive(false);
  }
  Place(Label(content, "Title", "Tower ammunition", 40, engine::TextAnchor::MiddleLeft), kTopLeft,
        {800, 60}, {40, -110});
  menu.uiAmmoInShopTurret = PriceTable(
      content, store, kTowerAmmoTypes, TowerAmmoCaptions(),
      {{UIStore::Currency::Zoded, &UIStore::AmmoTurretZoded(), &UIStore::BuyAmmoTurretZoded},
       {UIStore::Currency::Ruby, &UIStore::AmmoTurretRuby(), &UIStore::BuyAmmoTurretRuby}},
      -180);
  // A name shows its ammunition in the preview.
  const engine::Ref<InventoryController> inv(
      menu.gameObject()->GetComponent<InventoryController>());
  for (size_t k = 0; k < kTowerAmmoTypes.size(); ++k) {
    GameObject* name = content->FindChild(kTowerAmmoTypes[k] + "Name");
    if (!name) continue;
    name->GetComponent<engine::Text>()->raycastTarget = true;  // a label lets presses through
    name->AddComponent<engine::Button>()->onClick.AddListener([inv, k] {
      if (inv) inv->SetPreviewAmmoTower(static_cast<int>(k));
    });
  }
}

void BuildTowers(GameObject* content, GameObject* towerPage, const StoreRef& store) {
  if (!towerPage) return;
  Adopt(towerPage, content)->SetActive(true);
  GameObject* frame = towerPage->FindChild("PreviewFrameTowerShop");
  if (!frame) return;
  // The tower last shown in the preview is the one the buy button buys.
  auto chosen = std::make_shared<int>(-1);
  GameObject* buy = Action(frame, "Buy", "", kBottom, {440, 110}, {0, 40}, [store, chosen] {
    if (store && *chosen >= 0) store->BuyTurret(*chosen);
  });
  buy->SetActive(false);
  const auto& towers = ItemCatalog::Towers();
  for (size_t k = 0; k < towers.size(); ++k) {
    GameObject* b = towerPage->FindChild(towers[k].NameTower);
    const Article* a = UIStore::Find(UIStore::Turrets(), static_cast<int>(k));
    if (!b || !a) continue;
    OnClick(b, [chosen, k, buy = engine::Ref<GameObject>(buy),
                label = Cat({"Buy for ", std::to_string(a->price.amount), " ",
                             CurrencyName(a->price.currency)})] {
      *chosen = static_cast<int>(k);
      if (!buy) return;
      SetLabel(buy.get(), label);
      buy->SetActive(true);
    });
  }
}

// The skin positions the store draws (position i is "Skin_" + (i + 1)): picture, name, then its
// buy buttons with the owned mark last.
void BuildSkinShop(GameObject* content, GameObject* skins, const StoreRef& store) {
  if (!skins) return;
  Adopt(skins, content)->SetActive(true);
  Stretched(skins);
  constexpr int kColumns = 8;
  constexpr float kWidth = 216, kHeight = 300;
  const auto& catalog = ItemCatalog::Skins();
  for (size_t i = 0; i < skins->childCount(); ++i) {
    GameObject* card = skins->GetChild(i);
    const std::string name = "Skin_" + std::to_string(i + 1);
    Place(card, kTopLeft, {kWidth - 12, kHeight - 12},
          {40 + (i % kColumns) * kWidth, -110 - (i / kColumns) * kHeight});
    card->AddComponent<engine::Image>()->color = Theme::Panel();
    if (GameObject* picture = card->FindChild("Picture")) {
      Place(picture, kTop, {120, 120}, {0, -12});
      auto* image = picture->GetComponent<engine::Image>();
      image->sprite = engine::Sprite::Load("sprites/skins/" + name + ".svg");
      image->preserveAspect = true;
    }
    std::string visual = name;
    for (const SkinPlayer& skin : catalog)
      if (skin.NameSkin == name) visual = skin.VisualNameSkin;
    Place(Label(card, "Name", visual, 24), kTop, {kWidth - 20, 36}, {0, -136});
    GameObject* buttons = card->FindChild("Buttons");
    if (!buttons) continue;
    Place(buttons, kBottom, {kWidth - 28, 110}, {0, 10});
    struct Buy {
      const char* node;
      const std::vector<Article>* section;
      void (UIStore::*buy)(int);
      float y;
    };
    for (const Buy& b :
         {Buy{"BuyRuby", &UIStore::SkinsRuby(), &UIStore::BuyPlayerSkinRuby, 0},
          Buy{"BuyZoded", &UIStore::SkinsZoded(), &UIStore::BuyPlayerSkinZoded, 56}}) {
      GameObject* group = buttons->FindChild(b.node);
      const Article* a = ArticleFor(*b.section, name);
      if (!group) continue;
      if (!a) {
        group->SetActive(false);
        continue;
      }
      ButtonOnGroup(
          group, Cat({std::to_string(a->price.amount), " ", CurrencyName(a->price.currency)}),
          [store, buy = b.buy, id = a->id] {
            if (store) (store.get()->*buy)(id);
          },
          24);
      Place(group, kBottom, {kWidth - 28, 48}, {0, b.y});
    }
    if (GameObject* owned = buttons->FindChild("Owned")) {
      Place(owned, kBottom, {kWidth - 28, 48}, {0, 28});
      Stretched(
          Label(owned, "Text", "Owned", 26, engine::TextAnchor::MiddleCenter, Theme::Muted()));
    }
  }
}

// The bag positions the store draws (position i is "BagSize_" + (i + 1)): name, picture, the
// buy button, the owned mark.
void BuildBagShop(GameObject* content, GameObject* bags, const StoreRef& store) {
  if (!bags) return;
  Adopt(bags, content)->SetActive(true);
  Stretched(bags);
  Place(Label(content, "Title", "Bags", 40, engine::TextAnchor::MiddleLeft), kTopLeft, {800, 60},
        {40, -110});
  Place(Label(content, "Text", "A bag carries what the chests of a survival round give.", 28,
              engine::TextAnchor::MiddleLeft, Theme::Muted()),
        kTopLeft, {1400, 50}, {40, -170});
  for (size_t i = 0; i < bags->childCount(); ++i) {
    GameObject* card = bags->GetChild(i);
    const Article* a = UIStore::Find(UIStore::Bags(), static_cast<int>(i));
    Place(card, kTopLeft, {380, 440}, {40 + i * 400.0f, -250});
    card->AddComponent<engine::Image>()->color = Theme::Panel();
    if (GameObject* name = card->FindChild("Name")) {
      Place(name, kTop, {360, 60}, {0, -16});
      if (auto* t = name->GetComponent<engine::Text>()) {
        std::string goods = a ? a->goods : "";
        t->text = DisplayNames::Bag(goods);
        t->fontSize = 36;
        t->color = Theme::Light();
        t->alignment = engine::TextAnchor::MiddleCenter;
      }
    }
    if (GameObject* picture = card->FindChild("Picture")) {
      Place(picture, kTop, {180, 180}, {0, -90});
      auto* image = picture->GetComponent<engine::Image>();
      image->sprite = engine::Sprite::Load("sprites/menu/bag.svg");
      image->preserveAspect = true;
    }
    if (a)
      ButtonOnGroup(
          card->FindChild("Buy"),
          Cat({std::to_string(a->price.amount), " ", CurrencyName(a->price.currency)}),
          [store, id = a->id] {
            if (store) store->BuyBag(id);
          },
          30);
    if (GameObject* buy = card->FindChild("Buy")) Place(buy, kBottom, {300, 90}, {0, 30});
    if (GameObject* owned = card->FindChild("Owned")) {
      Place(owned, kBottom, {300, 90}, {0, 30});
      Stretched(
          Label(owned, "Text", "Owned", 30, engine::TextAnchor::MiddleCenter, Theme::Muted()));
    }
  }
  if (store) store->UIDrawBag();
}

}  // namespace

void BuildShopPage(UIMenu& menu, GameObject* canvas, GameObject* inventory) {
  const engine::Ref<UIMenu> ref(&menu);
  const StoreRef store(menu.gameObject()->GetComponent<UIStore>());
  GameObject* shop = Page(canvas, "Shop");
  menu.uiShop = shop;
  // Each page keeps its content as the first child of its first child (the scroll position).
  auto page = [&](const std::string& name) {
    GameObject* p = Stretched(Element(shop, name));
    GameObject* content = Stretched(Element(Stretched(Element(p, "View")), "Content"));
    p->SetActive(false);
    return std::pair{p, content};
  };
  auto [market, marketContent] = page("Market");
  BuildMarket(menu, marketContent, store);
  auto [skins, skinsContent] = page("SkinShop");
  BuildSkinShop(skinsContent, canvas->FindChild("StoreSkins"), store);
  auto [ammo, ammoContent] = page("AmmoShopPage");
  BuildTowerAmmo(menu, ammoContent, inventory ? inventory->FindChild("AmmoShop") : nullptr, store);
  auto [towers, towersContent] = page("TowerShopPage");
  BuildTowers(towersContent, inventory ? inventory->FindChild("TowerShop") : nullptr, store);
  auto [bags, bagsContent] = page("BagShop");
  BuildBagShop(bagsContent, canvas->FindChild("StoreBags"), store);
  menu.uiShopMarket = market;
  menu.uiShopSkins = skins;
  menu.uiShopAmmo = ammo;
  menu.uiShopTurret = towers;
  menu.uiShopBag = bags;

  auto open = [ref](int id) {
    return [ref, id] {
      if (ref) ref->OpenShop(id);
    };
  };
  Tabs(shop, "ShopTabs",
       {{"Market", open(0)},
        {"Skins", open(1)},
        {"Ammo", open(2)},
        {"Towers", open(3)},
        {"Bags", open(4)}},
       200);
  // Purchases refresh the counters.
  if (store) {
    store->OnWeaponAmmoChanged = [ref] {
      if (ref) ref->UpdateAmmoWeapon();
    };
    store->OnTowerAmmoChanged = [ref] {
      if (ref) ref->UpdateAmmoTurret();
    };
  }
}
