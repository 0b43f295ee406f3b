/*
 * Sleeps in each update until that frame's due time, counted from the start, so that uneven frames
 * do not add up to drift.
 */
#include "tcplink/LinkPacer.h"

#include <thread>

#include "platform/core/Time.h"

void LinkPacer::Start() { start_ = std::chrono::steady_clock::now(); }

void LinkPacer::Update() {
  ++frames_;
  auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(frames_ * engine::Time::fixedDeltaTime));
  auto now = std::chrono::steady_clock::now();
  if (due > now) {
    std::this_thread::sleep_until(due);
  } else if (now - due > std::chrono::seconds(1)) {
    // More than a second behind, the start moves so this frame is due now; smaller lags are made
    // up by not sleeping.
    start_ = now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(frames_ * engine::Time::fixedDeltaTime));
  }
}
