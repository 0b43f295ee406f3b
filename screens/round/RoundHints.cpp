#include "screens/round/RoundHints.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "defense/DefenseMapTypes.h"
#include "defense/LevelController.h"
#include "defense/LevelNextTrigger.h"
#include "defense/PlaceSpawnTower.h"
#include "foundation/DisplayNames.h"
#include "foundation/SetupGame.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
#include "screens/round/RoundScreens.h"
#include "screens/round/UIGame.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Each line fits the 760 units between the sticks at the text floor; two at most are shown.
constexpr const char* kPadLine = "Walk onto the glowing pad to start.";
constexpr const char* kTowerLine = "Tap a bright place to build a tower.";
constexpr const char* kFaintLine = "Faint places open in later levels.";
constexpr const char* kExitOpenLine =
    "The exit is open: tap Escape, then\nstay in its dark circle for 12 s.";
constexpr const char* kExitZoneLine = "Stay in the dark circle for 12 s\nto get out.";

constexpr float kLegendWidth = 860;

bool Done(const char* key) { return engine::Prefs::GetInt(key) == 1; }

// A row of the place colours and what they stand for, above the hint's line.
GameObject* BuildLegend(GameObject* hud) {
  GameObject* legend = engine::ui::CreateElement(hud, "HintLegend");
  // Over the line and above the sticks' tops (475), where the row may be wider than the line.
  engine::ui::RectOf(legend)->Place({0.5f, 0}, {kLegendWidth, 50}, {0, 485});
  struct Entry {
    const char* name;
    std::string label;
    engine::Color color;
  } entries[] = {
      {"Low", DisplayNames::TowerClass("LowTower"), TowerPlaceColor("LowTower", false)},
      {"Middle", DisplayNames::TowerClass("MiddleTower"), TowerPlaceColor("MiddleTower", false)},
      {"Range", DisplayNames::TowerClass("RangeTower"), TowerPlaceColor("RangeTower", false)},
      {"Guarded", "Guarded", TowerPlaceColor("", true)},
  };
  // Widths by the labels' lengths.
  const float widths[] = {170, 200, 260, 230};
  float x = 0;
  for (int i = 0; i < 4; ++i) {
    engine::Image* swatch = round_ui::Panel(legend, std::string(entries[i].name) + "Colour",
                                            {0, 0.5f}, {36, 36}, {x, 0}, entries[i].color);
    swatch->cornerRadius = 6;
    swatch->raycastTarget = false;
    engine::Text* t =
        round_ui::Label(legend, entries[i].name, entries[i].label, {0, 0.5f}, {widths[i] - 46, 50},
                        {x + 44, 0}, 34, engine::TextAnchor::MiddleLeft, false);
    t->raycastTarget = false;
    x += widths[i];
  }
  legend->SetActive(false);
  return legend;
}

}  // namespace

RoundHints* RoundHints::AddTo(GameObject* hud, GameObject* canvas) {
  auto* hints = hud->AddComponent<RoundHints>();
  hints->Hint = round_ui::Label(hud, "Hint", "", {0.5f, 0}, {760, 150}, {0, 385}, 34);
  hints->Hint->color = engine::ui::Theme::Accent();
  hints->Hint->raycastTarget = false;
  hints->Arrow = round_ui::Label(canvas, "HintArrow", "", {0, 0}, {120, 120}, {0, 0}, 96);
  hints->Arrow->color = engine::ui::Theme::Accent();
  hints->Arrow->raycastTarget = false;
  hints->Legend = BuildLegend(hud);
  return hints;
}

void RoundHints::Start() {
  defense_ = engine::SceneManager::ActiveSceneName() == "MapDefenseBase";
  if (defense_ && !Levels) Levels = engine::FindObjectOfType<::LevelController>();
  if (defense_)
    for (PlaceSpawnTower* p : engine::FindObjectsOfType<PlaceSpawnTower>(true))
      places_.emplace_back(p);
  towerHint_ = defense_ && !Done(kTowerPlacesKey);
  exitHint_ = !defense_ && !Done(kExitKey);
  Hide();
  Update();
}

void RoundHints::Hide() {
  if (Hint) Hint->gameObject()->SetActive(false);
  if (Arrow) Arrow->gameObject()->SetActive(false);
  if (Legend) Legend->SetActive(false);
}

void RoundHints::Say(const std::string& line) {
  if (!Hint) return;
  Hint->text = line;
  Hint->gameObject()->SetActive(true);
}

void RoundHints::Update() {
  if (SetupGame::GameLose || SetupGame::GameWin) {
    Hide();
    return;
  }
  if (defense_)
    Defense();
  else if (exitHint_)
    Exit();
  else
    Hide();
}

