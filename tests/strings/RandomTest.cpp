/*
 * Checks the project's generator against the C library. After equal seeds, NextRandomValue must
 * give the same sequence as rand(). Random(n) must reduce the low sixteen bits of each draw modulo
 * n. The generator's state must be its own, so calls to rand() leave it unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/Random.h"

namespace {

// The seeds include both sides of the sign bit and the top of the unsigned range.
const uint32_t kSeeds[] = {0u, 1u, 2u, 3u, 42u, 12345u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};

TEST(RandomTest, SameSequenceAsTheCLibrary) {
  for (uint32_t seed : kSeeds) {
    SCOPED_TRACE(seed);
    srand(seed);
    SeedRandom(seed);
    for (int i = 0; i < 2000; ++i) {
      // ASSERT stops the loop at the first mismatch, so one divergence reports once instead of up
      // to 2000 times.
      ASSERT_EQ(NextRandomValue(), rand()) << "value " << i;
    }
  }
}

TEST(RandomTest, ReducedValuesUseTheLowSixteenBits) {
  const uint32_t divisors[] = {1, 2, 3, 4, 5, 23, 52, 65535, 65536, 65537, 1000000};
  for (uint32_t n : divisors) {
    SCOPED_TRACE(n);
    srand(7);
    SeedRandom(7);
    for (int i = 0; i < 500; ++i) {
      // Worked example: a draw of 0x12345 keeps 0x2345 (9029), and 9029 % 52 gives 33.
      uint16_t expected = static_cast<uint16_t>((static_cast<uint32_t>(rand()) & 0xFFFF) % n);
      ASSERT_EQ(Random(n), expected);
    }
  }
}

TEST(RandomTest, OneAlwaysGivesZeroAndSeedZeroEqualsSeedOne) {
  SeedRandom(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Random(1), 0);

  std::vector<uint16_t> fromZero, fromOne;
  SeedRandom(0);
  for (int i = 0; i < 52; ++i) fromZero.push_back(Random(52));
  SeedRandom(1);
  for (int i = 0; i < 52; ++i) fromOne.push_back(Random(52));
  // The test requires seed 0 and seed 1 to start the same sequence.
  EXPECT_EQ(fromZero, fromOne);
}

TEST(RandomTest, ZeroDivisorAnswersZeroWithoutDrawing) {
  SeedRandom(5);
  EXPECT_EQ(Random(0), 0);
  srand(5);
  EXPECT_EQ(NextRandomValue(), rand()) << "Random(0) must not use up a value";
}

TEST(RandomTest, UnaffectedByTheCLibraryGenerator) {
  SeedRandom(1234);
  int32_t first = NextRandomValue();
  SeedRandom(1234);
  srand(1);
  for (int i = 0; i < 50; ++i) rand();  // another user of rand(), e.g. the mixer
  EXPECT_EQ(NextRandomValue(), first);
}

}  // namespace
