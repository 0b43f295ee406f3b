/*
 * Checks the ends of the ranges, the repeatability of a seed and the independence of named
 * streams. The generator is shared global state, so the tests seed it before drawing, which also
 * gives them the same draws on each run. A stream comes from the seed and a purpose text, and
 * using it must not move the main sequence.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"

using engine::Random;

TEST(Random, WholeNumberDrawsReachBothStatedEnds) {
  Random::Seed(42);
  std::set<int> inclusive, exclusive;
  for (int i = 0; i < 2000; ++i) {
    int a = Random::RangeInclusive(0, 4);
    int b = Random::RangeExclusive(0, 4);
    ASSERT_GE(a, 0);
    ASSERT_LE(a, 4);
    ASSERT_GE(b, 0);
    ASSERT_LT(b, 4);
    inclusive.insert(a);
    exclusive.insert(b);
  }
  EXPECT_EQ(inclusive, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2, 3}));
  // With equal ends the exclusive range is empty, yet the draw returns that end.
  EXPECT_EQ(Random::RangeInclusive(7, 7), 7);
  EXPECT_EQ(Random::RangeExclusive(7, 7), 7);
  // A percent chance drawn against 0..100 keeps all 101 values.
  std::set<int> percent;
  // About 198 draws for each of the 101 values, so a missing one points to the range and not to
  // chance.
  for (int i = 0; i < 20000; ++i) percent.insert(Random::RangeInclusive(0, 100));
  EXPECT_EQ(percent.size(), 101u);
}

TEST(Random, RealDrawsStayInsideAndIncludeTheEnds) {
  Random::Seed(7);
  // Starts the wrong way round, so the first draws replace both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = Random::Range(-3.0f, 3.0f);
    ASSERT_GE(v, -3.0f);
    ASSERT_LE(v, 3.0f);
    lo = std::min(lo, Random::Value());
    hi = std::max(hi, Random::Value());
  }
  // Of 200000 draws about 20 should fall within 0.0001 of an end.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(Random, SameSeedSameSequence) {
  auto draw = [](uint64_t seed) {
    Random::Seed(seed);
    std::vector<int> v;
    for (int i = 0; i < 16; ++i) v.push_back(Random::RangeInclusive(-1000, 1000));
    return v;
  };
  EXPECT_EQ(draw(99), draw(99));
  EXPECT_NE(draw(99), draw(100));
}

TEST(Random, StreamsAreReproducibleAndLeaveTheMainSequenceAlone) {
  auto main_draws = [](bool use_stream) {
    Random::Seed(5);
    std::vector<int> v;
    v.push_back(Random::RangeInclusive(0, 1000));
    if (use_stream) {
      engine::RandomStream s = Random::Stream("UserName");
      // If the stream shared state with the main sequence, these ten draws would shift the eight
      // that follow.
      for (int i = 0; i < 10; ++i) s.RangeInclusive(0, 9);
    }
    for (int i = 0; i < 8; ++i) v.push_back(Random::RangeInclusive(0, 1000));
    return v;
  };
  EXPECT_EQ(main_draws(true), main_draws(false));
  Random::Seed(5);
  engine::RandomStream a = Random::Stream("UserName"), b = Random::Stream("UserName"),
                       c = Random::Stream("Other");
  int x = a.RangeInclusive(10000, 99999);
  EXPECT_EQ(x, b.RangeInclusive(10000, 99999));
  EXPECT_GE(x, 10000);
  EXPECT_LE(x, 99999);
  std::set<int> differ;
  for (int i = 0; i < 8; ++i)
    differ.insert(a.RangeInclusive(0, 1 << 20) - c.RangeInclusive(0, 1 << 20));
  EXPECT_GT(differ.size(), 1u) << "another purpose gives another stream";
}