// The pad first, with the tower line and the legend under it until the first tower stands (a
// tower may go up before the level starts); then the tower line alone, the arrow on the nearest
// free place of the level.
void RoundHints::Defense() {
  ::LevelController* levels = Levels.get();
  if (!levels) return Hide();
  if (towerHint_ && AnyTowerStands()) {  // the player knows now: never again
    engine::Prefs::SetInt(kTowerPlacesKey, 1);
    towerHint_ = false;
  }
  const bool pad = !Done(kLevelPadKey);
  if (pad && levels->LevelActive()) {  // the player found it: never again
    engine::Prefs::SetInt(kLevelPadKey, 1);
    return Defense();
  }
  if (!pad && !towerHint_) return Hide();
  std::string line = pad ? kPadLine : "";
  if (towerHint_)
    line = pad ? line + "\n" + kTowerLine : std::string(kTowerLine) + "\n" + kFaintLine;
  Say(line);
  if (Legend) Legend->SetActive(towerHint_);
  engine::Camera* cam = engine::Camera::main();
  GameObject* target = pad ? LevelPad(*levels) : NearestFreePlace(*levels);
  if (target && cam && Arrow)
    PointAt(cam->WorldToScreenPoint(target->transform()->position2D()));
  else if (Arrow)
    Arrow->gameObject()->SetActive(false);
}

bool RoundHints::AnyTowerStands() const {
  for (const auto& ref : places_)
    if (PlaceSpawnTower* p = ref.get(); p && p->Taken()) return true;
  return false;
}

GameObject* RoundHints::LevelPad(::LevelController& levels) const {
  GameObject* pad = nullptr;
  for (auto& t : levels.AllLevelTriggers)
    if (t && t->ForLevel == levels.CurrentLevel && t->gameObject()->activeInHierarchy())
      pad = t->gameObject();
  return pad;
}

GameObject* RoundHints::NearestFreePlace(::LevelController& levels) const {
  engine::Camera* cam = engine::Camera::main();
  const Vector2 from = cam ? cam->transform()->position2D() : Vector2{};
  GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& ref : places_) {
    PlaceSpawnTower* p = ref.get();
    if (!p || p->Taken() || p->CanPlaceAtLevel != levels.CurrentLevel ||
        !p->gameObject()->activeInHierarchy())
      continue;
    const float d = (p->transform()->position2D() - from).Length();
    if (d < best) {
      best = d;
      nearest = p->gameObject();
    }
  }
  return nearest;
}

void RoundHints::Exit() {
  if (Legend) Legend->SetActive(false);
  GameObject* zone = ExitZone ? ExitZone() : nullptr;
  engine::Camera* cam = engine::Camera::main();
  if (zone && zone->activeInHierarchy()) {
    engine::Prefs::SetInt(kExitKey, 1);  // started: later rounds need no telling
    Say(kExitZoneLine);
    if (cam && Arrow) PointAt(cam->WorldToScreenPoint(zone->transform()->position2D()));
    return;
  }
  const UIGame* hud = UIGame::Instance();
  if (!hud || hud->UnlockEscape > 0) return Hide();  // not open yet (or locked again)
  Say(kExitOpenLine);
  if (Arrow) Arrow->gameObject()->SetActive(false);  // the Escape button is on the screen
}

// The arrow over the target pointing down while it is on the screen, else on the edge of the
// screen towards it.
void RoundHints::PointAt(Vector2 p) {
  engine::Text* arrow = Arrow.get();
  arrow->gameObject()->SetActive(true);
  engine::Canvas* canvas = arrow->gameObject()->GetComponentInParent<engine::Canvas>();
  float s = canvas ? canvas->scaleFactor() : 1;
  float w = static_cast<float>(engine::Screen::width()),
        h = static_cast<float>(engine::Screen::height());
  float margin = 90 * s;
  Vector2 at = p + Vector2{0, margin * 0.8f};
  const char* glyph = "\u2193";  // down, onto the target
  // Under the top band of panels, over the bottom row of sticks and the bar.
  float top = 240 * s, bottom = 200 * s;
  bool off = p.x < margin || p.x > w - margin || p.y < bottom || p.y > h - top;
  if (off) {
    Vector2 c{w * 0.5f, (bottom + h - top) * 0.5f};
    Vector2 d = p - c;
    // Out from the middle of the free band to its inset edge along the direction of the target.
    float halfH = (h - top - bottom) * 0.5f;
    float k = std::min(d.x != 0 ? (w * 0.5f - margin) / std::fabs(d.x) : 1e9f,
                       d.y != 0 ? halfH / std::fabs(d.y) : 1e9f);
    at = c + d * k;
    static const char* kGlyphs[8] = {"\u2192", "\u2197", "\u2191", "\u2196",
                                     "\u2190", "\u2199", "\u2193", "\u2198"};
    float angle = std::atan2(d.y, d.x);
    int octant = static_cast<int>(std::lround(angle / (3.14159265f / 4))) & 7;
    glyph = kGlyphs[octant];
  }
  arrow->text = glyph;
  if (auto* rt = arrow->gameObject()->GetComponent<engine::RectTransform>()) {
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {at.x / s, at.y / s};
  }
}
