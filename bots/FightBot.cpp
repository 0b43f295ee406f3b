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
    input_.Steer(back.Length() > 40 ? back.Normalized() : Vector2{});
    return;
  }

  Vector2 target = enemy->transform()->position2D();
  Vector2 to = target - me;
  float distance = to.Length();
  float reach = ChooseWeapon(slots, distance);

  // Keep a distance from which the weapon hits: back away from whatever comes too close (the
  // closer, the harder), close in on a target out of reach, and circle so chasers trail behind.
  Vector2 toward = to.Normalized();
  Vector2 side{-toward.y * static_cast<float>(strafe_), toward.x * static_cast<float>(strafe_)};
  float keep = reach <= kBotFistReach ? 0 : std::clamp(reach * 0.6f, 20.0f, 130.0f);
  Vector2 flee = BotFlee(me, keep);
  Vector2 move;
  if (flee.Length() > 0.05f)
    move = flee.Normalized() * 1.2f + side * 0.6f;
  else if (distance > keep + 10)
    move = toward + side * 0.4f;
  else
    move = side;
  // Never wander far from where the fight began.
  Vector2 fromHome = me - home_;
  float out = fromHome.Length() - kHomeRadius;
  if (out > 0) move -= fromHome.Normalized() * (out / 40);
  input_.Steer(move.Normalized());

  if (engine::Camera* cam = BotHeroCamera(hero))
    Input::MouseMoveEvent(cam->WorldToScreenPoint(target));
  input_.Fire(distance <= reach);
}
