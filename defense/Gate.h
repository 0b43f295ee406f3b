#pragma once
// A gate of the defense map: a leaf (GateMove) that slides towards its cover (GateCover) to open
// while the player stands in the gate's trigger zone, and away from it to 80 units to shut. It
// opens only during its level; a gate set to open on completion starts opening when its level
// begins. Gates keep moving while the round is frozen.
//
// The trigger zone is a trigger collider on the gate's own object (ZoneTrigger names it).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class LevelController;

class Gate : public engine::Component {
 public:
  static constexpr float kOpenDistance = 2.0f;
  static constexpr float kShutDistance = 80.0f;

  int OpenOnLevel = 0;
  engine::Ref<::LevelController> LevelController;  // given by the sequencer at its start
  engine::Ref<engine::GameObject> GateCover;
  engine::Ref<engine::GameObject> GateMove;
  engine::Ref<engine::GameObject> ZoneTrigger;
  float GateDistance = 0;
  float Speed_open = 1;
  bool Opening = false;
  bool Complete = false;
  bool AutoOpenWhenLevelComplete = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void FixedUpdate() override;
  void OnCompleteLevel();

 private:
  int CurrentLevel() const;
  void MeasureDistance();
};
