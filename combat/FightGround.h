#pragma once
// The fight of the free test ground, added to the scene being built: the round state, the
// hero's round (account, hero, weapon bar), the enemy stream of every kind and the fight's
// display with the sticks, the fire window and the control-scheme buttons. `canvas` is the
// display's canvas; `camera` follows the hero.
#include "combat/PlayerTemplates.h"
#include "platform/core/Math.h"

class EnemyStream;
class FightHud;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

struct FightGround {
  PlayerRound round;
  EnemyStream* stream = nullptr;
  FightHud* hud = nullptr;
};

// Registers the templates the fight needs (player, weapons, enemies, props, effects).
void RegisterFightGroundTemplates();
FightGround AddFightGround(engine::GameObject* canvas, engine::Camera* camera,
                           engine::Vector2 heroAt = {});
