/*
 * Trigger contacts and level changes only set the wanted direction and clear Complete;
 * FixedUpdate() then moves the leaf along its own up axis until the measured distance reaches the
 * limit.
 */
#include "defense/Gate.h"

#include "defense/LevelController.h"
#include "foundation/Extension.h"
#include "platform/physics/Collider2D.h"

namespace {
bool IsPlayer(engine::Collider2D& other) {
  return other.gameObject() && other.gameObject()->name == "Player";
}
}  // namespace

int Gate::CurrentLevel() const { return LevelController ? LevelController->CurrentLevel : 0; }

void Gate::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsPlayer(other)) return;
  Opening = true;
  Complete = false;
}

void Gate::OnTriggerExit2D(engine::Collider2D& other) {
  if (!IsPlayer(other)) return;
  Opening = false;
  Complete = false;
}

// Called once CurrentLevel has already advanced, so OpenOnLevel is compared with the level about
// to begin.
void Gate::OnCompleteLevel() {
  if (AutoOpenWhenLevelComplete && OpenOnLevel == CurrentLevel()) {
    Opening = true;
    Complete = false;
  }
}

void Gate::MeasureDistance() {
  Extension::Distance2D(GateDistance, GateCover->transform()->position2D(),
                        GateMove->transform()->position2D());
}

void Gate::FixedUpdate() {
  if (Complete || !GateCover || !GateMove) return;
  engine::Transform* leaf = GateMove->transform();
  if (Opening) {
    // Complete stays false here, so a gate asked to open too early starts moving once its level
    // comes.
    if (OpenOnLevel != CurrentLevel()) return;
    MeasureDistance();
    // Measured before moving: at speed 1, closing from 80 to 2 takes 78 moves, and the next step
    // sets Complete.
    if (GateDistance <= kOpenDistance)
      Complete = true;
    else
      leaf->Translate(leaf->up() * Speed_open);
  } else {
    MeasureDistance();
    if (GateDistance >= kShutDistance)
      Complete = true;
    else
      leaf->Translate(-leaf->up() * Speed_open);
  }
}
