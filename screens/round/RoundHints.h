#pragma once
// First-round hints of base defense, each shown until the player has done what it says and then
// never again on this account (prefs int "HintLevelPad" = 1): where the level pad is, with an
// arrow on the screen's edge while the pad is off the screen (over it while it is on), and what
// the marked tower places are.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}
class LevelController;

class RoundHints : public engine::Component {
 public:
  static constexpr const char* kLevelPadKey = "HintLevelPad";
  engine::Ref<engine::Text> Hint;   // the line under the level panel
  engine::Ref<engine::Text> Arrow;  // an arrow character placed on the screen's edge
  engine::Ref<::LevelController> Levels;

  void Start() override;
  void Update() override;

 private:
  void Hide();
  void PointAt(engine::Vector2 screen);
};
