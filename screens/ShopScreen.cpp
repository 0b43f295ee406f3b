#include "screens/ShopScreen.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/UIStore.h"
#include "foundation/DisplayNames.h"
#include "inventory/InventoryController.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/RectMask2D.h"
#include "platform/render/ScrollRect.h"
#include "platform/render/Text.h"
#include "screens/AffordLook.h"
#include "screens/CardFlow.h"
#include "screens/ScreenParts.h"
#include "screens/ScrollBar.h"
#include "screens/ScrollPinned.h"
#include "screens/UIMenu.h"

namespace {

using namespace screen_ui;
using StoreRef = engine::Ref<UIStore>;
using Article = UIStore::Article;

// The shop's part of the screen (canvas units): below the menu's top bar, above its row of
// sub-tabs, a thumb's margin in from the sides.
constexpr float kEdge = 24, kAir = 12;
constexpr float kPreviewWidth = 440;  // the preview panels of towers and tower ammunition
constexpr float kPad = 20;            // inside a card
constexpr float kCardPad = 12;        // inside a weapon ammunition card
constexpr float kAmmoLine = 54;       // its line over the buy buttons
constexpr float kPress = 140;         // the height of a buy button
constexpr float kPriceWidth = 214;    // a buy button with "+400" over "300 Zoded"
constexpr float kPriceGap = 8;
constexpr float kName = 40, kText = 34;

const char* CurrencyName(UIStore::Currency c) { return UIStore::CurrencyName(c); }

// Texts built by appending (GCC 12 misreads "x" + std::to_string(n) as an overlapping copy).
std::string Cat(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}
std::string PriceText(const UIStore::Price& p) {
  return Cat({std::to_string(p.amount), " ", CurrencyName(p.currency)});
}

const Article* ArticleFor(const std::vector<Article>& section, const std::string& goods) {
  for (const Article& a : section)
    if (a.goods == goods) return &a;
  return nullptr;
}

engine::Text* TextOf(GameObject* go) {
  return go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
}
void SetLabel(GameObject* button, const std::string& text) {
  if (engine::Text* t = TextOf(button)) t->text = text;
}
void SetFont(GameObject* go, float size) {
  if (engine::Text* t = TextOf(go)) t->fontSize = size;
}

// The sub-tab of the section on show looks chosen (light), the others keep the accent.
class SectionTabLook : public engine::Component, public engine::IPointerPassive {
 public:
  std::vector<std::pair<engine::Ref<engine::Image>, engine::Ref<GameObject>>> tabs;  // and pages
  void LateUpdate() override {
    for (auto& [tab, page] : tabs)
      if (engine::Image* image = tab.get())
        image->color = page && page->activeSelf() ? Theme::Light() : Theme::Accent();
  }
};

// Anchored across the parent's width (minus the insets), `height` high, `bottom` up from it.
GameObject* AlongBottom(GameObject* go, float inset, float height, float bottom) {
  engine::RectTransform* rt = engine::ui::RectOf(go);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 0};
  rt->sizeDelta = {-2 * inset, height};
  rt->anchoredPosition = {0, bottom};
  return go;
}

GameObject* CardBack(GameObject* parent, const std::string& name) {
  GameObject* back = Panel(parent, name, Theme::Panel());
  back->GetComponent<engine::Image>()->raycastTarget = false;  // presses reach the list
  return back;
}

GameObject* Icon(GameObject* parent, const std::string& name, const std::string& sprite) {
  GameObject* icon = Picture(parent, name);
  icon->GetComponent<engine::Image>()->sprite = engine::Sprite::Load(sprite);
  return icon;
}

GameObject* SectionTitle(GameObject* parent, const std::string& name, const std::string& text) {
  return Place(Label(parent, name, text, 44, engine::TextAnchor::MiddleLeft), kTopLeft, {800, 64});
}

// One buy button per currency the goods sell for, side by side from the card's left: "+96"
// over "35 Zoded".
struct Column {
  UIStore::Currency currency;
  const std::vector<Article>* section;
  void (UIStore::*buy)(int);
};

