#pragma once
// The screens every single-player round shares: the on-screen sticks and fire window, the display
// (health, magazine and reload, control-scheme buttons), modal panels, the round-end screen and
// the enemy factory with its templates. Each mode adds its own panels around them.
#include <functional>
#include <optional>
#include <string>

#include "combat/PlayerTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/maps/TiledMap.h"
#include "platform/render/UIFactory.h"

class FactoryEnemy;
class UIGame;
class UIGameEnd;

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
// A caption over a value: the value text is what the display writes.
engine::Text* Counter(engine::GameObject* parent, const std::string& name,
                      const std::string& caption, engine::Vector2 pos);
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
// The display: health, magazine and reload, the control-scheme buttons.
UIGame* BuildRoundHud(engine::GameObject* canvas, const Sticks& sticks);
// The round-end screen; `playAgain` starts the round's own map again.
UIGameEnd* BuildRoundEnd(engine::GameObject* canvas, std::function<void(UIGameEnd&)> playAgain);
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

// What every round stands on: the camera over the start (half height 130, the ground's colour
// behind), the canvas with the sticks, the player with the account and the LM reaching it.
struct RoundBase {
  engine::Camera* camera = nullptr;
  engine::GameObject* canvas = nullptr;
  Sticks sticks{};
  PlayerRound round;
};
RoundBase BuildRoundBase(engine::Vector2 start, engine::Color ground);

}  // namespace round_ui
