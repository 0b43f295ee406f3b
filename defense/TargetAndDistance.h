#pragma once
// The best candidate so far of a nearest search: none yet, at the largest float distance.
#include <limits>

#include "platform/core/GameObject.h"

class TargetAndDistance {
 public:
  engine::GameObject* Target = nullptr;
  float Distance = std::numeric_limits<float>::max();

  TargetAndDistance() = default;
  TargetAndDistance(engine::GameObject* Target_, float Distance_)
      : Target(Target_), Distance(Distance_) {}
};