void BuyButtons(GameObject* content, CardFlow::Card& card, const StoreRef& store,
                const std::string& goods, const std::vector<Column>& columns, float x, float top,
                float at = 0) {
  constexpr float kStep = kPriceWidth + kPriceGap;
  if (at > 0) {  // from the right: the last currency sold keeps the right edge
    for (const Column& c : columns) x -= ArticleFor(*c.section, goods) ? kStep : 0;
    x += kStep;
  }
  for (const Column& c : columns) {
    const Article* a = ArticleFor(*c.section, goods);
    if (!a) continue;
    GameObject* buy = Action(
        content, goods + CurrencyName(c.currency),
        Cat({"+", std::to_string(a->rounds), "\n", PriceText(a->price)}), kTopLeft,
        {kPriceWidth, kPress}, {},
        [store, buy = c.buy, id = a->id] {
          if (store) (store.get()->*buy)(id);
        },
        kText);
    // "100 Candy" on one line in a thumb-wide button, with room to spare at every pixel size.
    if (engine::Text* t = TextOf(buy)) {
      t->bold = false;
      engine::ui::RectOf(t->gameObject())->Stretch(4, 6, 4, 6);
    }
    buy->AddComponent<AffordLook>()->price = a->price;
    card.members.push_back({buy, at, {x, top}, {kPriceWidth, kPress}});
    x += kStep;
  }
}

// The "you have" line of an offer card: a muted caption and the count the menu keeps current.
GameObject* HaveLine(GameObject* content, CardFlow::Card& card, const std::string& goods, float at,
                     Vector2 offset, float width) {
  GameObject* caption = Label(content, goods + "HaveCaption", "You have", kText,
                              engine::TextAnchor::MiddleLeft, Theme::Muted());
  GameObject* have = Label(content, goods + "Have", "0", kText, engine::TextAnchor::MiddleLeft);
  card.members.push_back({caption, at, offset, {170, 50}});
  card.members.push_back({have, at, {offset.x + 176, offset.y}, {width - 176, 50}});
  return have;
}

// Weapon ammunition: a card per weapon class, its picture, name and count over one buy button
// per currency.
std::vector<UIMenu::Panel> WeaponAmmoCards(GameObject* content, CardFlow::Section& section,
                                           const StoreRef& store) {
  const std::vector<Column> columns = {
      {UIStore::Currency::Zoded, &UIStore::AmmoWeaponZoded(), &UIStore::BuyAmmoWeaponZoded},
      {UIStore::Currency::Ruby, &UIStore::AmmoWeaponRuby(), &UIStore::BuyAmmoWeaponRuby},
      {UIStore::Currency::Candy, &UIStore::AmmoWeaponCandy(), &UIStore::BuyAmmoWeaponCandy}};
  const char* icons[] = {"weapons/icon_pistol", "weapons/icon_rifle", "weapons/icon_shotgun",
                         "weapons/icon_sniper", "menu/ammo_box"};
  std::vector<UIMenu::Panel> have;
  for (size_t i = 0; i < kGunClasses.size(); ++i) {
    const std::string& goods = kGunClasses[i];
    CardFlow::Card card;
    card.box = CardBack(content, goods + "Card");
    // One line over the buttons: the picture, the name, what the player has.
    card.members.push_back({Icon(content, goods + "Icon", Cat({"sprites/", icons[i % 5], ".svg"})),
                            0,
                            {kCardPad, -kCardPad},
                            {80, kAmmoLine}});
    card.members.push_back(
        {Label(content, goods + "Name", kGunCaptions[i], kName, engine::TextAnchor::MiddleLeft),
         0,
         {kCardPad + 92, -kCardPad},
         {220, kAmmoLine}});
    have.emplace_back(HaveLine(content, card, goods, 0, {kCardPad + 320, -kCardPad - 2}, 330));
    BuyButtons(content, card, store, goods, columns, kCardPad, -kCardPad - kAmmoLine - 8);
    section.cards.push_back(std::move(card));
  }
  return have;
}

