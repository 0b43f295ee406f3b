#pragma once
// The round's weapon slots. At the first frame each filled loadout slot becomes an icon in the
// weapon bar (pressing it takes that weapon in hand) and a hidden weapon object under the
// player's hand anchor. Exactly one weapon is in hand; slot 0 holds the melee weapon. Also
// writes the account's ammunition pools and, in Base defense, the tower ammunition counts into
// their display texts.
//
// Icon templates: child 0 of the icon's child 0 carries the magazine text; a Button on the icon
// takes the weapon in hand. Weapon templates keep their root at the hand anchor's pose and carry
// a GunController (firearms) or GunHands (melee).
#include <array>
#include <string>
#include <vector>

#include "inventory/TypeWeapon.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Color.h"

class InventoryController;
class InventorySimple;
namespace engine {
class Text;
}

// What the single-player and the online weapon slots share: the slot-button templates by weapon
// type and model number, the button placed in its frame, the hands pose of each weapon type and
// the account's five reserve counts.
struct WeaponIconLists {
  std::vector<std::string> ItemCanvas_Hands, ItemCanvas_Pistol, ItemCanvas_Rifle,
      ItemCanvas_Shotgun, ItemCanvas_Sniper;
  std::vector<std::string>* IconList(TypeWeapon t);
  const std::vector<std::string>* IconList(TypeWeapon t) const;
};
namespace weapon_slots {
// A weapon's slot button in its weapon bar frame: the frame's empty look (child 0) hidden, the
// button of model `numGun` filling the frame. Null when there is no such template.
engine::GameObject* PlaceButton(engine::GameObject& frame, const std::vector<std::string>* list,
                                int numGun);
// The magazine label of a slot button: the text of the first child of its first child.
engine::Text* MagazineLabel(engine::GameObject* button);
// The arm pose a weapon type shows: 0 pistol, 1 rifle and sniper, 2 shotgun, -1 none (fists).
int HandsPose(TypeWeapon t);
// Only weapon `index` of `weapons` (none when out of range) shown, with the arm pose of its type;
// returns the weapon shown, or null.
engine::GameObject* ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& weapons,
                             const std::array<engine::Ref<engine::GameObject>, 3>& poses,
                             TypeWeapon type, int index);
// The "Default" reserve counts of "Pistol", "Rifle", "Shotgun", "Sniper", "Special" into the
// texts, in that order (0 without an inventory).
void ShowReserves(::InventoryController* inv, const std::vector<engine::Ref<engine::Text>>& texts);
// The weapon bar's frame `inHand` marked, the others in the plain frame colour.
void MarkFrameInHand(const std::vector<engine::Ref<engine::GameObject>>& frames, int inHand);
}  // namespace weapon_slots

class GameSlots : public engine::Component, public WeaponIconLists {
 public:
  static constexpr int kBarFrames = 5;  // frames of the main loadout's weapon bar
  static constexpr int kNoGun = 99;     // idMainGun before the first pick
  // The weapon bar's frames: the one in hand is marked.
  static constexpr engine::Color kFrameColor{0.08f, 0.1f, 0.09f, 0.7f};
  static constexpr engine::Color kFrameInHandColor{0.91f, 0.64f, 0.24f, 0.9f};

  engine::Ref<::InventoryController> InventoryController;
  engine::Ref<engine::GameObject> childWeapon;
  std::array<engine::Ref<engine::GameObject>, 3> CurrentHands;
  std::vector<engine::Ref<engine::GameObject>> CanvasSlots;
  std::vector<std::string> ItemGame_Hands, ItemGame_Pistol, ItemGame_Rifle, ItemGame_Shotgun,
      ItemGame_Sniper;
  std::vector<engine::Ref<engine::Text>>
      SlotsAmmoWeapon;  // Pistol, Rifle, Shotgun, Sniper, Special
  std::vector<engine::Ref<engine::Text>> SlotsAmmoTurret;  // DMG_1 ... DMG_Through
  std::vector<engine::Ref<engine::GameObject>> Game_Weapon;
  std::vector<engine::Ref<engine::Text>> AmmmoCanvas;
  int idMainGun = kNoGun;

  void Start() override;

  void DrawGun_Canvas(const std::string& nameGun, TypeWeapon idWeapon, int numSlot, int numGun,
                      int ammoInGun);
  void DrawGun_Game(const std::string& nameGun, TypeWeapon idWeapon, int numGun, int ammoInGun);
  void SetWeapon(const std::string& nameGun, TypeWeapon idWeapon, int numSlot, int numGun,
                 int ammoInGun);
  void DrawPickGun(TypeWeapon idWeapon, int idWeaponInCanvas);
  // The reload button.
  void GunReload();
  void UpdateTotalAmmoWeapon();
  // Refreshes itself every 0.5 s once called.
  void UpdateTotalAmmoTurret();
  void SetDataCurrentMainWeapon(int Ammo_inMagazine, int idCanvas, int Main_SizeMagazine,
                                bool knife);

  // The weapon in hand, or null.
  engine::GameObject* WeaponInHand() const;
  // The inventory controller of the scene (the reference, else the scene's one).
  ::InventoryController* Inventory() const;

 private:
  const std::vector<std::string>* GameList(TypeWeapon t) const;
  InventorySimple* Loadout() const;
  void MarkSlotInHand();
};
