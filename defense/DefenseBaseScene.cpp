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
#include "defense/UIGame.h"
#include "defense/UIGameEnd.h"
#include "defense/VisualSlotChainAmmo.h"
#include "foundation/GameClick.h"
#include "foundation/InputController.h"
#include "foundation/LM.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/maps/TiledMap.h"
#include "platform/render/Camera.h"
#include "platform/render/UIFactory.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using engine::ui::RectOf;
using engine::ui::Theme;

namespace {

const char* kAmmoTypes[7] = {"DMG_1", "DMG_2",   "DMG_Slow",   "DMG_Poison",
                             "DMG_3", "DMG_AOE", "DMG_Through"};

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                    Vector2 at, Vector2 size, Vector2 pos, float fontSize,
                    TextAnchor align = TextAnchor::MiddleCenter, bool bold = true) {
  engine::Text* t = engine::ui::CreateText(parent, name, text, fontSize);
  RectOf(t->gameObject())->Place(at, size, pos);
  t->alignment = align;
  t->bold = bold;
  return t;
}

engine::Image* Panel(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                     Vector2 pos, Color color = Theme::Panel()) {
  engine::Image* p = engine::ui::CreateImage(parent, name, color);
  p->cornerRadius = 16;
  RectOf(p->gameObject())->Place(at, size, pos);
  return p;
}

engine::Button* Button(GameObject* parent, const std::string& name, const std::string& text,
                       Vector2 at, Vector2 size, Vector2 pos, float fontSize = 34) {
  engine::Button* b = engine::ui::CreateButton(parent, name, text);
  RectOf(b->gameObject())->Place(at, size, pos);
  if (auto* t = b->gameObject()->FindChild("Text")->GetComponent<engine::Text>())
    t->fontSize = fontSize;
  return b;
}

// A caption over a value: the value text is what the display writes.
engine::Text* Counter(GameObject* parent, const std::string& name, const std::string& caption,
                      Vector2 pos) {
  engine::Image* box = Panel(parent, name + "Box", {0, 1}, {150, 96}, pos);
  Label(box->gameObject(), "Caption", caption, {0.5f, 1}, {150, 34}, {0, -6}, 24)->color =
      Theme::Muted();
  return Label(box->gameObject(), name, UIGame::kDash, {0.5f, 0}, {150, 54}, {0, 6}, 40);
}

void AddZone(GameObject* go, bool move, bool rotate, bool fire) {
  auto* z = go->AddComponent<GameClick>();
  z->Move = move;
  z->Rotate = rotate;
  z->Fire = fire;
}

// The touch zones: under everything else of the display.
struct Sticks {
  engine::Joystick* move;
  engine::Joystick* aim;
  GameObject* window;
};
Sticks BuildSticks(GameObject* canvas) {
  GameObject* window = engine::ui::CreateElement(canvas, "FireWindow");
  RectOf(window)->SetAnchors({0.5f, 0.25f}, {1, 0.8f});
  RectOf(window)->sizeDelta = {0, 0};
  window->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.04f);
  AddZone(window, false, false, true);
  engine::Joystick* move = engine::ui::CreateJoystick(canvas, "StickMove", 260);
  RectOf(move->gameObject())->Place({0, 0}, {260, 260}, {230, 320});
  AddZone(move->gameObject(), true, false, false);
  engine::Joystick* aim = engine::ui::CreateJoystick(canvas, "StickRotate", 260);
  RectOf(aim->gameObject())->Place({1, 0}, {260, 260}, {-230, 320});
  AddZone(aim->gameObject(), false, true, false);
  return {move, aim, window};
}

