/*
 * Picks the gun a bot fights with and the direction it moves while fighting. ChooseBotWeapon ranks
 * the slots by BotFirePower, draws the winner unless it is already in hand and returns its reach;
 * BotFightMove turns a reach into the distance to keep from enemies.
 */
#include "bots/BotWeapons.h"

#include <algorithm>

#include "bots/BotInput.h"
#include "combat/GameSlots.h"
#include "combat/GunController.h"
#include "combat/TypeAmmo.h"
#include "combat/WeaponTable.h"
#include "inventory/TypeWeapon.h"
#include "platform/core/GameObject.h"

using engine::GameObject;
using engine::Vector2;

float BotReachOf(const Firearm&) {
  // Past this the scatter makes most shots miss: the bot fights nearer than a shot can fly.
  constexpr float kAimedRange = 150;
  return std::min(kAimedRange, Firearm::kBulletLifetime * WeaponTable::BulletSpeed());
}

float BotFirePower(const Firearm& gun) {
  // Zero keeps a gun without any rounds from being chosen; an empty magazine with a filled pool
  // still counts.
  if (gun.ammo_inMagazine <= 0 && gun.Pool() <= 0) return 0;
  // Every projectile flies as far: the gun that deals the most per second wins.
  return gun.damage * static_cast<float>(gun.countBullet) / gun.timeWaitShoot;
}

Vector2 BotFightMove(Vector2 me, Vector2 target, float reach, int strafe, Vector2 home) {
  constexpr float kHomeRadius = 260;  // beyond this it heads back to where it began
  Vector2 to = target - me;
  float distance = to.Length();
  Vector2 toward = to.Normalized();
  // Perpendicular to the target's direction: strafe 1 circles one way, -1 the other.
  Vector2 side{-toward.y * static_cast<float>(strafe), toward.x * static_cast<float>(strafe)};
  // A reach of 150 keeps 90. Fists keep 0, which also silences BotFlee, so the bot closes in.
  float keep = reach <= kBotFistReach ? 0 : std::clamp(reach * 0.6f, 20.0f, 130.0f);
  Vector2 flee = BotFlee(me, keep);
  Vector2 move;
  // Fleeing comes first, as any enemy may be too near, not just the target. Between keep and keep
  // + 10 the bot only circles, which stops it flipping between approach and retreat.
  if (flee.Length() > 0.05f)
    move = flee.Normalized() * 1.2f + side * 0.6f;
  else if (distance > keep + 10)
    move = toward + side * 0.4f;
  else
    move = side;
  Vector2 fromHome = me - home;
  float out = fromHome.Length() - kHomeRadius;
  // The pull home grows with distance: 1 at 300 units out, 2 at 340, where it outweighs the
  // fight's own move.
  if (out > 0) move -= fromHome.Normalized() * (out / 40);
  return move;
}

float ChooseBotWeapon(GameSlots* slots, float /*distance*/) {
  if (!slots) return kBotFistReach;
  // Slot 0 with the fists' reach stands when no gun has firepower above zero; on a tie the earlier
  // slot wins.
  int best = 0;
  float bestReach = kBotFistReach, bestFire = 0;
  for (size_t i = 0; i < slots->Game_Weapon.size(); ++i) {
    GameObject* w = slots->Game_Weapon[i].get();
    GunController* gun = w ? w->GetComponent<GunController>() : nullptr;
    if (!gun) continue;
    float fire = BotFirePower(*gun);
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
    // Stays Hands when the chosen slot holds no gun; otherwise the ammo decides the type.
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
