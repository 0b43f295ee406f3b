/*
 * Draws once whether the crate on the same object is live, and otherwise darkens and deactivates
 * it.
 */
#include "combat/ItemSpawn.h"

#include "combat/ItemCrash.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

void ItemSpawn::Start() {
  int draw = engine::Random::RangeInclusive(0, 100);
  // The draw has 101 values: a chance of 30 keeps 0 to 30, that is 31 of them.
  if (СhanceSpawn >= static_cast<float>(draw)) return;
  if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>())
    sr->color = engine::Color(0, 0, 0, 110.0f / 255.0f);
  if (auto* crate = gameObject()->GetComponent<ItemCrash>()) crate->Activate = false;
}
