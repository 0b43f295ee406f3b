#pragma once
// Beside an ItemCrash: at the first frame the crate stays active with a chance of СhanceSpawn
// percent (a draw of 0..100 at or below it); otherwise it is darkened and stops reacting.
#include "platform/core/Component.h"

class ItemSpawn : public engine::Component {
 public:
  float СhanceSpawn = 100;  // the name begins with the Cyrillic letter С

  void Start() override;
};
