#pragma once
// Draws another client's object smoothly from the poses its owner streams about 11 times a
// second: each pose carries the owner's clock, the receiver learns the offset between the two
// clocks from the fastest arrivals and shows the pose the owner had `delay` seconds before the
// newest one it could have, interpolated between the two received poses around that moment.
// Past the newest pose it holds still (no guessing ahead); the first pose is shown at once.
#include <deque>

#include "platform/core/Math.h"

class RemoteMotion {
 public:
  struct Pose {
    engine::Vector2 position;
    float rotation = 0;  // degrees
  };

  static constexpr float kDefaultDelay = 0.1f;
  float delay = kDefaultDelay;  // seconds behind the owner; 0 shows the newest pose as it is

  // A pose the owner had at ownerTime (its clock), received at localTime (this client's clock).
  void Add(double ownerTime, double localTime, Pose pose);
  // What to draw at localTime; false while nothing has arrived.
  bool At(double localTime, Pose& out) const;
  bool HasPose() const { return !samples_.empty(); }
  void Clear();

 private:
  struct Sample {
    double ownerTime;
    Pose pose;
  };
  std::deque<Sample> samples_;  // by owner time, oldest first
  double offset_ = 0;           // localTime - ownerTime, the smallest seen (the fastest arrival)
  bool hasOffset_ = false;
};
