#pragma once
// The player's object templates and the in-round weapon bar:
//   "Player"              the hero (tag and name "Player"): body, hands poses, weapon anchor
//   "Weapon_<NameItem>"   a weapon in the hand, one per row of assets/data/weapons.json
//   "WeaponIcon_<NameItem>" its weapon bar icon
//   "PlayerBullet"        the player's projectile
//   "MuzzleFlash"         the flash of a shot
// The hero bleeds with the fight effect "Blood" of CombatTemplates.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "combat/WeaponStats.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace engine
class Firearm;
class Fists;
class GameSlots;
class Player;
class bullet;
struct WeaponIconLists;

// The hero's body as both the single-player and the online player are built: tag and name
// "Player", its layer, rigid body, collider, figure (returned), hands poses and weapon anchor.
engine::SpriteRenderer* BuildHeroBody(engine::GameObject& go);

// The parts of the weapon templates, so that the online player's weapons are the same objects
// with their own components on top:
//   projectile  its layer, body, collider and tracer
//   firearm     the weapon row's values into `gun`; children 0 fire point, 1 aiming line,
//               2 flash point, 3 picture; an audio source
//   fists       the two hands of `hands` with their disabled hit boxes (each a projectile made
//               by `hitBox`, marked as hands) and swings
void BuildProjectileBody(engine::GameObject& go);
void BuildFirearmBody(engine::GameObject& go, const WeaponStats& w, Firearm& gun);
void BuildFistsBody(engine::GameObject& go, const WeaponStats& w, Fists& hands,
                    const std::function<bullet*(engine::GameObject& hand)>& hitBox);

// Registers every template above (the weapon rows are read from the data table).
void RegisterPlayerTemplates();

// The physics layers of the hero and of its projectiles; projectiles meet neither each other
// nor the hero. Named on first use.
int PlayerLayer();
int PlayerProjectileLayer();

// The template names of the weapon rows, by type and IDNum, into the slot lists: the slot-button
// templates alone (the online slots), or those and the weapons in the hand.
void FillWeaponIconLists(WeaponIconLists& lists);
void FillWeaponTemplateLists(GameSlots& slots);

// The weapon bar's parts on a canvas, the single-player and the online one alike: `frames` slot
// frames along the bottom (child 0 of each the empty look), the account's five pool counts at the
// top left and the reload button above the bar.
struct WeaponBarParts {
  engine::GameObject* bar = nullptr;
  std::vector<engine::Ref<engine::GameObject>> frames;
  std::vector<engine::Ref<engine::Text>> pools;  // Pistol, Rifle, Shotgun, Sniper, Special
  engine::Button* reload = nullptr;
};
WeaponBarParts BuildWeaponBarParts(engine::GameObject* canvas, int frames);

// A weapon bar along the bottom of a canvas for the player: `frames` slot frames (one per loadout
// slot), the pool texts and the reload button, with GameSlots wired to the player's hand anchor
// and hands poses.
GameSlots* BuildWeaponBar(engine::GameObject* canvas, engine::GameObject* player, int frames = 5);

// The hero's side of a round scene: the account object (inventory and account data, seeded on a
// first launch), the hero at `at` with `camera` following it, and the weapon bar on `canvas`.
struct PlayerRound {
  engine::GameObject* account = nullptr;
  engine::GameObject* hero = nullptr;
  GameSlots* slots = nullptr;
};
PlayerRound AddPlayerRound(engine::GameObject* canvas, engine::Vector2 at, engine::Camera* camera);
