#include "bots/BotWeapons.h"

#include "combat/GameSlots.h"
#include "combat/GunController.h"
#include "combat/TypeAmmo.h"
#include "combat/WeaponTable.h"
#include "inventory/TypeWeapon.h"
#include "platform/core/GameObject.h"

using engine::GameObject;

float BotReachOf(const GunController& gun) {
  return gun.bulletLifetime * WeaponTable::BulletSpeed();
}

float ChooseBotWeapon(GameSlots* slots, float distance) {
  if (!slots) return kBotFistReach;
  int best = 0;
  float bestReach = kBotFistReach;
  for (size_t i = 0; i < slots->Game_Weapon.size(); ++i) {
    GameObject* w = slots->Game_Weapon[i].get();
    GunController* gun = w ? w->GetComponent<GunController>() : nullptr;
    if (!gun) continue;
    if (gun->ammo_inMagazine <= 0 && gun->Pool() <= 0) continue;
    float reach = BotReachOf(*gun);
    // Close in, a short gun that hits beats a long one; otherwise the longest reach wins.
    bool better = reach > bestReach || (best == 0 && reach >= distance);
    if (better) {
      best = static_cast<int>(i);
      bestReach = reach;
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
