#pragma once
// A survival round needs a weapon set: when the account has none chosen (a round started
// without the menu's survival page), the first set it owns is taken before the weapons are
// handed out. Placed before the player in the scene, so its first frame comes first.
#include "platform/core/Component.h"

class SurvivalSetFallback : public engine::Component {
 public:
  static constexpr int kSets = 6;
  void Start() override;
};
