/*
 * Builds the whole defense round in code. Templates and map types are registered first, because
 * loading the map creates objects through them. The map is followed by the player round, the
 * controllers on one shared object, the in-round display and then the overlay windows, with later
 * steps using pointers from earlier ones. The helpers store the widgets they create in fields and
 * lists of the display and the controllers, so the order of adding becomes the index in those
 * lists.
 */
#include "defense/DefenseBaseScene.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "combat/CombatTemplates.h"
#include "combat/EnemyTable.h"
#include "combat/FactoryEnemy.h"
#include "combat/GameSlots.h"
#include "combat/Player.h"
#include "combat/PlayerTemplates.h"
#include "defense/CoreController.h"
#include "defense/DefenseMapTypes.h"
#include "defense/DefenseTable.h"
#include "defense/DefenseTemplates.h"
#include "defense/LevelController.h"
#include "defense/SpawnEnemyController.h"
#include "defense/SpawnTowerController.h"
#include "defense/SwapChainAmmoController.h"
#include "defense/TowerAmmunitionController.h"
#include "defense/TowerSlot.h"
#include "defense/VisualSlotChainAmmo.h"
#include "foundation/DisplayNames.h"
#include "foundation/GameClick.h"
#include "foundation/InputController.h"
#include "foundation/LM.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "inventory/InventoryDefense.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/maps/TiledMap.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/UIFactory.h"
#include "screens/round/RoundHints.h"
#include "screens/round/RoundScreens.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIGameEnd.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using engine::ui::kMinTouch;
using engine::ui::RectOf;
using engine::ui::Theme;

