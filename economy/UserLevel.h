#pragma once
// The player's experience level in the menu: 30 levels (shown 1..30) bought with the points
// the round end adds to "UserLevelScore". Converted and drawn when the component starts.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class UserLevel : public engine::Component {
 public:
  static constexpr int kLevels = 30;
  // Points needed to leave each stored level (0-based).
  static constexpr std::array<int, kLevels> LevelScore = {
      10, 13, 17, 19, 23, 28, 35,  39,  45,  48,  51,  55,  60,  65,  68,
      73, 79, 82, 87, 94, 99, 103, 110, 115, 125, 135, 145, 150, 160, 175};

  struct Progress {
    int Level = 0;
    int Score = 0;
  };
  // Converts as many levels as the points pay for; the top level converts nothing.
  static Progress Convert(Progress p);
  // "S/N" below the threshold, "Max. (extra)" at the top level once it is reached.
  static std::string ScoreText(Progress p);
  static float SliderValue(Progress p);

  // Screen objects (any may be null).
  engine::GameObject* UserName = nullptr;
  engine::GameObject* UserCurrentLevel = nullptr;
  engine::GameObject* CurrentScoreMaxScoreLevel = nullptr;
  engine::GameObject* SliderProgress = nullptr;

  void Start() override;
  void DrawUI();
  void GiveLevel();
};
