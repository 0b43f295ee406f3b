#include "screens/InventoryPages.h"

#include <functional>
#include <string>
#include <vector>

#include "economy/UIStore.h"
#include "foundation/DisplayNames.h"
#include "inventory/InventoryController.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Object.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Button.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Image.h"
#include "platform/render/LayoutGroup.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScrollRect.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
#include "screens/AffordLook.h"
#include "screens/MenuWidgets.h"
#include "screens/UIShadow.h"
#include "screens/UIText.h"
#include "screens/VisualSlot.h"
#include "screens/VisualSlotSkinPlayer.h"
#include "screens/VisualSlotTower.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Theme = engine::ui::Theme;
using InvRef = engine::Ref<InventoryController>;

using namespace menu_ui;

constexpr float kCard = 136, kCardStep = 150;  // weapon cards
constexpr float kSmallCard = 96;               // tower and skin cards
const Color kCardBack = Color::Hex(0x2b3431);

// The inventory pages' content area: under the top bar (180 units), over the sub-tab row (170
// units), a margin from the screen's edges; the detail panel takes its right side.
constexpr float kAreaTop = 200, kAreaBottom = 190, kEdge = 24, kGap = 16;
constexpr float kAreaHeight = 1080 - kAreaTop - kAreaBottom;
constexpr float kDetailWidth = 480;
constexpr float kFont = 34;                // the text floor, rounded up
constexpr Vector2 kItemCard{224, 300};     // weapon cards of the lists and the slot picker
constexpr Vector2 kSkinCard{240, 250};     // skin cards
constexpr float kTowerCard = 150;          // tower cards of the towers page
constexpr Vector2 kClassButton{190, 150};  // the weapon classes, two to a row
constexpr Vector2 kBagCard{260, 300};      // bag cards
constexpr float kAction = 135;             // the detail panels' action buttons

// A card object: a rounded back that takes presses.
GameObject* Card(GameObject* parent, const std::string& name, Vector2 size) {
  GameObject* card = Panel(parent, name, kCardBack);
  engine::ui::RectOf(card)->sizeDelta = size;
  card->AddComponent<engine::Button>();
  return card;
}
GameObject* Card(GameObject* parent, const std::string& name, float size) {
  return Card(parent, name, {size, size});
}

std::string PriceText(const UIStore::Price& p) {
  return std::to_string(p.amount) + " " + UIStore::CurrencyName(p.currency);
}

// A tag along the bottom of a card that lets presses through to the card.
GameObject* Tag(GameObject* parent, const std::string& text, float width) {
  GameObject* tag = Place(Panel(parent, "Price", Theme::Track()), kBottom, {width, 50}, {0, 8});
  tag->GetComponent<engine::Image>()->raycastTarget = false;
  engine::ui::RectOf(
      Label(tag, "Text", text, kFont, engine::TextAnchor::MiddleCenter, Theme::Muted()))
      ->Stretch();
  return tag;
}
// The price of a locked item, greyed while the player cannot pay it.
GameObject* PriceTag(GameObject* parent, const UIStore::Price& price, float width) {
  GameObject* tag = Tag(parent, PriceText(price), width);
  tag->AddComponent<AffordLook>()->price = price;
  return tag;
}

// Weapons are not sold one by one: a locked weapon comes from the loot boxes (and survival), so
// its card shows what the cheapest box costs.
const UIStore::Price& ChestPrice() { return UIStore::Chests().front().price; }

// The shop's price of a skin, Zoded before Ruby; none for skins that are not sold.
const UIStore::Price* SkinPrice(const std::string& skin) {
  for (const auto* section : {&UIStore::SkinsZoded(), &UIStore::SkinsRuby()})
    for (const UIStore::Article& a : *section)
      if (a.goods == skin) return &a.price;
  return nullptr;
}

// A scrolled list over the content area from `left` to the detail panel; its content is a grid
// of cells that flows into as many columns as fit.
engine::ScrollRect* CardList(GameObject* page, const std::string& name, float left, Vector2 cell) {
  engine::ScrollRect* view = engine::ui::CreateScrollView(page, name);
  engine::ui::RectOf(view->gameObject())
      ->Stretch(left, kAreaBottom, kEdge + kDetailWidth + kGap, kAreaTop);
  auto* grid = view->content.get()->gameObject()->GetComponent<engine::LayoutGroup>();
  grid->kind = engine::LayoutGroup::Kind::Grid;
  grid->cellSize = cell;
  grid->columns = 0;
  grid->spacing = kGap;
  return view;
}
GameObject* ContentOf(engine::ScrollRect* view) { return view->content.get()->gameObject(); }

