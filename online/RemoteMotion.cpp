/*
 * Turns timed poses into the one to draw. Add stores them in owner time and learns the clock
 * offset; At moves the local time onto the owner's clock and blends the two poses around it.
 */
#include "online/RemoteMotion.h"

#include <cmath>

namespace {
constexpr size_t kKeep = 32;  // about three seconds of poses

// Turns the short way: from 350 to 10 the difference -340 becomes 20, so halfway is 360. The
// result is not wrapped.
float LerpAngle(float a, float b, float t) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return a + d * t;
}
}  // namespace

void RemoteMotion::Add(double ownerTime, double localTime, Pose pose) {
  // The owner's clock may restart (a new round); older poses then mean nothing.
  if (!samples_.empty() && ownerTime + 1.0 < samples_.back().ownerTime) Clear();
  const double offset = localTime - ownerTime;
  if (!hasOffset_ || offset < offset_) {
    offset_ = offset;
    hasOffset_ = true;
  }
  // Keeps owner times strictly rising, so At never divides by zero.
  if (!samples_.empty() && ownerTime <= samples_.back().ownerTime) return;  // late or repeated
  samples_.push_back({ownerTime, pose});
  while (samples_.size() > kKeep) samples_.pop_front();
}

bool RemoteMotion::At(double localTime, Pose& out) const {
  if (samples_.empty()) return false;
  if (delay <= 0) {
    out = samples_.back().pose;
    return true;
  }
  // With offset 5 and delay 0.1, local time 12 asks for owner time 6.9.
  const double t = localTime - offset_ - delay;  // on the owner's clock
  if (t <= samples_.front().ownerTime) {
    out = samples_.front().pose;
    return true;
  }
  for (size_t i = 1; i < samples_.size(); ++i) {
    const Sample& b = samples_[i];
    if (t > b.ownerTime) continue;
    const Sample& a = samples_[i - 1];
    const float k = static_cast<float>((t - a.ownerTime) / (b.ownerTime - a.ownerTime));
    out.position = a.pose.position + (b.pose.position - a.pose.position) * k;
    out.rotation = LerpAngle(a.pose.rotation, b.pose.rotation, k);
    return true;
  }
  out = samples_.back().pose;
  return true;
}

void RemoteMotion::Clear() {
  samples_.clear();
  hasOffset_ = false;
}
