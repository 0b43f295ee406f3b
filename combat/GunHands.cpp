/*
 * Drives the shared fist swing with the same fire input as the firearms and reports to the display
 * as a weapon without a magazine.
 */
#include "combat/GunHands.h"

#include "combat/GameSlots.h"
#include "combat/GunController.h"
#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer2D.h"

void GunHands::Awake() {
  if (engine::GameObject* line = laser.get())
    if (auto* r = line->GetComponent<engine::Renderer2D>()) r->sortingLayer = Player::kSortingLayer;
  if (!GameSlots) GameSlots = engine::FindObjectOfType<::GameSlots>(true);
  RefreshDisplay();
}

void GunHands::RefreshDisplay() {
  // The final true marks melee, so the slots skip the magazine label.
  if (::GameSlots* slots = GameSlots.get())
    slots->SetDataCurrentMainWeapon(0, 0, 0, true);
  else
    RoundDisplay::Call(RoundDisplay::UpdateMainWeaponUI, 0.0f, 0.0f, true);
}

void GunHands::FixedUpdate() {
  StepSwing([] { return GunController::FireInput(); });
}