UIGame* BuildHud(GameObject* canvas, const Sticks& sticks) {
  GameObject* root = engine::ui::CreateElement(canvas, "UIGame");
  RectOf(root)->Stretch();
  auto* hud = root->AddComponent<UIGame>();
  hud->StickMove = sticks.move->gameObject();
  hud->StickRotate = sticks.aim->gameObject();
  hud->FireWindow = sticks.window;

  // Top left: health, then the round's counts.
  engine::Image* hp = Panel(root, "Health", {0, 1}, {470, 70}, {255, -55});
  engine::Slider* bar = engine::ui::CreateSlider(hp->gameObject(), "Bar", 0, 200, 100);
  RectOf(bar->gameObject())->Stretch(14, 10, 14, 10);
  bar->interactable = false;
  // A gauge, not a control: no handle under the text.
  if (GameObject* handle = bar->gameObject()->FindChild("Handle Slide Area"))
    handle->SetActive(false);
  hud->healthBar = bar;
  hud->hpTxt = Label(hp->gameObject(), "HpText", "100/200", {0.5f, 0.5f}, {440, 60}, {0, 0}, 34);
  hud->TKill = Counter(root, "TKill", "Kills", {95, -175});
  hud->TCoin_Defense = Counter(root, "TCoin_Defense", "Build $", {255, -175});
  hud->TCoin_Candy = Counter(root, "TCoin_Candy", "Candy", {415, -175});

  // Top centre: the level panel, the spawn countdown and the level banner.
  engine::Image* level = Panel(root, "LevelPanel", {0.5f, 1}, {520, 96}, {0, -58});
  struct Cell {
    const char* name;
    const char* caption;
    float x;
  } cells[] = {{"TCurrentLevel", "Level", -170},
               {"TTimeToEndLevel", "Time left", 0},
               {"TCountEnemy", "Enemies", 170}};
  engine::Text* values[3];
  for (int i = 0; i < 3; ++i) {
    Label(level->gameObject(), std::string(cells[i].name) + "Caption", cells[i].caption, {0.5f, 1},
          {170, 34}, {cells[i].x, -6}, 24)
        ->color = Theme::Muted();
    values[i] = Label(level->gameObject(), cells[i].name, UIGame::kDash, {0.5f, 0}, {170, 54},
                      {cells[i].x, 6}, 40);
  }
  hud->TCurrentLevel = values[0];
  hud->TTimeToEndLevel = values[1];
  hud->TCountEnemy = values[2];
  hud->TSpawnEnemyAfterTime =
      Label(root, "TSpawnEnemyAfterTime", "", {0.5f, 1}, {700, 110}, {0, -175}, 38);
  hud->TSpawnEnemyAfterTime->color = Theme::Accent();
  hud->TLevelCompleted =
      Label(root, "TLevelCompleted", "", {0.5f, 0.5f}, {1100, 120}, {0, 180}, 72);
  hud->TLevelCompleted->color = Theme::Accent();

  // Top right: the three core panels: frame (with its destroyed mark), then the health text.
  engine::Ref<GameObject>* panels[3] = {&hud->UICore1, &hud->UICore2, &hud->UICore3};
  for (int i = 0; i < 3; ++i) {
    engine::Image* p = Panel(root, "UICore" + std::to_string(i + 1), {1, 1}, {170, 84},
                             {-105 - 180.0f * (2 - i), -52});
    engine::Image* frame = engine::ui::CreateImage(
        p->gameObject(), "Frame", Color::White(), engine::Sprite::Load("sprites/defense/core.svg"));
    frame->preserveAspect = true;
    // Left of the percentage, which needs about 100 of the panel's 170 units.
    RectOf(frame->gameObject())->Place({0, 0.5f}, {50, 50}, {10, 0});
    engine::Text* dead =
        Label(frame->gameObject(), "Destroyed", "\u2716", {0.5f, 0.5f}, {50, 50}, {0, 0}, 44);
    dead->color = Color::Hex(0xd9453b);
    engine::Text* hp = Label(p->gameObject(), "Hp", "100%", {1, 0.5f}, {100, 60}, {-10, 0}, 32,
                             TextAnchor::MiddleRight);
    hp->wrap = false;
    *panels[i] = p->gameObject();
  }

  // Magazine and reload, above the weapon bar.
  GameObject* magazine = engine::ui::CreateElement(root, "imgAllAmmo");
  RectOf(magazine)->Place({0.5f, 0}, {300, 70}, {0, 215});
  hud->imgAllAmmo = magazine;
  hud->tMainWeaponAmmoinMagazine = Label(magazine, "InMagazine", "0", {0.5f, 0.5f}, {150, 70},
                                         {-75, 0}, 56, TextAnchor::MiddleRight);
  hud->tMainWeaponSizeMagazine =
      Label(magazine, "Size", "/0", {0.5f, 0.5f}, {150, 70}, {75, -4}, 36, TextAnchor::MiddleLeft);
  engine::Image* reload = Panel(root, "BGReload", {0.5f, 0}, {360, 44}, {0, 290});
  engine::Image* fill = engine::ui::CreateImage(reload->gameObject(), "Fill", Theme::Accent());
  RectOf(fill->gameObject())->Stretch(4, 4, 4, 4);
  fill->type = engine::Image::Type::Filled;
  hud->BGReload = reload->gameObject();
  hud->ReloadFill = fill;
  hud->ReloadText = Label(reload->gameObject(), "Seconds", "", {0.5f, 0.5f}, {360, 44}, {0, 0}, 30);

  // Control-scheme buttons under the core panels.
  engine::Ref<UIGame> ref(hud);
  struct Scheme {
    const char* name;
    const char* label;
    void (UIGame::*call)();
  } schemes[] = {{"SchemeDesktop", "Keys", &UIGame::Move_Desktop},
                 {"SchemeTwoSticks", "2 sticks", &UIGame::Move_Android},
                 {"SchemeStickFire", "1 stick", &UIGame::Move_Android2}};
  for (int i = 0; i < 3; ++i) {
    engine::Button* b = Button(root, schemes[i].name, schemes[i].label, {1, 1}, {170, 64},
                               {-105 - 180.0f * (2 - i), -138}, 28);
    auto call = schemes[i].call;
    b->onClick.AddListener([ref, call] {
      if (UIGame* h = ref.get()) (h->*call)();
    });
  }
  return hud;
}

