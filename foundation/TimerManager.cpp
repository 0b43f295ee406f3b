/*
 * Keeps named timers in two lists and moves each between them as it finishes or restarts.
 * CreateTimer refuses a name found in either list, so a name matches at most one timer and lookups
 * can stop at the first hit. CalculateAllTime and TimerStop move timers to CompleteTimers, and
 * StartTimer brings them back. Owners poll by name, so a timer must be created before it is
 * started.
 */
#include "foundation/TimerManager.h"

#include "platform/core/Log.h"

Timer* TimerManager::FindIn(std::vector<Timer>& list, const std::string& name) {
  for (Timer& t : list)
    if (t.NameTimer == name) return &t;
  return nullptr;
}

const Timer* TimerManager::FindIn(const std::vector<Timer>& list, const std::string& name) const {
  for (const Timer& t : list)
    if (t.NameTimer == name) return &t;
  return nullptr;
}

void TimerManager::LogMissing(const std::string& name) {
  engine::Log::Error("Не создан таймер с названием \"" + name +
                     "\", метод CreateTimer используйте чтобы создать таймер.");
}

void TimerManager::CreateTimer(float TimeNow, float TimeTarget, bool Complete,
                               const std::string& NameTimer) {
  if (SearchTimerByName(NameTimer)) {
    engine::Log::Error(
        "Нельзя создавать таймеры с одинаковым названием в одном и том же менеджере, \"" +
        NameTimer + "\" уже существует.");
    return;
  }
  // The Complete flag alone picks the list; TimeNow is not compared with TimeTarget here.
  auto& list = Complete ? CompleteTimers : ActiveTimers;
  list.emplace_back(TimeNow, TimeTarget, Complete, NameTimer);
  // Room for every timer in both lists, so that ticks never allocate.
  size_t total = ActiveTimers.size() + CompleteTimers.size();
  ActiveTimers.reserve(total);
  CompleteTimers.reserve(total);
}

void TimerManager::CreateTimer(const std::string& NameTimer, bool End) {
  CreateTimer(0, 0, End, NameTimer);
}

void TimerManager::StartTimer(const std::string& NameTimer, float NewTimeTarget) {
  for (size_t i = 0; i < CompleteTimers.size(); ++i) {
    if (CompleteTimers[i].NameTimer != NameTimer) continue;
    // The timer is moved out before the erase, which shifts later entries over its slot.
    Timer t = std::move(CompleteTimers[i]);
    CompleteTimers.erase(CompleteTimers.begin() + static_cast<long>(i));
    // This clears Complete but keeps Pause: a timer paused earlier joins ActiveTimers and stands
    // still until TimerUnPause.
    t.StartTimer(NewTimeTarget);
    ActiveTimers.push_back(std::move(t));
    return;
  }
  if (Timer* t = FindIn(ActiveTimers, NameTimer)) {
    t->StartTimer(NewTimeTarget);
    return;
  }
  LogMissing(NameTimer);
}

bool TimerManager::TimerCompleteEnd(const std::string& NameTimer) const {
  // Stays true on every poll until StartTimer is called, so an owner that acts on it must restart
  // the timer to avoid acting again. An unknown name gives false.
  return FindIn(CompleteTimers, NameTimer) != nullptr;
}

float TimerManager::GetTimeNowByName(const std::string& NameTimer) const {
  if (const Timer* t = FindIn(ActiveTimers, NameTimer)) return t->TimeNow;
  if (const Timer* t = FindIn(CompleteTimers, NameTimer)) return t->TimeNow;
  // An unknown name gives 0 without a log entry, the same as a timer just started;
  // SearchTimerByName tells them apart.
  return 0;
}

void TimerManager::TimerPause(const std::string& NameTimer) {
  Timer* t = FindIn(ActiveTimers, NameTimer);
  if (!t) t = FindIn(CompleteTimers, NameTimer);
  if (t) t->Pause = true;
}

void TimerManager::TimerUnPause(const std::string& NameTimer) {
  Timer* t = FindIn(ActiveTimers, NameTimer);
  if (!t) t = FindIn(CompleteTimers, NameTimer);
  if (t) t->Pause = false;
}

// Works on paused timers too; a name that is finished or unknown is ignored without a log entry.
void TimerManager::TimerStop(const std::string& NameTimer) {
  for (size_t i = 0; i < ActiveTimers.size(); ++i) {
    if (ActiveTimers[i].NameTimer != NameTimer) continue;
    // Complete is set before the move, so the flag agrees with the list the timer lands in.
    ActiveTimers[i].EndTimer();
    CompleteTimers.push_back(std::move(ActiveTimers[i]));
    ActiveTimers.erase(ActiveTimers.begin() + static_cast<long>(i));
    return;
  }
}

float TimerManager::TimerProgress(const std::string& NameTimer) const {
  if (const Timer* t = FindIn(ActiveTimers, NameTimer)) return t->GetProgress();
  if (FindIn(CompleteTimers, NameTimer)) return 100;
  LogMissing(NameTimer);
  return 0;
}

bool TimerManager::SearchTimerByName(const std::string& NameTimer) const {
  return FindIn(ActiveTimers, NameTimer) || FindIn(CompleteTimers, NameTimer);
}

void TimerManager::CalculateAllTime(float InputfixedDeltaTime) {
  size_t i = 0;
  while (i < ActiveTimers.size()) {
    Timer& t = ActiveTimers[i];
    t.CalculateTime(InputfixedDeltaTime);
    if (t.Complete) {
      // The index stays put after the erase because the next timer slides into this slot. With A,
      // B, C and B finishing at index 1, C moves to 1 and still gets its tick; advancing would
      // skip it. The reference t must not be used after the erase, as it then no longer means the
      // finished timer.
      CompleteTimers.push_back(std::move(t));
      ActiveTimers.erase(ActiveTimers.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}