// The weapon class button of the shown class is lit.
class SelectedLook : public engine::Component, public engine::IPointerPassive {
 public:
  engine::Ref<GameObject> shows;
  void LateUpdate() override {
    bool on = shows && shows->activeSelf();
    if (auto* image = gameObject()->GetComponent<engine::Image>())
      image->color = on ? Theme::Accent() : Theme::Track();
    if (auto* label = gameObject()->GetComponentInChildren<engine::Text>(true))
      label->color = on ? Theme::Ink() : Theme::Light();
  }
};

// A note under a block of cards while none of them shows.
class NoneNote : public engine::Component, public engine::IPointerPassive {
 public:
  engine::Ref<GameObject> block, note;
  void LateUpdate() override {
    if (!block || !note) return;
    bool none = true;
    for (GameObject* card : block->children()) none = none && !card->activeSelf();
    if (note->activeSelf() != none) note->SetActive(none);
  }
};

// Opening the towers page shows the first owned tower in the preview, not an empty one.
class PreviewFirstTower : public engine::Component, public engine::IPointerPassive {
 public:
  std::vector<engine::Ref<GameObject>> blocks;
  void OnEnable() override {
    for (const auto& block : blocks) {
      if (!block) continue;
      for (GameObject* card : block->children())
        if (auto* view = card->activeSelf() ? card->GetComponent<VisualSlotTower>() : nullptr) {
          view->ClickButton();
          return;
        }
    }
  }
};

// Opening the bags page shows the bag the player carries.
class PreviewCarriedBag : public engine::Component, public engine::IPointerPassive {
 public:
  InvRef inv;
  void OnEnable() override {
    if (!inv) return;
    if (auto bag = inv->BagsMyPickedNowToPlay.Slot[0].TryGetItem<BagSaved>())
      inv->SelectBagInFrameByName(bag->Name);
  }
};

// The loadout picker's title names the weapon being placed.
class PickTitle : public engine::Component, public engine::IPointerPassive {
 public:
  InvRef inv;
  void LateUpdate() override {
    auto* text = gameObject()->GetComponent<engine::Text>();
    if (!inv || !text) return;
    std::string want = inv->PickedSimpleItem
                           ? "Choose a slot for " + inv->PickedSimpleItem->VisualName
                           : std::string("Choose a slot");
    if (text->text != want) text->text = want;
  }
};

// An empty loadout slot says so ("Free"): its card's name is empty.
class FreeSlotMark : public engine::Component, public engine::IPointerPassive {
 public:
  void LateUpdate() override {
    GameObject* name = gameObject()->FindChild("Name");
    GameObject* mark = gameObject()->FindChild("Free");
    auto* text = name ? name->GetComponent<engine::Text>() : nullptr;
    if (mark && text && mark->activeSelf() != text->text.empty())
      mark->SetActive(text->text.empty());
  }
};

// A bag's price shows while the shop has not sold it (its flag "BagSize_" + n).
class BagPriceShown : public engine::Component, public engine::IPointerPassive {
 public:
  std::string flag;
  engine::Ref<GameObject> tag;
  void LateUpdate() override {
    if (tag) tag->SetActive(engine::Prefs::GetInt(flag) != 1);
  }
};

GameObject* WeaponCard(GameObject* parent, const std::string& name) {
  GameObject* card = Card(parent, name, kCard);
  card->AddComponent<VisualSlot>();
  Place(Label(card, "Name", "", 20), kBottom, {kCard - 8, 44}, {0, 4});
  Place(DrawnPicture(card, "Picture"), kTop, {96, 76}, {0, -10});
  GameObject* cover = Panel(card, "Cover", Color::Hex(0x000000, 0.6f));
  cover->GetComponent<engine::Image>()->raycastTarget = false;
  engine::ui::RectOf(cover)->Stretch();
  Place(Label(cover, "Locked", "Locked", 18, engine::TextAnchor::MiddleCenter, Theme::Muted()),
        kTop, {kCard, 28}, {0, -4});
  return card;
}