// A full-screen shade that takes every press, holding a centred panel.
GameObject* Modal(GameObject* parent, const std::string& name, Vector2 size, GameObject** inner) {
  engine::Image* shade = engine::ui::CreateImage(parent, name, Color(0, 0, 0, 0.55f));
  RectOf(shade->gameObject())->Stretch();
  engine::Image* panel = Panel(shade->gameObject(), "Panel", {0.5f, 0.5f}, size, {0, 0});
  panel->color = Color::Hex(0x1b2220, 0.97f);
  *inner = panel->gameObject();
  return shade->gameObject();
}

// The tower choice window: six entries, each with its button (first child) showing the name
// and picture, and a close button.
void BuildTowerWindow(GameObject* canvas, SpawnTowerController* towers) {
  GameObject* w = nullptr;
  GameObject* shade = Modal(canvas, "SpawnWindow", {1180, 600}, &w);
  Label(w, "Title", "Choose a tower", {0.5f, 1}, {900, 70}, {0, -20}, 44);
  engine::Ref<SpawnTowerController> ref(towers);
  for (int i = 0; i < 6; ++i) {
    GameObject* entry = engine::ui::CreateElement(w, "Entry" + std::to_string(i));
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
  GameObject* holder = engine::ui::CreateElement(canvas, "ChainPanelHolder");
  RectOf(holder)->Stretch();
  auto* swap = holder->AddComponent<SwapChainAmmoController>();
  for (const char* type : kAmmoTypes)
    swap->AmmoSprite.push_back(std::string("sprites/defense/ammo_") + type + ".svg");

  GameObject* p = nullptr;
  GameObject* shade = Modal(holder, "UITowerAmmo", {1240, 720}, &p);
  Label(p, "Title", "Ammunition order (tap two to swap)", {0.5f, 1}, {1100, 70}, {0, -18}, 40);
  struct Row {
    const char* name;
    const char* caption;
    SwapChainAmmoController::ChainSlots* slots;
  } rows[] = {{"ChainLow", "Low", &swap->ChainLow},
              {"ChainMiddle", "Middle", &swap->ChainMiddle},
              {"ChainRange", "Range", &swap->ChainRange}};
  for (int r = 0; r < 3; ++r) {
    float y = -110.0f - 150 * r;
    Label(p, std::string(rows[r].name) + "Caption", rows[r].caption, {0, 1}, {170, 120}, {105, y},
          34, TextAnchor::MiddleLeft);
    for (int i = 0; i < 7; ++i) {
      engine::Button* b =
          engine::ui::CreateButton(p, std::string(rows[r].name) + std::to_string(i), "");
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
      rows[r].slots->emplace_back(b->gameObject());
    }
  }
  engine::Ref<SwapChainAmmoController> ref(swap);
  Button(p, "Close", "Close", {0.5f, 0}, {260, 80}, {0, 40})->onClick.AddListener([ref] {
    if (SwapChainAmmoController* s = ref.get()) s->UIAmmoClose();
  });
  Button(hudRoot, "OpenChainPanel", "Ammo order", {1, 1}, {350, 64}, {-195, -216}, 28)
      ->onClick.AddListener([ref] {
        if (SwapChainAmmoController* s = ref.get()) s->UIAmmoOpen();
      });
  swap->UITowerAmmo = shade;
  shade->SetActive(false);
}

void BuildRoundEnd(GameObject* canvas) {
  GameObject* root = engine::ui::CreateElement(canvas, "UIGameEnd");
  RectOf(root)->Stretch();
  auto* end = root->AddComponent<UIGameEnd>();
  engine::Image* dim = engine::ui::CreateImage(root, "BGEnd", Color(0, 0, 0, 0.6f));
  RectOf(dim->gameObject())->Stretch();
  GameObject* bg = dim->gameObject();
  engine::Image* panel = Panel(bg, "Panel", {0.5f, 0.5f}, {900, 760}, {0, 0});
  panel->color = Color::Hex(0x1b2220, 0.97f);
  GameObject* p = panel->gameObject();
  end->TWinLose = Label(p, "TWinLose", "", {0.5f, 1}, {800, 110}, {0, -30}, 80);
  end->TWinLose->color = Theme::Accent();
  struct Row {
    const char* name;
    const char* caption;
    engine::Ref<engine::Text>* text;
  } rows[] = {{"TZoded", "Zoded coins", &end->TZoded},
              {"TRuby", "Ruby", &end->TRuby},
              {"TCandy", "Candy", &end->TCandy},
              {"TLevel", "Level points", &end->TLevel},
              {"TBattlePass", "Battle pass", &end->TBattlePass}};
  for (int i = 0; i < 5; ++i) {
    float y = -170.0f - 76 * i;
    Label(p, std::string(rows[i].name) + "Caption", rows[i].caption, {0, 1}, {460, 70}, {300, y},
          40, TextAnchor::MiddleLeft, false);
    *rows[i].text = Label(p, rows[i].name, UIGame::kDash, {1, 1}, {300, 70}, {-200, y}, 44,
                          TextAnchor::MiddleRight);
  }
  end->TDobule_Zoded = Label(p, "TDobule_Zoded", "", {1, 1}, {140, 70}, {-40, -170}, 32);
  end->TDobule_Ruby = Label(p, "TDobule_Ruby", "", {1, 1}, {140, 70}, {-40, -246}, 32);
  engine::Ref<UIGameEnd> ref(end);
  Button(p, "PlayAgain", "Play again", {0.5f, 0}, {340, 100}, {-190, 60})
      ->onClick.AddListener([ref] {
        if (UIGameEnd* e = ref.get()) e->LoadMap_Defense();
      });
  Button(p, "Menu", "Menu", {0.5f, 0}, {340, 100}, {190, 60})->onClick.AddListener([ref] {
    if (UIGameEnd* e = ref.get()) e->LoadMap_Menu();
  });
  // Survival's offers have their place; this scene never shows them.
  engine::Button* twice = Button(p, "BtnDoubleCoin", "x2 coins", {0.5f, 0}, {300, 80}, {0, 180});
  end->BtnDoubleCoin = twice->gameObject();
  end->BtnDoubleCoin->SetActive(false);
  end->BtnRelive = engine::ui::CreateElement(p, "BtnRelive");
  end->BtnRelive->SetActive(false);
  end->BGLootBag = engine::ui::CreateElement(p, "BGLootBag");
  end->BGLootBag->SetActive(false);
  end->BGEnd = bg;
}

// The shared tower ammunition left, one row per type, under the round's counts.
void BuildTowerAmmoCounts(GameObject* hudRoot, GameSlots& slots) {
  engine::Image* panel = Panel(hudRoot, "TowerAmmo", {0, 1}, {230, 7 * 42 + 16}, {95, -290});
  for (int i = 0; i < 7; ++i) {
    float y = -8.0f - 42 * i;
    engine::Image* icon = engine::ui::CreateImage(
        panel->gameObject(), std::string("Icon") + kAmmoTypes[i], Color::White(),
        engine::Sprite::Load(std::string("sprites/defense/ammo_") + kAmmoTypes[i] + ".svg"));
    icon->preserveAspect = true;
    RectOf(icon->gameObject())->Place({0, 1}, {38, 38}, {12, y});
    engine::Text* count = Label(panel->gameObject(), kAmmoTypes[i], "0", {1, 1}, {160, 40},
                                {-12, y}, 28, TextAnchor::MiddleRight);
    slots.SlotsAmmoTurret.emplace_back(count);
  }
}

FactoryEnemy* BuildFactory() {
  GameObject* go = engine::NewObject("FactoryEnemy");
  auto* f = go->AddComponent<FactoryEnemy>();
  f->HereSpawnEnemy = engine::NewObject("Enemies");
  f->Zombie.resize(5);
  f->Fast.resize(2);
  f->Tank.resize(2);
  f->Boss.resize(3);
  for (int id = 0; id < FactoryEnemy::kTemplateCount; ++id) {
    const EnemyTemplate* t = EnemyTable::Find(id);
    std::string name = t ? t->Name : "";
    if (id <= 4)
      f->Zombie[id] = name;
    else if (id <= 6)
      f->Fast[id - 5] = name;
    else if (id <= 8)
      f->Tank[id - 7] = name;
    else
      f->Boss[id - 9] = name;
  }
  return f;
}

}  // namespace

