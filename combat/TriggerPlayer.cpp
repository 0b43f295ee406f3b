/*
 * Sets or clears PlayerInTrigger before signalling, because Signal carries no argument and the
 * listener can tell entering from leaving only by that flag. Contacts without a player tag change
 * nothing.
 */
#include "combat/TriggerPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

bool TriggerPlayer::IsPlayer(const engine::Collider2D& other) {
  const engine::GameObject* go = other.gameObject();
  return go && (go->CompareTag("Player") || go->CompareTag("PlayerChild"));
}

void TriggerPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsPlayer(other)) return;
  PlayerInTrigger = true;
  if (ISignal* s = PlayerColision()) s->Signal();
}

void TriggerPlayer::OnTriggerExit2D(engine::Collider2D& other) {
  if (!IsPlayer(other)) return;
  PlayerInTrigger = false;
  if (ISignal* s = PlayerColision()) s->Signal();
}
