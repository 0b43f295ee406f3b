#pragma once
// The picture of a loot name: the weapon's class icon, the tower's or the tower ammunition's
// icon, coins, rubies or an ammunition box. The loot box reel, prize places, battle pass rewards
// and survival chests show them.
#include <string>

#include "platform/core/Records.h"

engine::PictureRef LootPicture(const std::string& name);
