#pragma once
// The tower projectile (class `Bullet`; the file name keeps it apart from the player's `bullet`
// on case-blind file systems): flies itself along its up axis every fixed step for MaxLifeTime
// seconds, asks what it touches whether to hurt it and whether to be spent on it, and carries its
// effect
// ("PunchThrough" passes through ValueBuff more receivers, "AOE" hurts everything in a blast of
// ValueBuff units). It does not stop while play is frozen.
#include "combat/BulletBuff.h"
#include "combat/Damage.h"
#include "foundation/TimerManager.h"
#include "platform/core/Component.h"

class Bullet : public engine::Component {
 public:
  float Speed = 10;  // world units per fixed step
  float MaxLifeTime = 4;
  ::Damage Damage{1000, "Physics", "Tower"};
  ::BulletBuff BulletBuff{"PunchThrough", 2};
  ::TimerManager TimerManager;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Blast();
  void Spend();
};
