#include "screens/InventoryPages.h"

#include <functional>
#include <string>
#include <vector>

#include "foundation/DisplayNames.h"
#include "inventory/InventoryController.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Image.h"
#include "platform/render/LayoutGroup.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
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

// A card object: a rounded back that takes presses.
GameObject* Card(GameObject* parent, const std::string& name, float size) {
  GameObject* card = Panel(parent, name, kCardBack);
  engine::ui::RectOf(card)->sizeDelta = {size, size};
  card->AddComponent<engine::Button>();
  return card;
}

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
void Captions(GameObject* frame, const std::vector<std::string>& captions, float top) {
  GameObject* names = Place(Element(frame, "Captions"), kTopLeft, {300, 6 * 54}, {40, top});
  for (const std::string& c : captions)
    Place(Label(names, c, c, 30, engine::TextAnchor::MiddleLeft, Theme::Muted()), kTopLeft,
          {300, 54});
  names->AddComponent<engine::LayoutGroup>()->spacing = 0;
}
GameObject* Stats(GameObject* frame, float top) {
  GameObject* values = Place(Element(frame, "Stats"), kTopRight, {300, 6 * 54}, {-40, top});
  for (int k = 0; k < 6; ++k)
    Place(Label(values, "Stat" + std::to_string(k), "", 30, engine::TextAnchor::MiddleRight),
          kTopLeft, {300, 54});
  values->AddComponent<engine::LayoutGroup>()->spacing = 0;
  return values;
}

const std::vector<std::string> kWeaponCaptions = {"Damage",   "Fire rate", "Scatter",
                                                  "Distance", "Reload",    "Magazine"};
const std::vector<std::string> kTowerCaptions = {"Class",     "Hit points", "Damage",
                                                 "Fire rate", "Range",      "Guns"};

