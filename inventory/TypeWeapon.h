#pragma once
// Weapon kind of a catalog weapon; stored as its integer value.

enum class TypeWeapon : int { Hands = 0, Pistol = 1, Rifle = 2, Shotgun = 3, Sniper = 4 };
