/*
 * Plays a clip on a mixer channel and remembers the channel's number, so that later calls can stop
 * it or change its volume. The mixer may give a finished channel to another sound, so Stop and
 * isPlaying first check that the channel still holds this source's clip. PlayOneShot records no
 * channel and sets its volume once, at the start.
 */
#include "platform/render/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Audio.h"

namespace engine {

int AudioSource::Level(float scale) const {
  if (mute) return 0;
  // Volume 0.5, scale 1 and master volume 0.8 give 0.4, which is level 51 of the mixer's 128.
  float v = std::clamp(volume * scale, 0.0f, 1.0f) * Audio::MasterVolume();
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  Stop();
  if (!clip || !Audio::TakePlay(clip->name())) return;
  // Counted before the samples are asked for, so plays count with the device closed too.
  Audio::CountPlay(clip->name());
  Mix_Chunk* c = clip->chunk();
  if (!c) return;
  channel_ = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel_ >= 0) Mix_Volume(channel_, Level(1));
}

void AudioSource::Stop() {
  if (channel_ >= 0 && Audio::IsOpen() && clip && Mix_GetChunk(channel_) == clip->chunk())
    Mix_HaltChannel(channel_);
  channel_ = -1;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot || !Audio::TakePlay(oneShot->name())) return;
  Audio::CountPlay(oneShot->name());
  Mix_Chunk* c = oneShot->chunk();
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c, 0);
  if (ch >= 0) Mix_Volume(ch, Level(volumeScale));
}

bool AudioSource::isPlaying() const {
  return channel_ >= 0 && Audio::IsOpen() && clip && Mix_Playing(channel_) &&
         Mix_GetChunk(channel_) == clip->chunk();
}

void AudioSource::Update() {
  // Follow volume changes (a settings slider) while the clip plays.
  if (isPlaying()) Mix_Volume(channel_, Level(1));
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
