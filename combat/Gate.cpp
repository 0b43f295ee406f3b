/*
 * Moves the gate's leaf one step per fixed step until it reaches the limit for its direction, then
 * sets Complete and rests. The trigger and level events that set Opening also clear Complete,
 * which starts the movement again.
 */
#include "combat/Gate.h"

#include "combat/ICurrentLevel.h"
#include "foundation/Extension.h"
#include "platform/physics/Collider2D.h"

int Gate::CurrentLevel() const {
  auto* levels = dynamic_cast<const ICurrentLevel*>(LevelController.get());
  return levels ? levels->GetCurrentLevel() : -1;
}

void Gate::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject()->name != "Player") return;
  Opening = true;
  Complete = false;
}

void Gate::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject()->name != "Player") return;
  Opening = false;
  Complete = false;
}

void Gate::OnCompleteLevel() {
  if (AutoOpenWhenLevelComplete && OpenOnLevel == CurrentLevel()) {
    Opening = true;
    Complete = false;
  }
}

void Gate::Measure() {
  if (GateCover && GateMove)
    Extension::Distance2D(GateDistance, GateCover->transform()->position2D(),
                          GateMove->transform()->position2D());
}

void Gate::FixedUpdate() {
  if (Complete || !GateMove) return;
  engine::Transform* leaf = GateMove->transform();
  if (Opening) {
    // Waits with Complete still false, so the leaf starts moving as soon as the level matches.
    if (OpenOnLevel != CurrentLevel()) return;
    Measure();
    if (GateDistance <= kOpenDistance)
      Complete = true;
    else
      leaf->Translate(leaf->up() * Speed_open);
  } else {
    // Closing does not ask for the level, so a gate left open still shuts after the level has
    // moved on.
    Measure();
    if (GateDistance >= kClosedDistance)
      Complete = true;
    else
      leaf->Translate(-leaf->up() * Speed_open);
  }
}