// n weapon cards in a row from position, one step apart.
InventoryController::CardList WeaponRow(GameObject* parent, const std::string& name, int n,
                                        Vector2 position) {
  InventoryController::CardList cards;
  for (int i = 0; i < n; ++i) {
    GameObject* card = WeaponCard(parent, name + std::to_string(i));
    Place(card, kTopLeft, {kCard, kCard}, {position.x + i * kCardStep, position.y});
    cards.push_back(card);
  }
  return cards;
}

// Six captions and, beside them, the six stats texts (the stats are the element's children).
struct StatRows {
  float row = 54, width = 300, font = 30, inset = 40;
};
void Captions(GameObject* frame, const std::vector<std::string>& captions, float top,
              StatRows r = {}) {
  GameObject* names =
      Place(Element(frame, "Captions"), kTopLeft, {r.width, 6 * r.row}, {r.inset, top});
  for (const std::string& c : captions)
    Place(Label(names, c, c, r.font, engine::TextAnchor::MiddleLeft, Theme::Muted()), kTopLeft,
          {r.width, r.row});
  names->AddComponent<engine::LayoutGroup>()->spacing = 0;
}
GameObject* Stats(GameObject* frame, float top, StatRows r = {}) {
  GameObject* values =
      Place(Element(frame, "Stats"), kTopRight, {r.width, 6 * r.row}, {-r.inset, top});
  for (int k = 0; k < 6; ++k)
    Place(Label(values, "Stat" + std::to_string(k), "", r.font, engine::TextAnchor::MiddleRight),
          kTopLeft, {r.width, r.row});
  values->AddComponent<engine::LayoutGroup>()->spacing = 0;
  return values;
}
// The detail panels' stats: six rows of text at the floor in a 480-wide panel.
constexpr StatRows kDetailStats{46, 210, kFont, 20};

const std::vector<std::string> kWeaponCaptions = {"Damage",   "Fire rate", "Scatter",
                                                  "Distance", "Reload",    "Magazine"};
const std::vector<std::string> kTowerCaptions = {"Class",     "Hit points", "Damage",
                                                 "Fire rate", "Range",      "Guns"};

GameObject* PreviewPanel(GameObject* page, const std::string& name) {
  return Place(Panel(page, name, Theme::Panel()), kTopRight, {640, 900}, {-40, -120});
}
// The detail panel at the right of an inventory page, as tall as the content area or less.
GameObject* DetailPanel(GameObject* page, const std::string& name, float height = kAreaHeight) {
  return Place(Panel(page, name, Theme::Panel()), kTopRight, {kDetailWidth, height},
               {-kEdge, -kAreaTop});
}

// A weapon card of the lists: the picture, a name of up to two lines and, while the weapon is not
// owned, a cover saying where it comes from with the price of the cheapest box.
GameObject* ListWeaponCard(GameObject* parent, const std::string& name) {
  GameObject* card = Card(parent, name, kItemCard);
  card->AddComponent<VisualSlot>();
  const float inner = kItemCard.x - 16;
  Place(Label(card, "Name", "", kFont), kTop, {inner, 80}, {0, -156});
  Place(DrawnPicture(card, "Picture"), kTop, {180, 96}, {0, -56});
  GameObject* cover = Panel(card, "Cover", Color::Hex(0x000000, 0.6f));
  cover->GetComponent<engine::Image>()->raycastTarget = false;
  engine::ui::RectOf(cover)->Stretch();
  Place(
      Label(cover, "Locked", "In chests", kFont, engine::TextAnchor::MiddleCenter, Theme::Light()),
      kTop, {inner, 44}, {0, -8});
  PriceTag(cover, ChestPrice(), inner);
  return card;
}

// ---- Pages ----

struct WeaponTab {
  const char* inventory;
  const char* label;
  InventoryController::CardList InventoryController::*cards;
  int count;
};
const WeaponTab kWeaponTabs[] = {
    {"AllMelee", "Melee", &InventoryController::SlotsUI_AllMelee, 1},
    {"AllPistol", "Pistol", &InventoryController::SlotsUI_AllPistol, 6},
    {"AllRifle", "Rifle", &InventoryController::SlotsUI_AllRifle, 6},
    {"AllShotgun", "Shotgun", &InventoryController::SlotsUI_AllShotgun, 3},
    {"AllSniper", "Sniper", &InventoryController::SlotsUI_AllSniper, 3},
    {"AllSpecial", "Special", &InventoryController::SlotsUI_AllSpecial, 0},
};

