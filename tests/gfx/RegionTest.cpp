// Mask regions read back pixel by pixel from their bitmaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/WIBRegion.h"
#include "support/GdkTestEnv.h"

namespace {

using Rows = std::vector<std::string>;

// Fixture for region tests. Each test is skipped without a display, since a region's mask is a GDK
// bitmap.
class RegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
  }

  // The region's pixels inside its bounds.
  static Rows Pixels(const WIBRegion& region) {
    // The mask is read from its own origin over the bounds' width and height. Mask pixel (0,0)
    // therefore stands for the bounds' top-left corner, wherever the region sits.
    return qeltest::BitmapRows(region.mask, 0, 0, region.bounds.right - region.bounds.left,
                               region.bounds.bottom - region.bounds.top);
  }

  // Makes region hold exactly the '#' pixels of rows, placed at (left, top).
  static void Draw(WIBRegion* region, int16_t top, int16_t left, const Rows& rows) {
    // Width is taken from the first row, so rows must be non-empty and all of the same length.
    const int16_t height = static_cast<int16_t>(rows.size());
    const int16_t width = static_cast<int16_t>(rows[0].size());
    region->Set(WIBRect{top, left, static_cast<int16_t>(top + height), static_cast<int16_t>(left + width)});
    // A width and height of -1 make GDK clear the whole bitmap. This clears all of it, including
    // any part a reused, larger bitmap has beyond the new bounds.
    gdk_draw_rectangle(region->mask, gRegionClearGC, TRUE, 0, 0, -1, -1);
    for (int v = 0; v < height; ++v)
      for (int h = 0; h < width; ++h)
        if (rows[v][h] == '#') gdk_draw_point(region->mask, gRegionSetGC, h, v);
  }

  static void ExpectBounds(const WIBRegion& region, int top, int left, int bottom, int right) {
    EXPECT_EQ(region.bounds.top, top);
    EXPECT_EQ(region.bounds.left, left);
    EXPECT_EQ(region.bounds.bottom, bottom);
    EXPECT_EQ(region.bounds.right, right);
  }
};

// WIBRect is ordered top, left, bottom, right. So {0,0,6,8} is 6 rows by 8 columns, and its bitmap
// is 8 wide and 6 high.
TEST_F(RegionTest, EmptyRectKeepsBitmapAndSmallerRectReusesItWithZeroBeyondBounds) {
  WIBRegion region;
  region.Set(WIBRect{0, 0, 6, 8});
  GdkBitmap* bitmap = region.mask;
  ASSERT_NE(bitmap, nullptr);

  // A zero-width rectangle makes the region empty but keeps its bitmap for reuse.
  region.Set(WIBRect{5, 5, 9, 5});  // zero width
  EXPECT_TRUE(region.IsEmpty());
  EXPECT_EQ(region.mask, bitmap);

  // A 3 by 4 rectangle fits in the existing 8 by 6 bitmap, which is reused with maskWidth and
  // maskHeight unchanged. Only the top-left 4 by 3 block is set, and the rest is cleared.
  region.Set(WIBRect{10, 20, 13, 24});
  EXPECT_EQ(region.mask, bitmap);
  EXPECT_EQ(region.maskWidth, 8);
  EXPECT_EQ(region.maskHeight, 6);
  ExpectBounds(region, 10, 20, 13, 24);
  EXPECT_EQ(qeltest::BitmapRows(region.mask, 0, 0, 8, 6),
            (Rows{"####....", "####....", "####....", "........", "........", "........"}));

  // Seven rows exceed the old height of 6, so a new bitmap is made.
  region.Set(WIBRect{0, 0, 7, 8});  // larger: a new bitmap of exactly that size
  EXPECT_EQ(region.maskWidth, 8);
  EXPECT_EQ(region.maskHeight, 7);
}

TEST_F(RegionTest, RoundRectOfCardSize) {
  WIBRegion region;
  // A 96-row by 71-column rectangle with corners of 8 and 8.
  region.Set(WIBRoundRect{WIBRect{0, 0, 96, 71}, 8, 8});
  ExpectBounds(region, 0, 0, 96, 71);
  const Rows pixels = Pixels(region);
  ASSERT_EQ(pixels.size(), 96u);
  EXPECT_EQ(pixels[0][0], '.');
  EXPECT_EQ(pixels[0][35], '#');
  for (int corner : {0, 1}) {
    EXPECT_EQ(pixels[corner][70], '.');
    EXPECT_EQ(pixels[95 - corner][0], '.');
    EXPECT_EQ(pixels[95 - corner][70], '.');
  }
  // Columns 4 to 66 are solid in every row, and rows 4 to 91 are solid in every column. The
  // rounding is thus confined to 4 pixels from each edge.
  for (int v = 0; v < 96; ++v)
    for (int h = 4; h <= 66; ++h) ASSERT_EQ(pixels[v][h], '#') << "column " << h << " row " << v;
  for (int v = 4; v <= 91; ++v)
    for (int h = 0; h < 71; ++h) ASSERT_EQ(pixels[v][h], '#') << "column " << h << " row " << v;
}

