#pragma once
// The fight of the free test ground, added to the scene being built: the round state, the
// playing field's edge (it stops the hero, the enemies and the shots), the hero's round
// (account, hero, weapon bar), the enemy stream of every kind and the fight's display with the
// sticks, the fire window and the control-scheme buttons. `camera` follows the hero.
//
// The display takes two canvases of its own: the touch zones under every other canvas of the
// scene (sorting order -10), so that widgets elsewhere keep their presses, and the rest above
// (sorting order 10). Its texts keep to the top centre, the left edge below 300 units, the
// bottom and the bottom corners.
#include "combat/PlayerTemplates.h"
#include "platform/core/Math.h"

class EnemyStream;
class FightHud;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

struct FightGround {
  engine::GameObject* touchCanvas = nullptr;
  engine::GameObject* canvas = nullptr;
  PlayerRound round;
  EnemyStream* stream = nullptr;
  FightHud* hud = nullptr;
};

// Registers the templates the fight needs (player, weapons, enemies, props, effects).
void RegisterFightGroundTemplates();
FightGround AddFightGround(engine::Camera* camera, engine::Vector2 fieldMin,
                           engine::Vector2 fieldMax);
