// The dialog kit's small utilities.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/CGame.h"
#include "engine/UndoServices.h"
#include "framework/Random.h"
#include "framework/WIBKeyFile.h"
#include "framework/WIBDate.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/DialogKit.h"
#include "support/ProjectData.h"
#include "support/TestHome.h"

// Each list is a count followed by that many seeds, as the arrays below show. The test swaps a
// game type's list in and restores null at the end.
extern uint32_t* gWinnableDeals[kNumGameTypes];

namespace {

TEST(Utilities, PowerOfTwo) {
  // A negative power gives 1, the same as 0.
  const int cases[][2] = {{-3, 1}, {0, 1}, {1, 2}, {4, 16}, {10, 1024}};
  for (const auto& c : cases) EXPECT_EQ(PowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(Utilities, WindowSizeMetricFollowsTheSizeCode) {
  // Code 9 lies past the known codes and gives 33, the same as 0 and 7. The global size is
  // restored afterwards.
  const int cases[][2] = {{0, 33}, {1, 14}, {2, 16}, {3, 16}, {4, 18}, {5, 23}, {6, 26}, {7, 33}, {9, 33}};
  const int16_t kept = gWindowSize;
  for (const auto& c : cases) {
    gWindowSize = static_cast<int16_t>(c[0]);
    EXPECT_EQ(WindowSizeMetric(), c[1]) << c[0];
  }
  gWindowSize = kept;
}

TEST(Utilities, AbsAndRects) {
  EXPECT_EQ(Abs(-5), 5);
  EXPECT_EQ(FloatAbs(-0.5f), 0.5f);
  const WIBRect a = {1, 2, 3, 4};
  WIBRect b = a;
  EXPECT_EQ(EqualRects(a, b), 1);
  b.right = 5;
  EXPECT_EQ(EqualRects(a, b), 0);
}

TEST(Utilities, DelayWaitsBySleepingNotSpinning) {
  const auto wallStart = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  DelayMilliseconds(200);
  const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  const auto wallMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart).count();
  // 5 ms are allowed below the 200 asked for.
  EXPECT_GE(wallMs, 195);  // the two clocks round their milliseconds apart
  // A spinning wait would use about as much processor time as it waits.
  EXPECT_LT(cpuMs, 100.0);
}

// A new record's id: random, and not yet taken by a record of its type in
// the preferences file; another type's records do not count.
TEST(Utilities, UniqueResourceIdPassesOverIdsItsTypeHolds) {
  const std::string folder = qeltest::MakeTempDir("unique-id");
  ASSERT_EQ(gPrefsFile.Open((folder + "/prefs").c_str(), kKeyFileWritable, 0, 0), 0);
  const int32_t plyr = FourCharCode("plyr"), save = FourCharCode("save");
  // Seeding with 77 makes the first three draws repeatable. draws[2] must differ from the two ids
  // written, or the check below would prove nothing.
  SeedRandom(77);
  int16_t draws[3];
  for (int16_t& draw : draws) draw = int16_t(Random(32767));
  ASSERT_NE(draws[0], draws[2]);
  ASSERT_NE(draws[1], draws[2]);
  const uint8_t byte = 1;
  ASSERT_EQ(gPrefsFile.Write(plyr, draws[0], 1, &byte), 0);
  ASSERT_EQ(gPrefsFile.Write(plyr, draws[1], 1, &byte), 0);
  SeedRandom(77);
  // After the same seed the first two draws are ids already held by "plyr" records, so the third
  // draw, draws[2], is returned.
  EXPECT_EQ(UniqueResourceID(plyr), draws[2]);
  SeedRandom(77);
  // No "save" record exists, so the first draw is returned even though a "plyr" record holds it.
  EXPECT_EQ(UniqueResourceID(save), draws[0]);
  gPrefsFile.Close();
  qeltest::RemoveTree(folder);
}

TEST(Utilities, StringCopiesAndMissingStrings) {
  qeltest::UseProjectData();
  char* text = nullptr;
  GetStringResource800(18, &text);  // "th"
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "th");
  // The copy belongs to the caller and is freed with delete[].
  delete[] text;
  GetStringResource(1, &text);
  // A missing string leaves the pointer null.
  EXPECT_EQ(text, nullptr);
  qeltest::ReleaseProjectData();
}

TEST(Utilities, WinnableDealFromTheList) {
  const uint16_t keptType = gGameType;
  gGameType = kFreeCellGameType;
  WIBDate before;
  before.SetNow();
  gWinnableDeals[kFreeCellGameType] = nullptr;
  // With no list the seed comes from the clock and lies between the two readings in seconds.
  const uint32_t fromClock = PickWinnableDeal();
  WIBDate after;
  after.SetNow();
  EXPECT_GE(fromClock, before.seconds);
  EXPECT_LE(fromClock, after.seconds);

  uint32_t one[] = {1, 4242};
  gWinnableDeals[kFreeCellGameType] = one;
  // A one-entry list gives its only seed every time.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PickWinnableDeal(), 4242u);

  uint32_t three[] = {3, 7, 8, 9};
  gWinnableDeals[kFreeCellGameType] = three;
  for (int i = 0; i < 20; ++i) {
    const uint32_t seed = PickWinnableDeal();
    // With three seeds every pick is one of them.
    EXPECT_TRUE(seed == 7 || seed == 8 || seed == 9) << seed;
  }
  gWinnableDeals[kFreeCellGameType] = nullptr;
  gGameType = keptType;
}

}  // namespace
