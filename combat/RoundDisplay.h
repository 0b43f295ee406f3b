#pragma once
// The calls combat makes into the round's on-screen display, which lives above combat and fills
// these in when it starts (single-player and online displays alike). An empty hook does nothing,
// so actors work in scenes without a display and in tests.
#include <functional>

struct RoundDisplay {
  // Kills and round coins changed (enemy deaths, candy).
  static inline std::function<void()> UpdateCoin;
  // The weapon in hand: rounds in the magazine, its size, or the melee weapon.
  static inline std::function<void(float inMagazine, float sizeMagazine, bool knife)>
      UpdateMainWeaponUI;
  // A reload under way: elapsed and total seconds.
  static inline std::function<void(float elapsed, float total)> UIReload;
  // The player's start selects the two-stick scheme through the display (with its events).
  static inline std::function<void()> Move_Android;
  // The round is lost: show the round-end screen.
  static inline std::function<void()> DrawEndGame;
  // Online: a killed mob is removed on every client by the wave director.
  static inline std::function<void(int MobUnicalId)> DestroyOnlineMob;

  static void Reset() {
    UpdateCoin = nullptr;
    UpdateMainWeaponUI = nullptr;
    UIReload = nullptr;
    Move_Android = nullptr;
    DrawEndGame = nullptr;
    DestroyOnlineMob = nullptr;
  }
  template <class F, class... A>
  static void Call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
  }
};
