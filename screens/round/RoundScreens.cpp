/*
 * Builds a round's camera, canvas, touch controls, display, panels, enemy factory and map as
 * object trees in code. BuildRoundBase makes the view first, because the player's round needs its
 * canvas and camera; BuildRoundHud then takes the view's sticks, and BuildPause takes the finished
 * display and end screen. Label, Panel and Button are the shared pieces: they create an element
 * and place it by anchor, size and offset. Press handlers hold a Ref to their component and test
 * it, so a press does nothing once the component is gone.
 */
#include "screens/round/RoundScreens.h"

#include "combat/EnemyTable.h"
#include "combat/FactoryEnemy.h"
#include "combat/Player.h"
#include "foundation/GameClick.h"
#include "foundation/LM.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/files/AssetFile.h"
#include "platform/render/Audio.h"
#include "platform/render/Camera.h"
#include "platform/render/LayoutCheck.h"
#include "platform/render/ScreenLayout.h"
#include "screens/round/SettingsPanel.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIGameEnd.h"
#include "screens/round/UIPause.h"

namespace round_ui {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using engine::ui::RectOf;
using engine::ui::Theme;

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                    Vector2 at, Vector2 size, Vector2 pos, float fontSize, TextAnchor align,
                    bool bold) {
  engine::Text* t = engine::ui::CreateText(parent, name, text, fontSize);
  RectOf(t->gameObject())->Place(at, size, pos);
  t->alignment = align;
  t->bold = bold;
  return t;
}

engine::Image* Panel(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                     Vector2 pos, Color color) {
  engine::Image* p = engine::ui::CreateImage(parent, name, color);
  p->cornerRadius = 16;
  RectOf(p->gameObject())->Place(at, size, pos);
  return p;
}

engine::Button* Button(GameObject* parent, const std::string& name, const std::string& text,
                       Vector2 at, Vector2 size, Vector2 pos, float fontSize) {
  engine::Button* b = engine::ui::CreateButton(parent, name, text);
  RectOf(b->gameObject())->Place(at, size, pos);
  // The font size belongs to the label, a child that must be named "Text", and not to the button's
  // own object.
  if (auto* t = b->gameObject()->FindChild("Text")->GetComponent<engine::Text>())
    t->fontSize = fontSize;
  return b;
}

// Returns the value text, not its box, since the value is what changes during the round. Boxes
// step by width plus a gap of 10: index 2 starts at 24 + 2 * 180 = 384. The value starts as a
// dash.
engine::Text* Counter(GameObject* parent, const std::string& name, const std::string& caption,
                      int index) {
  engine::Image* box = Panel(parent, name + "Box", {0, 1}, {kCounterWidth, 104},
                             {kEdge + index * (kCounterWidth + 10), -kCountersTop});
  Label(box->gameObject(), "Caption", caption, {0.5f, 1}, {kCounterWidth, 40}, {0, -4},
        engine::ui::kMinText + 0.5f, TextAnchor::MiddleCenter, false)
      ->color = Theme::Muted();
  return Label(box->gameObject(), name, UIGame::kDash, {0.5f, 0}, {kCounterWidth, 56}, {0, 4}, 44);
}

// The window is created before the sticks so that it lies beneath them: the aim stick shares the
// right half of the screen and must get its own presses. The three flags of GameClick::AddTo mark,
// in order, the move stick, the aim stick and the window.
Sticks BuildSticks(GameObject* canvas) {
  GameObject* safe = engine::ui::SafeArea(canvas);
  GameObject* window = engine::ui::CreateElement(safe, "FireWindow");
  RectOf(window)->SetAnchors({0.5f, 0.15f}, {1, 0.85f});  // the right hand's half over the bar
  // With a zero sizeDelta the window is exactly the area between its anchors, at whatever size the
  // screen has.
  RectOf(window)->sizeDelta = {0, 0};
  window->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.04f);
  window->AddComponent<engine::ui::LayoutBackdrop>();  // the buttons over it take their presses
  GameClick::AddTo(window, false, false, true);
  engine::Joystick* move = engine::ui::CreateJoystick(safe, "StickMove", kStick);
  engine::ui::Pin(move->gameObject(), engine::ui::kBottomLeft, {kStick, kStick},
                  {kStickInset, kStickBottom});
  GameClick::AddTo(move->gameObject(), true, false, false);
  engine::Joystick* aim = engine::ui::CreateJoystick(safe, "StickRotate", kStick);
  engine::ui::Pin(aim->gameObject(), engine::ui::kBottomRight, {kStick, kStick},
                  {kStickInset, kStickBottom});
  GameClick::AddTo(aim->gameObject(), false, true, false);
  return {move, aim, window};
}

