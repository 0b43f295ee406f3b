/*
 * Passes the player's first contact on to the sequencer, then ignores later ones, even if no
 * sequencer was linked.
 */
#include "defense/LevelNextTrigger.h"

#include "defense/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void LevelNextTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (UsedTrigger || !other.gameObject() || !other.gameObject()->CompareTag("Player")) return;
  if (LevelController) LevelController->TriggerLevel(ForLevel);
  UsedTrigger = true;
}
