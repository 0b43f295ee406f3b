#pragma once
// The online player's weapons: every weapon of the catalog as an object under the player's hand
// anchor (its index is the weapon's global number, the same on both clients), the slot bar of
// the own player (one button per filled slot of the main loadout) and the shown weapon, switched
// only by DrawPickGun through the room's server so both copies switch at the same point.
#include <array>
#include <string>
#include <vector>

#include "combat/GameSlots.h"
#include "inventory/TypeWeapon.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class InventoryController;
class MPPlayer;
class MP_UIGame;
namespace engine {
class Text;
}

class MPGameSlots : public engine::Component, public WeaponIconLists {
 public:
  static constexpr int kNone = 99;

  engine::Ref<::InventoryController> InventoryController;
  std::array<engine::Ref<engine::GameObject>, 3> CurrentHands;
  std::vector<engine::Ref<engine::Text>>
      SlotsAmmoWeapon;  // Pistol, Rifle, Shotgun, Sniper, Special
  std::vector<engine::Ref<engine::GameObject>> CanvasSlots;
  std::vector<engine::Ref<engine::GameObject>> Game_Weapon;
  std::vector<engine::Ref<engine::Text>> AmmmoCanvas;  // in the order the buttons were made
  engine::Ref<::MPPlayer> MPPlayer;
  engine::Ref<::MP_UIGame> MP_UIGame;
  int idMainGun = kNone;
  // The view ids of the weapons in Game_Weapon order, chosen by the owner (room creation data).
  std::vector<int32_t> WeaponViews;

  void Awake() override;
  void Start() override;

  void DrawGun_Canvas(const std::string& nameGun, TypeWeapon idWeapon, int numSlot, int numGun,
                      int GlobalID);
  void SetWeapon(const std::string& nameGun, TypeWeapon idWeapon, int numSlot, int numGun,
                 int GlobalID);
  void DrawPickGun(TypeWeapon idWeapon, int numSlot, int GlobalID);
  void SendPickGun(TypeWeapon idWeapon, int numSlot, int GlobalID);
  void GunReload();
  void UpdateTotalAmmoWeapon();
  void SetDataCurrentMainWeapon(float Ammo_inMagazine, int idCanvas, float Main_SizeMagazine,
                                bool knife);
  ::InventoryController* Inventory() const;

  // Every catalog weapon's template, by global number ("MPWeapon_<NameItem>").
  static std::vector<std::string> WeaponTemplates();

 private:
  void BuildWeapons();
  bool built_ = false;
};

// Registers "MPWeapon_<NameItem>" for every weapon row and "MPPlayerBullet".
void RegisterMPWeaponTemplates();