HudParts BuildHudParts(GameObject* root) {
  HudParts out;
  // Top left: health, then the round's counts.
  engine::Image* hp = Panel(root, "Health", {0, 1}, {kHealthWidth, 70}, {kEdge, -kEdge});
  // The range of 200 and the value of 100 match the text "100/200" below; both are placeholders
  // until ShowHp writes the real figures.
  engine::Slider* bar = engine::ui::CreateSlider(hp->gameObject(), "Bar", 0, 200, 100);
  RectOf(bar->gameObject())->Stretch(14, 10, 14, 10);
  bar->interactable = false;
  // A gauge, not a control: no handle under the text, and presses go through it.
  if (GameObject* handle = bar->gameObject()->FindChild("Handle Slide Area"))
    handle->SetActive(false);
  std::vector<engine::Graphic*> parts;
  bar->gameObject()->GetComponentsInChildren(parts, true);
  for (engine::Graphic* g : parts) g->raycastTarget = false;
  out.healthBar = bar;
  out.hpTxt = Label(hp->gameObject(), "HpText", "100/200", {0.5f, 0.5f}, {kHealthWidth - 30, 60},
                    {0, 0}, 36);
  // Magazine and reload button side by side above the weapon bar, the reload gauge above them.
  GameObject* magazine = engine::ui::CreateElement(root, "imgAllAmmo");
  RectOf(magazine)->Place({0.5f, 0}, {300, 110}, {-130, kAboveBar});
  out.imgAllAmmo = magazine;
  out.inMagazine = Label(magazine, "InMagazine", "0", {0.5f, 0.5f}, {150, 110}, {-75, 0}, 56,
                         TextAnchor::MiddleRight);
  out.sizeMagazine =
      Label(magazine, "Size", "/0", {0.5f, 0.5f}, {150, 110}, {75, -4}, 38, TextAnchor::MiddleLeft);
  engine::Image* reload = Panel(root, "BGReload", {0.5f, 0}, {360, 54}, {0, kAboveBar + 150});
  engine::Image* fill = engine::ui::CreateImage(reload->gameObject(), "Fill", Theme::Accent());
  RectOf(fill->gameObject())->Stretch(4, 4, 4, 4);
  // Only a filled image is cut down by fillAmount, which is how UIReload drains the gauge.
  fill->type = engine::Image::Type::Filled;
  out.BGReload = reload->gameObject();
  out.ReloadFill = fill;
  out.ReloadText = Label(reload->gameObject(), "Seconds", "", {0.5f, 0.5f}, {360, 54}, {0, 0}, 36);
  return out;
}

// Covers only the parts that BuildHudParts makes. The sticks, the fire window and the counter
// texts stay as they are, so the caller sets those itself.
void HudParts::FillInto(RoundHud& hud) const {
  hud.healthBar = healthBar;
  hud.hpTxt = hpTxt;
  hud.imgAllAmmo = imgAllAmmo;
  hud.tMainWeaponAmmoinMagazine = inMagazine;
  hud.tMainWeaponSizeMagazine = sizeMagazine;
  hud.BGReload = BGReload;
  hud.ReloadFill = ReloadFill;
  hud.ReloadText = ReloadText;
}

