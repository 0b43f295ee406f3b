/*
 * Splits a barrel's end into two parts: TakeDamage lowers hpBarrel, and FixedUpdate notices that
 * it has run out and calls Explode. Explode runs HurtAll once per tag, then shows the blast and
 * turns the object into a wreck.
 */
#include "combat/Barrel.h"

#include "combat/CombatEffects.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/AudioSource.h"
#include "platform/render/SpriteRenderer.h"

using engine::Vector2;

void Barrel::Start() {
  if (auto* source = gameObject()->GetComponent<engine::AudioSource>())
    source->volume = engine::Prefs::GetFloat("Volume");
}

void Barrel::TakeDamage(const ::Damage& damage) {
  CombatEffects::PlayClip(gameObject(), hitSound);
  if (hpBarrel > 0) {
    engine::Log::Info("D#1");
    if (damage.Author == "Player") {
      engine::Log::Info("D#2");
      hpBarrel -= damage.Value;
    }
  }
  engine::Log::Info("123123");
}

void Barrel::FixedUpdate() {
  if (hpBarrel <= 0) Explode();
}

// Distance runs between object positions, not collider edges, and an object exactly at
// explosionRadius is still hit. The push falls off with distance: with a force of 4000 it is 4000
// / 40 * 0.5 = 50 at 40 units and 100 at 20.
void Barrel::HurtAll(const char* tag, const ::Damage& damage) {
  Vector2 here = transform()->position2D();
  for (engine::GameObject* o : engine::FindGameObjectsWithTag(tag)) {
    Vector2 to = o->transform()->position2D() - here;
    float dist = to.Length();
    if (dist > explosionRadius) continue;
    if (ITakeDamage* d = ITakeDamage::Of(o)) d->TakeDamage(damage);
    // Acts over one physics step; nearer objects are pushed harder. One standing exactly on the
    // barrel has no direction to be pushed in.
    auto* rb = o->GetComponent<engine::Rigidbody2D>();
    // The damage just dealt may have killed the object (Enemy::Die destroys it), so one on its way
    // out is not pushed.
    if (rb && dist > 1e-3f && !o->IsDestroying())
      rb->AddForce(to.Normalized() * explosionForce / dist * 0.5f, engine::ForceMode2D::Force);
  }
}

void Barrel::Explode() {
  hpBarrel = 1000;  // cannot start twice
  exploded_ = true;
  HurtAll("Player", DamageForPlayer);
  HurtAll("Enemy", DamageForEnemy);
  CombatEffects::Spawn(explosion, transform()->position2D(), 0, kBlastEffectLife);
  CombatEffects::PlayClip(gameObject(), explosionSound);
  // The object outlives its picture because the blast sound plays from its own audio source.
  if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
  if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetTrigger(true);
  engine::Destroy(gameObject(), kWreckLife);
}
