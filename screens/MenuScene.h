#pragma once
// "Menu": the meta-game scene. Its menu object carries the account (InventoryController,
// DataUser), the grant catalog, loot boxes, prize cards, battle pass, user level, store and
// survival sets; building it runs the first launch and the menu-visit patches.
#include "platform/core/GameObject.h"

void RegisterMenuScene();
// Builds the scene's objects into the current scene (what the registered builder does).
engine::GameObject* BuildMenuScene();
