#pragma once
// The held flags of the on-screen touch zones, as the actors read them: the single-player
// values (the Player statics refer to these) and the interface an online player offers for its
// own copy.
class PlayerHeldInput {
 public:
  static inline bool hasMove = false;         // the move stick is held
  static inline bool hasShoot = false;        // the aim stick is held
  static inline bool hasShootWindow = false;  // the fire window is held
  // The fire window was pressed while the move stick was free, so its touch is the first one.
  static inline bool bFireFirst = false;
};

class IHeldInput {
 public:
  virtual ~IHeldInput() = default;
  virtual bool& HeldMove() = 0;
  virtual bool& HeldShoot() = 0;
  virtual bool& HeldShootWindow() = 0;
  virtual bool& HeldFireFirst() = 0;
};
