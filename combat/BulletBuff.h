#pragma once
// The effect a tower projectile carries: "PunchThrough" (ValueBuff more receivers it may pass
// through, counted down on the projectile's own copy) or "AOE" (ValueBuff is the blast radius in
// world units). Any other name means no effect.
#include <string>

#include "platform/core/Records.h"

class BulletBuff {
 public:
  std::string NameBuff;
  int ValueBuff = 0;

  BulletBuff() = default;
  BulletBuff(std::string NameBuff_, int ValueBuff_)
      : NameBuff(std::move(NameBuff_)), ValueBuff(ValueBuff_) {}
};
GH_RECORD(BulletBuff, NameBuff, ValueBuff)
