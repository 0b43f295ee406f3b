/*
 * Turns a bot's decisions into engine input events and reads the scene for what those decisions
 * need. Steer and ReleaseAll go through Key and Fire, which compare against the last state this
 * object sent, so repeating a decision sends nothing new.
 */
#include "bots/BotInput.h"

#include "combat/Enemy.h"
#include "combat/GameSlots.h"
#include "combat/GunController.h"
#include "combat/Player.h"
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

// The index must be 0 to 3, since it goes unchecked into both arrays.
void BotInput::Key(int index, bool down) {
  if (keys_[static_cast<size_t>(index)] == down) return;
  keys_[static_cast<size_t>(index)] = down;
  Input::KeyEvent(kKeys[index], down);
}

void BotInput::Fire(bool down) {
  if (fire_ == down) return;
  fire_ = down;
  Input::MouseButtonEvent(0, down, false);
}

// Skips the comparison Fire makes, so a down event goes out even while held. Setting fire_ lets a
// later Fire(false) send the release.
void BotInput::Press() {
  Input::MouseButtonEvent(0, true, false);
  fire_ = true;
}

void BotInput::ReleaseAll() {
  for (int i = 0; i < 4; ++i) Key(i, false);
  Fire(false);
}

void BotInput::Steer(Vector2 d) {
  // Compared with raw components, so the angle holds for a vector of length 1: (0.95, 0.3) holds D
  // alone, (0.7, 0.7) holds W and D.
  constexpr float kThreshold = 0.38f;
  Key(0, d.y > kThreshold);
  Key(2, d.y < -kThreshold);
  Key(1, d.x < -kThreshold);
  Key(3, d.x > kThreshold);
}

void BotSelectDesktopScheme() {
  if (Player::move_PC) return;
  GameObject* b = engine::Find("SchemeDesktop");
  auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
  // A missing or non-interactable button falls through to choosing the scheme directly.
  if (button && button->IsInteractable())
    button->onClick.Invoke();
  else
    Player::SelectScheme(ControlScheme::Desktop);
}

GameObject* BotNearestEnemy(Vector2 from, float within) {
  GameObject* best = nullptr;
  float bestDist = within;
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

Vector2 BotFlee(Vector2 me, float keep) {
  Vector2 flee;
  if (keep <= 0) return flee;
  for (GameObject* go : engine::FindGameObjectsWithTag("Enemy")) {
    Vector2 away = me - go->transform()->position2D();
    float d = away.Length();
    // With keep 100, an enemy 25 away pushes with 0.75. One at distance 0 gives no direction and
    // is skipped.
    if (d < keep && d > 0) flee += away.Normalized() * ((keep - d) / keep);
  }
  return flee;
}

void BotReloadHalfEmpty(GameSlots* slots) {
  GameObject* w = slots ? slots->WeaponInHand() : nullptr;
  // With a magazine of 30, 14 rounds left trigger a reload and 15 do not.
  if (GunController* gun = w ? w->GetComponent<GunController>() : nullptr)
    if (!gun->reloadGun && gun->ammo_inMagazine * 2 < gun->sizeMagazine && gun->Pool() > 0)
      slots->GunReload();  // the reload button
}

engine::Camera* BotHeroCamera(GameObject* hero) {
  Player* p = hero ? hero->GetComponent<Player>() : nullptr;
  return p && p->cam ? p->cam.get() : engine::Camera::main();
}
