#include "defense/Tower.h"

#include <limits>

#include "defense/SpawnTowerController.h"
#include "defense/TowerAmmunitionController.h"
#include "foundation/Lib.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

using engine::GameObject;

void Tower::Start() {
  if (!TowerAmmunitionController)
    if (GameObject* holder = engine::FindWithTag("CoreController"))
      TowerAmmunitionController = holder->GetComponent<::TowerAmmunitionController>();
  if (!TimerManager_.SearchTimerByName("Reload")) TimerManager_.CreateTimer("Reload", true);
}

GameObject* Tower::FindEnemy() const {
  const engine::Vector2 from = transform()->position2D();
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  uint64_t bestId = 0;
  // The nearest enemy in sight; of equally near ones, the one whose collider is oldest (as a
  // walk of the hits in creation order would keep).
  engine::Physics2D::ForEachOverlapCircle(from, RangeVision, [&](engine::Collider2D* c) {
    GameObject* go = c->gameObject();
    // A collider on a child of the enemy's body counts as the enemy.
    if (go && !go->CompareTag("Enemy"))
      if (engine::Rigidbody2D* body = c->attachedRigidbody()) go = body->gameObject();
    if (!go || !go->CompareTag("Enemy") || go->IsDestroying()) return;
    float d = engine::Vector2::Distance(from, go->transform()->position2D());
    if (d < bestDistance || (d == bestDistance && c->id() < bestId)) {
      bestDistance = d;
      bestId = c->id();
      best = go;
    }
  });
  return best;
}

void Tower::FixedUpdate() {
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
    TowerAmmo& ammo = TowerAmmunitionController->GetAmmo(TypeTower);
    if (gun.Shoot(ammo) && !MuzzleFlash.empty())
      if (GameObject* at = gun.GunObj.get())
        if (GameObject* flash = engine::Instantiate(MuzzleFlash, at->transform()->position2D(),
                                                    at->transform()->rotation(), at))
          engine::Destroy(flash, kMuzzleFlashLife);
  }
  TimerManager_.StartTimer("Reload", AttackSpeed);
}

void Tower::TakeDamage(const Damage& damage) {
  if (Destroyed) return;
  engine::Log::Info("Башне нанесен урон");
  HpCurrent -= damage.Value;
  if (HpCurrent < 0) {
    Destroyed = true;
    if (SpawnTowerController) SpawnTowerController->RefreshAliveTowers();
    engine::Log::Info("Башня уничтожена");
    engine::Destroy(gameObject());
  }
}
