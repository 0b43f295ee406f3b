/*
 * Clears the round's outcome flags, mode flags and counters, but refills the defense money to
 * kStartCoinDefense instead of zero.
 */
#include "foundation/SetupGame.h"

void SetupGame::ResetRoundState() {
  GameWin = false;
  GameLose = false;
  GamePause = false;
  GameWaitRecive = false;
  WinCoinDefense = kStartCoinDefense;
  WinCoinZoded = 0;
  WinCoinRuby = 0;
  WinCoinCandy = 0;
  KillEnemy = 0;
  KillBoss = 0;
  Killed = 0;
  ModeSurvival = false;
  ModeDefense = false;
  ModeWave = false;
}
