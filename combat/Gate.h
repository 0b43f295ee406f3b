#pragma once
// A defense gate: its leaf (GateMove) slides towards its fixed end (GateCover) while the player
// stands in its zone during its level, and back out to 80 units away otherwise; it may also open
// by itself when its level is completed. Gates do not stop while play is frozen.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Gate : public engine::Component {
 public:
  static constexpr float kOpenDistance = 2;
  static constexpr float kClosedDistance = 80;

  int OpenOnLevel = 0;
  engine::Ref<engine::Component> LevelController;  // the level sequence (an ICurrentLevel)
  engine::Ref<engine::GameObject> GateCover, GateMove, ZoneTrigger;
  float GateDistance = 0;
  float Speed_open = 1;  // world units per fixed step
  bool Opening = false;
  bool Complete = false;
  bool AutoOpenWhenLevelComplete = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnCompleteLevel();
  void FixedUpdate() override;

 private:
  // -1 without a level sequence: no level is under way, so the gate does not open.
  int CurrentLevel() const;
  void Measure();
};
