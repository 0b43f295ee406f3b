#pragma once
// The area that starts a level when the player walks into it. Spent at the first contact, even
// when it names another level than the current one.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class LevelController;

class LevelNextTrigger : public engine::Component {
 public:
  int ForLevel = 0;
  bool UsedTrigger = false;
  engine::Ref<::LevelController> LevelController;  // given by the sequencer at its start

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
