#pragma once
// The sound device (SDL2_mixer). Headless runs do not open it: sources then play silently.
// Every sound is scaled by the prefs float "Volume" when the save holds one (full volume when the
// key has never been written).
#include <cstdint>
#include <string>

namespace engine {

class Audio {
 public:
  // Opens the device (idempotent). False with the reason; the game then plays without sound.
  static bool Open(std::string& error);
  static void Close();
  static bool IsOpen();
  // Bumped by every Close: sounds loaded before must be loaded again.
  static uint64_t generation();

  static float MasterVolume();
  // Where the generated sound effects are: $GRIMHOLD_SOUNDS_DIR, else the build's folder
  // (builtIn), else "sounds" beside the executable. A folder that cannot even be looked at (no
  // permission, a symlink loop) is skipped with a warning; never throws.
  static std::string SoundsDir(const std::string& builtIn = GRIMHOLD_SOUNDS_DIR);
  // Plays requested since start, heard or not (sound checks in headless tests).
  static uint64_t playsRequested();
  static void CountPlay();
};

}  // namespace engine
