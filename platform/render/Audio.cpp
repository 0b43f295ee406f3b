#include "platform/render/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/AudioClip.h"

namespace engine {
namespace {
bool g_open = false;
uint64_t g_generation = 1;
uint64_t g_plays = 0;
}  // namespace

bool Audio::Open(std::string& error) {
  if (g_open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("cannot open the audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  g_open = true;
  return true;
}

void Audio::Close() {
  if (!g_open) return;
  Mix_HaltChannel(-1);
  AudioClip::FreeAllSamples();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
  ++g_generation;
}

bool Audio::IsOpen() { return g_open; }
uint64_t Audio::generation() { return g_generation; }

float Audio::MasterVolume() {
  // Only an open save is read: reading would otherwise open the default one.
  if (!Prefs::IsOpen() || !Prefs::HasKey("Volume")) return 1;
  float v = Prefs::GetFloat("Volume");
  return v < 0 ? 0 : v > 1 ? 1 : v;
}

std::string Audio::SoundsDir(const std::string& builtIn) {
  if (const char* env = std::getenv("GRIMHOLD_SOUNDS_DIR"); env && *env) return env;
  std::error_code ec;
  if (std::filesystem::is_directory(builtIn, ec)) return builtIn;
  if (ec)
    Log::Warning("Audio: cannot look into the sounds folder " + builtIn + " (" + ec.message() +
                 "); sounds come from beside the game, or there is no sound");
  if (char* base = SDL_GetBasePath()) {
    std::string dir = std::string(base) + "sounds";
    SDL_free(base);
    return dir;
  }
  return "sounds";
}

uint64_t Audio::playsRequested() { return g_plays; }
void Audio::CountPlay() { ++g_plays; }

}  // namespace engine
