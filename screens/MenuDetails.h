#pragma once
// The menu's detail panels and the controls of its smaller handlers: the tower and tower
// ammunition details (opened from the towers page and the base defense start page), the currency
// shortcuts on the balances, and the rating page's refresh, calendar and account reset (asked
// for once more before everything is deleted).
#include "platform/core/GameObject.h"

class UIMenu;

// Builds the two detail overlays over the pages (into uiTowerDetails, uiAmmoDetails) and the
// buttons that open them.
void BuildDetailPanels(UIMenu& menu, engine::GameObject* canvas);
// The balances' Zoded and Ruby cells take a press: OpenGiveCoins(1) and OpenGiveCoins(0).
void BuildCoinShortcuts(UIMenu& menu, engine::GameObject* balances);
// Refresh, calendar and reset on the rating page; the reset's confirmation over everything.
void BuildRatingControls(UIMenu& menu, engine::GameObject* canvas, engine::GameObject* rating);