// The move and aim sticks must exist, as they are dereferenced here. The display gets their
// objects only to show or hide them; BuildRoundBase is what connects the joysticks to the player's
// input.
UIGame* BuildRoundHud(GameObject* canvas, const Sticks& sticks) {
  GameObject* root = engine::ui::CreateElement(canvas, "UIGame");
  root->AddComponent<engine::ui::SafeAreaFitter>();  // everything pinned to the edges sits inside
  auto* hud = root->AddComponent<UIGame>();
  hud->StickMove = sticks.move->gameObject();
  hud->StickRotate = sticks.aim->gameObject();
  hud->FireWindow = sticks.window;
  BuildHudParts(root).FillInto(*hud);
  // The control scheme is chosen in the settings (the pause panel's and the menu's).
  return hud;
}

engine::Button* EdgeButton(GameObject* hud, const std::string& name, const std::string& text,
                           int row) {
  // Rows go down from the top right corner in steps of 150: row 0 sits at -24 and row 2 at -324.
  engine::Button* b = Button(hud, name, text, {1, 1}, {kEdgeButtonWidth, engine::ui::kMinTouch},
                             {-kEdge, RightColumnY(row)}, 38);
  return b;
}

// The returned shade is the parent of the panel, so switching the shade on or off does the same to
// the whole modal. Content belongs on the panel handed back through inner, which must not be null.
GameObject* Modal(GameObject* parent, const std::string& name, Vector2 size, GameObject** inner) {
  engine::Image* shade = engine::ui::CreateImage(parent, name, Color(0, 0, 0, 0.55f));
  RectOf(shade->gameObject())->Stretch();
  engine::Image* panel = Panel(shade->gameObject(), "Panel", {0.5f, 0.5f}, size, {0, 0});
  panel->color = Color::Hex(0x1b2220, 0.97f);
  *inner = panel->gameObject();
  return shade->gameObject();
}

void EndPanelTexts(GameObject* p, engine::Ref<engine::Text>& title,
                   std::initializer_list<AmountRow> rows, engine::Ref<engine::Text>& doubleZoded,
                   engine::Ref<engine::Text>& doubleRuby) {
  title = Label(p, "TWinLose", "", {0.5f, 1}, {800, 110}, {0, -30}, 80);
  title->color = Theme::Accent();
  int i = 0;
  for (const AmountRow& row : rows) {
    // Rows go down by 76: -170, -246, -322 and so on. The doubled amounts below use the fixed
    // heights -170 and -246, so the Zoded row must come first and the Ruby row second, or they
    // would stand beside the wrong amounts.
    float y = -170.0f - 76 * i++;
    Label(p, std::string(row.name) + "Caption", row.caption, {0, 1}, {460, 70}, {300, y}, 40,
          TextAnchor::MiddleLeft, false);
    *row.text = Label(p, row.name, UIGame::kDash, {1, 1}, {300, 70}, {-200, y}, 44,
                      TextAnchor::MiddleRight);
  }
  doubleZoded = Label(p, "TDobule_Zoded", "", {1, 1}, {140, 70}, {-40, -170}, 34);
  doubleRuby = Label(p, "TDobule_Ruby", "", {1, 1}, {140, 70}, {-40, -246}, 34);
}

