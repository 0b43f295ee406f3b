/*
 * Runs the hero in fixed steps: Move sets the body's velocity, Turn faces the aim, and MoveCamera
 * then centres the camera on the hero. Start prepares health, clears the held flags and has a
 * control scheme selected, and Move and Turn branch on that scheme's flag. Damage lowers the
 * shared curHp, and reaching 0 sets GameLose and calls for the end screen.
 */
#include "combat/Player.h"

#include "combat/CombatEffects.h"
#include "combat/RoundDisplay.h"
#include "foundation/Extension.h"
#include "foundation/SetupGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/render/Joystick.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

// With maxHp 100, a heal of 20 is taken at 80 and refused at 81. Pickup destroys its kit only when
// this returns true.
bool Player::GiveHp(float NewAddHp) {
  if (curHp + NewAddHp > maxHp) return false;
  curHp += NewAddHp;
  return true;
}

void Player::SelectScheme(ControlScheme scheme) {
  move_PC = scheme == ControlScheme::Desktop;
  move_Android = scheme == ControlScheme::TwoSticks;
  move_Android2 = scheme == ControlScheme::StickAndWindow;
}

// The has... flags and bFireFirst are references into PlayerHeldInput, so this clears the touch
// zones' state as well.
void Player::ResetStatics() {
  curHp = 100;
  maxHp = 100;
  moveSpeed = 0;
  move_PC = move_Android = move_Android2 = false;
  hasMove = hasShoot = hasShootWindow = bFireFirst = false;
}

void Player::Start() {
  // Health is static and outlives the scene, so it must be refilled here. In a scene with neither
  // name below, maxHp keeps its former value.
  curHp = 100;
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (scene == "MapSurvival") maxHp = 100;
  if (scene == "MapDefenseBase") maxHp = 200;  // a defense round starts at half health
  rig = gameObject()->GetComponent<engine::Rigidbody2D>();
  asource = gameObject()->GetComponent<engine::AudioSource>();
  if (asource) asource->volume = 0.2f;
  hasShoot = false;
  hasMove = false;
  hasShootWindow = false;
  // The display selects the scheme with its events; a scene without one gets the same scheme.
  if (RoundDisplay::Move_Android)
    RoundDisplay::Move_Android();
  else
    SelectScheme(ControlScheme::TwoSticks);
  // Move reads the static copy, so a change to speed after Start has no effect on the hero.
  moveSpeed = speed;
}

void Player::FixedUpdate() {
  if (SetupGame::Frozen()) return;
  Move();
  Turn();
  MoveCamera();
}

// An axis without a held key keeps the current velocity, which lets the body's damping slow it.
// With speed 95 and factor 0.75, W and D together give 71.25 on each axis.
Vector2 Player::KeysVelocity(Vector2 v, float speed, float diagonal, int& count) {
  count = 0;
  // Tested in this order, so S overrides W and D overrides A.
  if (Input::GetKey(KeyCode::W)) {
    v.y = speed;
    ++count;
  }
  if (Input::GetKey(KeyCode::A)) {
    v.x = -speed;
    ++count;
  }
  if (Input::GetKey(KeyCode::S)) {
    v.y = -speed;
    ++count;
  }
  if (Input::GetKey(KeyCode::D)) {
    v.x = speed;
    ++count;
  }
  if (count > 1) v *= diagonal;
  return v;
}

// Picks the finger that belongs to the fire window by its order on the screen. With the stick free
// it is touch 0; with both held it is touch 0 if the window was pressed first, else touch 1. One
// lone touch while the stick is held changes nothing.
void Player::WindowAim(bool held, bool move, bool fireFirst, Vector2 from, Vector2& dir) {
  if (!held) return;
  int touches = Input::touchCount();
  if (!move) {
    if (touches >= 1) dir = Input::GetTouch(0).position - from;
  } else if (touches >= 2) {
    dir = Input::GetTouch(fireFirst ? 0 : 1).position - from;
  }
}

void Player::Move() {
  if (move_PC) {
    Vector2 v = KeysVelocity(rig ? rig->velocity() : Vector2{}, moveSpeed, DiagonalSpeedMultipiler,
                             CountPressedKeysKeyBoard);
    if (rig) rig->SetVelocity(v);
  } else if (move_Android || move_Android2) {
    engine::Joystick* stick = moveStick.get();
    // A missing stick counts as centred, so the hero is stopped.
    Vector2 axes = stick ? Vector2{stick->Horizontal(), stick->Vertical()} : Vector2{};
    if (rig) rig->SetVelocity(axes * moveSpeed);
  }
}

// Prefers the assigned camera and falls back to the main one for aiming; MoveCamera moves only the
// assigned one.
engine::Camera* Player::AimCamera() const {
  if (engine::Camera* c = cam.get()) return c;
  return engine::Camera::main();
}

void Player::FaceAlong(Vector2 direction) {
  transform()->SetRotation(Extension::FacingRotation(direction));
}

void Player::Turn() {
  if (move_PC) {
    engine::Camera* c = AimCamera();
    if (!c) return;
    objectPos3D = c->WorldToScreenPoint(transform()->position());
    // Both points are in screen space, so their difference is the direction from the hero to the
    // pointer.
    dir = Input::mousePosition() - objectPos3D.xy();
    FaceAlong(dir);
  } else if (move_Android2) {
    // The hero's screen position is refreshed only while the window is held, because WindowAim
    // uses it only then.
    if (hasShootWindow)
      if (engine::Camera* c = AimCamera())
        objectPos2D = c->WorldToScreenPoint(transform()->position2D());
    WindowAim(hasShootWindow, hasMove, bFireFirst, objectPos2D, dir);
    FaceAlong(dir);  // the last aim is applied again while the window is free
  } else if (move_Android) {
    engine::Joystick* stick = aimStick.get();
    if (!hasShoot || !stick) return;
    Vector2 aim{stick->Horizontal(), stick->Vertical()};
    if (aim.x == 0 && aim.y == 0) return;  // centred: keep facing the last aim
    FaceAlong(aim);
  }
}

void Player::MoveCamera() {
  if (engine::Camera* c = cam.get()) {
    Vector2 p = transform()->position2D();
    c->transform()->SetPosition(Vector3(p.x, p.y, -10));
  }
}

void Player::TakeDamage(const Damage& damage) {
  if (curHp <= 0) return;  // the dead take no more hits
  // Hits from other authors, the player's own included, are ignored before any effect or sound.
  if (damage.Author != "Enemy" && damage.Author != "Barrel") return;
  curHp -= damage.Value;
  CombatEffects::Spawn(blood, transform()->position2D(), transform()->rotation(), 0.25f);
  CombatEffects::PlayClip(gameObject(), hurtSound);
  if (curHp <= 0) {
    // Overkill is cut to 0; the test at the top then keeps later hits from ending the round again.
    curHp = 0;
    SetupGame::GameLose = true;
    RoundDisplay::Call(RoundDisplay::DrawEndGame);
    engine::Log::Info("Show end game UI");
  }
}
