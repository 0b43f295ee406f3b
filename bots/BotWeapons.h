#pragma once
// How a bot takes a weapon in hand: the firearm with the longest reach that still has rounds in
// its magazine or pool, else the fists, picked through the weapon bar as a player would.
class GameSlots;
class GunController;

// Reach of the fists, from the hero's centre.
inline constexpr float kBotFistReach = 13;

// Units from a target at which the bot fires a gun: no farther than its projectile flies.
float BotReachOf(const GunController& gun);

// Takes the weapon in hand for an enemy `distance` away (the firearm with ammunition that deals
// the most per second, else the fists); returns the reach of what is in hand.
float ChooseBotWeapon(GameSlots* slots, float distance);