// The component sits on the root, while BGEnd refers to the dimmed layer that holds the panel.
// Hiding BGEnd therefore takes the whole panel away but leaves the component's own object active.
// playAgain is copied into the button's handler and so outlives this call.
UIGameEnd* BuildRoundEnd(GameObject* canvas, std::function<void(UIGameEnd&)> playAgain) {
  GameObject* root = engine::ui::CreateElement(canvas, "UIGameEnd");
  RectOf(root)->Stretch();
  auto* end = root->AddComponent<UIGameEnd>();
  engine::Image* dim = engine::ui::CreateImage(root, "BGEnd", Color(0, 0, 0, 0.6f));
  RectOf(dim->gameObject())->Stretch();
  GameObject* bg = dim->gameObject();
  engine::Image* panel = Panel(bg, "Panel", {0.5f, 0.5f}, {900, 760}, {0, 0});
  panel->color = Color::Hex(0x1b2220, 0.97f);
  GameObject* p = panel->gameObject();
  EndPanelTexts(p, end->TWinLose,
                {{"TZoded", "Zoded coins", &end->TZoded},
                 {"TRuby", "Ruby", &end->TRuby},
                 {"TCandy", "Candy", &end->TCandy},
                 {"TLevel", "Level points", &end->TLevel},
                 {"TBattlePass", "Battle pass", &end->TBattlePass}},
                end->TDobule_Zoded, end->TDobule_Ruby);
  engine::Ref<UIGameEnd> ref(end);
  Button(p, "PlayAgain", "Play again", {0.5f, 0}, {340, 100}, {-190, 60})
      ->onClick.AddListener([ref, playAgain] {
        if (UIGameEnd* e = ref.get()) playAgain(*e);
      });
  Button(p, "Menu", "Menu", {0.5f, 0}, {340, 100}, {190, 60})->onClick.AddListener([ref] {
    if (UIGameEnd* e = ref.get()) e->LoadMap_Menu();
  });
  // Survival's offers have their place; only the survival scene shows them.
  end->BtnDoubleCoin =
      Offer(p, "BtnDoubleCoin", "x2 coins", {0.5f, 0}, {0, 180}, &end->OfferDoubleCoin);
  // Empty, hidden elements, so that the fields refer to real objects even in a mode that puts
  // nothing in them.
  end->BtnRelive = engine::ui::CreateElement(p, "BtnRelive");
  end->BtnRelive->SetActive(false);
  end->BGLootBag = engine::ui::CreateElement(p, "BGLootBag");
  end->BGLootBag->SetActive(false);
  end->BGEnd = bg;
  return end;
}

// The place and the button inside it are separate switches, and both start off. The offer is seen
// only when both are on, so the screen and the advertisements can each change their own switch in
// either order.
GameObject* Offer(GameObject* parent, const std::string& name, const std::string& label, Vector2 at,
                  Vector2 pos, engine::Ref<GameObject>* button) {
  GameObject* place = engine::ui::CreateElement(parent, name);
  RectOf(place)->Place(at, {360, 140}, pos);  // 140 units: a thumb's width at phone size
  engine::Button* b = Button(place, "Offer", label, {0.5f, 0.5f}, {360, 140}, {0, 0}, 40);
  b->gameObject()->SetActive(false);
  *button = b->gameObject();
  place->SetActive(false);
  return place;
}

// UIPause sits on the holder and not on the panel, so it stays active while the panel is hidden
// and can still answer the pause button. The settings are built after the pause panel under the
// same holder, which puts them on top. hud may be null: then there is no pause button and a scheme
// change reaches no display.
UIPause* BuildPause(GameObject* overlays, UIGame* hud, UIGameEnd* end) {
  GameObject* holder = engine::ui::CreateElement(overlays, "PauseHolder");
  RectOf(holder)->Stretch();
  auto* pause = holder->AddComponent<UIPause>();
  pause->End = end;
  engine::Ref<UIPause> ref(pause);
  GameObject* p = nullptr;
  GameObject* shade = Modal(holder, "PausePanel", {820, 700}, &p);
  Label(p, "Title", "Paused", {0.5f, 1}, {700, 100}, {0, -24}, 56);
  struct Entry {
    const char* name;
    const char* label;
    void (UIPause::*call)();
  } entries[] = {{"Resume", "Resume", &UIPause::Resume},
                 {"OpenSettings", "Settings", &UIPause::OpenSettings},
                 {"GiveUp", "Give up", &UIPause::GiveUp}};
  // The buttons go down by 160 from the panel's top: -150, -310, -470. The member pointer is
  // copied into the handler because entries ends with this function.
  for (int i = 0; i < 3; ++i)
    Button(p, entries[i].name, entries[i].label, {0.5f, 1}, {600, engine::ui::kMinTouch},
           {0, -150.0f - 160 * i}, 42)
        ->onClick.AddListener([ref, call = entries[i].call] {
          if (UIPause* x = ref.get()) (x->*call)();
        });
  shade->SetActive(false);
  pause->Panel = shade;
  UISettings* settings = BuildSettingsPanel(holder, [ref] {
    if (UIPause* x = ref.get()) x->CloseSettings();
  });
  // The scheme argument is dropped because UISettings::Choose has already stored the choice when
  // it calls this.
  settings->OnScheme = [hudRef = engine::Ref<UIGame>(hud)](GameSettings::Scheme) {
    if (UIGame* h = hudRef.get()) h->StartScheme();
  };
  pause->Settings = settings;
  if (hud)
    EdgeButton(hud->gameObject(), "Pause", "Pause", 0)->onClick.AddListener([ref] {
      if (UIPause* x = ref.get()) x->Open();
    });
  return pause;
}

