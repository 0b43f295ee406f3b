#pragma once
// A place where enemies of one level may appear.
#include "platform/core/Component.h"

class SpawnEnemyPlace : public engine::Component {
 public:
  int SpawnForLevel = 0;
};
