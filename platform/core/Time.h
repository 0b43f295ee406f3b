#pragma once
// Engine clocks. Game logic runs on the fixed step; frames use the scaled frame delta.

namespace engine {

struct Time {
  static constexpr float fixedDeltaTime = 0.02f;
  static inline float deltaTime = 0;  // scaled; equals fixedDeltaTime inside FixedUpdate
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;
  static inline double time = 0;       // scaled seconds since start
  static inline double fixedTime = 0;  // seconds of fixed steps run
  static inline double realtimeSinceStartup = 0;
  static inline long long frameCount = 0;
  static inline long long fixedStepCount = 0;
  static inline bool inFixedStep = false;
  // At most this many fixed steps catch up in one frame; the rest of the backlog is dropped.
  static inline int maxCatchUpSteps = 8;
  // Frame deltas longer than this are clamped (a debugger stop, a suspended phone).
  static inline float maximumDeltaTime = 0.3333333f;
  static void Reset();
};

}  // namespace engine
