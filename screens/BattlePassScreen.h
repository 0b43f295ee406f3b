#pragma once
// The battle pass overlay, opened from the rating page: the current tier, the points to the
// next one with a bar, and the 30 tiers ten at a time, each with its free and its paid reward
// and a claim button once the tier is reached.
#include "platform/core/GameObject.h"

class UIMenu;

void BuildBattlePassScreen(UIMenu& menu, engine::GameObject* canvas, engine::GameObject* rating);
