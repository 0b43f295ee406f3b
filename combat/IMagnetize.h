#pragma once
// Loot that a collector can pull towards itself.
class IMagnetize {
 public:
  virtual ~IMagnetize() = default;
  virtual bool StartedMagnetize() const = 0;
  virtual void SetStartedMagnetize(bool on) = 0;
  virtual bool MagnetizeComplete() const = 0;
  virtual void SetMagnetizeComplete(bool on) = 0;
  // Distance moved per fixed step, and what it grows by each step.
  virtual float MagnetizeSpeed() const = 0;
  virtual void SetMagnetizeSpeed(float v) = 0;
  virtual float MagnetizeAcceleration() const = 0;
  virtual void SetMagnetizeAcceleration(float v) = 0;
};
