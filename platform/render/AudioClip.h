#pragma once
// A sound effect: one of the generated effects by name ("shot_pistol", "coin", "ui_click", ...)
// or a WAV file by path. The samples load when the device is open.
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // nullptr, with an error line in the log, when there is no such sound.
  static std::shared_ptr<AudioClip> Load(const std::string& nameOrPath);
  static void ClearCache();
  // Frees the samples of every clip (the device is closing).
  static void FreeAllSamples();

  explicit AudioClip(std::string name, std::string path)
      : name_(std::move(name)), path_(std::move(path)) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  // The samples for the open device; nullptr when closed or unreadable.
  Mix_Chunk* chunk();

 private:
  void FreeSamples();
  std::string name_, path_;
  Mix_Chunk* chunk_ = nullptr;
  uint64_t generation_ = 0;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine
