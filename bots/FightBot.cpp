/*
 * Turns what the scene shows on each fixed step into held input: where to steer, where to point,
 * whether to fire. Little is carried from step to step beyond the step count, the circling side,
 * the home position and the held keys. When there is no hero, a dead one or a frozen game, the
 * input is let go, so no key stays down into the next fight.
 */
#include "bots/FightBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bots/BotInput.h"
#include "bots/BotWeapons.h"
#include "combat/Enemy.h"
#include "combat/GameSlots.h"
#include "combat/GunController.h"
#include "combat/Player.h"
#include "combat/WeaponTable.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"

using engine::GameObject;
using engine::Input;
using engine::Vector2;

// Takes in hand the firearm with the longest reach that still has rounds in its magazine or
// pool, else the fists (through the weapon bar's pick). Returns the reach of what is in hand.
float FightBot::ChooseWeapon(GameSlots* slots, float distance) {
  return ChooseBotWeapon(slots, distance);
}

void FightBot::FixedUpdate() {
  ++steps_;
  if (!seeded_) {
    seeded_ = true;
    engine::Random::Seed(seed);
  }
  GameObject* hero = engine::FindWithTag("Player");
  if (!hero || Player::curHp <= 0 || SetupGame::Frozen()) {
    input_.ReleaseAll();
    return;
  }
  BotSelectDesktopScheme();
  Vector2 me = hero->transform()->position2D();
  // Home is where the hero stands on the first step it can act, and it is kept from then on.
  if (!hasHome_) {
    hasHome_ = true;
    home_ = me;
  }
  if (steps_ % kStrafeSteps == 0) strafe_ = -strafe_;

  auto* slots = engine::FindObjectOfType<GameSlots>();
  GameObject* enemy = BotNearestEnemy(me);
  if (!enemy) {
    input_.Fire(false);
    BotReloadHalfEmpty(slots);
    Vector2 back = home_ - me;
    // Stops within 40 units of home; without that margin the hero would keep stepping back and
    // forth over the spot.
    input_.Steer(back.Length() > 40 ? back.Normalized() : Vector2{});
    return;
  }

  Vector2 target = enemy->transform()->position2D();
  Vector2 to = target - me;
  float distance = to.Length();
  float reach = ChooseWeapon(slots, distance);

  Vector2 move = BotFightMove(me, target, reach, strafe_, home_);
  input_.Steer(move.Normalized());

  if (engine::Camera* cam = BotHeroCamera(hero))
    Input::MouseMoveEvent(cam->WorldToScreenPoint(target));
  // Runs after ChooseWeapon, so the reach belongs to the weapon in hand.
  input_.Fire(distance <= reach);
}
