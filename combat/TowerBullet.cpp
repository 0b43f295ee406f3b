/*
 * Flies a projectile until its lifetime, a receiver or the map's edge ends it. Start arms the
 * "LifeTime" timer, which FixedUpdate advances and checks before moving. A contact puts two
 * separate questions to the receiver, whether to hurt it and whether to spend the bullet, and
 * Spend then chooses between passing on and destruction.
 */
#include "combat/TowerBullet.h"

#include "combat/ITakeDamage.h"
#include "foundation/Lib.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

void Bullet::Start() { TimerManager.CreateTimer(0, MaxLifeTime, false, "LifeTime"); }

void Bullet::FixedUpdate() {
  TimerManager.CalculateAllTime(engine::Time::fixedDeltaTime);
  if (TimerManager.TimerCompleteEnd("LifeTime")) {
    engine::Destroy(gameObject());
    return;
  }
  // Speed is not scaled by the step's length, so changing the fixed time step changes how fast the
  // bullet flies.
  transform()->Translate(transform()->up() * Speed);
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
  if (IsDestroying()) return;
  engine::GameObject* o = other.gameObject();
  if (ITakeDamage* d = ITakeDamage::Of(o)) {
    if (d->CanTakeDamage(Damage)) {
      if (BulletBuff.NameBuff == "AOE")
        Blast();
      else
        d->TakeDamage(Damage);
    }
    engine::Log::Info("TestDebug#1");
    if (d->CanCollision(Damage)) {
      engine::Log::Info("TestDebug#2");
      Spend();
    }
  }
  if (!IsDestroying() && o->CompareTag("OutMap")) Spend();
}

void Bullet::Blast() {
  auto hits =
      Lib::FindInRadius(transform()->position2D(), static_cast<float>(BulletBuff.ValueBuff));
  if (!hits) return;
  // One hit per collider in the blast; what a hit destroys is gone from the list's later entries.
  std::vector<engine::Ref<engine::GameObject>> targets(hits->begin(), hits->end());
  for (auto& t : targets) {
    engine::GameObject* g = t.get();
    if (!g || g->IsDestroying()) continue;
    if (ITakeDamage* d = ITakeDamage::Of(g)) {
      engine::Log::Info("TestDebug#0");
      d->TakeDamage(Damage);
    }
  }
}

void Bullet::Spend() {
  // With ValueBuff 2 the first two calls lower it to 1 and 0, and the third destroys the bullet.
  if (BulletBuff.NameBuff == "PunchThrough" && BulletBuff.ValueBuff > 0) {
    BulletBuff.ValueBuff -= 1;
    return;
  }
  engine::Destroy(gameObject());
}
