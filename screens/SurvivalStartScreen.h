#pragma once
// The survival start page of the battle page: the six weapon sets (what each holds, bought or
// chosen), the set taken into the round, and the way in.
#include "platform/core/GameObject.h"

class UIMenu;

// Fills the survival start page (the battle page's first mode panel).
void BuildSurvivalStart(UIMenu& menu, engine::GameObject* page, engine::GameObject* canvas);