GameObject* PreviewPanel(GameObject* page, const std::string& name) {
  return Place(Panel(page, name, Theme::Panel()), kTopRight, {640, 900}, {-40, -120});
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

// One row per weapon class (its tab button redraws it) and the weapon preview.
void BuildWeaponPage(InventoryController& inv, GameObject* page) {
  const InvRef ref(&inv);
  float y = -120;
  for (const WeaponTab& tab : kWeaponTabs) {
    GameObject* row = Element(page, tab.inventory);
    engine::ui::RectOf(row)->Stretch();
    GameObject* button = Place(Button(row, "Tab", tab.label), kTopLeft, {200, 100}, {40, y - 18});
    OnClick(button, [ref, name = std::string(tab.inventory)] {
      if (ref) ref->ChangeTab(name);
    });
    inv.*tab.cards = WeaponRow(row, "Card", tab.count, {270, y});
    for (size_t i = 0; i < (inv.*tab.cards).size(); ++i) {
      GameObject* card = (inv.*tab.cards)[i];
      OnClick(card, [slot = engine::Ref<VisualSlot>(card->GetComponent<VisualSlot>())] {
        if (slot) slot->ClickButton();
      });
    }
    y -= kCardStep;
  }

  GameObject* frame = PreviewPanel(page, "PreviewFrame");
  Place(DrawnPicture(frame, "Picture"), kTop, {320, 200}, {0, -30});
  Captions(frame, kWeaponCaptions, -330);
  Place(Label(frame, "Name", "", 46), kTop, {600, 70}, {0, -245});
  Stats(frame, -330);
  engine::Image* shadow = ShadowFor(frame, "BtnPickWeapon");
  GameObject* pick =
      WithShadow(Place(Button(frame, "BtnPickWeapon", ""), kBottom, {440, 120}, {0, 50}), shadow);
  OnClick(pick, [ref] {
    if (ref) ref->PickItemDefenseBase();
  });
  inv.PreviewFrame_obj = frame;
  inv.BtnPickWeapon = pick;
}

// The loadout picker: five slot cards (each puts the picked weapon there) and the accept button.
void BuildWeaponSlotPicker(InventoryController& inv, GameObject* page) {
  const InvRef ref(&inv);
  Place(Label(page, "Title", "Choose a slot", 46), kTop, {900, 80}, {0, -140});
  inv.SlotsUI_MainInventoryWeapon = WeaponRow(page, "Slot", 5, {585, -300});
  for (int i = 0; i < 5; ++i)
    OnClick(inv.SlotsUI_MainInventoryWeapon[i], [ref, i] {
      if (ref) ref->PutPickedItemInSlotDefenseBase(i);
    });
  GameObject* accept =
      Place(Button(page, "BtnAcceptWeapon", "Accept"), kTop, {360, 110}, {0, -520});
  accept->AddComponent<engine::CanvasGroup>();
  inv.BtnAcceptWeapon = accept;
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
  for (int i = 0; i < cards; ++i) {
    GameObject* card = Card(block, "Tower" + std::to_string(i), kSmallCard);
    auto* view = card->AddComponent<VisualSlotTower>();
    Place(Picture(card, "Badge", Theme::AccentDark()), kTopLeft, {18, 18}, {8, -8});
    Place(DrawnPicture(card, "Picture"), {0.5f, 0.5f}, {72, 72});
    OnClick(card, [slot = engine::Ref<VisualSlotTower>(view)] {
      if (slot) slot->ClickButton();
    });
  }
  return block;
}

constexpr int kTowersPerClass = 20;  // the most towers of one class the player can own

void BuildTowerPage(InventoryController& inv, GameObject* page) {
  inv.SlotsUI_TowerLow =
      TowerBlock(page, "TowerLow", DisplayNames::TowerClass("LowTower"), -120, kTowersPerClass);
  inv.SlotsUI_TowerMiddle = TowerBlock(page, "TowerMiddle", DisplayNames::TowerClass("MiddleTower"),
                                       -420, kTowersPerClass);
  inv.SlotsUI_TowerRange =
      TowerBlock(page, "TowerRange", DisplayNames::TowerClass("RangeTower"), -720, kTowersPerClass);
  GameObject* frame = PreviewPanel(page, "PreviewFrameTower");
  Place(DrawnPicture(frame, "Picture"), kTop, {220, 220}, {0, -30});
  Captions(frame, kTowerCaptions, -350);
  Place(Label(frame, "Name", "", 46), kTop, {600, 70}, {0, -265});
  Stats(frame, -350);
  inv.PreviewFrameTower_obj = frame;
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

void BuildSkinPage(InventoryController& inv, GameObject* page) {
  const InvRef ref(&inv);
  GameObject* list =
      Place(Element(page, "SkinCards"), kTopLeft, {8 * 136.0f, 3 * 136.0f}, {40, -120});
  auto* grid = list->AddComponent<engine::LayoutGroup>();
  grid->kind = engine::LayoutGroup::Kind::Grid;
  grid->cellSize = {128, 128};
  grid->columns = 8;
  grid->spacing = 8;
  for (size_t k = 0; k < ItemCatalog::Skins().size(); ++k) {
    GameObject* card = Card(list, "Skin" + std::to_string(k), 128);
    auto* view = card->AddComponent<VisualSlotSkinPlayer>();
    Place(Label(card, "Name", "", 22), kBottom, {120, 34}, {0, 6});
    // The skin's own picture: the cards follow the catalog's order, as the skin inventory does.
    GameObject* picture = Place(Picture(card, "Picture"), kTop, {64, 64}, {0, -12});
    picture->GetComponent<engine::Image>()->sprite =
        engine::Sprite::Load("sprites/skins/" + ItemCatalog::Skins()[k].NameSkin + ".svg");
    Place(Picture(card, "Lock", Theme::Accent()), kTopRight, {24, 24}, {-8, -8});
    OnClick(card, [slot = engine::Ref<VisualSlotSkinPlayer>(view)] {
      if (slot) slot->OnClick();
    });
    inv.SlotsUI_SkinsPlayer.push_back(card);
  }

  GameObject* frame = PreviewPanel(page, "PreviewFrameSkinPlayer");
  Place(Label(frame, "Title", "Skin", 30, engine::TextAnchor::MiddleCenter, Theme::Muted()), kTop,
        {600, 50}, {0, -20});
  Place(Picture(frame, "Stand", Theme::Track()), kTop, {360, 360}, {0, -90});
  Place(DrawnPicture(frame, "Picture"), kTop, {300, 300}, {0, -120});
  // The action button's shadow comes before the name, so the button stays the sixth child.
  engine::Image* shadow = ShadowFor(frame, "Action");
  Place(Label(frame, "Name", "", 46), kTop, {600, 70}, {0, -480});
  GameObject* action =
      WithShadow(Place(Button(frame, "Action", ""), kBottom, {440, 120}, {0, 50}), shadow);
  OnClick(action, [ref] {
    if (ref) ref->PickSkinFromFrame();
  });
  inv.PreviewFrameSkinPlayer_obj = frame;
}

void BuildBagPage(InventoryController& inv, GameObject* page) {
  const InvRef ref(&inv);
  const auto& bags = ItemCatalog::Bags();
  for (size_t k = 0; k < bags.size(); ++k) {
    GameObject* b = Place(Button(page, bags[k].Name, DisplayNames::Bag(bags[k].Name), 30), kTopLeft,
                          {220, 100}, {40 + k * 240.0f, -120});
    OnClick(b, [ref, name = bags[k].Name] {
      if (ref) ref->SelectBagInFrameByName(name);
    });
  }
  GameObject* frame = PreviewPanel(page, "BagPreview");
  Place(Picture(frame, "Picture", Theme::Muted()), kTop, {240, 240}, {0, -60});
  inv.PreviewFrameBag_obj_Text_Name =
      Place(Label(frame, "Name", "", 46), kTop, {600, 70}, {0, -330});
  inv.PreviewFrameBag_obj_Text_Count =
      Place(Label(frame, "Count", "", 36, engine::TextAnchor::MiddleCenter, Theme::Muted()), kTop,
            {600, 60}, {0, -410});
  engine::Image* shadow = ShadowFor(frame, "PreviewFrameBag");
  GameObject* pick =
      WithShadow(Place(Button(frame, "PreviewFrameBag", ""), kBottom, {440, 120}, {0, 50}), shadow);
  OnClick(pick, [ref] {
    if (ref) ref->PickBagInFrame();
  });
  inv.PreviewFrameBag_obj = pick;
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
