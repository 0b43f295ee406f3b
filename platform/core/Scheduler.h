#pragma once
// Delayed and repeating calls ("after 0.75 s", "every 0.1 s") on scaled time. A call whose
// owner has been destroyed is dropped.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Scheduler {
 public:
  using Id = uint64_t;
  static Scheduler& Get();

  Id After(Object* owner, float delay, std::function<void()> fn);
  // First call after firstDelay, then every interval (interval > 0).
  Id Every(Object* owner, float firstDelay, float interval, std::function<void()> fn);
  void Cancel(Id id);
  void CancelAll(Object* owner);
  bool IsScheduled(Object* owner) const;

  // Advances by a scaled delta and runs what is due, earliest first, ties in scheduling order.
  // Due times within 10 us count as reached: 0.02 s steps summed in floats fall just short.
  void Tick(float dt);
  double Now() const { return now_; }
  void Clear();

 private:
  struct Entry {
    Id id;
    Ref<Object> owner;
    bool has_owner;
    double due;
    float interval;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
  double now_ = 0;
  Id next_id_ = 1;
};

}  // namespace engine