void BuildMarket(UIMenu& menu, GameObject* content, const StoreRef& store) {
  auto* flow = content->AddComponent<CardFlow>();
  CardFlow::Section& ammo = flow->Add(
      SectionTitle(content, "Title", "Weapon ammunition"),
      {3 * kPriceWidth + 2 * kPriceGap + 2 * kCardPad, 2 * kCardPad + kAmmoLine + 8 + kPress});
  menu.uiAmmoInShopGun = WeaponAmmoCards(content, ammo, store);

  // The exchange, and the advertisement offer the ads add next to it when one is ready.
  CardFlow::Section& exchange =
      flow->Add(SectionTitle(content, "ExchangeTitle", "Exchange"), {640, kPress});
  GameObject* trade =
      Action(content, "Exchange", "800 Zoded for 40 Ruby", kTopLeft, {640, kPress}, {}, [store] {
        if (store) store->BuyExchangeRubyToZoded();
      });
  trade->AddComponent<AffordLook>()->price = {UIStore::Currency::Ruby, 40};
  exchange.cards.emplace_back(trade);
  exchange.cards.push_back(CardFlow::Card::Keyed("Ad50Zoded"));

  // Loot boxes go to the inventory's box page, where they are opened.
  CardFlow::Section& boxes = flow->Add(SectionTitle(content, "BoxesTitle", "Loot boxes"),
                                       {380, 2 * kPad + 110 + 16 + kPress});
  for (const Article& a : UIStore::Chests()) {
    const std::string n = std::to_string(a.id);
    CardFlow::Card card;
    card.box = CardBack(content, "Chest" + n + "Card");
    card.members.push_back({Icon(content, "Chest" + n + "Icon", "sprites/menu/chest.svg"),
                            0,
                            {kPad, -kPad},
                            {110, 110}});
    card.members.push_back(
        {Label(content, "Chest" + n + "Name", Cat({"Chest ", std::to_string(a.id + 1)}), kName,
               engine::TextAnchor::MiddleLeft),
         0,
         {kPad + 126, -kPad},
         {-(2 * kPad + 126), 110}});
    GameObject* buy = Action(content, "BuyChest" + n, PriceText(a.price), kTopLeft, {0, kPress}, {},
                             [store, id = a.id] {
                               if (store) store->BuyChest(id);
                             });
    buy->AddComponent<AffordLook>()->price = a.price;
    card.members.push_back({buy, 0, {kPad, -kPad - 126}, {-2 * kPad, kPress}});
    boxes.cards.push_back(std::move(card));
  }
}

// Tower ammunition: a row per type (its picture, name and count, then a buy button per
// currency); a press on the name shows the type in the preview beside the list.
void BuildTowerAmmo(UIMenu& menu, GameObject* page, GameObject* content, GameObject* ammoPage,
                    const StoreRef& store) {
  if (ammoPage) {
    // The preview stays put while the list scrolls; the list takes the place of its type
    // buttons.
    Adopt(ammoPage, page)->SetActive(true);
    Stretched(ammoPage);
    for (const std::string& type : kTowerAmmoTypes)
      if (GameObject* b = ammoPage->FindChild(type)) b->SetActive(false);
    if (GameObject* frame = ammoPage->FindChild("PreviewFrameAmmoTower")) {
      engine::RectTransform* rt = engine::ui::RectOf(frame);
      rt->anchorMin = {1, 0};
      rt->anchorMax = {1, 1};
      rt->pivot = {1, 0.5f};
      rt->sizeDelta = {kPreviewWidth, -(kTopBar + kSubTabRow + 2 * kAir)};
      rt->anchoredPosition = {-kEdge, (kSubTabRow - kTopBar) / 2};
      const float w = kPreviewWidth - 2 * kPad;
      if (GameObject* title = frame->FindChild("Title")) {
        Place(title, kTop, {w, 50}, {0, -kPad});
        SetFont(title, kText);
      }
      if (GameObject* stand = frame->FindChild("Stand")) Place(stand, kTop, {180, 180}, {0, -80});
      if (GameObject* picture = frame->FindChild("Picture"))
        Place(picture, kTop, {150, 150}, {0, -95});
      if (GameObject* name = frame->FindChild("Name")) {
        Place(name, kTop, {w, 100}, {0, -276});
        SetFont(name, kName);
      }
      if (GameObject* text = frame->FindChild("Description")) {
        Place(text, kTop, {w, 240}, {0, -390});
        SetFont(text, kText);
        SetLabel(text, "Tap a name in the list to see its ammunition here.");
      }
    }
  }
  auto* flow = content->AddComponent<CardFlow>();
  flow->gap = 16;
  const std::vector<Column> columns = {
      {UIStore::Currency::Zoded, &UIStore::AmmoTurretZoded(), &UIStore::BuyAmmoTurretZoded},
      {UIStore::Currency::Ruby, &UIStore::AmmoTurretRuby(), &UIStore::BuyAmmoTurretRuby}};
  constexpr float kRowPad = 8, kNameX = kPad + 100 + 16, kPrices = 2 * kPriceWidth + kPriceGap;
  CardFlow::Section& rows = flow->Add(nullptr, {kNameX + 290 + 16 + kPrices + kPad, kPress + 16});
  const engine::Ref<InventoryController> inv(
      menu.gameObject()->GetComponent<InventoryController>());
  const std::vector<std::string>& captions = TowerAmmoCaptions();
  auto backs = std::make_shared<std::vector<engine::Ref<engine::Image>>>();
  for (size_t k = 0; k < kTowerAmmoTypes.size(); ++k) {
    const std::string& type = kTowerAmmoTypes[k];
    CardFlow::Card card;
    card.box = CardBack(content, type + "Card");
    card.members.push_back({Icon(content, type + "Icon", "sprites/defense/ammo_" + type + ".svg"),
                            0,
                            {kPad, -28},
                            {100, 100}});
    // The name (its count below it included) shows the type in the preview, and its row is lit.
    GameObject* name =
        Label(content, type + "Name", captions[k], 36, engine::TextAnchor::UpperLeft);
    TextOf(name)->raycastTarget = true;  // a label lets presses through
    backs->emplace_back(card.box->GetComponent<engine::Image>());
    name->AddComponent<engine::Button>()->onClick.AddListener([inv, k, backs] {
      if (inv) inv->SetPreviewAmmoTower(static_cast<int>(k));
      for (size_t i = 0; i < backs->size(); ++i)
        if (engine::Image* back = (*backs)[i].get())
          back->color = i == k ? Color::Hex(0xb5742a, 0.35f) : Theme::Panel();
    });
    card.members.push_back(
        {name, 0, {kNameX, -kRowPad}, {-(kNameX + 16 + kPrices + kPad), kPress}});
    menu.uiAmmoInShopTurret.emplace_back(
        HaveLine(content, card, type, 0, {kNameX, -kRowPad - kPress + 50}, 290));
    BuyButtons(content, card, store, type, columns, -kPad, -kRowPad, 1);
    rows.cards.push_back(std::move(card));
  }
}

