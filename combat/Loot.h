/*
 * Keeps the pull state of one loot object: two flags and a speed, read and written by whatever
 * pulls it.
 */
#pragma once
// The one magnetisable loot: speed capped at 5 per step, acceleration fixed at 0.1.
#include "combat/IMagnetize.h"
#include "platform/core/Component.h"

class Loot : public engine::Component, public IMagnetize {
 public:
  static constexpr float kMaxSpeed = 5.0f;
  static constexpr float kAcceleration = 0.1f;

  bool StartedMagnetize() const override { return started_; }
  void SetStartedMagnetize(bool on) override { started_ = on; }
  bool MagnetizeComplete() const override { return complete_; }
  void SetMagnetizeComplete(bool on) override { complete_ = on; }
  float MagnetizeSpeed() const override { return speed_; }
  // Only the top is limited: 4.95 + 0.1 is stored as 5.
  void SetMagnetizeSpeed(float v) override { speed_ = v > kMaxSpeed ? kMaxSpeed : v; }
  float MagnetizeAcceleration() const override { return kAcceleration; }
  // The setter drops its value, so MagnetizeAcceleration keeps returning the constant.
  void SetMagnetizeAcceleration(float) override {}

 private:
  bool started_ = false;
  bool complete_ = false;
  float speed_ = 0;
};
