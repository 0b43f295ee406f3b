/*
 * Assembles the whole fight scene in code: round state, field edge, touch zones, hero, enemy
 * stream, props and display. The order matters, since the sticks are made before the hero that
 * receives them, and the display then takes references to the sticks and the fire window so it can
 * show or hide them. The returned FightGround hands the main pieces to the caller, and its
 * pointers do not own them.
 */
#include "combat/FightGround.h"

#include <string>
#include <vector>

#include "combat/CombatTemplates.h"
#include "combat/EnemyStream.h"
#include "combat/FightHud.h"
#include "combat/Player.h"
#include "foundation/GameClick.h"
#include "foundation/SetupGame.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/UIFactory.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectOf;
using engine::ui::Theme;

namespace {

// Places a bold text whose pivot equals its anchor, so it hangs inward from the edge it is tied
// to. The box is 1.5 times the font size high: the health text at size 48 is 72 high and spans -30
// to -102 from the top, which leaves the kill text at -105 just clear of it.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                    Vector2 at, Vector2 pos, float size, engine::TextAnchor align) {
  engine::Text* t = engine::ui::CreateText(parent, name, text, size);
  RectOf(t->gameObject())->Place(at, {420, size * 1.5f}, pos);
  RectOf(t->gameObject())->pivot = at;
  t->alignment = align;
  t->bold = true;
  return t;
}

}  // namespace

// Must run before AddFightGround, which creates its props by template name.
void RegisterFightGroundTemplates() {
  RegisterPlayerTemplates();
  CombatTemplates::RegisterAll();
}