// One row per weapon class: its button in the two-column class grid at the left (the button
// redraws the class; the menu shows its list), its cards in a list that scrolls, and the weapon
// preview at the right.
void BuildWeaponPage(InventoryController& inv, GameObject* page) {
  const InvRef ref(&inv);
  const float listLeft = kEdge + 2 * kClassButton.x + 12 + kGap;
  int k = 0;
  for (const WeaponTab& tab : kWeaponTabs) {
    GameObject* row = Element(page, tab.inventory);
    engine::ui::RectOf(row)->Stretch();
    GameObject* button = Place(
        Button(row, "Tab", tab.label), kTopLeft, kClassButton,
        {kEdge + (k % 2) * (kClassButton.x + 12), -kAreaTop - (k / 2) * (kClassButton.y + kGap)});
    OnClick(button, [ref, name = std::string(tab.inventory)] {
      if (ref) ref->ChangeTab(name);
    });
    engine::ScrollRect* list = CardList(row, "Cards", listLeft, kItemCard);
    button->AddComponent<SelectedLook>()->shows = list->gameObject();
    list->gameObject()->SetActive(k == 0);
    for (int i = 0; i < tab.count; ++i) {
      GameObject* card = ListWeaponCard(ContentOf(list), "Card" + std::to_string(i));
      OnClick(card, [slot = engine::Ref<VisualSlot>(card->GetComponent<VisualSlot>())] {
        if (slot) slot->ClickButton();
      });
      (inv.*tab.cards).push_back(card);
    }
    if (tab.count == 0)
      Place(Label(list->gameObject(), "Empty", "None of these yet", 40,
                  engine::TextAnchor::MiddleCenter, Theme::Muted()),
            kCenter, {420, 120});
    ++k;
  }

  GameObject* frame = DetailPanel(page, "PreviewFrame");
  Place(DrawnPicture(frame, "Picture"), kTop, {300, 130}, {0, -16});
  Captions(frame, kWeaponCaptions, -244, kDetailStats);
  Place(Label(frame, "Name", "", 40), kTop, {kDetailWidth - 40, 90}, {0, -150});
  Stats(frame, -244, kDetailStats);
  engine::Image* shadow = ShadowFor(frame, "BtnPickWeapon");
  GameObject* pick = WithShadow(
      Place(Button(frame, "BtnPickWeapon", ""), kBottom, {kDetailWidth - 40, kAction}, {0, 20}),
      shadow);
  OnClick(pick, [ref] {
    if (ref) ref->PickItemDefenseBase();
  });
  inv.PreviewFrame_obj = frame;
  inv.BtnPickWeapon = pick;
}

// The loadout picker: five slot cards (each puts the picked weapon there) and the accept button,
// in the middle under the top bar. A loadout holds owned weapons only: no card has a cover.
void BuildWeaponSlotPicker(InventoryController& inv, GameObject* page) {
  const InvRef ref(&inv);
  GameObject* title =
      Place(Label(page, "Title", "Choose a slot", 46), kTop, {1300, 80}, {0, -kAreaTop});
  title->AddComponent<PickTitle>()->inv = ref;
  for (int i = 0; i < 5; ++i) {
    GameObject* card = Place(ListWeaponCard(page, "Slot" + std::to_string(i)), kTop, kItemCard,
                             {(i - 2) * (kItemCard.x + kGap), -296});
    if (GameObject* cover = card->FindChild("Cover")) cover->SetActive(false);
    Place(Label(card, "Free", i == 0 ? "Melee" : "Free", kFont, engine::TextAnchor::MiddleCenter,
                Theme::Muted()),
          kCenter, {kItemCard.x - 16, 50});
    card->AddComponent<FreeSlotMark>();
    OnClick(card, [ref, i] {
      if (ref) ref->PutPickedItemInSlotDefenseBase(i);
    });
    inv.SlotsUI_MainInventoryWeapon.push_back(card);
  }
  GameObject* accept =
      Place(Button(page, "BtnAcceptWeapon", "Accept"), kTop, {400, kAction}, {0, -624});
  accept->AddComponent<engine::CanvasGroup>();
  inv.BtnAcceptWeapon = accept;
}

