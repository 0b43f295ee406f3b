#pragma once
// Plays clips at its volume (0..1, times the master volume). Play() plays its own clip, restarting
// it; PlayOneShot() layers a clip over whatever plays. Stops when disabled or destroyed.
#include "platform/core/Component.h"
#include "platform/render/AudioClip.h"
#include "platform/render/PointerEventData.h"

namespace engine {

class AudioSource : public Component, public IPointerPassive {
 public:
  AudioClipRef clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  bool isPlaying() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  int Level(float scale) const;
  int channel_ = -1;
};

}  // namespace engine
