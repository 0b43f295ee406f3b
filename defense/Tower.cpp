/*
 * Drives one tower from the fixed step: timers advance, FindEnemy asks TowerTargets for an aim,
 * the head turns, and Attack runs once the turn reports focus. Attack is gated by the "Reload"
 * timer and draws rounds from the shared ammunition controller, so towers compete for the same
 * stock. Destroyed ends both stepping and damage.
 */
#include "defense/Tower.h"

#include "defense/SpawnTowerController.h"
#include "defense/TowerAmmunitionController.h"
#include "defense/TowerTargets.h"
#include "foundation/Lib.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"

using engine::GameObject;

void Tower::Start() {
  if (!TowerAmmunitionController)
    if (GameObject* holder = engine::FindWithTag("CoreController"))
      TowerAmmunitionController = holder->GetComponent<::TowerAmmunitionController>();
  if (!TimerManager_.SearchTimerByName("Reload")) TimerManager_.CreateTimer("Reload", true);
}

GameObject* Tower::FindEnemy() const {
  return TowerTargets::Get().Nearest(transform()->position2D(), RangeVision);
}

void Tower::FixedUpdate() {
  // Returning before the timers advance means a frozen game pauses the reload too.
  if (SetupGame::Frozen() || Destroyed) return;
  TimerManager_.CalculateAllTime(engine::Time::fixedDeltaTime);
  GameObject* enemy = FindEnemy();
  if (!enemy) {
    Focus = false;
    return;
  }
  engine::Transform* head = Head ? Head->transform() : transform();
  Focus =
      Lib::LookAt2DWithAngleSpeedReturnFocus(head, enemy->transform()->position2D(), kTurnSpeed);
  if (Focus) Attack();
}

void Tower::Attack() {
  if (!TimerManager_.TimerCompleteEnd("Reload")) return;
  for (TowerGun& gun : Guns) {
    if (!TowerAmmunitionController) break;
    // Asked again for each gun, since the previous shot may have emptied a type: with one round
    // left in the first type, gun one takes it and gun two gets the next type in the chain.
    TowerAmmo& ammo = TowerAmmunitionController->GetAmmo(TypeTower);
    if (gun.Shoot(ammo) && !MuzzleFlash.empty())
      if (GameObject* at = gun.GunObj.get())
        if (GameObject* flash = engine::Instantiate(MuzzleFlash, at->transform()->position2D(),
                                                    at->transform()->rotation(), at))
          engine::Destroy(flash, kMuzzleFlashLife);
  }
  // The reload restarts even when every gun was dry.
  TimerManager_.StartTimer("Reload", AttackSpeed);
}

void Tower::TakeDamage(const Damage& damage) {
  if (Destroyed) return;
  engine::Log::Info("Башне нанесен урон");
  HpCurrent -= damage.Value;
  // Exactly zero still stands: 100 points less 100 damage leaves 0.
  if (HpCurrent < 0) {
    Destroyed = true;
    if (SpawnTowerController) SpawnTowerController->RefreshAliveTowers();
    engine::Log::Info("Башня уничтожена");
    engine::Destroy(gameObject());
  }
}