// A tower card: the badge and the picture the inventory draws; a tap shows the tower.
void TowerCard(GameObject* parent, const std::string& name, float size) {
  GameObject* card = Card(parent, name, size);
  auto* view = card->AddComponent<VisualSlotTower>();
  Place(Picture(card, "Badge", Theme::AccentDark()), kTopLeft, {size * 0.19f, size * 0.19f},
        {size / 12, -size / 12});
  Place(DrawnPicture(card, "Picture"), {0.5f, 0.5f}, {size * 0.75f, size * 0.75f});
  OnClick(card, [slot = engine::Ref<VisualSlotTower>(view)] {
    if (slot) slot->ClickButton();
  });
}

// A block of tower cards in a grid (the inventory shows one card per owned tower of its class).
GameObject* TowerBlock(GameObject* page, const std::string& name, const std::string& caption,
                       float top, int cards) {
  Place(Label(page, name + "Caption", caption, 30, engine::TextAnchor::MiddleLeft), kTopLeft,
        {300, 50}, {40, top});
  GameObject* block =
      Place(Element(page, name), kTopLeft, {10 * (kSmallCard + 8), 2 * 104}, {40, top - 56});
  auto* grid = block->AddComponent<engine::LayoutGroup>();
  grid->kind = engine::LayoutGroup::Kind::Grid;
  grid->cellSize = {kSmallCard, kSmallCard};
  grid->columns = 10;
  grid->spacing = 8;
  for (int i = 0; i < cards; ++i) TowerCard(block, "Tower" + std::to_string(i), kSmallCard);
  return block;
}

constexpr int kTowersPerClass = 20;  // the most towers of one class the player can own

// The towers page: a column per class, its caption over a scrolled grid of the owned towers; the
// detail panel at the right over the button to the tower details.
void BuildTowerPage(InventoryController& inv, GameObject* page) {
  // Three columns over the area left of the detail panel, a third of it each (anchored to thirds
  // of the page, less the margins and gaps).
  constexpr float kFixed = 2 * kEdge + kDetailWidth + 3 * kGap;  // all but the three columns
  auto column = [&](GameObject* go, int i, float top, float bottom) {
    auto* rect = engine::ui::RectOf(go);
    const float left = kEdge + i * kGap - i * kFixed / 3;
    rect->SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
    rect->pivot = {0.5f, 0.5f};
    rect->SetOffsetMin({left, bottom});
    rect->SetOffsetMax({left - kFixed / 3, -top});
  };
  auto block = [&](int i, const std::string& name, const std::string& type) {
    column(Label(page, name + "Caption", DisplayNames::TowerClass(type), 40,
                 engine::TextAnchor::MiddleLeft),
           i, kAreaTop, 1080 - kAreaTop - 56);
    engine::ScrollRect* view = engine::ui::CreateScrollView(page, name + "List");
    column(view->gameObject(), i, kAreaTop + 64, kAreaBottom);
    GameObject* cards = ContentOf(view);
    cards->name = name;
    auto* grid = cards->GetComponent<engine::LayoutGroup>();
    grid->kind = engine::LayoutGroup::Kind::Grid;
    grid->cellSize = {kTowerCard, kTowerCard};
    grid->spacing = 12;
    for (int k = 0; k < kTowersPerClass; ++k)
      TowerCard(cards, "Tower" + std::to_string(k), kTowerCard);
    GameObject* none =
        Label(view->gameObject(), name + "None", "None yet: towers come from the shop", kFont,
              engine::TextAnchor::UpperLeft, Theme::Muted());
    engine::ui::RectOf(none)->Stretch(16, 16, 16, 16);
    auto* note = view->gameObject()->AddComponent<NoneNote>();
    note->block = cards;
    note->note = none;
    return cards;
  };
  inv.SlotsUI_TowerLow = block(0, "TowerLow", "LowTower");
  inv.SlotsUI_TowerMiddle = block(1, "TowerMiddle", "MiddleTower");
  inv.SlotsUI_TowerRange = block(2, "TowerRange", "RangeTower");

  // Under the panel: the tower details' button (made with the other detail panels).
  GameObject* frame = DetailPanel(page, "PreviewFrameTower", kAreaHeight - kAction - kGap);
  Place(DrawnPicture(frame, "Picture"), kTop, {160, 160}, {0, -16});
  Captions(frame, kTowerCaptions, -244, kDetailStats);
  Place(Label(frame, "Name", "", 40), kTop, {kDetailWidth - 40, 56}, {0, -182});
  Stats(frame, -244, kDetailStats);
  inv.PreviewFrameTower_obj = frame;
  page->AddComponent<PreviewFirstTower>()->blocks = {inv.SlotsUI_TowerLow, inv.SlotsUI_TowerMiddle,
                                                     inv.SlotsUI_TowerRange};
}

