// gh_soundgen DIR: writes every sound effect of the game as a 16-bit mono WAV into DIR.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "tools/soundgen/Synth.h"

using soundgen::Synth;
using soundgen::Wave;

namespace {

// A gunshot: a noise crack, a low thump and, for the long guns, a tail.
Synth Shot(float length, float crack_cutoff, float crack_decay, float thump_hz, float tail) {
  // Every layer spans the whole length, so the decays, not the note ends, shape how short the shot
  // sounds.
  Synth s(length);
  s.Noise(0, length, crack_cutoff, 1.0f, 0.001f, crack_decay);
  // The pitch drops to 45% of its start and fades slower than the crack: the pistol goes from 180
  // to 81 Hz with a decay of 0.0525 s.
  s.Tone(Wave::Sine, 0, length, thump_hz, thump_hz * 0.45f, 0.8f, 0.001f, crack_decay * 1.5f);
  // Must follow both layers so that the repeat, 90 ms later, carries crack and thump together. A
  // tail of 0 skips it.
  if (tail > 0) s.Echo(0.09f, tail);
  return s;
}

// Starts a note every `step` seconds; when note_len is longer than step, neighbouring notes
// overlap and add up.
Synth Arpeggio(const std::vector<float>& notes, float step, float note_len, Wave w, float decay) {
  // Room for the last note plus one spare step: three notes with step 0.05 and note_len 0.12 take
  // 0.27 s, and the last one ends at 0.22 s.
  Synth s(step * static_cast<float>(notes.size()) + note_len);
  for (size_t i = 0; i < notes.size(); ++i)
    s.Tone(w, step * static_cast<float>(i), note_len, notes[i], notes[i], 0.5f, 0.005f, decay);
  return s;
}

// A looping track: per beat a bass note under the chord and an arpeggio of its notes in eighths,
// optional off-beat hats. Its length is whole bars, so the end meets the start.
Synth Track(float bpm, const std::vector<std::vector<float>>& bars, float arpGain, float hats) {
  // At 84 bpm a beat lasts about 0.714 s and an eighth 0.357 s.
  const float beat = 60.0f / bpm, eighth = beat / 2;
  // Four beats to a bar, so four bars at 84 bpm make about 11.4 s.
  Synth s(beat * 4 * static_cast<float>(bars.size()));
  for (size_t b = 0; b < bars.size(); ++b) {
    // A chord needs at least one note: the bass reads chord[0] and the arpeggio takes a remainder
    // by the chord's size.
    const std::vector<float>& chord = bars[b];
    float bar = beat * 4 * static_cast<float>(b);
    // The bass sounds an octave below the chord's first note, and stops at 95% of the beat so that
    // it ends before the next one starts.
    for (int q = 0; q < 4; ++q)
      s.Tone(Wave::Sine, bar + beat * static_cast<float>(q), beat * 0.95f, chord[0] / 2,
             chord[0] / 2, 0.55f, 0.01f, beat * 0.6f);
    for (int e = 0; e < 8; ++e) {
      // Cycles through the chord and jumps up an octave for the second half of the bar. Three
      // notes give 0 1 2 0, then 1 2 0 1 an octave higher.
      float f = chord[static_cast<size_t>(e) % chord.size()] * (e >= 4 ? 2.0f : 1.0f);
      s.Tone(Wave::Triangle, bar + eighth * static_cast<float>(e), eighth * 0.9f, f, f, arpGain,
             0.005f, eighth * 0.5f);
      // Odd eighths fall between the beats. The cutoff of 0 leaves the hat noise unfiltered until
      // the low-pass below.
      if (hats > 0 && e % 2 == 1)
        s.Noise(bar + eighth * static_cast<float>(e), 0.04f, 0, hats, 0.001f, 0.01f);
    }
  }
  s.LowPass(5000);
  return s;
}

// Pairs an output file's stem with a function that renders it, so nothing is synthesized until
// main calls `make`, after seeding the generator.
struct Recipe {
  const char* name;
  std::function<Synth()> make;
};

// Built once on the first call and kept for the whole run. Gains inside a recipe only set the
// balance between its layers, because main normalizes each result.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> r = {
      {"shot_hands",
       [] {
         Synth s(0.18f);
         // The 60 ms attack makes the noise swell rather than crack, peaking before the thump
         // enters at 0.1 s.
         s.Noise(0, 0.18f, 1800, 0.8f, 0.06f, 0.05f);  // a swing of air
         s.Tone(Wave::Sine, 0.1f, 0.08f, 160, 70, 0.6f, 0.002f, 0.03f);
         return s;
       }},
      {"shot_pistol", [] { return Shot(0.22f, 5000, 0.035f, 180, 0); }},
      {"shot_rifle", [] { return Shot(0.28f, 7000, 0.03f, 140, 0.25f); }},
      {"shot_shotgun", [] { return Shot(0.5f, 3000, 0.08f, 90, 0.3f); }},
      {"shot_sniper", [] { return Shot(0.8f, 8000, 0.05f, 110, 0.45f); }},
      {"dry_fire",
       [] {
         Synth s(0.09f);
         s.Noise(0, 0.012f, 0, 0.7f, 0.0005f, 0.003f);
         s.Tone(Wave::Square, 0.0f, 0.02f, 2400, 1800, 0.3f, 0.0005f, 0.004f);
         // A second, softer click 50 ms after the first.
         s.Noise(0.05f, 0.01f, 0, 0.4f, 0.0005f, 0.002f);
         return s;
       }},
      {"reload",
       [] {
         Synth s(0.55f);
         s.Noise(0.0f, 0.03f, 0, 0.7f, 0.0005f, 0.006f);
         s.Noise(0.08f, 0.2f, 2500, 0.3f, 0.05f, 0.05f);  // the magazine sliding in
         s.Noise(0.34f, 0.03f, 0, 0.9f, 0.0005f, 0.006f);
         // Starts together with the noise burst above, so the two are heard as one click.
         s.Tone(Wave::Square, 0.34f, 0.04f, 1500, 900, 0.3f, 0.0005f, 0.01f);
         s.Noise(0.45f, 0.03f, 0, 0.6f, 0.0005f, 0.005f);
         return s;
       }},
      {"hit",
       [] {
         Synth s(0.15f);
         s.Tone(Wave::Sine, 0, 0.15f, 130, 55, 1.0f, 0.001f, 0.04f);
         s.Noise(0, 0.05f, 2000, 0.5f, 0.001f, 0.012f);
         return s;
       }},
      {"blood",
       [] {
         Synth s(0.3f);
         s.Noise(0, 0.3f, 900, 1.0f, 0.01f, 0.07f);
         s.Tone(Wave::Sine, 0, 0.25f, 220, 90, 0.4f, 0.01f, 0.06f);
         // Filters the finished mix, so the noise, already cut at 900 Hz, is smoothed a second
         // time.
         s.LowPass(1600);
         return s;
       }},
      {"explosion",
       [] {
         Synth s(1.4f);
         s.Noise(0, 0.3f, 4000, 0.7f, 0.002f, 0.05f);
         // Carries the sound to its end; the noise burst above covers only the first 0.3 s.
         s.Rumble(0, 1.4f, 1.0f, 0.01f, 0.35f);
         s.Tone(Wave::Sine, 0, 0.8f, 70, 30, 0.7f, 0.005f, 0.25f);
         s.LowPass(2500);
         return s;
       }},
      {"pickup",
       [] {
         return Arpeggio({523.25f, 659.25f, 783.99f}, 0.05f, 0.12f, Wave::Square, 0.05f);
       }},
      {"candy",
       [] {
         // Notes last 160 ms but start 45 ms apart, so the fourth enters at 135 ms while the first
         // still sounds.
         return Arpeggio({1318.5f, 1567.98f, 2093.0f, 2637.0f}, 0.045f, 0.16f, Wave::Sine, 0.06f);
       }},
      {"coin",
       [] {
         Synth s(0.35f);
         // A decay of 0 holds this note at full level after its attack; it overlaps the next one
         // by 10 ms.
         s.Tone(Wave::Square, 0, 0.08f, 987.77f, 987.77f, 0.45f, 0.002f, 0.0f);
         s.Tone(Wave::Square, 0.07f, 0.28f, 1318.5f, 1318.5f, 0.45f, 0.002f, 0.09f);
         return s;
       }},
      {"ui_click",
       [] {
         Synth s(0.05f);
         s.Tone(Wave::Sine, 0, 0.05f, 1400, 900, 0.8f, 0.001f, 0.012f);
         return s;
       }},
      {"level_won",
       [] {
         return Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f}, 0.12f, 0.4f, Wave::Triangle,
                         0.18f);
       }},
      {"enemy_death",
       [] {
         Synth s(0.45f);
         s.Tone(Wave::Saw, 0, 0.4f, 180, 70, 0.5f, 0.02f, 0.12f);  // a falling groan
         s.Noise(0, 0.2f, 700, 0.6f, 0.005f, 0.06f);
         // Comes last to dull the saw's sharp edges along with the noise.
         s.LowPass(1400);
         return s;
       }},
      {"tower_shot",
       [] {
         Synth s(0.16f);
         s.Noise(0, 0.16f, 6000, 0.8f, 0.001f, 0.02f);
         s.Tone(Wave::Square, 0, 0.06f, 900, 400, 0.35f, 0.001f, 0.015f);
         return s;
       }},
      {"player_hurt",
       [] {
         Synth s(0.25f);
         s.Tone(Wave::Square, 0, 0.2f, 330, 180, 0.5f, 0.003f, 0.06f);
         s.Noise(0, 0.1f, 1500, 0.5f, 0.002f, 0.03f);
         s.LowPass(2200);
         return s;
       }},
      // Background music, looped under the music volume: the menu calm, the rounds driven.
      {"music_menu",
       [] {
         // A minor, F, C, G.
         return Track(84,
                      {{220.0f, 261.63f, 329.63f},
                       {174.61f, 220.0f, 261.63f},
                       {261.63f, 329.63f, 392.0f},
                       {196.0f, 246.94f, 293.66f}},
                      0.22f, 0);
       }},
      {"music_round",
       [] {
         // D minor, D minor, B flat, A.
         return Track(126,
                      {{146.83f, 174.61f, 220.0f},
                       {146.83f, 174.61f, 220.0f},
                       {116.54f, 146.83f, 174.61f},
                       {110.0f, 138.59f, 164.81f}},
                      0.18f, 0.12f);
       }},
      {"defeat",
       [] {
         return Arpeggio({392.0f, 349.23f, 311.13f, 261.63f}, 0.22f, 0.5f, Wave::Triangle, 0.25f);
       }},
  };
  return r;
}

}  // namespace

// Returns 2 for wrong usage, 1 when the directory or a file cannot be written, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gh_soundgen OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  // An existing directory is no error, and the error_code overload reports failure without
  // throwing.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "gh_soundgen: cannot create %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  for (const Recipe& r : Recipes()) {
    // Reseeding per recipe also keeps each file's noise independent of the recipes before it, so
    // adding or reordering entries leaves the others unchanged.
    engine::Random::Seed(0x5eed);  // the same bytes on every build
    Synth s = r.make();
    // Needs the finished mix, since it scales by the loudest sample. It brings quiet and loud
    // recipes to the same peak.
    s.Normalize(0.85f);
    std::string path = (dir / (std::string(r.name) + ".wav")).string();
    // The first failure ends the run; files written before it stay in place.
    if (!s.WriteWav(path)) {
      std::fprintf(stderr, "gh_soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
