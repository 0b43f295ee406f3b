#pragma once
// The calls the defense round makes into the in-round display and the round-end screen, which
// fill these in when they start. An empty hook does nothing, so the round runs without a display
// (tests, headless bots). The round-end screen itself is reached through RoundDisplay::DrawEndGame.
//
// The build-money purse belongs to the display but is plain round state, so it lives here and
// works with or without one.
#include <functional>

struct DefenseDisplay {
  // A level was completed: show its banner (reads the already advanced level).
  static inline std::function<void()> DrawWinLevel;
  // A core changed or the level moved on: redraw the core panels.
  static inline std::function<void()> DrawCoreHp;

  // Spends NeedMoney of the round's build money when there is that much, refreshing the coin
  // texts; false and nothing changed otherwise.
  static bool MoneyDefense(int NeedMoney);

  static void Reset() {
    DrawWinLevel = nullptr;
    DrawCoreHp = nullptr;
  }
  template <class F>
  static void Call(const F& hook) {
    if (hook) hook();
  }
};
