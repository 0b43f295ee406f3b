#pragma once
// First-round hints, each shown on an account until the player has done what it says and then
// never again (prefs ints, 1 once done):
//   "HintLevelPad"     base defense: where the level pad is, with an arrow on the screen's edge
//                      while the pad is off the screen (over it while it is on)
//   "HintTowerPlaces"  base defense: that towers go on the marked places, with a legend of what
//                      the place colours mean (under the pad's line while that shows, then
//                      alone with the arrow on the nearest free place of the level); done with
//                      the first tower built
//   "HintExit"         survival, once the exit opens: how to escape, and once the exit zone is
//                      down the arrow to it (on the screen's edge while it is off the screen);
//                      done when the exit is started, shown on until that round ends
// A hint not done at the round's start runs through the round.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}
class LevelController;
class PlaceSpawnTower;

class RoundHints : public engine::Component {
 public:
  static constexpr const char* kLevelPadKey = "HintLevelPad";
  static constexpr const char* kTowerPlacesKey = "HintTowerPlaces";
  static constexpr const char* kExitKey = "HintExit";

  engine::Ref<engine::Text> Hint;                 // the line over the weapon bar's row
  engine::Ref<engine::Text> Arrow;                // an arrow character placed on the screen's edge
  engine::Ref<engine::GameObject> Legend;         // the tower place colours, over the line
  engine::Ref<::LevelController> Levels;          // base defense (found when left empty there)
  std::function<engine::GameObject*()> ExitZone;  // survival: the exit zone once started

  // The hints of a round display: the line and the legend on `hud`, the arrow on `canvas`.
  static RoundHints* AddTo(engine::GameObject* hud, engine::GameObject* canvas);

  void Start() override;
  void Update() override;

 private:
  void Hide();
  void Say(const std::string& line);
  void PointAt(engine::Vector2 screen);
  void Defense();
  void Exit();
  bool AnyTowerStands() const;
  engine::GameObject* LevelPad(::LevelController& levels) const;
  engine::GameObject* NearestFreePlace(::LevelController& levels) const;

  bool defense_ = false;
  bool towerHint_ = false, exitHint_ = false;  // not done when the round began
  std::vector<engine::Ref<PlaceSpawnTower>> places_;
};
