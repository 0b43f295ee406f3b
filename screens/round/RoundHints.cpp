#include "screens/round/RoundHints.h"

#include <algorithm>
#include <cmath>

#include "defense/LevelController.h"
#include "defense/LevelNextTrigger.h"
#include "foundation/SetupGame.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/Text.h"

void RoundHints::Start() {
  if (!Levels) Levels = engine::FindObjectOfType<::LevelController>();
  if (Hint)
    Hint->text =
        "Walk onto the glowing pad to start the level.\nTap a marked place to build a tower.";
  Update();
}

void RoundHints::Hide() {
  if (Hint) Hint->gameObject()->SetActive(false);
  if (Arrow) Arrow->gameObject()->SetActive(false);
}

void RoundHints::Update() {
  ::LevelController* levels = Levels.get();
  if (!levels || engine::Prefs::GetInt(kLevelPadKey) == 1 || SetupGame::GameLose ||
      SetupGame::GameWin) {
    Hide();
    return;
  }
  if (levels->LevelActive()) {  // the player found it: never again
    engine::Prefs::SetInt(kLevelPadKey, 1);
    Hide();
    return;
  }
  LevelNextTrigger* pad = nullptr;
  for (auto& t : levels->AllLevelTriggers)
    if (t && t->ForLevel == levels->CurrentLevel && t->gameObject()->activeInHierarchy())
      pad = t.get();
  engine::Camera* cam = engine::Camera::main();
  if (Hint) Hint->gameObject()->SetActive(true);
  if (!pad || !cam || !Arrow) {
    if (Arrow) Arrow->gameObject()->SetActive(false);
    return;
  }
  PointAt(cam->WorldToScreenPoint(pad->gameObject()->transform()->position2D()));
}

// The arrow over the pad pointing down while the pad is on the screen, else on the edge of the
// screen towards it.
void RoundHints::PointAt(engine::Vector2 p) {
  engine::Text* arrow = Arrow.get();
  arrow->gameObject()->SetActive(true);
  engine::Canvas* canvas = arrow->gameObject()->GetComponentInParent<engine::Canvas>();
  float s = canvas ? canvas->scaleFactor() : 1;
  float w = static_cast<float>(engine::Screen::width()),
        h = static_cast<float>(engine::Screen::height());
  float margin = 90 * s;
  engine::Vector2 at = p + engine::Vector2{0, margin * 0.8f};
  const char* glyph = "\u2193";  // down, onto the pad
  // Under the top band of panels, over the bottom row of sticks and the bar.
  float top = 240 * s, bottom = 200 * s;
  bool off = p.x < margin || p.x > w - margin || p.y < bottom || p.y > h - top;
  if (off) {
    engine::Vector2 c{w * 0.5f, (bottom + h - top) * 0.5f};
    engine::Vector2 d = p - c;
    // Out from the middle of the free band to its inset edge along the direction of the pad.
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
