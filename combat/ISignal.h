#pragma once
// A listener told that something changed (the player entered or left a trigger).
class ISignal {
 public:
  virtual ~ISignal() = default;
  virtual void Signal() = 0;
};
