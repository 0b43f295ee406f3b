#pragma once
// The one seedable generator every random draw of the game goes through.
#include <cstdint>

namespace engine {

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
};

}  // namespace engine
