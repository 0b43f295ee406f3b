#pragma once
// What the round screens ask of the rewarded advertisements, which live above them (ads/) and
// fill this in when they start. An empty hook does nothing: scenes and tests without
// advertisements play on.
#include <functional>

struct RoundAds {
  // Show the double-coins advertisement now, if one is loaded: the online round end calls it as
  // the round ends. The reward is paid to the scene's single-player round-end screen, if any.
  static inline std::function<void()> ShowDoubleCoin;

  static void Call(const std::function<void()>& hook) {
    if (hook) hook();
  }
};
