/*
 * Renders sound into one float buffer. The generators add their samples to what is already there,
 * so layers mix by being called one after another, while the echo, low-pass and normalizing passes
 * rework the whole buffer in place. Order therefore matters: a pass affects only what was added
 * before it. Sums may exceed 1 while mixing; Normalize rescales them, and WriteWav clamps to -1..1
 * before quantizing to 16 bits.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/core/Random.h"

namespace soundgen {
namespace {
constexpr float kTwoPi = 6.28318530718f;

float Envelope(float t, float attack, float decay) {
  float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  float d = decay > 0 ? std::exp(-std::max(0.0f, t - attack) / decay) : 1.0f;
  return a * d;
}

float Oscillator(Wave w, float phase) {
  float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(kTwoPi * p);
    case Wave::Square:
      return p < 0.5f ? 0.6f : -0.6f;
    case Wave::Triangle:
      return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Wave::Saw:
      return 2.0f * p - 1.0f;
  }
  return 0;
}

// Share of the gap to the input that a one-pole filter closes per sample: about 0.59 for a 5000 Hz
// cutoff. The cutoff must be above zero.
float Alpha(float cutoff) {
  float rc = 1.0f / (kTwoPi * cutoff);
  float dt = 1.0f / kSampleRate;
  return dt / (rc + dt);
}
}  // namespace

Synth::Synth(float seconds) : s_(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}

void Synth::Tone(Wave wave, float start, float length, float f0, float f1, float gain, float attack,
                 float decay) {
  size_t i0 = static_cast<size_t>(start * kSampleRate);
  size_t n = static_cast<size_t>(length * kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < n && i0 + i < s_.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float f = f0 * std::pow(f1 / f0, t / length);
    // Summing per-sample steps keeps the wave continuous while f changes.
    phase += f / kSampleRate;
    s_[i0 + i] += gain * Envelope(t, attack, decay) * Oscillator(wave, static_cast<float>(phase));
  }
}

void Synth::Noise(float start, float length, float cutoff, float gain, float attack, float decay) {
  size_t i0 = static_cast<size_t>(start * kSampleRate);
  size_t n = static_cast<size_t>(length * kSampleRate);
  float a = cutoff > 0 ? Alpha(cutoff) : 1.0f, y = 0;
  for (size_t i = 0; i < n && i0 + i < s_.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    y += a * (engine::Random::Range(-1.0f, 1.0f) - y);
    s_[i0 + i] += gain * Envelope(t, attack, decay) * y;
  }
}

void Synth::Rumble(float start, float length, float gain, float attack, float decay) {
  size_t i0 = static_cast<size_t>(start * kSampleRate);
  size_t n = static_cast<size_t>(length * kSampleRate);
  float y = 0;
  for (size_t i = 0; i < n && i0 + i < s_.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    // The 0.985 leak bounds the sum: y cannot pass 0.06 / 0.015 = 4.
    y = 0.985f * y + 0.06f * engine::Random::Range(-1.0f, 1.0f);
    s_[i0 + i] += gain * Envelope(t, attack, decay) * y;
  }
}

void Synth::Echo(float delay, float gain) {
  size_t d = static_cast<size_t>(delay * kSampleRate);
  // Runs backwards so s_[i - d] is still the dry sample; forwards, echoes would echo again.
  for (size_t i = s_.size(); i-- > d;) s_[i] += gain * s_[i - d];
}

void Synth::LowPass(float cutoff) {
  float a = Alpha(cutoff), y = 0;
  for (float& v : s_) v = y += a * (v - y);
}

void Synth::Normalize(float peak) {
  float m = 0;
  for (float v : s_) m = std::max(m, std::fabs(v));
  // Leaves near-silence alone instead of dividing by almost zero.
  if (m < 1e-6f) return;
  float k = peak / m;
  size_t fade = std::min(s_.size(), static_cast<size_t>(0.005f * kSampleRate));
  for (size_t i = 0; i < s_.size(); ++i) {
    s_[i] *= k;
    size_t left = s_.size() - i;
    if (left <= fade) s_[i] *= static_cast<float>(left) / static_cast<float>(fade);
  }
}

bool Synth::WriteWav(const std::string& path) const {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t data = static_cast<uint32_t>(s_.size() * 2);
  f.write("RIFF", 4);
  // Bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data header, then the
  // samples.
  u32(36 + data);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(data);
  for (float v : s_) {
    auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<uint16_t>(q));
  }
  return static_cast<bool>(f);
}

}  // namespace soundgen
