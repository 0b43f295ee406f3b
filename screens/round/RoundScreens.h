#pragma once
// The screens every single-player round shares: the on-screen sticks and fire window, the display
// (health, magazine and reload, control-scheme buttons), modal panels, the round-end screen and
// the enemy factory with its templates. Each mode adds its own panels around them.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "combat/PlayerTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/maps/TiledMap.h"
#include "platform/render/Button.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/UIFactory.h"

class FactoryEnemy;
class RoundHud;
class UIGame;
class UIGameEnd;
class UIPause;

namespace round_ui {

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                    engine::Vector2 at, engine::Vector2 size, engine::Vector2 pos, float fontSize,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, bool bold = true);
engine::Image* Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                     engine::Vector2 size, engine::Vector2 pos,
                     engine::Color color = engine::ui::Theme::Panel());
engine::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& text,
                       engine::Vector2 at, engine::Vector2 size, engine::Vector2 pos,
                       float fontSize = 34);
// Where the display's parts sit, in canvas units (1080 on the shorter side), from the safe
// area's edges. The sticks keep the bottom corners; the weapon bar the bottom centre, between
// them; edge buttons stay in the columns above the sticks.
constexpr float kEdge = 24;          // margin to the screen's edges
constexpr float kStick = 300;        // stick diameter
constexpr float kStickInset = 40;    // from the side edge
constexpr float kStickBottom = 175;  // from the bottom edge: the weapon bar's row is below
constexpr float kAboveBar = 165;     // the row just above the weapon bar
constexpr float kHealthWidth = 440;
constexpr float kCounterWidth = 170;
constexpr float kCountersTop = 104;  // the counts under the health bar
constexpr float kLeftColumnTop =
    366;  // under the counts and the ammunition pools: the mode's panels
constexpr float kEdgeButtonWidth = 230;
// The right column, from the top: pause, then the mode's buttons and panels one row each.
constexpr float kRightRow = 150;
inline float RightColumnY(int row) { return -(kEdge + row * kRightRow); }

// A caption over a value, the index-th in the row under the health bar: the value text is what
// the display writes.
engine::Text* Counter(engine::GameObject* parent, const std::string& name,
                      const std::string& caption, int index);
// A button in the right column (row 0 is the pause button), the touch floor kept.
engine::Button* EdgeButton(engine::GameObject* hud, const std::string& name,
                           const std::string& text, int row);
// A full-screen shade that takes every press, holding a centred panel (returned in inner).
engine::GameObject* Modal(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                          engine::GameObject** inner);

struct Sticks {
  engine::Joystick* move;
  engine::Joystick* aim;
  engine::GameObject* window;
};
// The touch zones: under everything else of the display.
Sticks BuildSticks(engine::GameObject* canvas);
// What every round display shows at the top left and above the weapon bar: health, magazine and
// reload.
struct HudParts {
  engine::Slider* healthBar = nullptr;
  engine::Text* hpTxt = nullptr;
  engine::GameObject* imgAllAmmo = nullptr;
  engine::Text* inMagazine = nullptr;
  engine::Text* sizeMagazine = nullptr;
  engine::GameObject* BGReload = nullptr;
  engine::Image* ReloadFill = nullptr;
  engine::Text* ReloadText = nullptr;
  // Into a display's fields of the same names (the single-player and the online display).
  void FillInto(RoundHud& hud) const;
};
HudParts BuildHudParts(engine::GameObject* root);
// The three control-scheme buttons side by side in a row of the right column (at the touch
// floor), bound to a display's Move_Desktop, Move_Android and Move_Android2.
template <class Display>
void SchemeButtons(engine::GameObject* root, Display& hud, int row) {
  engine::Ref<Display> ref(&hud);
  struct Scheme {
    const char* name;
    const char* label;
    void (Display::*call)();
  } schemes[] = {{"SchemeDesktop", "Keys", &Display::Move_Desktop},
                 {"SchemeTwoSticks", "2 sticks", &Display::Move_Android},
                 {"SchemeStickFire", "1 stick", &Display::Move_Android2}};
  for (int i = 0; i < 3; ++i) {
    engine::Button* b = Button(
        root, schemes[i].name, schemes[i].label, {1, 1}, {kEdgeButtonWidth, engine::ui::kMinTouch},
        {-kEdge - (kEdgeButtonWidth + 10) * static_cast<float>(2 - i), RightColumnY(row)}, 38);
    auto call = schemes[i].call;
    b->onClick.AddListener([ref, call] {
      if (Display* h = ref.get()) (h->*call)();
    });
  }
}
// The display: health, magazine and reload, the control-scheme buttons.
UIGame* BuildRoundHud(engine::GameObject* canvas, const Sticks& sticks);
// The texts of a round-end panel: the result title, one row per amount (caption on the left,
// the amount on the right, a dash until drawn) and the two doubled amounts beside the first rows.
struct AmountRow {
  const char* name;
  const char* caption;
  engine::Ref<engine::Text>* text;
};
void EndPanelTexts(engine::GameObject* panel, engine::Ref<engine::Text>& title,
                   std::initializer_list<AmountRow> rows, engine::Ref<engine::Text>& doubleZoded,
                   engine::Ref<engine::Text>& doubleRuby);
// The round-end screen; `playAgain` starts the round's own map again.
UIGameEnd* BuildRoundEnd(engine::GameObject* canvas, std::function<void(UIGameEnd&)> playAgain);
// An offer of the round-end screen: a place the screen shows or hides, holding the button that
// the advertisements show once one is ready (hidden until then). Returns the place.
engine::GameObject* Offer(engine::GameObject* parent, const std::string& name,
                          const std::string& label, engine::Vector2 at, engine::Vector2 pos,
                          engine::Ref<engine::GameObject>* button);
// The pause: its panel (resume, settings, give up) and the settings over the overlays, the
// display's pause button at the top of the right column.
UIPause* BuildPause(engine::GameObject* overlays, UIGame* hud, UIGameEnd* end);
// The enemy factory with the enemy templates by number.
FactoryEnemy* BuildFactory();

// A map file of the assets ($GRIMHOLD_ASSETS_DIR overrides where they are).
std::string MapPath(const std::string& mapName);

// A round's map, made into the scene under a root named after it, and where the player starts:
// the first object of `startType` (else `fallback`). A map that cannot be read leaves an error
// line and no root; the round is built around nothing.
struct RoundMap {
  std::optional<engine::TiledMap> map;
  engine::GameObject* root = nullptr;
  engine::Vector2 start;
};
RoundMap LoadRoundMap(const std::string& mapName, const std::string& startType,
                      engine::Vector2 fallback);

// What every round's view stands on, the online one's too: the camera over the start (half
// height 130, the ground's colour behind) and the display's canvas (drawn in `canvasOrder`) with
// the sticks.
struct RoundView {
  engine::Camera* camera = nullptr;
  engine::GameObject* canvas = nullptr;
  Sticks sticks{};
};
RoundView BuildRoundView(engine::Vector2 start, engine::Color ground, int canvasOrder = 0);

// A single-player round's base: its view, the round music, the player with the account and the
// LM reaching it.
struct RoundBase : RoundView {
  PlayerRound round;
};
RoundBase BuildRoundBase(engine::Vector2 start, engine::Color ground);

}  // namespace round_ui
