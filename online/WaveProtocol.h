#pragma once
// What travels between the two clients of an online waves room: the remote calls (name,
// arguments in order, target set), the per-player properties and the streamed values. Both
// clients are built from this one list, so they interoperate.
//
// Calls through the director's view (kDirectorView, a scene view present once per client):
//   SyncMobsIds(int[] InputWaveMobIds)                 All
//   SyncCurrentLevel(int InputCurrentLevel)            All
//   SyncMustSpawnAtIndex(int InputMustSpawnAtIndex)    All
//   SpawnMobById(int IdMob, int SpawnPointId)          All       the admin, at most every 0.5 s
//   DestroyMobById(int InputMobId)                     All       whoever's copy died
//   SetMobTarget(int MobId, text TargetPlayerId)       Others    the admin
//   OnPlayerDie(text IdDiePlayer)                      All       the downed player's owner
//   RecivePlayerById(text IdRecivePlayer)              All       (no sender in the game)
//   Test(text TestMessage)                             -         (no sender in the game)
// Calls through a player's view (the player's weapons share it):
//   SpawnBullet(int GlobalID)                          All       the owner, once per shot
//   Shoot(int GlobalID)                                All       the owner, when a punch starts
//   DrawPickGun(int idWeapon, int numSlot, int GlobalID)  AllViaServer  the owner
// SpawnBullet and Shoot name the weapon (its index in the player's weapon list) because one view
// carries all of a player's weapons.
//
// Streams, owner to copies, at the serialization rate, in this order:
//   player: hit points (float), then its pose: x, y, rotation (floats) and the owner's clock in
//           seconds (float), which the copies use to draw it smoothly a little behind
//   fists:  handSwitch (bool), handAttack (bool), timeWaitShoot (float)
#include <cstdint>

namespace wire {

// The director's scene view.
constexpr int32_t kDirectorView = 1;
// The template every client creates its own player from when the map has loaded.
constexpr const char* kPlayerTemplate = "MPPlayer";

constexpr const char* SyncMobsIds = "SyncMobsIds";
constexpr const char* SyncCurrentLevel = "SyncCurrentLevel";
constexpr const char* SyncMustSpawnAtIndex = "SyncMustSpawnAtIndex";
constexpr const char* SpawnMobById = "SpawnMobById";
constexpr const char* DestroyMobById = "DestroyMobById";
constexpr const char* SetMobTarget = "SetMobTarget";
constexpr const char* OnPlayerDie = "OnPlayerDie";
constexpr const char* RecivePlayerById = "RecivePlayerById";
constexpr const char* Test = "Test";
constexpr const char* SpawnBullet = "SpawnBullet";
constexpr const char* Shoot = "Shoot";
constexpr const char* DrawPickGun = "DrawPickGun";

// Per-player properties.
constexpr const char* IsPlayerReady = "IsPlayerReady";
constexpr const char* PlayerLoadedLevel = "PlayerLoadedLevel";
constexpr const char* idSkin = "idSkin";

}  // namespace wire
