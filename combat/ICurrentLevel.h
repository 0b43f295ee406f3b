#pragma once
// The level sequence as gates see it: which level is under way (0-based).
class ICurrentLevel {
 public:
  virtual ~ICurrentLevel() = default;
  virtual int GetCurrentLevel() const = 0;
};
