#include "bots/FightBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "combat/BotWeapons.h"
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
#include "platform/render/KeyCode.h"

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {
const KeyCode kKeys[4] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};

}  // namespace

void FightBot::Key(int index, bool down) {
  if (keys_[static_cast<size_t>(index)] == down) return;
  keys_[static_cast<size_t>(index)] = down;
  Input::KeyEvent(kKeys[index], down);
}

void FightBot::Fire(bool down) {
  if (fire_ == down) return;
  fire_ = down;
  // The desktop pointer button without its touch: the bot's pointer never presses the display.
  Input::MouseButtonEvent(0, down, false);
}

void FightBot::ReleaseAll() {
  for (int i = 0; i < 4; ++i) Key(i, false);
  Fire(false);
}

void FightBot::Steer(Vector2 d) {
  constexpr float kThreshold = 0.38f;  // about 22 degrees off an axis still presses one key
  Key(0, d.y > kThreshold);
  Key(2, d.y < -kThreshold);
  Key(1, d.x < -kThreshold);
  Key(3, d.x > kThreshold);
}

GameObject* FightBot::NearestEnemy(Vector2 from) const {
  GameObject* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (GameObject* go : engine::FindGameObjectsWithTag("Enemy")) {
    if (go->IsDestroying()) continue;
    Enemy* e = go->GetComponent<Enemy>();
    if (!e || e->die || e->curHp <= 0) continue;
    float d = Vector2::Distance(from, go->transform()->position2D());
    if (d < bestDist) {
      bestDist = d;
      best = go;
    }
  }
  return best;
}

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
    ReleaseAll();
    return;
  }
  // The display's scheme button for keys and pointer, pressed as a player would; without a
  // display, the scheme itself.
  if (!Player::move_PC) {
    GameObject* b = engine::Find("SchemeDesktop");
    auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
    if (button && button->IsInteractable())
      button->onClick.Invoke();
    else
      Player::SelectScheme(ControlScheme::Desktop);
  }
  Vector2 me = hero->transform()->position2D();
  if (!hasHome_) {
    hasHome_ = true;
    home_ = me;
  }
  if (steps_ % kStrafeSteps == 0) strafe_ = -strafe_;

  auto* slots = engine::FindObjectOfType<GameSlots>();
  GameObject* enemy = NearestEnemy(me);
  if (!enemy) {
    Fire(false);
    GameObject* w = slots ? slots->WeaponInHand() : nullptr;
    if (GunController* gun = w ? w->GetComponent<GunController>() : nullptr)
      if (!gun->reloadGun && gun->ammo_inMagazine * 2 < gun->sizeMagazine && gun->Pool() > 0)
        slots->GunReload();  // the reload button
    Vector2 back = home_ - me;
    Steer(back.Length() > 40 ? back.Normalized() : Vector2{});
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
  Vector2 flee;
  if (keep > 0)
    for (GameObject* go : engine::FindGameObjectsWithTag("Enemy")) {
      Vector2 away = me - go->transform()->position2D();
      float d = away.Length();
      if (d < keep && d > 0) flee += away.Normalized() * ((keep - d) / keep);
    }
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
  Steer(move.Normalized());

  Player* player = hero->GetComponent<Player>();
  engine::Camera* cam = player && player->cam ? player->cam.get() : engine::Camera::main();
  if (cam) Input::MouseMoveEvent(cam->WorldToScreenPoint(target));
  Fire(distance <= reach);
}