// The defense start page: the loadout cards and the three tower blocks; the online waves start
// page: the loadout cards.
// A loadout holds owned weapons only: its cards have no "Locked" cover, so an empty slot shows
// as an empty card.
InventoryController::CardList LoadoutRow(GameObject* parent) {
  InventoryController::CardList cards = WeaponRow(parent, "Weapon", 5, {40, -120});
  for (const auto& card : cards)
    if (GameObject* cover = card->FindChild("Cover")) cover->SetActive(false);
  return cards;
}

void BuildModePages(InventoryController& inv, GameObject* defense, GameObject* wave) {
  inv.SlotsUI_GameMode_DefenseBase = LoadoutRow(defense);
  inv.SlotsUI_PreGame_TowerLow = TowerBlock(
      defense, "PreGameTowerLow", DisplayNames::TowerClass("LowTower"), -300, kTowersPerClass);
  inv.SlotsUI_PreGame_TowerMiddle =
      TowerBlock(defense, "PreGameTowerMiddle", DisplayNames::TowerClass("MiddleTower"), -560,
                 kTowersPerClass);
  inv.SlotsUI_PreGame_TowerRange = TowerBlock(
      defense, "PreGameTowerRange", DisplayNames::TowerClass("RangeTower"), -820, kTowersPerClass);
  inv.SlotsUI_GameMode_Wave = LoadoutRow(wave);
}

// Store pages of towers and tower ammunition: a button per catalog entry opens its preview.
void BuildTowerShopPages(InventoryController& inv, GameObject* towers, GameObject* ammo) {
  const InvRef ref(&inv);
  const auto& rows = ItemCatalog::Towers();
  for (size_t k = 0; k < rows.size(); ++k) {
    GameObject* b =
        Place(Button(towers, rows[k].NameTower, DisplayNames::Tower(rows[k].NameTower), 28),
              kTopLeft, {180, 90}, {40 + (k % 6) * 200.0f, -120 - (k / 6) * 110.0f});
    OnClick(b, [ref, k] {
      if (ref) ref->SetPreviewTowerInShop(static_cast<int>(k));
    });
  }
  GameObject* frame = PreviewPanel(towers, "PreviewFrameTowerShop");
  Place(Label(frame, "Title", "Turret", 30, engine::TextAnchor::MiddleCenter, Theme::Muted()), kTop,
        {600, 50}, {0, -20});
  Captions(frame, kTowerCaptions, -350);
  Place(DrawnPicture(frame, "Picture"), kTop, {200, 200}, {0, -70});
  Place(Label(frame, "Name", "", 46), kTop, {600, 70}, {0, -275});
  Stats(frame, -350);
  inv.PreviewFrameTowerShop_obj = frame;

  const auto& types = ItemCatalog::TowerAmmo();
  for (size_t k = 0; k < types.size(); ++k) {
    GameObject* b =
        Place(Button(ammo, types[k].NameType, DisplayNames::TowerAmmo(types[k].NameType), 26),
              kTopLeft, {260, 90}, {40 + (k % 4) * 280.0f, -120 - (k / 4) * 110.0f});
    OnClick(b, [ref, k] {
      if (ref) ref->SetPreviewAmmoTower(static_cast<int>(k));
    });
  }
  frame = PreviewPanel(ammo, "PreviewFrameAmmoTower");
  Place(Label(frame, "Title", "Tower ammunition", 30, engine::TextAnchor::MiddleCenter,
              Theme::Muted()),
        kTop, {600, 50}, {0, -20});
  Place(Picture(frame, "Stand", Theme::Track()), kTop, {260, 260}, {0, -80});
  Place(DrawnPicture(frame, "Picture"), kTop, {200, 200}, {0, -110});
  Place(Label(frame, "Name", "", 44), kTop, {600, 130}, {0, -370});
  Place(Label(frame, "Description", "", 32), kTop, {560, 260}, {0, -520});
  inv.PreviewFrameAmmoTower_obj = frame;
}

