#pragma once
// The menu as the player meets it: the account's scene (economy's BuildMenuScene) plus the
// page switcher (UIMenu) and the screens around its pages: the main tabs (inventory, battle,
// shop, rating), the inventory and shop tabs, the battle page with the mode choice and the
// base defense start, the rating page and the three notices.
#include "platform/core/GameObject.h"

class UIMenu;

// Registers "Menu" as the account scene with its pages and switcher.
void RegisterMenuScreen();
// Adds the switcher and its screens to a built account scene; returns the switcher.
UIMenu* BuildMenuScreen(engine::GameObject* menu);