// Towers: a row of cards per class (each shows its tower in the preview beside them), and the
// preview's buy button, which buys the tower shown.
void BuildTowers(GameObject* content, GameObject* towerPage, const StoreRef& store) {
  if (!towerPage) return;
  Adopt(towerPage, content)->SetActive(true);
  Stretched(towerPage);
  auto* flow = content->AddComponent<CardFlow>();
  flow->gap = 12;
  flow->sectionGap = 24;
  flow->reserveRight = kPreviewWidth + kEdge;
  const auto& towers = ItemCatalog::Towers();
  CardFlow::Section* row = nullptr;
  std::string type;
  for (const TowerSaved& t : towers) {
    if (t.TypeTower != type || !row) {
      type = t.TypeTower;
      GameObject* caption = Place(Label(content, type + "Caption", DisplayNames::TowerClass(type),
                                        kName, engine::TextAnchor::MiddleLeft),
                                  kTopLeft, {400, 54});
      // Six in a row where they fit, five on a 4:3 screen (which then scrolls).
      row = &flow->Add(caption, {172, 150});
      row->maxColumns = 6;
      row->maxWidth = 240;
    }
    GameObject* b = towerPage->FindChild(t.NameTower);
    if (!b) continue;
    row->cards.emplace_back(b);
    SetFont(b, kText);
    if (engine::Text* label = TextOf(b)) {
      label->bold = false;  // "Longbow" in a fifth of a 4:3 screen's list
      AlongBottom(label->gameObject(), 6, 50, 8);
    }
    Place(Icon(b, "Icon", "sprites/defense/tower_icon_" + t.NameTower + ".svg"), kTop, {76, 76},
          {0, -12});
  }

  GameObject* frame = towerPage->FindChild("PreviewFrameTowerShop");
  if (!frame) return;
  // The preview stays beside the list while the list scrolls.
  Place(frame, kTopRight, {kPreviewWidth, 0});
  frame->AddComponent<ScrollPinned>()->list =
      content->parent() ? content->parent()->GetComponent<engine::ScrollRect>() : nullptr;
  if (GameObject* picture = frame->FindChild("Picture"))
    Place(picture, kTopLeft, {150, 150}, {kPad, -kPad});
  if (GameObject* title = frame->FindChild("Title")) {
    Place(title, kTopLeft, {kPreviewWidth - 190 - kPad, 50}, {190, -kPad});
    SetFont(title, kText);
    if (engine::Text* t = TextOf(title)) t->alignment = engine::TextAnchor::MiddleLeft;
  }
  if (GameObject* name = frame->FindChild("Name")) {
    Place(name, kTopLeft, {kPreviewWidth - 190 - kPad, 100}, {190, -kPad - 50});
    SetFont(name, kName);
    if (engine::Text* t = TextOf(name)) t->alignment = engine::TextAnchor::UpperLeft;
    SetLabel(name, "Choose a tower");
  }
  // Six captions and their values, one line each.
  constexpr float kLine = 46, kCaptions = 170;
  for (const char* part : {"Captions", "Stats"}) {
    GameObject* column = frame->FindChild(part);
    if (!column) continue;
    bool values = std::string(part) == "Stats";
    float w = values ? kPreviewWidth - 2 * kPad - kCaptions - 10 : kCaptions;
    Place(column, values ? kTopRight : kTopLeft, {w, 6 * kLine},
          {values ? -kPad : kPad, -kPad - 150 - kPad});
    for (GameObject* line : column->children()) {
      engine::ui::RectOf(line)->sizeDelta = {w, kLine};
      SetFont(line, kText);
    }
  }
  // The tower last shown in the preview is the one the buy button buys.
  auto chosen = std::make_shared<int>(-1);
  GameObject* buy = Action(
      frame, "Buy", "", kBottom, {kPreviewWidth - 2 * kPad, kPress}, {0, kPad},
      [store, chosen] {
        if (store && *chosen >= 0) store->BuyTurret(*chosen);
      },
      kText);
  auto* look = buy->AddComponent<AffordLook>();
  buy->SetActive(false);
  // The card of the tower shown looks chosen (light).
  auto cards = std::make_shared<std::vector<engine::Ref<engine::Image>>>();
  for (const TowerSaved& t : towers)
    if (GameObject* b = towerPage->FindChild(t.NameTower))
      cards->emplace_back(b->GetComponent<engine::Image>());
  for (size_t k = 0; k < towers.size(); ++k) {
    GameObject* b = towerPage->FindChild(towers[k].NameTower);
    const Article* a = UIStore::Find(UIStore::Turrets(), static_cast<int>(k));
    if (!b || !a) continue;
    OnClick(b,
            [chosen, k, cards, card = engine::Ref<engine::Image>(b->GetComponent<engine::Image>()),
             buy = engine::Ref<GameObject>(buy), look = engine::Ref<AffordLook>(look),
             price = a->price, label = "Buy for\n" + PriceText(a->price)] {
              *chosen = static_cast<int>(k);
              for (const auto& c : *cards)
                if (engine::Image* image = c.get())
                  image->color = c == card ? Theme::Light() : Theme::Accent();
              if (!buy) return;
              SetLabel(buy.get(), label);
              if (look) look->price = price;
              buy->SetActive(true);
            });
  }
}

