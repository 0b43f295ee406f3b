#include "screens/MenuScreen.h"

#include <cctype>
#include <string>
#include <vector>

#include "economy/LootBoxSystem.h"
#include "economy/UIStore.h"
#include "economy/UserLevel.h"
#include "foundation/GameModeStart.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/render/AudioClip.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/LayoutGroup.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/ScrollRect.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "screens/BattlePassScreen.h"
#include "screens/LootBoxScreen.h"
#include "screens/MenuDetails.h"
#include "screens/MenuScene.h"
#include "screens/MenuWidgets.h"
#include "screens/OnlineWavesScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ShopScreen.h"
#include "screens/SkinsPlayerCotroller.h"
#include "screens/SurvivalStartScreen.h"
#include "screens/UIMenu.h"
#include "screens/UISwapImage.h"
#include "screens/round/SettingsPanel.h"

namespace {

using namespace screen_ui;
using MenuRef = engine::Ref<UIMenu>;

// The main tab of the page on show looks chosen (light), the others keep the accent.
class MainTabLook : public engine::Component, public engine::IPointerPassive {
 public:
  MenuRef menu;
  std::vector<engine::Ref<engine::Image>> tabs;  // in page order

  void LateUpdate() override {
    UIMenu* m = menu.get();
    if (!m) return;
    const UIMenu::Panel* pages[] = {&m->uiInv, &m->uiBattle, &m->uiShop, &m->uiRating};
    for (size_t i = 0; i < tabs.size() && i < 4; ++i)
      if (engine::Image* image = tabs[i].get()) {
        GameObject* page = pages[i]->get();
        image->color = page && page->activeSelf() ? Theme::Light() : Theme::Accent();
      }
  }
};

// A note under a block of cards that shows while the block has none to show.
class EmptyNote : public engine::Component, public engine::IPointerPassive {
 public:
  engine::Ref<GameObject> block, note;

