/*
 * Adds up elapsed time until it passes the target; ticks on a paused or complete timer change
 * nothing.
 */
#include "foundation/Timer.h"

void Timer::StartTimer(float NewTimeTarget) {
  TimeNow = 0;
  TimeTarget = NewTimeTarget;
  Complete = false;
}

float Timer::GetProgress() const {
  if (Complete) return 100;
  // With a target of 4 and 1 elapsed, 1 / 0.04 gives 25.
  return TimeNow / (TimeTarget / 100);
}

void Timer::CalculateTime(float InputfixedDeltaTime) {
  if (Pause || Complete) return;
  TimeNow += InputfixedDeltaTime;
  if (TimeNow > TimeTarget) Complete = true;
}
