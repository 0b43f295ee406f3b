#include "bots/BotWeapons.h"

#include <algorithm>

#include "combat/GameSlots.h"
#include "combat/GunController.h"
#include "combat/TypeAmmo.h"
#include "combat/WeaponTable.h"
#include "inventory/TypeWeapon.h"
#include "platform/core/GameObject.h"

using engine::GameObject;

float BotReachOf(const GunController&) {
  // Past this the scatter makes most shots miss: the bot fights nearer than a shot can fly.
  constexpr float kAimedRange = 150;
  return std::min(kAimedRange, GunController::kBulletLifetime * WeaponTable::BulletSpeed());
}

float ChooseBotWeapon(GameSlots* slots, float /*distance*/) {
  if (!slots) return kBotFistReach;
  int best = 0;
  float bestReach = kBotFistReach, bestFire = 0;
  for (size_t i = 0; i < slots->Game_Weapon.size(); ++i) {
    GameObject* w = slots->Game_Weapon[i].get();
    GunController* gun = w ? w->GetComponent<GunController>() : nullptr;
    if (!gun) continue;
    if (gun->ammo_inMagazine <= 0 && gun->Pool() <= 0) continue;
    // Every projectile flies as far: the gun that deals the most per second wins.
    float fire = gun->damage * static_cast<float>(gun->countBullet) / gun->timeWaitShoot;
    if (fire > bestFire) {
      best = static_cast<int>(i);
      bestReach = BotReachOf(*gun);
      bestFire = fire;
    }
  }
  if (slots->idMainGun != best) {
    GameObject* w = slots->Game_Weapon.size() > static_cast<size_t>(best)
                        ? slots->Game_Weapon[static_cast<size_t>(best)].get()
                        : nullptr;
    TypeWeapon type = TypeWeapon::Hands;
    if (GunController* gun = w ? w->GetComponent<GunController>() : nullptr) {
      switch (gun->TypeCurrentAmmo) {
        case TypeAmmo::Ammo1:
          type = TypeWeapon::Rifle;
          break;
        case TypeAmmo::Ammo2:
          type = TypeWeapon::Shotgun;
          break;
        case TypeAmmo::Ammo3:
          type = TypeWeapon::Sniper;
          break;
        default:
          type = TypeWeapon::Pistol;
          break;
      }
    }
    slots->DrawPickGun(type, best);
  }
  return bestReach;
}
