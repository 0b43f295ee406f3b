#pragma once
// Actions received by a link thread, waiting for the main thread: the receiving thread adds,
// the main thread takes everything at once. Shared by owner, so either side may go first.
#include <mutex>
#include <vector>

#include "tcplink/InternetAction.h"

class InternetActionInbox {
 public:
  void Add(std::vector<InternetAction> actions) {
    std::lock_guard lock(mutex_);
    for (auto& a : actions) InternetAction_.push_back(std::move(a));
  }
  std::vector<InternetAction> TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<InternetAction> out;
    out.swap(InternetAction_);
    return out;
  }
  size_t Size() const {
    std::lock_guard lock(mutex_);
    return InternetAction_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<InternetAction> InternetAction_;
};
