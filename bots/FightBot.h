#pragma once
// A player bot for headless runs: it plays the hero with the keyboard scheme through the same
// input a person uses (the display's scheme button "SchemeDesktop", keys W, A, S, D, the
// pointer, its primary button, the weapon bar and the reload button). Each step it picks the
// nearest living enemy, takes the longest-reaching weapon that still has rounds (the fists when
// none has), keeps a distance it can hit from while circling, aims the pointer at the enemy and
// holds fire while the enemy is within reach. Without enemies it reloads a half-empty magazine and
// walks back towards the middle.
//
// It lives across scene loads, runs before every actor of the step and draws no random numbers
// of its own; at its first step it seeds the game's generator with the run's seed, so that a run
// does not depend on what the scene's start-up drew (a first-launch account draws a name).
#include <cstdint>

#include "bots/BotInput.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class GameSlots;

class FightBot : public engine::Component {
 public:
  static constexpr int kStrafeSteps = 160;  // steps before the bot circles the other way

  uint64_t seed = 0;

  int ExecutionOrder() const override { return -10000; }
  void FixedUpdate() override;

  // What the bot did so far (for tests).
  long long steps() const { return steps_; }

 private:
  float ChooseWeapon(GameSlots* slots, float distance);

  long long steps_ = 0;
  bool seeded_ = false;
  bool hasHome_ = false;
  engine::Vector2 home_;
  BotInput input_;  // keys and pointer button held
  int strafe_ = 1;
};