// A region of a table case: the '#' pixels of rows with their top-left at
// (top, left); no rows: an empty region.
struct Shape {
  int16_t top, left;
  Rows rows;
};

// Builds height rows, each holding width '#' characters.
Rows Full(int height, int width) { return Rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '#')); }

TEST_F(RegionTest, ArithmeticTable) {
  enum Op { kUnion, kDiff, kSectInPlace, kSectIntoOther };
  struct Case {
    const char* name;
    Shape a, b;
    Op op;
    WIBRect bounds;  // of the result
    Rows expected;
    bool keepsBitmap;  // the result's bitmap is the one it had
  };
  // Worked example for the disjoint union: a covers rows 0–1 and columns 0–2, and b covers row 3,
  // columns 5–6. The bounding box is then top 0, left 0, bottom 4, right 7. For the pixel-wise
  // difference: b's set pixels at (1,1) and (2,3) fall at a-local (0,0) and (1,2), which leaves
  // ".##" and "##.".
  const Case cases[] = {
      {"empty union card copies the card", {0, 0, {}}, {2, 3, Full(3, 4)}, kUnion, {2, 3, 5, 7}, Full(3, 4), false},
      {"card union empty changes nothing", {2, 3, Full(3, 4)}, {0, 0, {}}, kUnion, {2, 3, 5, 7}, Full(3, 4), false},
      {"disjoint cards: the bounding box with a gap", {0, 0, Full(2, 3)}, {3, 5, Full(1, 2)}, kUnion,
       {0, 0, 4, 7}, Rows{"###....", "###....", ".......", ".....##"}, false},
      {"a region inside is or-ed into the same bitmap", {10, 10, Rows{"#....", ".....", "....#"}},
       {11, 11, Rows{"###"}}, kUnion, {10, 10, 13, 15}, Rows{"#....", ".###.", "....#"}, true},
      {"difference cuts a ring", {0, 0, Full(6, 6)}, {2, 2, Full(2, 2)}, kDiff, {0, 0, 6, 6},
       Rows{"######", "######", "##..##", "##..##", "######", "######"}, false},
      {"difference inside the other's bounds is pixel-wise", {1, 1, Full(2, 3)},
       {0, 0, Rows{"....", ".#..", "...#", "...."}}, kDiff, {1, 1, 3, 4}, Rows{".##", "##."}, false},
      {"difference with a far region changes nothing", {0, 0, Full(2, 2)}, {5, 5, Full(2, 2)}, kDiff,
       {0, 0, 2, 2}, Full(2, 2), false},
      {"difference with an empty region changes nothing", {0, 0, Full(2, 2)}, {0, 0, {}}, kDiff, {0, 0, 2, 2},
       Full(2, 2), false},
      {"intersection in place", {1, 1, Full(2, 3)}, {0, 0, Rows{"##.###", "##.###", "##.###", "##.###"}},
       kSectInPlace, {1, 1, 3, 4}, Rows{"#.#", "#.#"}, false},
      {"intersection into the other operand", {0, 1, Full(2, 3)}, {0, 0, Rows{"#.#.", "####"}},
       kSectIntoOther, {0, 1, 2, 4}, Rows{".#.", "###"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WIBRegion a, b;
    // A Shape with no rows leaves its region untouched, and an untouched region counts as empty.
    if (!c.a.rows.empty()) Draw(&a, c.a.top, c.a.left, c.a.rows);
    if (!c.b.rows.empty()) Draw(&b, c.b.top, c.b.left, c.b.rows);
    // Union, Diff and in-place Sect leave their result in a. Sect with a destination of b writes
    // into b.
    WIBRegion& result = c.op == kSectIntoOther ? b : a;
    GdkBitmap* bitmap = result.mask;
    switch (c.op) {
      case kUnion: a.Union(&b); break;
      case kDiff: a.Diff(&b); break;
      case kSectInPlace: a.Sect(&b, nullptr); break;
      case kSectIntoOther: a.Sect(&b, &b); break;
    }
    ExpectBounds(result, c.bounds.top, c.bounds.left, c.bounds.bottom, c.bounds.right);
    EXPECT_EQ(Pixels(result), c.expected);
    // Only cases marked as keeping the bitmap check its identity. The others may reuse it or
    // replace it.
    if (c.keepsBitmap) {
      EXPECT_EQ(result.mask, bitmap);
    }
  }
}

TEST_F(RegionTest, IntersectionIsPixelWiseForEveryOverlap) {
  // The clip of a buffer: everything but one column.
  WIBRegion clip, card, work;
  // The clip is 4 rows by 6 columns, with column 2 cleared in every row.
  Draw(&clip, 0, 0, Rows{"##.###", "##.###", "##.###", "##.###"});

  struct Case {
    const char* name;
    WIBRect cardRect;
    int top, left, bottom, right;
    Rows expected;
  };
  const Case cases[] = {
      // The card lies inside the clip's bounds: the everyday case.
      {"inside", WIBRect{1, 1, 3, 4}, 1, 1, 3, 4, Rows{"#.#", "#.#"}},
      // The card sticks out at the right and bottom.
      {"partial", WIBRect{2, 4, 6, 8}, 2, 4, 4, 6, Rows{"##", "##"}},
      // The card covers the clip entirely.
      {"around", WIBRect{-1, -1, 5, 7}, 0, 0, 4, 6, Rows{"##.###", "##.###", "##.###", "##.###"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    card.Set(c.cardRect);
    // Sect with a destination writes into work and leaves both operands unchanged.
    card.Sect(&clip, &work);
    ExpectBounds(work, c.top, c.left, c.bottom, c.right);
    EXPECT_EQ(Pixels(work), c.expected);
    // With a destination the card mask itself is left alone.
    ExpectBounds(card, c.cardRect.top, c.cardRect.left, c.cardRect.bottom, c.cardRect.right);

    WIBRegion inPlace;
    inPlace.Set(c.cardRect);
    // Sect with no destination replaces the card's own mask and bounds and gives the same result.
    inPlace.Sect(&clip, nullptr);
    ExpectBounds(inPlace, c.top, c.left, c.bottom, c.right);
    EXPECT_EQ(Pixels(inPlace), c.expected);
  }
}

TEST_F(RegionTest, IntersectionWithEmptyRegionEmptiesTheDestination) {
  // The destination held an earlier card's mask; it must not survive.
  WIBRegion empty, card, work;
  work.Set(WIBRect{0, 0, 5, 5});
  card.Set(WIBRect{1, 1, 3, 3});
  // The first Sect call has an empty argument, and the second has an empty receiver. Either way,
  // work's old 5 by 5 contents are discarded and it ends up empty.
  card.Sect(&empty, &work);
  EXPECT_TRUE(work.IsEmpty());
  ExpectBounds(card, 1, 1, 3, 3);

  empty.Sect(&card, &work);
  EXPECT_TRUE(work.IsEmpty());
}

TEST_F(RegionTest, DisjointIntersectionHoldsNoPixelButIsNotEmpty) {
  WIBRegion clip, card, work;
  clip.Set(WIBRect{0, 0, 10, 10});
  card.Set(WIBRect{20, 20, 30, 30});
  // The intersection of non-overlapping regions is not reported as empty, but no pixel in it is
  // set. Callers cannot rely on IsEmpty to detect the lack of overlap.
  card.Sect(&clip, &work);
  ASSERT_FALSE(work.IsEmpty());
  for (const std::string& row : Pixels(work)) EXPECT_EQ(row.find('#'), std::string::npos) << row;
}

TEST_F(RegionTest, StippleKeepsOddPixelsOnly) {
  WIBRegion region;
  region.Set(WIBRect{7, 9, 11, 13});
  // Only pixels whose column plus row is odd survive. In row 0 that keeps columns 1 and 3, and in
  // row 1 columns 0 and 2.
  region.Stipple();
  EXPECT_EQ(Pixels(region), (Rows{".#.#", "#.#.", ".#.#", "#.#."}));

  // Pixels that were outside stay outside.
  Draw(&region, 0, 0, Rows{"##..", "##.."});
  region.Stipple();
  EXPECT_EQ(Pixels(region), (Rows{".#..", "#..."}));
}

TEST_F(RegionTest, CopyAndOffset) {
  WIBRegion source, copy;
  Draw(&source, 3, 4, Rows{"#.", ".#"});
  // The copy takes both the source's bounds and its pixels.
  copy.Set(&source);
  ExpectBounds(copy, 3, 4, 5, 6);
  EXPECT_EQ(Pixels(copy), (Rows{"#.", ".#"}));

  copy.Set(&copy);  // onto itself: unchanged
  EXPECT_EQ(Pixels(copy), (Rows{"#.", ".#"}));

  // Offset takes the horizontal move first and then the vertical one. Left goes from 4 to 14 and
  // top from 3 to 0, and the 2 by 2 size is kept.
  copy.Offset(10, -3);
  ExpectBounds(copy, 0, 14, 2, 16);
  // MoveTo also takes h and then v, placing the top-left corner at left -1 and top 7 without
  // changing the size.
  copy.MoveTo(-1, 7);
  ExpectBounds(copy, 7, -1, 9, 1);
}

}  // namespace
