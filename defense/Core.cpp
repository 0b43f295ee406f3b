/*
 * Takes enemy damage until Hp falls below zero, then tells the controller, redraws the panels and
 * removes the object.
 */
#include "defense/Core.h"

#include "defense/CoreController.h"
#include "defense/DefenseDisplay.h"
#include "platform/core/Runtime.h"
#include "platform/render/AudioClip.h"
#include "platform/render/AudioSource.h"

void Core::Awake() {
  // Keeps the starting Hp as the full value, so Hp must be set before Awake runs.
  MaxHp = Hp;
  if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) source->volume = 0.2f;
}

void Core::TakeDamage(const Damage& damage) {
  // The player's and the towers' shots never hurt a core.
  if (damage.Author != "Enemy" || Destroyed) return;
  ++HitSoundsPlayed;
  if (auto* source = gameObject()->GetComponent<engine::AudioSource>())
    source->PlayOneShot(engine::AudioClip::Load(CoreGetDamage));
  Hp -= damage.Value;
  // Exactly 0 still stands: a hit of 100 on 100 Hp leaves the core alive.
  if (Hp < 0)
    DestroyCore();
  else
    DefenseDisplay::Call(DefenseDisplay::DrawCoreHp);
}

void Core::DestroyCore() {
  if (Destroyed) return;
  // Set before RefreshStats, whose count skips destroyed cores.
  Destroyed = true;
  if (CoreController) {
    CoreController->RefreshStats();
    if (MainCore) CoreController->CallDefeat();
  }
  DefenseDisplay::Call(DefenseDisplay::DrawCoreHp);
  engine::Destroy(gameObject());
}