// Call this before the mode adds its components: it clears the static targeting hooks, and a later
// call would wipe out what they installed.
FactoryEnemy* BuildFactory() {
  // The mode's own components install their targeting; none is left over from the last scene.
  FactoryEnemy::AttachDefenseTargeting = nullptr;
  FactoryEnemy::AttachSurvivalTargeting = nullptr;
  engine::NewObject("TempMoveObj");  // where the position variant builds its enemies
  GameObject* go = engine::NewObject("FactoryEnemy");
  auto* f = go->AddComponent<FactoryEnemy>();
  f->HereSpawnEnemy = engine::NewObject("Enemies");
  f->Zombie.resize(5);
  f->Fast.resize(2);
  f->Tank.resize(2);
  f->Boss.resize(3);
  // Template numbers map to four consecutive groups: 0-4 Zombie, 5-6 Fast, 7-8 Tank, 9-11 Boss.
  // Number 8, for example, becomes Tank[1]. The vectors above hold 12 names in all, so
  // kTemplateCount must not exceed 12 unless the sizes and these bounds change together. A number
  // without a template gets an empty name.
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

std::string MapPath(const std::string& mapName) {
  return engine::AssetFile::Path("maps/" + mapName + ".tmj");
}

RoundMap LoadRoundMap(const std::string& mapName, const std::string& startType, Vector2 fallback) {
  RoundMap out;
  // Set before loading, so both a failed load and a map with no object of startType leave a usable
  // start.
  out.start = fallback;
  std::string error;
  out.map = engine::TiledMap::Load(MapPath(mapName), &error);
  if (!out.map) {
    engine::Log::Error(mapName + ": " + error);
    return out;
  }
  out.root = out.map->Instantiate(mapName);
  // Runs at most once: the first matching object wins and later ones are ignored.
  for (const engine::MapObject* o : out.map->ObjectsOfType(startType)) {
    out.start = o->position;
    break;
  }
  return out;
}

RoundView BuildRoundView(Vector2 start, Color ground, int canvasOrder) {
  RoundView view;
  GameObject* cam = engine::NewObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition(engine::Vector3(start, -10));
  view.camera = cam->AddComponent<engine::Camera>();
  // This is half the visible height, so the camera shows 260 world units from top to bottom.
  view.camera->orthographicSize = 130;
  view.camera->backgroundColor = ground;
  view.canvas = engine::ui::CreateCanvas("Canvas", canvasOrder);
  view.sticks = BuildSticks(view.canvas);
  return view;
}

RoundBase BuildRoundBase(Vector2 start, Color ground) {
  RoundBase base;
  engine::Audio::PlayMusic("music_round");
  // Fills just the RoundView part of base; round is assigned next, from the canvas and camera made
  // here.
  static_cast<RoundView&>(base) = BuildRoundView(start, ground);
  base.round = AddPlayerRound(engine::ui::SafeArea(base.canvas), start, base.camera);
  // Without a hero, or with one that has no Player, the sticks stay on screen but drive nothing,
  // and the rest of the base is still built.
  if (Player* p = base.round.hero ? base.round.hero->GetComponent<Player>() : nullptr) {
    p->moveStick = base.sticks.move;
    p->aimStick = base.sticks.aim;
  }
  engine::NewObject("LM")->AddComponent<LM>()->Player = base.round.hero;
  return base;
}

}  // namespace round_ui
