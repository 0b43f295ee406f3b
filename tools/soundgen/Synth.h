#pragma once
// A mono sample buffer and the handful of building blocks the sound recipes are made of:
// oscillators with pitch sweeps, noise, envelopes, one-pole filters and mixing.
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw };

class Synth {
 public:
  explicit Synth(float seconds);

  // A tone from f0 to f1 Hz (exponential sweep) starting at `start`, shaped by an attack and an
  // exponential decay of `decay` seconds (the time to fall to about a third).
  void Tone(Wave wave, float start, float length, float f0, float f1, float gain, float attack,
            float decay);
  // White noise through a low-pass at `cutoff` Hz (0: unfiltered), same envelope as Tone.
  void Noise(float start, float length, float cutoff, float gain, float attack, float decay);
  // Brown (integrated) noise, for rumbles.
  void Rumble(float start, float length, float gain, float attack, float decay);
  // A copy of the whole buffer delayed and scaled, for echo tails.
  void Echo(float delay, float gain);
  void LowPass(float cutoff);
  // Scales so the loudest sample reaches `peak` (0..1) and fades the last 5 ms out.
  void Normalize(float peak);

  bool WriteWav(const std::string& path) const;
  const std::vector<float>& samples() const { return s_; }

 private:
  std::vector<float> s_;
};

}  // namespace soundgen
