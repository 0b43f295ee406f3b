#pragma once
// The melee weapon: the player's two fists, swung in turn while the fire input is held. Each hand
// is a hit box (a polygon collider, an animation and a player projectile marked as hands) that
// is switched on for one swing of 0.17 s.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class GameSlots;

class GunHands : public engine::Component {
 public:
  static constexpr float kSwingTime = 0.17f;
  static constexpr float kDamage = 8;

  engine::Ref<engine::GameObject> lHands, rHands;
  engine::Ref<engine::GameObject> laser;
  bool handSwitch = false;  // the next swing uses the left hand
  bool handAttack = false;  // a swing is under way
  float timeWaitShoot = 0;  // s since the swing began
  engine::Ref<::GameSlots> GameSlots;

  void Awake() override;
  void FixedUpdate() override;

  void GunFire();
  // The display shows the melee weapon (no magazine).
  void RefreshDisplay();

 private:
  static void SetHitBox(engine::GameObject* hand, bool on);
};
