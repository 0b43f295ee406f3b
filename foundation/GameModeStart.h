#pragma once
// The menu's mode buttons: each records its analytics event, then asks for its scene.
#include "platform/core/Component.h"

class GameModeStart : public engine::Component {
 public:
  void GameSurvival();
  void GameBaseDefense();
  // The free "Grass" ground; no event.
  void GameWave();
};
