#pragma once
// The menu's shop page: the market (weapon ammunition in every currency it sells for, the
// Ruby-to-Zoded exchange, loot boxes), skins, tower ammunition and towers, each with what the
// player has and buy buttons that go through the store; and bags.
#include "platform/core/GameObject.h"

class UIMenu;

void BuildShopPage(UIMenu& menu, engine::GameObject* canvas, engine::GameObject* inventory);