// A buy group on a card: the button look, its price, and what it buys.
void PriceGroup(GameObject* group, const Article& a, const std::string& label,
                std::function<void()> onClick) {
  ButtonOnGroup(group, label, std::move(onClick), kText);
  group->AddComponent<AffordLook>()->price = a.price;
}

// The skin positions the store draws (position i is "Skin_" + (i + 1)): picture, name, then its
// buy buttons side by side, with the owned mark in their place once bought.
void BuildSkinShop(GameObject* content, GameObject* skins, const StoreRef& store) {
  if (!skins) return;
  Adopt(skins, content)->SetActive(true);
  Stretched(skins);
  auto* flow = content->AddComponent<CardFlow>();
  // Four cards across a 4:3 screen; each price button of a pair a thumb wide.
  constexpr float kSkinPad = 12, kPicture = 130;
  CardFlow::Section& grid =
      flow->Add(nullptr, {320, kSkinPad + kPicture + 8 + 50 + 8 + kPress + kSkinPad});
  grid.maxWidth = 420;
  const auto& catalog = ItemCatalog::Skins();
  for (size_t i = 0; i < skins->childCount(); ++i) {
    GameObject* card = skins->GetChild(i);
    const std::string name = "Skin_" + std::to_string(i + 1);
    grid.cards.emplace_back(card);
    card->AddComponent<engine::Image>()->color = Theme::Panel();
    card->GetComponent<engine::Image>()->raycastTarget = false;  // presses reach the list
    if (GameObject* picture = card->FindChild("Picture")) {
      Place(picture, kTop, {220, kPicture}, {0, -kSkinPad});
      auto* image = picture->GetComponent<engine::Image>();
      image->sprite = engine::Sprite::Load("sprites/skins/" + name + ".svg");
      image->preserveAspect = true;
    }
    std::string visual = name;
    for (const SkinPlayer& skin : catalog)
      if (skin.NameSkin == name) visual = skin.VisualNameSkin;
    AlongBottom(Label(card, "Name", visual, 36), kSkinPad, 50, kSkinPad + kPress + 8);
    GameObject* buttons = card->FindChild("Buttons");
    if (!buttons) continue;
    AlongBottom(buttons, kSkinPad, kPress, kSkinPad);
    struct Buy {
      const char* node;
      const std::vector<Article>* section;
      void (UIStore::*buy)(int);
    };
    const Buy offers[] = {{"BuyZoded", &UIStore::SkinsZoded(), &UIStore::BuyPlayerSkinZoded},
                          {"BuyRuby", &UIStore::SkinsRuby(), &UIStore::BuyPlayerSkinRuby}};
    int sold = 0;
    for (const Buy& b : offers) sold += ArticleFor(*b.section, name) ? 1 : 0;
    int slot = 0;
    for (const Buy& b : offers) {
      GameObject* group = buttons->FindChild(b.node);
      const Article* a = ArticleFor(*b.section, name);
      if (!group) continue;
      if (!a) {
        group->SetActive(false);
        continue;
      }
      // Two prices share the row, one line over the other in each ("3000" over "Zoded").
      PriceGroup(group, *a,
                 sold > 1
                     ? Cat({std::to_string(a->price.amount), "\n", CurrencyName(a->price.currency)})
                     : PriceText(a->price),
                 [store, buy = b.buy, id = a->id] {
                   if (store) (store.get()->*buy)(id);
                 });
      engine::RectTransform* rt = engine::ui::RectOf(group);
      float half = sold > 1 ? 0.5f : 1.0f, from = slot * 0.5f;
      rt->anchorMin = {from, 0};
      rt->anchorMax = {from + half, 1};
      rt->pivot = {0.5f, 0.5f};
      rt->sizeDelta = {sold > 1 ? -6.0f : 0.0f, 0};
      rt->anchoredPosition = {sold > 1 ? (slot == 0 ? -3.0f : 3.0f) : 0.0f, 0};
      ++slot;
    }
    if (GameObject* owned = buttons->FindChild("Owned")) {
      Stretched(owned);
      Stretched(
          Label(owned, "Text", "Owned", kName, engine::TextAnchor::MiddleCenter, Theme::Muted()));
    }
  }
}

