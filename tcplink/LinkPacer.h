#pragma once
// Holds a headless run to real time (one fixed step per 0.02 s of the wall clock), so a link
// host or client run from the command line talks to its peers at the pace a window would.
#include <chrono>

#include "platform/core/Component.h"

class LinkPacer : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  std::chrono::steady_clock::time_point start_;
  long long frames_ = 0;
};
