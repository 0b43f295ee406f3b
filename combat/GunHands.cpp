#include "combat/GunHands.h"

#include "combat/GameSlots.h"
#include "combat/GunController.h"
#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "combat/bullet.h"
#include "foundation/SetupGame.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Renderer2D.h"

void GunHands::Awake() {
  if (engine::GameObject* line = laser.get())
    if (auto* r = line->GetComponent<engine::Renderer2D>()) r->sortingLayer = Player::kSortingLayer;
  if (!GameSlots) GameSlots = engine::FindObjectOfType<::GameSlots>(true);
  RefreshDisplay();
}

void GunHands::RefreshDisplay() {
  if (::GameSlots* slots = GameSlots.get())
    slots->SetDataCurrentMainWeapon(0, 0, 0, true);
  else
    RoundDisplay::Call(RoundDisplay::UpdateMainWeaponUI, 0.0f, 0.0f, true);
}

void GunHands::SetHitBox(engine::GameObject* hand, bool on) {
  if (!hand) return;
  if (auto* c = hand->GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}

void GunHands::FixedUpdate() {
  if (SetupGame::Frozen()) return;
  if (handAttack) {
    timeWaitShoot += engine::Time::fixedDeltaTime;
    if (timeWaitShoot >= kSwingTime) {
      SetHitBox(lHands.get(), false);
      SetHitBox(rHands.get(), false);
      timeWaitShoot = 0;
      handAttack = false;
    }
  }
  if (GunController::FireInput()) GunFire();
}

void GunHands::GunFire() {
  if (!handAttack) {
    engine::GameObject* hand = handSwitch ? lHands.get() : rHands.get();
    if (hand) {
      SetHitBox(hand, true);
      if (auto* b = hand->GetComponent<bullet>()) b->Damage.Value = kDamage;
      if (auto* anim = hand->GetComponent<engine::Animation>()) anim->Play();
    }
    handSwitch = !handSwitch;
  }
  handAttack = true;
}
