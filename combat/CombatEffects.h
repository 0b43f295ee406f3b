#pragma once
// Short-lived effects and sounds of fights: blood, flashes, blasts and hit sounds.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class CombatEffects {
 public:
  // Creates the effect template at a pose and removes it after `lifetime` seconds. An empty
  // name creates nothing. Returns the effect (null when none was made).
  static engine::GameObject* Spawn(const std::string& templateName, engine::Vector2 position,
                                   float rotation, float lifetime,
                                   engine::GameObject* parent = nullptr);
  // Plays a clip on the object's audio source; nothing for an empty name or no source.
  static void PlayClip(engine::GameObject* on, const std::string& clip);
};
