/*
 * Finds sounds by name, keeps one shared clip per name, and reads the samples only when chunk() is
 * asked for them with the device open. Samples belong to one device generation: chunk() loads them
 * again after the generation has moved on, and FreeSamples gives them back to the mixer only while
 * the device that loaded them is still open.
 */
#include "platform/render/AudioClip.h"

#include <SDL_mixer.h>

#include <map>

#include "platform/core/Log.h"
#include "platform/files/AssetFile.h"
#include "platform/render/Audio.h"

namespace engine {
namespace {
std::map<std::string, AudioClipRef>& Cache() {
  static std::map<std::string, AudioClipRef> c;
  return c;
}
}  // namespace

AudioClipRef AudioClip::Load(const std::string& name) {
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  std::string path = name;
  // A name with neither slash nor dot gets the folder and ending added: "coin" becomes "coin.wav"
  // in SoundsDir(), while "coin.wav" is used as a path as it stands.
  if (name.find('/') == std::string::npos && name.find('.') == std::string::npos)
    path = Audio::SoundsDir() + "/" + name + ".wav";
  if (!AssetFile::Exists(path)) {
    Log::Error("Audio: no sound " + name + " (" + path + ")");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(name, path);
  Cache()[name] = clip;
  return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

void AudioClip::FreeAllSamples() {
  for (auto& [name, clip] : Cache()) clip->FreeSamples();
}

void AudioClip::FreeSamples() {
  if (chunk_ && Audio::IsOpen() && generation_ == Audio::generation()) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  generation_ = 0;
}

AudioClip::~AudioClip() { FreeSamples(); }

Mix_Chunk* AudioClip::chunk() {
  if (!Audio::IsOpen()) return nullptr;
  if (generation_ != Audio::generation()) {
    chunk_ = nullptr;  // freed with the old device
    // Stored before the load, so an unreadable file is tried and logged once per generation, not
    // at every play.
    generation_ = Audio::generation();
    chunk_ = Mix_LoadWAV(path_.c_str());
    if (!chunk_) Log::Error("Audio: cannot read " + path_ + ": " + Mix_GetError());
  }
  return chunk_;
}

}  // namespace engine
