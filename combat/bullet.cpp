/*
 * Decides by the touched object's tag whether to strike it, just stop at it or ignore it. Both
 * contact callbacks end in Hit, which destroys the projectile after a strike or a stop unless it
 * is one of the hands.
 */
#include "combat/bullet.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

void bullet::OnCollisionEnter2D(engine::Collision2D& collision) { Hit(collision.gameObject); }

void bullet::OnTriggerEnter2D(engine::Collider2D& other) {
  // A trigger contact names the collider; the hit goes to the object it rides on.
  engine::GameObject* o = other.gameObject();
  if (ITakeDamage::Of(o) == nullptr && other.attachedRigidbody())
    o = other.attachedRigidbody()->gameObject();
  Hit(o);
}

void bullet::Hit(engine::GameObject* o) {
  // Once spent, further contacts are ignored, so a projectile touching two enemies hurts only the
  // first.
  if (!o || IsDestroying()) return;
  auto strike = [&] {
    Damagable = ITakeDamage::Of(o);
    if (Damagable) Damagable->TakeDamage(Damage);
  };
  if (o->CompareTag("Enemy") || (stopAtPlayers && o->CompareTag("Player"))) {
    strike();
  } else if (o->CompareTag("EventItem")) {
    strike();
    if (Damagable) engine::Log::Info("enter1");
    engine::Log::Info("enter2");
  } else if (o->CompareTag("Barrel")) {
    strike();
    engine::Log::Info("Destroy");
  } else if (!(o->CompareTag("OutMap") || o->CompareTag("House"))) {
    // Objects with other tags do not spend the projectile.
    return;
  }
  if (!hands) engine::Destroy(gameObject());
}