// Skins: a scrolled grid of every skin (a locked one shows its shop price) and the skin preview.
void BuildSkinPage(InventoryController& inv, GameObject* page) {
  const InvRef ref(&inv);
  engine::ScrollRect* view = CardList(page, "SkinCards", kEdge, kSkinCard);
  GameObject* list = ContentOf(view);
  const float inner = kSkinCard.x - 16;
  for (size_t k = 0; k < ItemCatalog::Skins().size(); ++k) {
    const std::string& skin = ItemCatalog::Skins()[k].NameSkin;
    GameObject* card = Card(list, "Skin" + std::to_string(k), kSkinCard);
    auto* slot = card->AddComponent<VisualSlotSkinPlayer>();
    Place(Label(card, "Name", "", kFont), kTop, {inner, 50}, {0, -136});
    // The skin's own picture: the cards follow the catalog's order, as the skin inventory does.
    GameObject* picture = Place(Picture(card, "Picture"), kTop, {120, 120}, {0, -12});
    picture->GetComponent<engine::Image>()->sprite =
        engine::Sprite::Load("sprites/skins/" + skin + ".svg");
    // Shown while the skin is locked: its price, or a plain mark for a skin the shop does not sell.
    GameObject* lock = Element(card, "Lock");
    engine::ui::RectOf(lock)->Stretch();
    if (const UIStore::Price* price = SkinPrice(skin))
      PriceTag(lock, *price, inner);
    else
      Tag(lock, "Locked", inner);
    OnClick(card, [slot = engine::Ref<VisualSlotSkinPlayer>(slot)] {
      if (slot) slot->OnClick();
    });
    inv.SlotsUI_SkinsPlayer.push_back(card);
  }

  GameObject* frame = DetailPanel(page, "PreviewFrameSkinPlayer");
  Place(Label(frame, "Title", "Skin", kFont, engine::TextAnchor::MiddleCenter, Theme::Muted()),
        kTop, {kDetailWidth - 40, 50}, {0, -12});
  Place(Picture(frame, "Stand", Theme::Track()), kTop, {320, 320}, {0, -66});
  Place(DrawnPicture(frame, "Picture"), kTop, {270, 270}, {0, -91});
  // The action button's shadow comes before the name, so the button stays the sixth child.
  engine::Image* shadow = ShadowFor(frame, "Action");
  Place(Label(frame, "Name", "", 44), kTop, {kDetailWidth - 40, 70}, {0, -400});
  GameObject* action = WithShadow(
      Place(Button(frame, "Action", ""), kBottom, {kDetailWidth - 40, kAction}, {0, 20}), shadow);
  OnClick(action, [ref] {
    if (ref) ref->PickSkinFromFrame();
  });
  inv.PreviewFrameSkinPlayer_obj = frame;
}

// Bags: a card per bag (its name, its places and, until the shop sold it, its price) and the bag
// preview.
void BuildBagPage(InventoryController& inv, GameObject* page) {
  const InvRef ref(&inv);
  const auto& bags = ItemCatalog::Bags();
  for (size_t k = 0; k < bags.size(); ++k) {
    GameObject* b =
        Place(Button(page, bags[k].Name, DisplayNames::Bag(bags[k].Name), 36), kTopLeft, kBagCard,
              {kEdge + (k % 3) * (kBagCard.x + kGap), -kAreaTop - (k / 3) * (kBagCard.y + kGap)});
    b->GetComponent<engine::Image>()->color = kCardBack;
    GameObject* label = b->GetChild(0);
    Place(label, kTop, {kBagCard.x - 24, 90}, {0, -20});
    label->GetComponent<engine::Text>()->color = Theme::Light();
    Place(Label(b, "Places", std::to_string(bags[k].Count) + " places", kFont,
                engine::TextAnchor::MiddleCenter, Theme::Muted()),
          kTop, {kBagCard.x - 24, 50}, {0, -120});
    for (const UIStore::Article& a : UIStore::Bags())
      if (a.goods == bags[k].Name) {
        auto* shown = b->AddComponent<BagPriceShown>();
        shown->flag = "BagSize_" + std::to_string(a.id + 1);
        shown->tag = PriceTag(b, a.price, kBagCard.x - 24);
      }
    OnClick(b, [ref, name = bags[k].Name] {
      if (ref) ref->SelectBagInFrameByName(name);
    });
  }
  GameObject* frame = DetailPanel(page, "BagPreview");
  GameObject* picture = Place(Picture(frame, "Picture"), kTop, {240, 240}, {0, -24});
  picture->GetComponent<engine::Image>()->sprite = engine::Sprite::Load("sprites/menu/bag.svg");
  inv.PreviewFrameBag_obj_Text_Name =
      Place(Label(frame, "Name", "", 46), kTop, {kDetailWidth - 40, 70}, {0, -280});
  inv.PreviewFrameBag_obj_Text_Count =
      Place(Label(frame, "Count", "", 36, engine::TextAnchor::MiddleCenter, Theme::Muted()), kTop,
            {kDetailWidth - 40, 60}, {0, -360});
  engine::Image* shadow = ShadowFor(frame, "PreviewFrameBag");
  GameObject* pick = WithShadow(
      Place(Button(frame, "PreviewFrameBag", ""), kBottom, {kDetailWidth - 40, kAction}, {0, 20}),
      shadow);
  OnClick(pick, [ref] {
    if (ref) ref->PickBagInFrame();
  });
  inv.PreviewFrameBag_obj = pick;
  page->AddComponent<PreviewCarriedBag>()->inv = ref;
}

