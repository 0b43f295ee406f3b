#pragma once
// The melee weapon of a single-player round: the player's two fists (Fists), a swing starting
// at once on the hand's hit box.
#include "combat/Fists.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class GameSlots;

class GunHands : public Fists {
 public:
  engine::Ref<engine::GameObject> laser;
  engine::Ref<::GameSlots> GameSlots;

  void Awake() override;
  void FixedUpdate() override;

  // The display shows the melee weapon (no magazine).
  void RefreshDisplay();

 protected:
  void Swing() override { ArmHand(); }
};
