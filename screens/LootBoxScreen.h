#pragma once
// The menu's loot boxes: the inventory's box page (each kind with its count and an open
// button), the opening overlay the loot box system animates (box, reel under a marker, prize
// places, open, skip and back buttons) and the pictures of the loot table.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Records.h"

class UIMenu;

// A loot name's picture: the weapon's class icon, the tower's or tower ammunition's icon, coins,
// rubies or an ammunition box.
engine::PictureRef LootPicture(const std::string& name);

void BuildLootBoxScreens(UIMenu& menu, engine::GameObject* canvas, engine::GameObject* inventory);