namespace {

using namespace round_ui;

// Each name is also part of a picture file name, as in ammo_DMG_1.svg. The chain panel's
// AmmoSprite list and the ammunition counts are both filled in this order, so an index means the
// same type in both; reordering here shifts both.
const char* kAmmoTypes[7] = {"DMG_1", "DMG_2",   "DMG_Slow",   "DMG_Poison",
                             "DMG_3", "DMG_AOE", "DMG_Through"};

// BuildRoundHud makes the UIGame; the widgets added here hang under its object and are stored in
// its fields.
UIGame* BuildHud(GameObject* canvas, const Sticks& sticks) {
  UIGame* hud = BuildRoundHud(canvas, sticks);
  GameObject* root = hud->gameObject();
  hud->TKill = Counter(root, "TKill", "Kills", 0);
  hud->TCoin_Defense = Counter(root, "TCoin_Defense", "Build $", 1);
  hud->TCoin_Candy = Counter(root, "TCoin_Candy", "Candy", 2);

  // Top centre: the level panel, the spawn countdown and the level banner.
  engine::Image* level = Panel(root, "LevelPanel", {0.5f, 1}, {570, 104}, {0, -kEdge});
  struct Cell {
    const char* name;
    const char* caption;
    float x;
  } cells[] = {{"TCurrentLevel", "Level", -190},
               {"TTimeToEndLevel", "Time left", 0},
               {"TCountEnemy", "Enemies", 190}};
  engine::Text* values[3];
  // Three cells 190 wide at -190, 0 and 190 fill the panel's 570 exactly. values keeps the order
  // of cells, which the three assignments after the loop depend on.
  for (int i = 0; i < 3; ++i) {
    Label(level->gameObject(), std::string(cells[i].name) + "Caption", cells[i].caption, {0.5f, 1},
          {190, 40}, {cells[i].x, -4}, 34, TextAnchor::MiddleCenter, false)
        ->color = Theme::Muted();
    values[i] = Label(level->gameObject(), cells[i].name, UIGame::kDash, {0.5f, 0}, {190, 56},
                      {cells[i].x, 4}, 44);
  }
  hud->TCurrentLevel = values[0];
  hud->TTimeToEndLevel = values[1];
  hud->TCountEnemy = values[2];
  hud->TSpawnEnemyAfterTime =
      Label(root, "TSpawnEnemyAfterTime", "", {0.5f, 1}, {700, 110}, {0, -140}, 38);
  hud->TSpawnEnemyAfterTime->color = Theme::Accent();
  hud->TLevelCompleted =
      Label(root, "TLevelCompleted", "", {0.5f, 0.5f}, {1100, 120}, {0, 180}, 72);
  hud->TLevelCompleted->color = Theme::Accent();

  // Right column under the pause button: the three core panels, one short row each (frame with
  // its destroyed mark, then the health text).
  engine::Ref<GameObject>* panels[3] = {&hud->UICore1, &hud->UICore2, &hud->UICore3};
  // Rows are 64 high and 72 apart, leaving 8 between them: offsets 0, -72 and -144. The next one,
  // -216, is where BuildChainPanel puts its open button, so a fourth row would collide with it.
  for (int i = 0; i < 3; ++i) {
    engine::Image* p = Panel(root, "UICore" + std::to_string(i + 1), {1, 1}, {kEdgeButtonWidth, 64},
                             {-kEdge, RightColumnY(1) - 72.0f * i});
    engine::Image* frame = engine::ui::CreateImage(
        p->gameObject(), "Frame", Color::White(), engine::Sprite::Load("sprites/defense/core.svg"));
    frame->preserveAspect = true;
    frame->raycastTarget = false;
    RectOf(frame->gameObject())->Place({0, 0.5f}, {50, 50}, {14, 0});
    engine::Text* dead =
        Label(frame->gameObject(), "Destroyed", "\u2716", {0.5f, 0.5f}, {50, 50}, {0, 0}, 44);
    dead->color = Color::Hex(0xd9453b);
    engine::Text* hp = Label(p->gameObject(), "Hp", "100%", {1, 0.5f}, {140, 60}, {-14, 0}, 38,
                             TextAnchor::MiddleRight);
    hp->wrap = false;
    *panels[i] = p->gameObject();
  }

  return hud;
}

// The tower choice window: six entries, each with its button (first child) showing the name
// and picture, and a close button.
void BuildTowerWindow(GameObject* canvas, SpawnTowerController* towers) {
  // Modal returns the shade and hands back the window through its last argument: contents go under
  // w, while hiding acts on the shade.
  GameObject* w = nullptr;
  GameObject* shade = Modal(canvas, "SpawnWindow", {1180, 600}, &w);
  Label(w, "Title", "Choose a tower", {0.5f, 1}, {900, 70}, {0, -20}, 44);
  engine::Ref<SpawnTowerController> ref(towers);
  for (int i = 0; i < 6; ++i) {
    GameObject* entry = engine::ui::CreateElement(w, "Entry" + std::to_string(i));
    // Entries are 170 wide and 192 apart, so 22 is left between them; the sixth starts at 998 and
    // ends at 1168, within the window's 1180.
    RectOf(entry)->Place({0, 1}, {170, 300}, {38.0f + 192 * i, -100});
    engine::Button* b = engine::ui::CreateButton(entry, "Button", "");
    RectOf(b->gameObject())->Stretch();
    b->gameObject()->GetComponent<engine::Image>()->color = Color::Hex(0x2a3430);
    auto* slot = entry->AddComponent<TowerSlot>();
    engine::Image* pic = engine::ui::CreateImage(b->gameObject(), "Picture", Color::White());
    pic->preserveAspect = true;
    RectOf(pic->gameObject())->Place({0.5f, 1}, {150, 150}, {0, -30});
    engine::Text* name = Label(b->gameObject(), "Name", "", {0.5f, 0}, {170, 60}, {0, 20}, 32);
    name->color = Theme::Light();
    slot->VisualName = name->gameObject();
    slot->VisualImage = pic->gameObject();
    // The listener holds a Ref instead of a raw pointer, so a tap does nothing once the Ref gives
    // null.
    engine::Ref<TowerSlot> sref(slot);
    b->onClick.AddListener([sref] {
      if (TowerSlot* s = sref.get()) s->ClickButton();
    });
    towers->SlotTower.emplace_back(entry);
  }
  engine::Button* close = Button(w, "Close", "Close", {0.5f, 0}, {260, 80}, {0, 40});
  close->onClick.AddListener([ref] {
    if (SpawnTowerController* t = ref.get()) t->CloseSpawnWindow();
  });
  towers->SpawnWindow = shade;
  towers->EmptySlotTowerSprite = "";
  shade->SetActive(false);
}

// The chain panel: a row of seven positions per tower class, the open button and a close button.
void BuildChainPanel(GameObject* canvas, GameObject* hudRoot) {
  // The controller sits on this holder, outside the shade, so hiding the shade leaves the
  // controller's own object active.
  GameObject* holder = engine::ui::CreateElement(canvas, "ChainPanelHolder");
  RectOf(holder)->Stretch();
  auto* swap = holder->AddComponent<SwapChainAmmoController>();
  for (const char* type : kAmmoTypes)
    swap->AmmoSprite.push_back(std::string("sprites/defense/ammo_") + type + ".svg");

  GameObject* p = nullptr;
  GameObject* shade = Modal(holder, "UITowerAmmo", {1240, 720}, &p);
  Label(p, "Title", "Ammunition order (tap two to swap)", {0.5f, 1}, {1100, 70}, {0, -18}, 40);
  // Ties each row to the controller's list for one tower class, so the loop below fills the right
  // chain through slots.
  struct Row {
    const char* name;
    std::string caption;
    SwapChainAmmoController::ChainSlots* slots;
  } rows[] = {{"ChainLow", DisplayNames::TowerClass("LowTower"), &swap->ChainLow},
              {"ChainMiddle", DisplayNames::TowerClass("MiddleTower"), &swap->ChainMiddle},
              {"ChainRange", DisplayNames::TowerClass("RangeTower"), &swap->ChainRange}};
  for (int r = 0; r < 3; ++r) {
    // Rows start at -110, -260 and -410. With buttons 128 high the last row ends at -538, just
    // above the AmmoName label, whose top is 178 from the bottom of the 720 high window, or -542
    // from its top.
    float y = -110.0f - 150 * r;
    Label(p, std::string(rows[r].name) + "Caption", rows[r].caption, {0, 1}, {170, 120}, {105, y},
          34, TextAnchor::MiddleLeft);
    for (int i = 0; i < 7; ++i) {
      engine::Button* b =
          engine::ui::CreateButton(p, std::string(rows[r].name) + std::to_string(i), "");
      // Positions are 140 apart with buttons 128 wide, so the seventh starts at 1110 and ends at
      // 1238 in a window 1240 wide. A wider button or step would run out of it.
      RectOf(b->gameObject())->Place({0, 1}, {128, 128}, {270.0f + 140 * i, y});
      b->gameObject()->GetComponent<engine::Image>()->color = Color::Hex(0x2a3430);
      engine::Image* pic = engine::ui::CreateImage(b->gameObject(), "Picture", Color::White());
      pic->preserveAspect = true;
      RectOf(pic->gameObject())->Stretch(14, 14, 14, 14);
      auto* slot = b->gameObject()->AddComponent<VisualSlotChainAmmo>();
      slot->AmmoImage = pic->gameObject();
      engine::Ref<VisualSlotChainAmmo> sref(slot);
      b->onClick.AddListener([sref] {
        if (VisualSlotChainAmmo* s = sref.get()) s->ClickAmmo();
      });
      // Added left to right, so the list index equals the position in the row.
      rows[r].slots->emplace_back(b->gameObject());
    }
  }
  swap->UIAmmoName = Label(p, "AmmoName", "", {0.5f, 0}, {1000, 50}, {0, 128}, 34)->gameObject();
  engine::Ref<SwapChainAmmoController> ref(swap);
  Button(p, "Close", "Close", {0.5f, 0}, {260, 80}, {0, 40})->onClick.AddListener([ref] {
    if (SwapChainAmmoController* s = ref.get()) s->UIAmmoClose();
  });
  // In the right column under the core panels.
  Button(hudRoot, "OpenChainPanel", "Ammo order", {1, 1}, {kEdgeButtonWidth + 40, kMinTouch},
         {-kEdge, RightColumnY(1) - 72.0f * 3}, 36)
      ->onClick.AddListener([ref] {
        if (SwapChainAmmoController* s = ref.get()) s->UIAmmoOpen();
      });
  swap->UITowerAmmo = shade;
  shade->SetActive(false);
}

// The shared tower ammunition left, in two columns under the round's counts (clear of the move
// stick below).
void BuildTowerAmmoCounts(GameObject* hudRoot, GameSlots& slots) {
  constexpr float kRowH = 44, kColW = 190;
  // Room for two columns and four rows plus 8 of margin on each side: 396 by 192.
  engine::Image* panel = Panel(hudRoot, "TowerAmmo", {0, 1}, {2 * kColW + 16, 4 * kRowH + 16},
                               {kEdge, -kLeftColumnTop});
  for (int i = 0; i < 7; ++i) {
    // Fills downwards, four to a column: index 5 gives 5 / 4 = 1 and 5 % 4 = 1, so x = 198 and y =
    // -52. The division must stay in integers, hence the cast comes after it.
    float x = 8 + kColW * static_cast<float>(i / 4), y = -8.0f - kRowH * static_cast<float>(i % 4);
    engine::Image* icon = engine::ui::CreateImage(
        panel->gameObject(), std::string("Icon") + kAmmoTypes[i], Color::White(),
        engine::Sprite::Load(std::string("sprites/defense/ammo_") + kAmmoTypes[i] + ".svg"));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    RectOf(icon->gameObject())->Place({0, 1}, {40, 40}, {x + 4, y - 2});
    engine::Text* count = Label(panel->gameObject(), kAmmoTypes[i], "0", {0, 1}, {130, kRowH},
                                {x + 52, y}, 36, TextAnchor::MiddleLeft);
    slots.SlotsAmmoTurret.emplace_back(count);
  }
}

}  // namespace

