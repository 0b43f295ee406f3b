/*
 * Runs the SDL_mixer device and plays one looping music track and short effects on it. The wanted
 * track is remembered apart from the device, so PlayMusic may come while it is closed and Open
 * then starts the track. Volumes are read from an open prefs store, and muting is a separate flag
 * on top, so it leaves the saved settings alone.
 */
#include "platform/render/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/AudioClip.h"

namespace engine {
namespace {
bool g_open = false;
bool g_muted = false;
// Goes up with each Close, so a number noted earlier shows that the device has been closed since.
uint64_t g_generation = 1;
uint64_t g_plays = 0;
std::map<std::string, uint64_t>& PlaysBySound() {
  static std::map<std::string, uint64_t> m;
  return m;
}
std::string g_music;           // the track asked for
Mix_Music* g_track = nullptr;  // its samples while the device is open

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// "theme" becomes theme.wav in the sounds folder, while a name with a slash or a dot, such as
// "theme.ogg", is used as it stands.
std::string TrackPath(const std::string& nameOrPath) {
  if (nameOrPath.find('/') != std::string::npos || nameOrPath.find('.') != std::string::npos)
    return nameOrPath;
  return Audio::SoundsDir() + "/" + nameOrPath + ".wav";
}

// Frees the old track before loading the wanted one; an empty name therefore just stops the music.
void StartTrack() {
  if (!g_open) return;
  if (g_track) {
    Mix_HaltMusic();
    Mix_FreeMusic(g_track);
    g_track = nullptr;
  }
  if (g_music.empty()) return;
  g_track = Mix_LoadMUS(TrackPath(g_music).c_str());
  if (!g_track) return;
  Audio::RefreshMusicVolume();
  Mix_PlayMusic(g_track, -1);
  // The new track is paused rather than skipped, so SetMuted(false) has something to resume.
  if (g_muted) Mix_PauseMusic();
}
}  // namespace

bool Audio::Open(std::string& error) {
  if (g_open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("cannot open the audio device: ") + Mix_GetError();
    // Undoes the successful init above, so a failed Open can be tried again from a clean start.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  g_open = true;
  StartTrack();
  return true;
}

void Audio::Close() {
  if (!g_open) return;
  Mix_HaltChannel(-1);
  if (g_track) {
    Mix_HaltMusic();
    Mix_FreeMusic(g_track);
    g_track = nullptr;
  }
  // Samples have to be freed while the mixer is still open.
  AudioClip::FreeAllSamples();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
  ++g_generation;
}

bool Audio::IsOpen() { return g_open; }
uint64_t Audio::generation() { return g_generation; }

float Audio::MasterVolume() { return g_muted ? 0 : MasterVolumeSetting(); }

float Audio::MasterVolumeSetting() {
  // Only an open save is read: reading would otherwise open the default one.
  if (!Prefs::IsOpen() || !Prefs::HasKey("Volume")) return 1;
  return Clamp01(Prefs::GetFloat("Volume"));
}

void Audio::SetMuted(bool muted) {
  if (g_muted == muted) return;
  g_muted = muted;
  if (!g_open) return;
  if (muted) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}
bool Audio::muted() { return g_muted; }

float Audio::MusicVolume() {
  if (!Prefs::IsOpen() || !Prefs::HasKey("MusicVolume")) return 0.6f;
  return Clamp01(Prefs::GetFloat("MusicVolume"));
}

void Audio::RefreshMusicVolume() {
  // Adding 0.5 rounds to the nearest step: 0.6 * 128 + 0.5 = 77.3, so 77.
  if (g_open) Mix_VolumeMusic(static_cast<int>(MusicVolume() * MIX_MAX_VOLUME + 0.5f));
}

void Audio::PlayMusic(const std::string& nameOrPath) {
  if (nameOrPath == g_music) return;
  g_music = nameOrPath;
  StartTrack();
}

const std::string& Audio::currentMusic() { return g_music; }

std::string Audio::SoundsDir(const std::string& builtIn) {
  if (const char* env = std::getenv("GRIMHOLD_SOUNDS_DIR"); env && *env) return env;
  std::error_code ec;
  if (std::filesystem::is_directory(builtIn, ec)) return builtIn;
  if (ec)
    Log::Warning("Audio: cannot look into the sounds folder " + builtIn + " (" + ec.message() +
                 "); sounds come from beside the game, or there is no sound");
  if (char* base = SDL_GetBasePath()) {
    // SDL's base path already ends with a separator, and the caller has to free it.
    std::string dir = std::string(base) + "sounds";
    SDL_free(base);
    return dir;
  }
  return "sounds";
}

uint64_t Audio::playsRequested() { return g_plays; }

uint64_t Audio::playsRequested(const std::string& sound) {
  auto it = PlaysBySound().find(sound);
  return it == PlaysBySound().end() ? 0 : it->second;
}

void Audio::CountPlay(const std::string& sound) {
  ++g_plays;
  if (!sound.empty()) ++PlaysBySound()[sound];
}

// Limits how often one sound may start within a frame. The counts are cleared when the frame
// number changes, and each name has its own.
bool Audio::TakePlay(const std::string& sound) {
  static long long frame = -1;
  static std::map<std::string, int> started;
  if (frame != Time::frameCount) {
    frame = Time::frameCount;
    started.clear();
  }
  return ++started[sound] <= kPlaysPerSoundPerFrame;
}

void Audio::PlayEffect(const std::string& nameOrPath, float volume) {
  if (nameOrPath.empty() || !TakePlay(nameOrPath)) return;
  AudioClipRef clip = AudioClip::Load(nameOrPath);
  if (!clip) return;
  // Counted before the chunk is checked, so playsRequested() includes plays that make no sound.
  CountPlay(clip->name());
  Mix_Chunk* c = clip->chunk();
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c, 0);
  float v = std::clamp(volume, 0.0f, 1.0f) * MasterVolume();
  // A channel keeps the volume of its previous sound, so it is set for each play. A negative
  // channel means none was free.
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace engine