  void LateUpdate() override {
    GameObject* b = block.get();
    GameObject* n = note.get();
    if (!b || !n) return;
    bool empty = true;
    for (GameObject* card : b->children()) empty = empty && !card->activeSelf();
    if (n->activeSelf() != empty) n->SetActive(empty);
  }
};

// The ammunition a round brings: a row per weapon class and/or tower ammunition type, under a
// header of `header` units (the title at its left, room for a button at its right).
GameObject* AmmoPanel(GameObject* page, Vector2 at, Vector2 position, bool guns, bool towers,
                      std::vector<UIMenu::Panel>* gunRow, std::vector<UIMenu::Panel>* towerRow,
                      float width = 640, float header = 90) {
  const float rows = (guns ? 5 * kRow + 16 : 0) + (towers ? 7 * kRow : 0);
  GameObject* panel =
      Place(Panel(page, "Ammunition", Theme::Panel()), at, {width, header + rows + 16}, position);
  Place(Label(panel, "Title", "Ammunition", 34, engine::TextAnchor::MiddleLeft), kTopLeft,
        {260, 60}, {24, -(header - 60) / 2});
  float top = -header;
  if (guns) {
    *gunRow = CountRows(panel, kGunCaptions, top);
    top -= 5 * kRow + 16;
  }
  if (towers) *towerRow = CountRows(panel, TowerAmmoCaptions(), top);
  return panel;
}

// The base defense start at every shape: the loadout along the top and the owned towers in a
// list that scrolls at the left, the ammunition at the right over Play, and Back, Weapons and
// About towers along the bottom (About ammo sits in the ammunition's header).
void LayOutDefenseStart(UIMenu& menu, GameObject* defense) {
  constexpr float kEdge = 24, kCard = 136, kSide = 560, kBottomRow = kEdge + 140;
  // The loadout's names go under their cards, at the text floor, in up to three lines.
  constexpr float kName = 124;
  for (int k = 0; k < 5; ++k)
    if (GameObject* card = defense->FindChild("Weapon" + std::to_string(k))) {
      Place(card, kTopLeft, {kCard, kCard}, {kEdge + k * (kCard + 12), -kTopBar - 20});
      if (GameObject* name = card->FindChild("Name")) {
        Place(name, kBottom, {kCard + 8, kName}, {0, -kName - 4});
        if (auto* t = name->GetComponent<engine::Text>()) {
          t->fontSize = 34;
          t->alignment = engine::TextAnchor::UpperCenter;
        }
      }
    }
  engine::ScrollRect* view = engine::ui::CreateScrollView(defense, "TowersView");
  view->gameObject()->GetComponent<engine::Image>()->color = Color::Hex(0, 0);
  constexpr float kInset = 10;  // the view's own inset around its list
  engine::ui::RectOf(view->gameObject())
      ->Stretch(kEdge - kInset, kBottomRow + 16 - kInset, kEdge + kSide + kEdge - kInset,
                kTopBar + 20 + kCard + kName + 8 - kInset);
  GameObject* list = view->content->gameObject();
  for (const char* cls : {"PreGameTowerLow", "PreGameTowerMiddle", "PreGameTowerRange"}) {
    if (GameObject* caption = defense->FindChild(std::string(cls) + "Caption")) {
      Adopt(caption, list);
      engine::ui::RectOf(caption)->sizeDelta.y = 50;
      if (auto* t = caption->GetComponent<engine::Text>()) t->fontSize = 34;
    }
    GameObject* block = defense->FindChild(cls);
    if (!block) continue;
    Adopt(block, list);
    if (auto* grid = block->GetComponent<engine::LayoutGroup>()) {
      grid->cellSize = {kCard, kCard};
      grid->columns = 0;  // as many as the width holds
      grid->spacing = 12;
      grid->fitContent = true;
    }
    // Beside the class's caption while it has no tower.
    GameObject* caption = list->FindChild(std::string(cls) + "Caption");
    if (!caption) continue;
    GameObject* note = Place(Label(caption, "None", "none yet, the shop sells them", 34,
                                   engine::TextAnchor::MiddleLeft, Theme::Muted()),
                             {0, 0.5f}, {520, 50}, {240, 0});
    auto* watch = list->AddComponent<EmptyNote>();
    watch->block = block;
    watch->note = note;
  }
  AmmoPanel(defense, kTopRight, {-kEdge, -kTopBar - 20}, true, true, &menu.uiAmmoInDefenseGun,
            &menu.uiAmmoInDefenseTurret, kSide, 8 + 140 + 16);
}

void BuildBattlePage(UIMenu& menu, GameObject* canvas, GameObject* inventory) {
  const MenuRef ref(&menu);
  GameObject* battle = Page(canvas, "Battle");
  menu.uiBattle = battle;

  // The three mode cards in a centred block that fits a 4:3 screen, under the top bar (the
  // Battle tab names the page).
  GameObject* modes = Stretched(Element(battle, "Modes"));
  menu.uiGame = modes;
  struct Mode {
    const char* name;
    const char* title;
    const char* text;
    int id;
    bool open;
  };
  const Mode cards[] = {
      {"Survival", "Survival", "An open map, chests and an escape", 0, true},
      {"BaseDefense", "Base defense", "Eight levels: hold the cores with towers", 1, true},
      {"OnlineWaves", "Online waves", "Two players against the waves", 2, true}};
  constexpr float kCardWidth = 440, kCardStep = kCardWidth + 24;
  for (int i = 0; i < 3; ++i) {
    const Mode& m = cards[i];
    GameObject* card = Place(Panel(modes, m.name, Theme::Panel()), kTop, {kCardWidth, 460},
                             {(i - 1) * kCardStep, -kTopBar - 20});
    Place(Label(card, "Title", m.title, 46), kTop, {400, 70}, {0, -36});
    Place(Label(card, "Text", m.text, 34, engine::TextAnchor::UpperCenter, Theme::Muted()), kTop,
          {400, 200}, {0, -130});
    GameObject* go = Action(card, "Open", m.open ? "Choose" : "Coming soon", kBottom, {360, 140},
                            {0, 36}, [ref, id = m.id] {
                              if (ref) ref->OpenGameMode(id);
                            });
    go->GetComponent<engine::Button>()->interactable = m.open;
  }

  // Halloween decorations under the modes: a few taps break them for some Candy.
  struct Decoration {
    const char* name;
    bool pumpkin, grave, cauldron;
    std::vector<std::string> broken;
    float x;
  };
  const Decoration decorations[] = {
      {"Pumpkin",
       true,
       false,
       false,
       {"sprites/combat/pumpkin_crash_0.svg", "sprites/combat/pumpkin_crash_1.svg"},
       -464},
      {"Grave", false, true, false, {"sprites/combat/grave_crash.svg"}, 0},
      {"Cauldron", false, false, true, {"sprites/combat/cauldron_crash.svg"}, 464}};
  for (const Decoration& d : decorations) {
    std::string file = std::string("sprites/combat/") + d.name + ".svg";
    for (auto& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    GameObject* go =
        Place(Picture(modes, std::string("Decoration") + d.name), kBottom, {150, 150}, {d.x, 130});
    auto* image = go->GetComponent<engine::Image>();
    image->sprite = engine::Sprite::Load(file);
    image->raycastTarget = true;
    auto* decoration = go->AddComponent<UISwapImage>();
    decoration->Pumpkin = d.pumpkin;
    decoration->Grave = d.grave;
    decoration->Cauldron = d.cauldron;
    for (const std::string& b : d.broken) decoration->AfterImage.push_back({b});
    decoration->hitSound_Pumpkin = decoration->hitSound_Grave = decoration->hitSound_Cauldron =
        engine::AudioClip::Load("hit");
    decoration->Sound_Candy = engine::AudioClip::Load("candy");
    go->AddComponent<engine::Button>()->onClick.AddListener(
        [dref = engine::Ref<UISwapImage>(decoration)] {
          if (UISwapImage* x = dref.get()) x->ClickItem();
        });
  }

  auto back = [ref] {
    if (ref) ref->OpenGameMode(99);
  };
  // Survival and online waves: their start pages, for when the modes arrive.
  menu.GameMode1 = Page(battle, "SurvivalStart");
  BuildSurvivalStart(menu, menu.GameMode1.get(), canvas);
  Action(menu.GameMode1.get(), "Back", "Back", {0, 0}, {260, 140}, {24, 24}, back);
  GameObject* wave = Adopt(inventory ? inventory->FindChild("WaveStart") : nullptr, battle);
  menu.GameMode3 = wave ? wave : Page(battle, "WaveStart");  // laid out with the online panels

  // Base defense: the loadout (weapons and towers the inventory draws), the ammunition it
  // brings, and the way into the round.
  GameObject* defense = Adopt(inventory ? inventory->FindChild("DefenseStart") : nullptr, battle);
  if (!defense) defense = Page(battle, "DefenseStart");
  menu.GameMode2 = defense;
  LayOutDefenseStart(menu, defense);
  Action(defense, "Back", "Back", {0, 0}, {170, 140}, {24, 24}, back);
  Action(defense, "ChangeWeapons", "Weapons", {0, 0}, {240, 140}, {210, 24}, [ref] {
    if (ref) ref->BtnChangeGun();
  });
  Action(
      defense, "Play", "Play", {1, 0}, {560, 140}, {-24, 24},
      [start = engine::Ref<GameModeStart>(menu.gameObject()->GetComponent<GameModeStart>())] {
        if (start) start->GameBaseDefense();
      },
      48);

  // The online waves panels the lobby drives, over the whole battle page.
  BuildOnlineWaves(menu, battle, menu.GameMode3.get());
}

void BuildRatingPage(UIMenu& menu, GameObject* canvas) {
  GameObject* rating = Page(canvas, "Rating");
  menu.uiRating = rating;
  GameObject* level = canvas->FindChild("UserLevelPanel");
  if (!level) return;
  Adopt(level, rating);
  Place(level, kCenter, {900, 400}, {0, -20});  // below Refresh and Calendar
  level->AddComponent<engine::Image>()->color = Theme::Panel();
  Place(level->FindChild("UserName"), kTop, {840, 80}, {0, -40});
  // The figure wearing the equipped skin.
  GameObject* figure = Place(Picture(level, "SkinFigure"), kTopLeft, {140, 140}, {30, -30});
  figure->GetComponent<engine::Image>()->preserveAspect = true;
  auto* wearer = level->AddComponent<SkinsPlayerCotroller>();
  wearer->CurrentPlayerSkin = figure->GetComponent<engine::Image>();
  Place(Label(level, "LevelCaption", "Level", 34, engine::TextAnchor::MiddleCenter, Theme::Muted()),
        kTop, {840, 40}, {0, -120});
  Place(level->FindChild("Level"), kTop, {840, 70}, {0, -160});
  // The account's bare progress value gets a bar a player can see (the player does not drag it).
  if (auto* user = menu.gameObject()->GetComponent<UserLevel>()) {
    engine::Slider* bar = engine::ui::CreateSlider(level, "ProgressBar");
    bar->interactable = false;
    if (bar->handleRect) bar->handleRect->gameObject()->SetActive(false);
    Place(bar->gameObject(), kTop, {760, 56}, {0, -236});  // the track is inset 16 above and below
    if (GameObject* old = level->FindChild("Progress")) old->SetActive(false);
    user->SliderProgress = bar->gameObject();
  }
  Place(level->FindChild("Score"), kTop, {840, 60}, {0, -300});
  for (const char* name : {"UserName", "Level", "Score"})
    if (auto* text = level->FindChild(name)->GetComponent<engine::Text>()) {
      text->fontSize = std::string(name) == "UserName" ? 48 : 34;
      text->color = Theme::Light();
      text->alignment = engine::TextAnchor::MiddleCenter;
    }
}

void WireInventory(UIMenu& menu, GameObject* canvas, GameObject* inventory) {
  const MenuRef ref(&menu);
  menu.uiInv = inventory;
  if (!inventory) return;
  menu.InvGun = inventory->FindChild("Weapons");
  menu.InvTurret = inventory->FindChild("Towers");
  menu.InvBody = inventory->FindChild("Skins");
  menu.InvBad = inventory->FindChild("Bags");
  menu.uiBattlePass = canvas->FindChild("BattlePassPage");
  // The weapon slot picker covers the whole menu, so it lives beside the pages.
  if (GameObject* slots = Adopt(inventory->FindChild("WeaponSlots"), canvas)) {
    slots->AddComponent<engine::Image>()->color = kPage;
    menu.uiInvSlotsWeapon = slots;
    menu.BtnAcceptWeapon = slots->FindChild("BtnAcceptWeapon");
  }
  if (GameObject* title = inventory->FindChild("Title"))
    title->SetActive(false);  // the tabs say it
  auto open = [ref](int id) {
    return [ref, id] {
      if (ref) ref->OpenInvSlot(id);
    };
  };
  Tabs(inventory, "InventoryTabs",
       {{"Weapons", open(1)},
        {"Towers", open(2)},
        {"Skins", open(0)},
        {"Bags", open(4)},
        {"Boxes", open(3)}},
       190);
}

// The top bar, over every page: the main tabs at the left, the balances (Zoded and Ruby are
// their own shortcuts to the shop's offers) and the settings gear at the right. Everything of it
// fits a 4:3 screen (1440 units wide) and keeps to the upper kTopBar units.
void BuildTopBar(UIMenu& menu, GameObject* canvas) {
  const MenuRef ref(&menu);
  constexpr float kEdge = 24, kTabHeight = 140, kGap = 10;
  // A strip of page behind the bar, edge to edge: a page scrolled up (the market at its Zoded
  // offers) passes under it, and a press on the bar never reaches what lies under it.
  GameObject* strip = Place(Picture(canvas, "TopBackdrop", kPage), kTop, {0, kTopBar});
  engine::ui::RectOf(strip)->anchorMin = {0, 1};
  engine::ui::RectOf(strip)->anchorMax = {1, 1};
  strip->GetComponent<engine::Image>()->raycastTarget = true;
  GameObject* top = Element(canvas, "Top");
  top->AddComponent<engine::ui::SafeAreaFitter>();  // clear of notches
  const float y = -(kTopBar - kTabHeight) / 2;
  constexpr float kSettings = kTabHeight, kBalances = 3 * 164 + 2 * 8;  // three cells of 164
  if (GameObject* balances = canvas->FindChild("Balances")) {
    balances->SetParent(top, false);
    Place(balances, kTopRight, {kBalances, kTabHeight}, {-(kEdge + kSettings + 16), y});
    BuildCoinShortcuts(menu, balances);
  }
  GameObject* tabs = Stretched(Element(top, "MainTabs"));
  const struct {
    const char* name;
    float width;
  } pages[] = {{"Inventory", 214}, {"Battle", 150}, {"Shop", 140}, {"Rating", 156}};
  auto* look = tabs->AddComponent<MainTabLook>();
  look->menu = ref;
  float x = kEdge;
  for (int i = 0; i < 4; ++i) {
    GameObject* tab = Action(tabs, pages[i].name, pages[i].name, kTopLeft,
                             {pages[i].width, kTabHeight}, {x, y}, [ref, i] {
                               if (ref) ref->OpenMenu(i);
                             });
    look->tabs.emplace_back(tab->GetComponent<engine::Image>());
    x += pages[i].width + kGap;
  }
  // The settings the pause panel of a round shows too, over every page: a gear at the right.
  UISettings* settings = BuildSettingsPanel(canvas, nullptr);
  engine::Ref<UISettings> settingsRef(settings);
  settings->OnBack = [settingsRef] {
    if (UISettings* s = settingsRef.get()) s->gameObject()->SetActive(false);
  };
  GameObject* gear =
      Action(tabs, "Settings", "", kTopRight, {kSettings, kTabHeight}, {-kEdge, y}, [settingsRef] {
        if (UISettings* s = settingsRef.get()) {
          s->gameObject()->SetActive(true);
          s->gameObject()->SetAsLastSibling();
        }
      });
  gear->GetComponent<engine::Image>()->color = Theme::Track();
  GameObject* icon = Place(Picture(gear, "Gear"), kCenter, {96, 96});
  icon->GetComponent<engine::Image>()->sprite = engine::Sprite::Load("sprites/menu/gear.svg");
}
}  // namespace

UIMenu* BuildMenuScreen(GameObject* menuObject) {
  engine::BuildScope build;
  auto* menu = menuObject->AddComponent<UIMenu>();
  menuObject->AddComponent<engine::AudioSource>();  // the decorations' sounds
  menuObject->AddComponent<GameModeStart>();        // the mode buttons
  const MenuRef ref(menu);
  GameObject* canvas = engine::Find("Canvas");
  GameObject* inventory = canvas ? canvas->FindChild("Inventory") : nullptr;
  if (!canvas) return menu;
  WireInventory(*menu, canvas, inventory);
  BuildBattlePage(*menu, canvas, inventory);
  BuildShopPage(*menu, canvas, inventory);
  BuildRatingPage(*menu, canvas);
  BuildLootBoxScreens(*menu, canvas, inventory);
  BuildBattlePassScreen(*menu, canvas, menu->uiRating.get());
  BuildDetailPanels(*menu, canvas);
  BuildRatingControls(*menu, canvas, menu->uiRating.get());
  // Prizes from a loot box change the ammunition the counters show.
  if (auto* box = menuObject->GetComponent<LootBoxSystem>())
    box->OnPrizesGranted = [ref] {
      if (!ref) return;
      ref->UpdateAmmoWeapon();
      ref->UpdateAmmoTurret();
    };

  // Above the pages: the top bar; above everything, the notices.
  BuildTopBar(*menu, canvas);
  // A refused purchase says what is missing, above the pages for a moment.
  GameObject* refused = Place(Panel(canvas, "NotEnough", Color::Hex(0x8a2f2a, 0.95f)), kTop,
                              {760, 110}, {0, -kTopBar - 24});
  refused->GetComponent<engine::Image>()->raycastTarget = false;
  Stretched(Label(refused, "Text", "", 42));
  refused->SetActive(false);
  UIStore::OnRefused = [menuRef = ref,
                        box = engine::Ref<GameObject>(refused)](UIStore::Currency c) {
    GameObject* b = box.get();
    if (!b || !menuRef) return;
    if (auto* t = b->FindChild("Text")->GetComponent<engine::Text>())
      t->text = std::string("Not enough ") + UIStore::CurrencyName(c);
    b->SetActive(true);
    b->SetAsLastSibling();
    static int shown = 0;  // a newer refusal keeps the notice up its own full time
    int mine = ++shown;
    engine::Scheduler::Get().After(menuRef.get(), 2.5f, [box, mine] {
      if (GameObject* x = box.get(); x && mine == shown) x->SetActive(false);
    });
  };
  menu->uiWelcome = Notice(canvas, "Welcome", "Welcome to Grimhold",
                           "The dead are walking. Pick your weapons, build towers and hold "
                           "the base through eight levels.",
                           "Let's go", [ref] {
                             if (ref) ref->UICloseWelcome();
                           });
  menu->uiUpdate = Notice(canvas, "Update", "What's new",
                          "Base defense: eight levels, eighteen towers and one shared "
                          "ammunition pool.",
                          "OK", [ref] {
                            if (ref) ref->UICloseUpdateInfo();
                          });
  menu->uiNewGift = Notice(canvas, "NewGift", "A gift for you",
                           "The Ghost skin is yours: find it among your skins.", "Take it", [ref] {
                             if (ref) ref->UICloseNewGift();
                           });
  return menu;
}

void RegisterMenuScreen() {
  engine::SceneManager::Register("Menu", [] { BuildMenuScreen(BuildMenuScene()); });
}