void BuildMapDefenseBaseScene() {
  RegisterPlayerTemplates();
  CombatTemplates::RegisterAll();
  DefenseTemplates::RegisterAll();
  RegisterDefenseMapTypes();

  // Lives until the function returns, so it spans the loading of the map and the creation of all
  // the objects below.
  engine::BuildScope build;
  engine::NewObject("SetupGame")->AddComponent<SetupGame>();

  RoundMap level = LoadRoundMap("MapDefenseBase", "PlayerStart", {0, 0});
  // Stays true when the map did not load, lacks the property, or holds it with a type other than
  // bool.
  bool completeAll = true;
  if (level.map)
    if (auto it = level.map->properties.find("CompleteAllLevels");
        it != level.map->properties.end())
      if (auto* b = std::get_if<bool>(&it->second)) completeAll = *b;

  RoundBase base = BuildRoundBase(level.start, Color::Hex(0x44603a));
  GameObject* canvas = base.canvas;
  const Sticks& sticks = base.sticks;
  PlayerRound& round = base.round;
  // The choice window's tower pictures; the loadout diagnostic in the log.
  if (auto* inventory =
          round.account ? round.account->GetComponent<InventoryController>() : nullptr) {
    round.account->AddComponent<InventoryDefense>()->InventoryController = inventory;
    // Picture paths come from the tower's name, so a new tower in the table needs a matching
    // tower_icon_ file.
    for (const TowerTemplate& t : DefenseTable::Towers())
      inventory->InvImageTower.emplace_back(
          t.NameTower, engine::PictureRef{"sprites/defense/tower_icon_" + t.NameTower + ".svg"});
  }
  BuildFactory();
  engine::NewObject("InputController")->AddComponent<InputController>();

  GameObject* holder = engine::NewObject("CoreController");
  holder->tag = "CoreController";
  // CoreController's Awake looks for LevelController on its own object, so the two must stay
  // together; LevelController is added first.
  holder->AddComponent<LevelController>()->CompleteAllLevels = completeAll;
  holder->AddComponent<SpawnEnemyController>();
  holder->AddComponent<CoreController>();
  auto* towers = holder->AddComponent<SpawnTowerController>();
  holder->AddComponent<TowerAmmunitionController>();

  UIGame* hud = BuildHud(canvas, sticks);
  // Without slots there is nowhere to store the count labels, so the panel is not built.
  if (round.slots) BuildTowerAmmoCounts(hud->gameObject(), *round.slots);
  GameObject* overlays = engine::ui::CreateCanvas("Overlays", 5);
  // Needs the display first, since the open button goes into it while the panel itself goes into
  // the overlays.
  BuildChainPanel(overlays, hud->gameObject());
  BuildTowerWindow(overlays, towers);
  UIGameEnd* end = BuildRoundEnd(overlays, [](UIGameEnd& e) { e.LoadMap_Defense(); });
  BuildPause(overlays, hud, end);
  // The first round's hints: the line over the bar's row, the arrow anywhere on the screen.
  RoundHints::AddTo(hud->gameObject(), canvas);
}

void RegisterMapDefenseBaseScene() {
  // Only stores the builder under the scene's name; nothing is created until it is called.
  engine::SceneManager::Register("MapDefenseBase", [] { BuildMapDefenseBaseScene(); });
}
