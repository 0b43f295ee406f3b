#pragma once
// The one seedable generator every random draw of the game goes through.
#include <cstdint>
#include <string_view>

namespace engine {

// A generator of its own, for draws that belong to the account rather than to the round (a new
// player's name): seeded from the run's seed and a purpose, so such draws are reproducible and
// never shift the round's sequence.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed);
  int RangeInclusive(int min, int max);
  int RangeExclusive(int min, int max);
  float Range(float min, float max);

 private:
  uint64_t state_[3];
};

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();

  // Whole number in [min, max]: both ends included.
  static int RangeInclusive(int min, int max);
  // Whole number in [min, max): the upper end excluded (min when max <= min).
  static int RangeExclusive(int min, int max);
  // Real number in [min, max]: both ends included.
  static float Range(float min, float max);
  // Real number in [0, 1], both ends included.
  static float Value();
  static uint32_t NextU32();

  // A stream derived from the current seed and a purpose text.
  static RandomStream Stream(std::string_view purpose);
};

}  // namespace engine
