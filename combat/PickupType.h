#pragma once
// What a pickup gives.
enum class PickupType : int { Health = 0, Ammo = 1, Money = 2, Candy = 3 };
