#pragma once
// A component's own set of named timers, advanced by the fixed step at the start of the owner's
// FixedUpdate and polled by name. Running and paused timers sit in ActiveTimers, finished ones
// in CompleteTimers until started again; both keep insertion order.
//
//   timers.CreateTimer("TryAttack", false);
//   timers.CalculateAllTime(engine::Time::fixedDeltaTime);
//   if (timers.TimerCompleteEnd("TryAttack")) { Attack(); timers.StartTimer("TryAttack", 0.1f); }
#include <string>
#include <vector>

#include "foundation/Timer.h"

class TimerManager {
 public:
  std::vector<Timer> ActiveTimers;
  std::vector<Timer> CompleteTimers;

  // Logs an error and creates nothing if the name is already taken in this manager.
  void CreateTimer(float TimeNow, float TimeTarget, bool Complete, const std::string& NameTimer);
  // Target 0: ready at once when End is set, else complete after the first tick.
  void CreateTimer(const std::string& NameTimer, bool End);
  // Restarts a finished timer (moving it to the end of ActiveTimers) or a running one in place.
  void StartTimer(const std::string& NameTimer, float NewTimeTarget);
  bool TimerCompleteEnd(const std::string& NameTimer) const;
  float GetTimeNowByName(const std::string& NameTimer) const;
  void TimerPause(const std::string& NameTimer);
  void TimerUnPause(const std::string& NameTimer);
  // Finishes a running timer now, keeping its elapsed time.
  void TimerStop(const std::string& NameTimer);
  float TimerProgress(const std::string& NameTimer) const;
  bool SearchTimerByName(const std::string& NameTimer) const;
  // The tick: advances every running timer and moves the finished ones over, in order.
  void CalculateAllTime(float InputfixedDeltaTime);

 private:
  Timer* FindIn(std::vector<Timer>& list, const std::string& name);
  const Timer* FindIn(const std::vector<Timer>& list, const std::string& name) const;
  static void LogMissing(const std::string& name);
};
