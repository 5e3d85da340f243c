// The twenty cursor pictures: hot spots and colours as the cursor table
// gives them, and pictures that show at their hot spot.  (That the drawing
// script reproduces the data is tested with the other scripts, ArtScriptTest.)
#include <gtest/gtest.h>

#include <string>

#include "framework/WIBCursorData.h"

namespace {

bool Bit(const uint8_t* bits, int x, int y) { return (bits[y * 4 + x / 8] >> (x % 8)) & 1; }

struct Expected {
  int x, y;
  CursorColour colour;
};

TEST(CursorDataTest, HotSpotsAndColoursFollowTheCursorTable) {
  const Expected table[kCursorCount] = {
      {13, 7, kWhite}, {7, 7, kWhite},  {7, 7, kWhite},   {7, 7, kWhite},  {7, 7, kWhite},
      {7, 7, kWhite},  {7, 7, kWhite},  {7, 7, kWhite},   {7, 7, kWhite},  {19, 6, kWhite},
      {15, 13, kWhite}, {15, 12, kWhite}, {16, 14, kRed},  {16, 14, kRed},  {7, 6, kWhite},
      {6, 2, kWhite},  {17, 14, kRed},  {15, 14, kRed},   {11, 1, kWhite}, {23, 1, kWhite},
  };
  for (int n = 0; n < kCursorCount; ++n) {
    const CursorBitmap& cursor = kCursorBitmaps[n];
    EXPECT_EQ(cursor.hotX, table[n].x) << "cursor " << n;
    EXPECT_EQ(cursor.hotY, table[n].y) << "cursor " << n;
    EXPECT_EQ(cursor.foreground, table[n].colour) << "cursor " << n;
  }
}

TEST(CursorDataTest, EveryPictureShowsAtItsHotSpotAndOnlyInsideItsMask) {
  for (int n = 0; n < kCursorCount; ++n) {
    const CursorBitmap& cursor = kCursorBitmaps[n];
    EXPECT_TRUE(Bit(cursor.mask, cursor.hotX, cursor.hotY)) << "cursor " << n;
    int lit = 0, shown = 0;
    for (int y = 0; y < kCursorSize; ++y)
      for (int x = 0; x < kCursorSize; ++x) {
        lit += Bit(cursor.source, x, y);
        shown += Bit(cursor.mask, x, y);
        EXPECT_FALSE(Bit(cursor.source, x, y) && !Bit(cursor.mask, x, y)) << "cursor " << n;
      }
    // A picture in the foreground colour with a border of the background.
    EXPECT_GT(lit, 10) << "cursor " << n;
    EXPECT_GT(shown, lit) << "cursor " << n;
  }
}

TEST(CursorDataTest, BusyFramesDiffer) {
  for (int n = 1; n < 8; ++n)
    EXPECT_NE(std::string(reinterpret_cast<const char*>(kCursorBitmaps[n].source), kCursorBitmapBytes),
              std::string(reinterpret_cast<const char*>(kCursorBitmaps[n + 1].source), kCursorBitmapBytes))
        << "frames " << n << " and " << n + 1;
}

}  // namespace