// The bag positions the store draws (position i is "BagSize_" + (i + 1)): name, picture, the
// buy button, the owned mark.
void BuildBagShop(GameObject* content, GameObject* bags, const StoreRef& store) {
  if (!bags) return;
  Adopt(bags, content)->SetActive(true);
  Stretched(bags);
  auto* flow = content->AddComponent<CardFlow>();
  flow->Add(SectionTitle(content, "Title", "Bags"), {});
  GameObject* text =
      Place(Label(content, "Text", "A bag carries what the chests of a survival round give.", kText,
                  engine::TextAnchor::MiddleLeft, Theme::Muted()),
            kTopLeft, {1400, 50});
  CardFlow::Section& grid = flow->Add(text, {320, 16 + 56 + 8 + 150 + 12 + kPress + 16});
  flow->sectionGap = 0;
  for (size_t i = 0; i < bags->childCount(); ++i) {
    GameObject* card = bags->GetChild(i);
    const Article* a = UIStore::Find(UIStore::Bags(), static_cast<int>(i));
    grid.cards.emplace_back(card);
    card->AddComponent<engine::Image>()->color = Theme::Panel();
    card->GetComponent<engine::Image>()->raycastTarget = false;
    if (GameObject* name = card->FindChild("Name")) {
      AlongBottom(name, 12, 56, 16 + kPress + 12 + 150 + 8);
      if (auto* t = name->GetComponent<engine::Text>()) {
        std::string goods = a ? a->goods : "";
        t->text = DisplayNames::Bag(goods);
        t->fontSize = kName;
        t->color = Theme::Light();
        t->alignment = engine::TextAnchor::MiddleCenter;
      }
    }
    if (GameObject* picture = card->FindChild("Picture")) {
      Place(picture, kBottom, {150, 150}, {0, 16 + kPress + 12});
      auto* image = picture->GetComponent<engine::Image>();
      image->sprite = engine::Sprite::Load("sprites/menu/bag.svg");
      image->preserveAspect = true;
    }
    GameObject* buy = card->FindChild("Buy");
    if (a && buy)
      PriceGroup(buy, *a, PriceText(a->price), [store, id = a->id] {
        if (store) store->BuyBag(id);
      });
    if (buy) AlongBottom(buy, 16, kPress, 16);
    if (GameObject* owned = card->FindChild("Owned")) {
      AlongBottom(owned, 16, kPress, 16);
      Stretched(
          Label(owned, "Text", "Owned", kName, engine::TextAnchor::MiddleCenter, Theme::Muted()));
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
  // Each page keeps its content as the first child of its first child: the view over the
  // shop's part of the screen, which drags its content up and down inside it when the content
  // needs more height than it has, and what it shows. `right` narrows the view for a preview
  // beside it, `list` moves only its bar in (a preview inside the content).
  auto page = [&](const std::string& name, float right = 0, float list = 0) {
    GameObject* p = Stretched(Element(shop, name));
    GameObject* view = Element(p, "View");
    engine::ui::RectOf(view)->Stretch(kEdge, kSubTabRow + kAir, kEdge + right, kTopBar + kAir);
    view->AddComponent<engine::RectMask2D>();
    // Clear, but it catches a drag that starts between the cards.
    view->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);
    GameObject* content = Element(view, "Content");
    engine::RectTransform* rt = engine::ui::RectOf(content);
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 0};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = rt;
    scroll->viewport = engine::ui::RectOf(view);
    // The bar in the margin at the right edge of what scrolls.
    GameObject* track = Element(p, "ScrollBar");
    engine::RectTransform* tr = engine::ui::RectOf(track);
    tr->anchorMin = {1, 0};
    tr->anchorMax = {1, 1};
    tr->pivot = {1, 0.5f};
    tr->sizeDelta = {14, -(kTopBar + kSubTabRow + 2 * kAir)};
    tr->anchoredPosition = {19 - kEdge - right - list, (kSubTabRow - kTopBar) / 2};
    engine::Image* rail = track->AddComponent<engine::Image>();
    rail->color = Theme::Track();
    rail->cornerRadius = 7;
    rail->raycastTarget = false;
    engine::Image* thumb = engine::ui::CreateImage(track, "Thumb", Theme::Muted());
    thumb->cornerRadius = 7;
    thumb->raycastTarget = false;
    auto* bar = track->AddComponent<ScrollBar>();
    bar->list = scroll;
    bar->thumb = thumb;
    p->SetActive(false);
    return std::pair{p, content};
  };
  auto [market, marketContent] = page("Market");
  BuildMarket(menu, marketContent, store);
  auto [skins, skinsContent] = page("SkinShop");
  BuildSkinShop(skinsContent, canvas->FindChild("StoreSkins"), store);
  auto [ammo, ammoContent] = page("AmmoShopPage", kPreviewWidth + kEdge);
  BuildTowerAmmo(menu, ammo, ammoContent, inventory ? inventory->FindChild("AmmoShop") : nullptr,
                 store);
  auto [towers, towersContent] = page("TowerShopPage", 0, kPreviewWidth + kEdge);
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
  if (GameObject* row = shop->FindChild("ShopTabs")) {
    auto* look = row->AddComponent<SectionTabLook>();
    const char* names[] = {"Market", "Skins", "Ammo", "Towers", "Bags"};
    GameObject* pages[] = {market, skins, ammo, towers, bags};
    for (int i = 0; i < 5; ++i)
      if (GameObject* tab = row->FindChild(names[i]))
        look->tabs.emplace_back(tab->GetComponent<engine::Image>(), pages[i]);
  }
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
