/*
 * Keeps delayed and repeating calls in one list, timed against a clock that Tick advances.
 * Cancelling only marks an entry. Tick passes over marked entries and erases them once nothing
 * more is due.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler& Scheduler::Get() {
  static Scheduler s;
  return s;
}

Scheduler::Id Scheduler::After(Object* owner, float delay, std::function<void()> fn) {
  return Every(owner, delay, 0, std::move(fn));
}

Scheduler::Id Scheduler::Every(Object* owner, float firstDelay, float interval,
                               std::function<void()> fn) {
  Id id = next_id_++;
  // has_owner is stored apart because an empty Ref alone could mean either no owner or a destroyed
  // one.
  entries_.push_back({id, Ref<Object>(owner), owner != nullptr, now_ + std::max(0.0f, firstDelay),
                      interval, std::move(fn)});
  return id;
}

void Scheduler::Cancel(Id id) {
  for (auto& e : entries_)
    if (e.id == id) e.cancelled = true;
}

void Scheduler::CancelAll(Object* owner) {
  for (auto& e : entries_)
    if (e.has_owner && e.owner.get() == owner) e.cancelled = true;
}

bool Scheduler::IsScheduled(Object* owner) const {
  for (auto& e : entries_)
    if (!e.cancelled && e.has_owner && e.owner.get() == owner) return true;
  return false;
}

void Scheduler::Tick(float dt) {
  now_ += dt;
  // Run due entries one at a time: a call may schedule or cancel others.
  for (;;) {
    Entry* best = nullptr;
    for (auto& e : entries_) {
      if (e.cancelled || e.due > now_ + 1e-5) continue;
      if (e.has_owner && !e.owner) {
        e.cancelled = true;
        continue;
      }
      if (!best || e.due < best->due || (e.due == best->due && e.id < best->id)) best = &e;
    }
    if (!best) break;
    // fn is copied and the entry updated before the call, because fn may schedule more and
    // reallocate entries_, leaving best dangling. A repeat can run several times in one Tick: due
    // at 0.1, every 0.1, with now_ at 0.25, it runs for 0.1 and 0.2.
    auto fn = best->fn;
    if (best->interval > 0) {
      best->due += best->interval;
    } else {
      best->cancelled = true;
    }
    fn();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

void Scheduler::Clear() {
  entries_.clear();
  now_ = 0;
}

}  // namespace engine
