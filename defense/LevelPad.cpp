/*
 * Shows a level's start pad and lets it be touched only while that level waits to be started,
 * checking again at each fixed step.
 */
#include "defense/LevelPad.h"

#include "defense/LevelController.h"
#include "defense/LevelNextTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void LevelPad::Awake() { Refresh(); }

void LevelPad::FixedUpdate() { Refresh(); }

void LevelPad::Refresh() {
  auto* trigger = gameObject()->GetComponent<LevelNextTrigger>();
  bool on = false;
  // Stays off without a trigger or a linked sequencer, so a pad can't be spent before the
  // sequencer's Start() has linked it.
  if (trigger && trigger->LevelController)
    on = !trigger->UsedTrigger && trigger->ForLevel == trigger->LevelController->CurrentLevel &&
         !trigger->LevelController->LevelActive();
  for (auto* c : gameObject()->GetComponents<engine::Collider2D>())
    if (c->enabled() != on) c->SetEnabled(on);
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>())
    if (sprite->enabled() != on) sprite->SetEnabled(on);
}
