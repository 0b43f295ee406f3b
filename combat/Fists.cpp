/*
 * Runs a melee swing as a timed window: GunFire arms one hand through Swing, and StepSwingClock
 * switches both hit boxes off once the window has run out, so a held input can start the next
 * swing in that same step.
 */
#include "combat/Fists.h"

#include "combat/bullet.h"
#include "foundation/SetupGame.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animation.h"

void Fists::SetHitBox(engine::GameObject* hand, bool on) {
  if (!hand) return;
  if (auto* c = hand->GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}

bool Fists::StepSwingClock() {
  if (SetupGame::Frozen()) return false;
  if (handAttack) {
    timeWaitShoot += engine::Time::fixedDeltaTime;
    if (timeWaitShoot >= kSwingTime) {
      SetHitBox(lHands.get(), false);
      SetHitBox(rHands.get(), false);
      timeWaitShoot = 0;
      handAttack = false;
    }
  }
  return true;
}

void Fists::GunFire() {
  // Swing comes before the flip because ArmHand reads handSwitch. During a swing the call changes
  // nothing, so holding fire does not restart the clock.
  if (!handAttack) {
    Swing();
    handSwitch = !handSwitch;
  }
  handAttack = true;
}

void Fists::ArmHand(const std::optional<std::string>& author) {
  engine::GameObject* hand = handSwitch ? lHands.get() : rHands.get();
  if (!hand) return;
  SetHitBox(hand, true);
  if (auto* b = hand->GetComponent<bullet>()) {
    b->Damage.Value = kDamage;
    if (author) b->Damage.Author = *author;
  }
  if (auto* anim = hand->GetComponent<engine::Animation>()) anim->Play();
}
