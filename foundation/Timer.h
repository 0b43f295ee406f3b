#pragma once
// One named countdown of a TimerManager: counts elapsed seconds up from 0 towards a target and
// completes on the first tick after which the elapsed time is strictly greater than the target.
#include <string>

class Timer {
 public:
  std::string NameTimer;
  float TimeNow = 0;
  float TimeTarget = 0;
  bool Complete = false;
  bool Pause = false;

  Timer() = default;
  Timer(float TimeNow_, float TimeTarget_, bool Complete_, std::string NameTimer_)
      : NameTimer(std::move(NameTimer_)),
        TimeNow(TimeNow_),
        TimeTarget(TimeTarget_),
        Complete(Complete_) {}

  // Restarts from 0 towards a new target; the pause flag is kept.
  void StartTimer(float NewTimeTarget);
  float GetTimeNow() const { return TimeNow; }
  // Percent of the target reached (not clamped); 100 once complete.
  float GetProgress() const;
  void CalculateTime(float InputfixedDeltaTime);
  void EndTimer() { Complete = true; }
};
