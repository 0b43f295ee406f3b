#pragma once
// The start pad of a level trigger on the defense map: its trigger area and picture are there
// only while their level waits to be started. A trigger touched during another level is spent for
// good, so the pads of other levels are kept out of reach instead of lying in the player's way.
#include "platform/core/Component.h"

class LevelPad : public engine::Component {
 public:
  // Before the actors of the step, so a pad that appears is met in the same step.
  int ExecutionOrder() const override { return -30; }
  void Awake() override;
  void FixedUpdate() override;
  void Update() override { Refresh(); }

 private:
  void Refresh();
};
