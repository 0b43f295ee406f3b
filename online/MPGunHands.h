#pragma once
// The online fists. The owner swings them; each swing is the remote call Shoot through the
// fists' view, which arms the swinging hand on every client. The swing state streams from the
// owner to the copies.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/rooms/RoomClient.h"

class MPGameSlots;

class MPGunHands : public engine::Component {
 public:
  static constexpr float kSwingTime = 0.17f;
  static constexpr float kDamage = 8;

  engine::Ref<engine::GameObject> lHands, rHands;
  bool handSwitch = false;
  bool handAttack = false;
  float timeWaitShoot = 0;
  engine::Ref<::MPGameSlots> MPGameSlots;
  engine::RoomView View{0};

  void FixedUpdate() override;
  void OnDestroy() override;

  void GunFire();
  void Shoot();
  void DrawAmmoInfo();

 private:
  bool Mine() const;
};
