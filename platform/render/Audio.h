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

  // 0 while muted, else MasterVolumeSetting().
  static float MasterVolume();
  // Where the generated sound effects are: $GRIMHOLD_SOUNDS_DIR, else the build's folder
  // (builtIn), else "sounds" beside the executable. A folder that cannot even be looked at (no
  // permission, a symlink loop) is skipped with a warning; never throws.
  static std::string SoundsDir(const std::string& builtIn = GRIMHOLD_SOUNDS_DIR);
  // The prefs float "Volume" (1 when never written).
  static float MasterVolumeSetting();
  // Silences everything at once (the app in the background) and lets it go on again.
  static void SetMuted(bool muted);
  static bool muted();

  // Looping background music: a generated track by name ("music_menu" ...) or a file, at the
  // prefs float "MusicVolume" (0.6 when never written). Playing the track already playing goes
  // on; an empty name stops the music. Headless runs only remember the name.
  static void PlayMusic(const std::string& nameOrPath);
  static const std::string& currentMusic();
  static float MusicVolume();
  // Applies a changed "MusicVolume" to the music playing.
  static void RefreshMusicVolume();
  // At most this many starts of one sound in one frame: a crowd of three hundred dying zombies
  // plays three groans, not three hundred. TakePlay counts a start and says whether it may sound.
  static constexpr int kPlaysPerSoundPerFrame = 3;
  static bool TakePlay(const std::string& sound);
  // A one-shot effect by name (or path) with no source of its own: menus and round events.
  static void PlayEffect(const std::string& nameOrPath, float volume = 1);

  // Plays requested since start, heard or not (sound checks in headless tests): all, and of one
  // sound.
  static uint64_t playsRequested();
  static uint64_t playsRequested(const std::string& sound);
  static void CountPlay(const std::string& sound = "");
};

}  // namespace engine
