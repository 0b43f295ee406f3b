/*
 * Spends build money only after checking the purse, so a purchase cannot take it below zero.
 */
#include "defense/DefenseDisplay.h"

#include "combat/RoundDisplay.h"
#include "foundation/SetupGame.h"

bool DefenseDisplay::MoneyDefense(int NeedMoney) {
  if (SetupGame::WinCoinDefense < NeedMoney) return false;
  SetupGame::WinCoinDefense -= NeedMoney;
  RoundDisplay::Call(RoundDisplay::UpdateCoin);
  return true;
}