FightGround AddFightGround(engine::Camera* camera, Vector2 fieldMin, Vector2 fieldMax) {
  FightGround g;
  // Lives until the function returns, so the objects made below are all built inside this scope.
  engine::BuildScope build;
  // A fresh round every time the ground is entered (also after a restart).
  engine::NewObject("Round")->AddComponent<SetupGame>();

  // The field's edge: nobody walks off it and shots end on it.
  GameObject* edge = engine::NewObject("OutMap");
  edge->tag = "OutMap";
  // Five points give four segments. Repeating fieldMin at the end closes the loop; without it the
  // left side of the field would stay open.
  edge->AddComponent<engine::EdgeCollider2D>(std::vector<Vector2>{
      fieldMin, {fieldMax.x, fieldMin.y}, fieldMax, {fieldMin.x, fieldMax.y}, fieldMin});

  GameObject* touch = engine::ui::CreateCanvas("FightTouch", -10);
  GameObject* canvas = engine::ui::CreateCanvas("FightCanvas", 10);
  g.touchCanvas = touch;
  g.canvas = canvas;

  // Touch zones first, so that everything else of the display lies above them.
  GameObject* window = engine::ui::CreateElement(touch, "FireWindow");
  // Covers the right half of the canvas from 20% to 85% of its height. The zero sizeDelta makes
  // the rectangle match its anchors exactly: on a 1920 x 1080 canvas that is 960 x 702.
  RectOf(window)->SetAnchors({0.5f, 0.2f}, {1, 0.85f});
  RectOf(window)->sizeDelta = {0, 0};
  engine::ui::CreateImage(window, "Area", Color(1, 1, 1, 0.04f));
  // Child 0 is the Area image made on the line before, so nothing may be added to the window ahead
  // of it. Area carries the faint tint, while the window's own image is fully clear.
  RectOf(window->GetChild(0))->Stretch();
  window->AddComponent<engine::Image>()->color = Color::Clear();
  // Each touch zone sets exactly one of the three flags: the third for this window, the first for
  // the move stick and the second for the aim stick.
  GameClick::AddTo(window, false, false, true);
  engine::Joystick* moveStick = engine::ui::CreateJoystick(touch, "StickMove", 280);
  // Sticks by their centres, in the bottom corners above the weapon bar's height.
  RectOf(moveStick->gameObject())->Place({0, 0}, {280, 280}, {260, 330});
  RectOf(moveStick->gameObject())->pivot = {0.5f, 0.5f};
  GameClick::AddTo(moveStick->gameObject(), true, false, false);
  engine::Joystick* aimStick = engine::ui::CreateJoystick(touch, "StickRotate", 280);
  RectOf(aimStick->gameObject())->Place({1, 0}, {280, 280}, {-260, 330});
  RectOf(aimStick->gameObject())->pivot = {0.5f, 0.5f};
  GameClick::AddTo(aimStick->gameObject(), false, true, false);

  g.round = AddPlayerRound(canvas, (fieldMin + fieldMax) * 0.5f, camera);
  // The hero can be missing from the round. The sticks are then left unconnected and the rest of
  // the ground is still built.
  if (Player* p = g.round.hero ? g.round.hero->GetComponent<Player>() : nullptr) {
    p->moveStick = moveStick;
    p->aimStick = aimStick;
  }
  g.stream = engine::NewObject("Enemies")->AddComponent<EnemyStream>();
  constexpr float kInset = 20;  // enemies come out a little inside the edge
  g.stream->HasArea = true;
  // A field from (0, 0) to (1000, 600) gives the area (20, 20) to (980, 580). The field must be
  // more than 40 units wide and high, or the minimum would pass the maximum.
  g.stream->AreaMin = fieldMin + Vector2{kInset, kInset};
  g.stream->AreaMax = fieldMax - Vector2{kInset, kInset};

  // Things to blow up, break and pick up around the starting point, at fixed spots so every
  // run of the ground starts alike (the camera shows about 460 x 260 units).
  struct Prop {
    const char* name;
    Vector2 offset;
  } props[] = {{"Barrel", {-60, 60}},       {"Barrel", {-47, 70}},       {"Barrel", {95, -40}},
               {"Cauldron", {-95, -45}},    {"Grave", {60, 55}},         {"Pumpkin", {30, -72}},
               {"HealthPickup", {-30, 92}}, {"HealthPickup", {105, -5}}, {"Barrel", {-125, -5}}};
  const Vector2 centre = (fieldMin + fieldMax) * 0.5f;
  // Offsets count from the field's centre, where the hero's round is also placed: with the centre
  // at (500, 300) the first barrel stands at (440, 360). A field much smaller than the offsets
  // would put props outside the edge.
  for (const Prop& prop : props) engine::Instantiate(prop.name, centre + prop.offset);

  GameObject* hudObj = engine::ui::CreateElement(canvas, "FightHud");
  RectOf(hudObj)->Stretch();
  // FightHud::Awake hides the reload panel and the death notice through the references filled in
  // below, so both must be assigned before it runs. Neither is hidden here.
  auto* hud = hudObj->AddComponent<FightHud>();
  g.hud = hud;
  hud->moveStick = moveStick->gameObject();
  hud->aimStick = aimStick->gameObject();
  hud->fireWindow = window;
  hud->hpText = Label(hudObj, "Health", "100 / 100", {0.5f, 1}, {0, -30}, 48,
                      engine::TextAnchor::MiddleCenter);
  hud->killText =
      Label(hudObj, "Kills", "Kills 0", {0.5f, 1}, {0, -105}, 36, engine::TextAnchor::MiddleCenter);

  // Magazine of the weapon in hand, above the weapon bar.
  GameObject* magazine = engine::ui::CreateElement(hudObj, "Magazine");
  RectOf(magazine)->Place({0.5f, 0}, {300, 70}, {0, 215});
  hud->magazinePanel = magazine;
  hud->magazineText = Label(magazine, "InMagazine", "0", {0.5f, 0.5f}, {-10, 0}, 56,
                            engine::TextAnchor::MiddleRight);
  // Replaces the centred pivot that Label set. The count now ends 10 units left of the panel's
  // centre and the size text begins at the centre, so the two stay side by side however many
  // digits they have.
  RectOf(hud->magazineText->gameObject())->pivot = {1, 0.5f};
  hud->sizeText =
      Label(magazine, "Size", "/0", {0.5f, 0.5f}, {0, -4}, 36, engine::TextAnchor::MiddleLeft);
  RectOf(hud->sizeText->gameObject())->pivot = {0, 0.5f};

  // Reload indicator: a bar that empties over the reload, with the seconds left.
  engine::Image* reloadBg = engine::ui::CreateImage(hudObj, "Reload", Theme::Panel());
  reloadBg->cornerRadius = 10;
  RectOf(reloadBg->gameObject())->Place({0.5f, 0}, {360, 44}, {0, 290});
  engine::Image* fill = engine::ui::CreateImage(reloadBg->gameObject(), "Fill", Theme::Accent());
  RectOf(fill->gameObject())->Stretch(4, 4, 4, 4);
  // A filled image is drawn in proportion to its fillAmount, which FightHud::ShowReload lowers
  // from 1 towards 0.
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  engine::Text* reloadText = engine::ui::CreateText(reloadBg->gameObject(), "Seconds", "", 30);
  RectOf(reloadText->gameObject())->Stretch();
  reloadText->bold = true;
  hud->reloadPanel = reloadBg->gameObject();
  hud->reloadFill = fill;
  hud->reloadText = reloadText;

  // Control-scheme buttons down the left edge.
  struct SchemeButton {
    const char* name;
    const char* label;
    ControlScheme scheme;
  } schemes[] = {{"SchemeDesktop", "Keys + mouse", ControlScheme::Desktop},
                 {"SchemeTwoSticks", "Two sticks", ControlScheme::TwoSticks},
                 {"SchemeStickFire", "Stick + fire", ControlScheme::StickAndWindow}};
  engine::Ref<FightHud> ref(hud);
  for (int i = 0; i < 3; ++i) {
    engine::Button* b = engine::ui::CreateButton(hudObj, schemes[i].name, schemes[i].label);
    // Each button is 80 high and the step is 96, which leaves gaps of 16: the top edges lie at
    // -310, -406 and -502. The pivot set below makes these the top left corners.
    RectOf(b->gameObject())->Place({0, 1}, {300, 80}, {30, -310 - i * 96.0f});
    if (auto* label = b->gameObject()->GetComponentInChildren<engine::Text>()) label->fontSize = 34;
    RectOf(b->gameObject())->pivot = {0, 1};
    // Copied into a local so that the listener keeps its own value; the schemes array is gone once
    // this function returns, long before a press.
    ControlScheme scheme = schemes[i].scheme;
    b->onClick.AddListener([ref, scheme] {
      if (FightHud* h = ref.get()) h->UseScheme(scheme);
    });
  }

  // The notice of a lost round, with a fresh start of the ground.
  engine::Image* notice = engine::ui::CreateImage(hudObj, "DeathNotice", Theme::Panel());
  notice->cornerRadius = 24;
  RectOf(notice->gameObject())->Place({0.5f, 0.5f}, {640, 300}, {0, 60});
  engine::Text* dead = engine::ui::CreateText(notice->gameObject(), "Title", "You died", 72);
  RectOf(dead->gameObject())->Place({0.5f, 1}, {600, 110}, {0, -80});
  dead->bold = true;
  engine::Button* again = engine::ui::CreateButton(notice->gameObject(), "Again", "Fight again");
  RectOf(again->gameObject())->Place({0.5f, 0}, {340, 100}, {0, 80});
  // Restarts by loading the active scene again, so nothing has to be reset piece by piece. The
  // listener captures nothing and depends on no object of the old round.
  again->onClick.AddListener(
      [] { engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName()); });
  hud->deathNotice = notice->gameObject();
  return g;
}
