#pragma once
// The state of the current round, shared by every actor and controller as process-wide statics.
// Each mode scene holds one SetupGame; creating it resets the round. Leaving a scene does not,
// so a finished round stays readable until the next one starts.
#include "platform/core/Component.h"

class SetupGame : public engine::Component {
 public:
  static inline bool GameWin = false;
  static inline bool GameLose = false;
  static inline bool GamePause = false;       // an overlay is open
  static inline bool GameWaitRecive = false;  // online: the local player waits to be brought back
  static inline int WinCoinDefense = 175;     // defense build money
  static inline int WinCoinZoded = 0;
  static inline int WinCoinRuby = 0;
  static inline int WinCoinCandy = 0;
  static inline int KillEnemy = 0;
  static inline int KillBoss = 0;
  static inline int Killed = 0;
  static inline bool ModeSurvival = false;
  static inline bool ModeDefense = false;
  static inline bool ModeWave = false;

  static constexpr int kStartCoinDefense = 175;

  // Every field back to its start-of-round value.
  static void ResetRoundState();

  // The freeze test every round handler runs first: won, lost or paused (online: also waiting
  // to be brought back, which only the online mode ever sets).
  static bool Frozen() { return GameLose || GameWin || GamePause || GameWaitRecive; }

  // Resets as soon as the scene's builder adds it: the scene's components wake only when the
  // whole scene is built, so none of them sees the previous round.
  SetupGame() { ResetRoundState(); }
};
