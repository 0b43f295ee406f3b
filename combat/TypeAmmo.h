#pragma once
// A firearm's ammunition pool selector: Ammo0..Ammo3 read the "Pistol", "Rifle", "Shotgun" and
// "Sniper" pools. Ammo4 is never assigned.
enum class TypeAmmo : int { Hands = 0, Ammo0 = 1, Ammo1 = 2, Ammo2 = 3, Ammo3 = 4, Ammo4 = 5 };
