#pragma once
// The online projectile and fist: the player's projectile whose damage carries its owner's
// room user id as the author and which also stops at players (the online player ignores such
// hits, so nobody is hurt by a partner).
#include "combat/bullet.h"

class MPBullet : public bullet {
 public:
  MPBullet() { stopAtPlayers = true; }
};
