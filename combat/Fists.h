#pragma once
// What both kinds of fists share, the single-player melee weapon and the online one: the two
// hands, swung in turn while the fire input is held, each a hit box (a polygon collider, an
// animation and a player projectile marked as hands) switched on for one swing of 0.17 s. A kind
// of fists names only how a swing starts (at once, or a remote call every client carries out).
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Fists : public engine::Component {
 public:
  static constexpr float kSwingTime = 0.17f;
  static constexpr float kDamage = 8;

  engine::Ref<engine::GameObject> lHands, rHands;
  bool handSwitch = false;  // the next swing uses the left hand
  bool handAttack = false;  // a swing is under way
  float timeWaitShoot = 0;  // s since the swing began

  // Starts a swing unless one is under way.
  void GunFire();

 protected:
  // One fixed step of the copy that decides, unless play is frozen: the swing under way ends
  // after kSwingTime (both hit boxes off), then a swing while `fireHeld()`.
  template <class FireHeld>
  void StepSwing(FireHeld fireHeld) {
    if (!StepSwingClock()) return;
    if (fireHeld()) GunFire();
  }
  bool StepSwingClock();
  // The hand of `handSwitch` armed: its hit box on with the fists' damage (and `author` as the
  // damage author, if given), its swing played.
  void ArmHand(const std::optional<std::string>& author = std::nullopt);
  // How a swing starts; called before `handSwitch` flips.
  virtual void Swing() = 0;

 private:
  static void SetHitBox(engine::GameObject* hand, bool on);
};
