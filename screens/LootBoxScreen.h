#pragma once
// The menu's loot boxes: the inventory's box page (each kind with its count and an open
// button), the opening overlay the loot box system animates (box, reel under a marker, prize
// places, open, skip and back buttons) and the pictures of the loot table.
#include "platform/core/GameObject.h"

class UIMenu;

void BuildLootBoxScreens(UIMenu& menu, engine::GameObject* canvas, engine::GameObject* inventory);
