/*
 * Draws all numbers from one PCG32 routine, either through the process-wide generator behind
 * Random or through the state each RandomStream carries. The Draw helpers hold the range logic for
 * both, so equal states give equal results. A stream call unpacks its state, draws and packs it
 * back; without the last step it would repeat itself. Nothing here locks, so a generator must not
 * be used by two threads at once.
 */
#include "platform/core/Random.h"

namespace engine {
namespace {
// PCG32 (O'Neill): small, fast and the same on every compiler and standard library.
struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t inc = 0xda3e39cb94b95bdbULL;
  uint64_t seed = 0;
  void Seed(uint64_t s) {
    seed = s;
    state = 0;
    // The increment must be odd for the full period. The shift drops the top bit of s, but s also
    // enters the state below, so seeds differing only there still diverge.
    inc = (s << 1u) | 1u;
    Next();
    state += 0x853c49e6748fea9bULL ^ s;
    Next();
  }
  uint32_t Next() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
  }
  // Unbiased draw in [0, bound) (Lemire).
  uint32_t Bounded(uint32_t bound) {
    uint64_t m = static_cast<uint64_t>(Next()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
      // Unsigned wrap makes this 2^32 mod bound. For bound 6 it is 4: a draw of 0x80000000 gives m
      // = 3 * 2^32, low = 0, and is redrawn.
      uint32_t threshold = -bound % bound;
      while (low < threshold) {
        m = static_cast<uint64_t>(Next()) * bound;
        low = static_cast<uint32_t>(m);
      }
    }
    return static_cast<uint32_t>(m >> 32);
  }
};

int DrawInclusive(Pcg32& g, int min, int max) {
  // Returns without drawing, so an empty or one-value range does not advance the sequence.
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  // Only the full int range has a span of 2^32, which would become 0 in Bounded's 32-bit argument;
  // a raw draw already covers it evenly.
  if (span > 0xffffffffULL) return static_cast<int>(min + static_cast<int64_t>(g.Next()));
  return static_cast<int>(min + static_cast<int64_t>(g.Bounded(static_cast<uint32_t>(span))));
}

float DrawUnit(Pcg32& g) {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(g.Next() >> 8) / 16777215.0f;
}

float DrawRange(Pcg32& g, float min, float max) {
  float t = DrawUnit(g);
  // Returns max itself, since the formula below could miss it by rounding.
  if (t >= 1.0f) return max;
  return min + (max - min) * t;
}

Pcg32 FromState(const uint64_t* s) {
  Pcg32 g;
  g.state = s[0];
  g.inc = s[1];
  g.seed = s[2];
  return g;
}

void ToState(const Pcg32& g, uint64_t* s) {
  s[0] = g.state;
  s[1] = g.inc;
  s[2] = g.seed;
}

Pcg32& Gen() {
  static Pcg32 gen = [] {
    Pcg32 g;
    g.Seed(0);
    return g;
  }();
  return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::CurrentSeed() { return Gen().seed; }
uint32_t Random::NextU32() { return Gen().Next(); }

int Random::RangeInclusive(int min, int max) { return DrawInclusive(Gen(), min, max); }

int Random::RangeExclusive(int min, int max) {
  if (max <= min) return min;
  return RangeInclusive(min, max - 1);
}

float Random::Value() { return DrawUnit(Gen()); }

float Random::Range(float min, float max) { return DrawRange(Gen(), min, max); }

RandomStream Random::Stream(std::string_view purpose) {
  uint64_t h = 1469598103934665603ULL;  // FNV-1a of the purpose, mixed with the seed
  for (unsigned char c : purpose) h = (h ^ c) * 1099511628211ULL;
  // Uses the seed, not the current state, so earlier draws do not matter and the same purpose
  // gives the same stream again.
  return RandomStream(Gen().seed ^ h);
}

RandomStream::RandomStream(uint64_t seed) {
  Pcg32 g;
  g.Seed(seed);
  ToState(g, state_);
}

int RandomStream::RangeInclusive(int min, int max) {
  Pcg32 g = FromState(state_);
  int v = DrawInclusive(g, min, max);
  ToState(g, state_);
  return v;
}

int RandomStream::RangeExclusive(int min, int max) {
  if (max <= min) return min;
  return RangeInclusive(min, max - 1);
}

float RandomStream::Range(float min, float max) {
  Pcg32 g = FromState(state_);
  float v = DrawRange(g, min, max);
  ToState(g, state_);
  return v;
}

}  // namespace engine
