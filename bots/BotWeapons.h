#pragma once
// How a bot takes a weapon in hand: the firearm with the longest reach that still has rounds in
// its magazine or pool, else the fists, picked through the weapon bar as a player would.
#include "platform/core/Math.h"

class Firearm;
class GameSlots;

// Reach of the fists, from the hero's centre.
inline constexpr float kBotFistReach = 13;

// Units from a target at which the bot fires a gun: no farther than its projectile flies.
float BotReachOf(const Firearm& gun);
// What a firearm deals per second, 0 once it has no rounds in its magazine or pool: the bots
// take the strongest (the single-player and the online one alike).
float BotFirePower(const Firearm& gun);

// Takes the weapon in hand for an enemy `distance` away (the firearm with ammunition that deals
// the most per second, else the fists); returns the reach of what is in hand.
float ChooseBotWeapon(GameSlots* slots, float distance);

// Where a fighting bot steers (a direction, not yet of length 1): back away from whatever comes
// nearer than the weapon hits from (the closer, the harder), close in on a target out of reach,
// circle (`strafe` 1 or -1) so chasers trail behind, and never wander far from `home`.
engine::Vector2 BotFightMove(engine::Vector2 me, engine::Vector2 target, float reach, int strafe,
                             engine::Vector2 home);