// The pictures: one icon per weapon class so far; one per tower, tower ammunition type and skin.
void FillPictureTables(InventoryController& inv) {
  const char* icons[] = {"sprites/weapons/icon_fists.svg", "sprites/weapons/icon_pistol.svg",
                         "sprites/weapons/icon_rifle.svg", "sprites/weapons/icon_shotgun.svg",
                         "sprites/weapons/icon_sniper.svg"};
  for (const SimpleItem& w : ItemCatalog::Weapons())
    inv.InvImage.emplace_back(w.NameItem,
                              engine::PictureRef{icons[static_cast<int>(w.TypeWeapon)]});
  // Towers and their ammunition have an icon each (the ones the defense round shows).
  for (const TowerSaved& t : ItemCatalog::Towers())
    inv.InvImageTower.emplace_back(
        t.NameTower, engine::PictureRef{"sprites/defense/tower_icon_" + t.NameTower + ".svg"});
  for (const TowerAmmoSaved& a : ItemCatalog::TowerAmmo())
    inv.InvImageTowerAmmo.emplace_back(
        a.NameType, engine::PictureRef{"sprites/defense/ammo_" + a.NameType + ".svg"});
  for (const SkinPlayer& skin : ItemCatalog::Skins())
    inv.InvImageSkinPlayer.emplace_back(
        skin.NameSkin, engine::PictureRef{"sprites/skins/" + skin.NameSkin + ".svg"});
}

void BuildBalanceBar(GameObject* canvas) {
  GameObject* bar =
      Place(Panel(canvas, "Balances", Theme::Panel()), kTopRight, {900, 80}, {-40, -20});
  auto* labels = bar->AddComponent<UIText>();
  engine::Ref<GameObject>* fields[] = {&labels->TCoinZoded, &labels->TCoinRuby,
                                       &labels->TCoinCandy};
  const char* names[] = {"Zoded", "Ruby", "Candy"};
  for (int i = 0; i < 3; ++i) {
    Place(Label(bar, std::string(names[i]) + "Caption", names[i], 28,
                engine::TextAnchor::MiddleRight, Theme::Muted()),
          kTopLeft, {130, 80}, {i * 300.0f, 0});
    *fields[i] = Place(Label(bar, names[i], "", 34, engine::TextAnchor::MiddleLeft), kTopLeft,
                       {150, 80}, {i * 300.0f + 145, 0});
  }
}

}  // namespace

void BuildInventoryPages(InventoryController& inventory, GameObject* canvas) {
  GameObject* root = Panel(canvas, "Inventory", kPage);
  root->GetComponent<engine::Image>()->cornerRadius = 0;
  engine::ui::RectOf(root)->Stretch();
  Place(Label(root, "Title", "Inventory", 48, engine::TextAnchor::MiddleLeft), kTopLeft, {600, 80},
        {40, -20});

  auto page = [&](const std::string& name, bool shown) {
    GameObject* p = Element(root, name);
    engine::ui::RectOf(p)->Stretch();
    p->SetActive(shown);
    return p;
  };
  BuildWeaponPage(inventory, page("Weapons", true));
  BuildWeaponSlotPicker(inventory, page("WeaponSlots", false));
  BuildTowerPage(inventory, page("Towers", false));
  BuildModePages(inventory, page("DefenseStart", false), page("WaveStart", false));
  BuildTowerShopPages(inventory, page("TowerShop", false), page("AmmoShop", false));
  BuildSkinPage(inventory, page("Skins", false));
  BuildBagPage(inventory, page("Bags", false));
  FillPictureTables(inventory);
  BuildBalanceBar(canvas);
}
