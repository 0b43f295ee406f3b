/*
 * Turns a collision with the player into healing or candy, chosen by type. Used marks a pickup as
 * spent during the call, and the block at the end then plays the sound and destroys the object.
 */
#include "combat/Pickup.h"

#include "combat/CombatEffects.h"
#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collision2D.h"
#include "platform/prefs/Analytics.h"

void Pickup::OnCollisionEnter2D(engine::Collision2D& collision) {
  engine::GameObject* o = collision.gameObject;
  engine::Log::Info("Item BuyHealth");
  if (!o || !o->CompareTag("Player") || Used) return;
  switch (type) {
    case PickupType::Health:
      // GiveHp refuses a heal that would pass maxHp: at 85 of 100 the kit stays, at 80 it is used
      // up.
      if (Player::GiveHp(kHeal)) {
        Used = true;
        engine::Analytics::LogEvent("event_DefenseBase_take_health", 1);
      }
      break;
    case PickupType::Candy:
      SetupGame::WinCoinCandy += 1;
      RoundDisplay::Call(RoundDisplay::UpdateCoin);
      CombatEffects::PlayClip(o, pickupCandySound);
      if (SetupGame::ModeSurvival) engine::Analytics::LogEvent("event_Survival_take_candy", 1);
      if (SetupGame::ModeDefense) engine::Analytics::LogEvent("event_DefenseBase_take_candy", 1);
      break;
    case PickupType::Ammo:
    case PickupType::Money:
      break;
  }
  // Only the health case sets Used, so a candy is not destroyed here.
  if (Used) {
    Used = false;
    CombatEffects::PlayClip(o, pickupSound);
    engine::Destroy(gameObject());
  }
}
