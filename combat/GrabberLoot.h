#pragma once
// Draws dropped loot to its object (normally the player): finds magnetisable objects within
// RadiusMagnitize, pulls each towards itself a little faster every fixed step (0.1 more per
// step, at most 5), and takes them out of play when they touch it. Works while play is frozen.
#include <vector>

#include "combat/GameLoot.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class GrabberLoot : public engine::Component {
 public:
  float RadiusMagnitize = 40;
  engine::Ref<::GameLoot> GameLoot;
  std::vector<engine::GameObject*> NearGo;                  // found by the last search
  std::vector<engine::Ref<engine::GameObject>> GrabbingGo;  // being pulled, in finding order

  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
};
