/*
 * Makes the passing sights and sounds of fights from names, treating an empty name as "no effect"
 * so that callers can pass unset fields unchecked.
 */
#include "combat/CombatEffects.h"

#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/render/AudioClip.h"
#include "platform/render/AudioSource.h"

engine::GameObject* CombatEffects::Spawn(const std::string& templateName, engine::Vector2 position,
                                         float rotation, float lifetime,
                                         engine::GameObject* parent) {
  if (templateName.empty()) return nullptr;
  engine::GameObject* fx = engine::Instantiate(templateName, position, rotation, parent);
  // The removal is scheduled at creation, so callers need not keep the returned pointer to clean
  // up.
  if (fx) engine::Destroy(fx, lifetime);
  return fx;
}

void CombatEffects::PlayClip(engine::GameObject* on, const std::string& clip) {
  if (!on || clip.empty()) return;
  auto* source = on->GetComponent<engine::AudioSource>();
  if (!source) return;
  if (engine::AudioClipRef c = engine::AudioClip::Load(clip)) source->PlayOneShot(c);
}