std::string DefenseMapPath() {
  if (const char* env = std::getenv("GRIMHOLD_ASSETS_DIR"); env && *env)
    return std::string(env) + "/maps/MapDefenseBase.tmj";
  return std::string(GRIMHOLD_ASSETS_DIR) + "/maps/MapDefenseBase.tmj";
}

void BuildMapDefenseBaseScene() {
  RegisterPlayerTemplates();
  CombatTemplates::RegisterAll();
  DefenseTemplates::RegisterAll();
  RegisterDefenseMapTypes();

  engine::BuildScope build;
  engine::NewObject("SetupGame")->AddComponent<SetupGame>();

  std::string error;
  std::optional<engine::TiledMap> map = engine::TiledMap::Load(DefenseMapPath(), &error);
  Vector2 start{0, 0};
  bool completeAll = true;
  if (map) {
    map->Instantiate("MapDefenseBase");
    for (const engine::MapObject* o : map->ObjectsOfType("PlayerStart")) start = o->position;
    if (auto it = map->properties.find("CompleteAllLevels"); it != map->properties.end())
      if (auto* b = std::get_if<bool>(&it->second)) completeAll = *b;
  } else {
    engine::Log::Error("MapDefenseBase: " + error);
  }

  GameObject* cam = engine::NewObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition(engine::Vector3(start, -10));
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = 130;
  camera->backgroundColor = Color::Hex(0x44603a);

  GameObject* canvas = engine::ui::CreateCanvas("Canvas");
  Sticks sticks = BuildSticks(canvas);
  PlayerRound round = AddPlayerRound(canvas, start, camera);
  if (Player* p = round.hero ? round.hero->GetComponent<Player>() : nullptr) {
    p->moveStick = sticks.move;
    p->aimStick = sticks.aim;
  }
  engine::NewObject("LM")->AddComponent<LM>()->Player = round.hero;
  // The choice window's tower pictures.
  if (auto* inventory =
          round.account ? round.account->GetComponent<InventoryController>() : nullptr)
    for (const TowerTemplate& t : DefenseTable::Towers())
      inventory->InvImageTower.emplace_back(
          t.NameTower, engine::PictureRef{"sprites/defense/tower_icon_" + t.NameTower + ".svg"});
  BuildFactory();
  engine::NewObject("InputController")->AddComponent<InputController>();

  GameObject* holder = engine::NewObject("CoreController");
  holder->tag = "CoreController";
  holder->AddComponent<LevelController>()->CompleteAllLevels = completeAll;
  holder->AddComponent<SpawnEnemyController>();
  holder->AddComponent<CoreController>();
  auto* towers = holder->AddComponent<SpawnTowerController>();
  holder->AddComponent<TowerAmmunitionController>();

  UIGame* hud = BuildHud(canvas, sticks);
  if (round.slots) BuildTowerAmmoCounts(hud->gameObject(), *round.slots);
  GameObject* overlays = engine::ui::CreateCanvas("Overlays", 5);
  BuildChainPanel(overlays, hud->gameObject());
  BuildTowerWindow(overlays, towers);
  BuildRoundEnd(overlays);
}

void RegisterMapDefenseBaseScene() {
  engine::SceneManager::Register("MapDefenseBase", [] { BuildMapDefenseBaseScene(); });
}
