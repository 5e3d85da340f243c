// Mask regions read back pixel by pixel from their bitmaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/WIBRegion.h"
#include "support/GdkTestEnv.h"

namespace {

using Rows = std::vector<std::string>;

class RegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
  }

  // The region's pixels inside its bounds.
  static Rows Pixels(const WIBRegion& region) {
    return qeltest::BitmapRows(region.mask, 0, 0, region.bounds.right - region.bounds.left,
                               region.bounds.bottom - region.bounds.top);
  }

  // Makes region hold exactly the '#' pixels of rows, placed at (left, top).
  static void Draw(WIBRegion* region, int16_t top, int16_t left, const Rows& rows) {
    const int16_t height = static_cast<int16_t>(rows.size());
    const int16_t width = static_cast<int16_t>(rows[0].size());
    region->Set(WIBRect{top, left, static_cast<int16_t>(top + height), static_cast<int16_t>(left + width)});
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

TEST_F(RegionTest, EmptyRectKeepsBitmapAndSmallerRectReusesItWithZeroBeyondBounds) {
  WIBRegion region;
  region.Set(WIBRect{0, 0, 6, 8});
  GdkBitmap* bitmap = region.mask;
  ASSERT_NE(bitmap, nullptr);

  region.Set(WIBRect{5, 5, 9, 5});  // zero width
  EXPECT_TRUE(region.IsEmpty());
  EXPECT_EQ(region.mask, bitmap);

  region.Set(WIBRect{10, 20, 13, 24});
  EXPECT_EQ(region.mask, bitmap);
  EXPECT_EQ(region.maskWidth, 8);
  EXPECT_EQ(region.maskHeight, 6);
  ExpectBounds(region, 10, 20, 13, 24);
  EXPECT_EQ(qeltest::BitmapRows(region.mask, 0, 0, 8, 6),
            (Rows{"####....", "####....", "####....", "........", "........", "........"}));

  region.Set(WIBRect{0, 0, 7, 8});  // larger: a new bitmap of exactly that size
  EXPECT_EQ(region.maskWidth, 8);
  EXPECT_EQ(region.maskHeight, 7);
}

TEST_F(RegionTest, RoundRectOfCardSize) {
  WIBRegion region;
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
  for (int v = 0; v < 96; ++v)
    for (int h = 4; h <= 66; ++h) ASSERT_EQ(pixels[v][h], '#') << "column " << h << " row " << v;
  for (int v = 4; v <= 91; ++v)
    for (int h = 0; h < 71; ++h) ASSERT_EQ(pixels[v][h], '#') << "column " << h << " row " << v;
}

TEST_F(RegionTest, UnionWithEmptyRegions) {
  WIBRegion empty, card, target;
  card.Set(WIBRect{2, 3, 5, 7});

  target.Union(&card);  // empty ∪ card copies it
  ExpectBounds(target, 2, 3, 5, 7);
  EXPECT_EQ(Pixels(target), (Rows{"####", "####", "####"}));

  target.Union(&empty);  // card ∪ empty changes nothing
  ExpectBounds(target, 2, 3, 5, 7);
  EXPECT_EQ(Pixels(target), (Rows{"####", "####", "####"}));
}

TEST_F(RegionTest, UnionOfDisjointCardsIsTheBoundingBoxWithAGap) {
  WIBRegion a, b;
  a.Set(WIBRect{0, 0, 2, 3});
  b.Set(WIBRect{3, 5, 4, 7});
  a.Union(&b);
  ExpectBounds(a, 0, 0, 4, 7);
  EXPECT_EQ(Pixels(a), (Rows{"###....", "###....", ".......", ".....##"}));
}

TEST_F(RegionTest, UnionWithRegionInsideKeepsBitmapAndOrsItIn) {
  WIBRegion outer, inner;
  Draw(&outer, 10, 10, Rows{"#....", ".....", "....#"});
  GdkBitmap* bitmap = outer.mask;
  Draw(&inner, 11, 11, Rows{"###"});
  outer.Union(&inner);
  EXPECT_EQ(outer.mask, bitmap);
  ExpectBounds(outer, 10, 10, 13, 15);
  EXPECT_EQ(Pixels(outer), (Rows{"#....", ".###.", "....#"}));
}

TEST_F(RegionTest, IntersectionIsPixelWiseForEveryOverlap) {
  // The clip of a buffer: everything but one column.
  WIBRegion clip, card, work;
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
    card.Sect(&clip, &work);
    ExpectBounds(work, c.top, c.left, c.bottom, c.right);
    EXPECT_EQ(Pixels(work), c.expected);
    // With a destination the card mask itself is left alone.
    ExpectBounds(card, c.cardRect.top, c.cardRect.left, c.cardRect.bottom, c.cardRect.right);

    WIBRegion inPlace;
    inPlace.Set(c.cardRect);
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
  card.Sect(&clip, &work);
  ASSERT_FALSE(work.IsEmpty());
  for (const std::string& row : Pixels(work)) EXPECT_EQ(row.find('#'), std::string::npos) << row;
}

TEST_F(RegionTest, IntersectionIntoTheOtherOperand) {
  WIBRegion card, clip;
  Draw(&clip, 0, 0, Rows{"#.#.", "####"});
  card.Set(WIBRect{0, 1, 2, 4});
  card.Sect(&clip, &clip);
  ExpectBounds(clip, 0, 1, 2, 4);
  EXPECT_EQ(Pixels(clip), (Rows{".#.", "###"}));
}

TEST_F(RegionTest, DifferenceCutsARingAndIsPixelWiseWhenInside) {
  WIBRegion clip, inset;
  clip.Set(WIBRect{0, 0, 6, 6});
  inset.Set(WIBRect{2, 2, 4, 4});
  clip.Diff(&inset);
  ExpectBounds(clip, 0, 0, 6, 6);
  EXPECT_EQ(Pixels(clip), (Rows{"######", "######", "##..##", "##..##", "######", "######"}));

  // This region inside the other's bounds: only the other's pixels go.
  WIBRegion small, big;
  small.Set(WIBRect{1, 1, 3, 4});
  Draw(&big, 0, 0, Rows{"....", ".#..", "...#", "...."});
  small.Diff(&big);
  ExpectBounds(small, 1, 1, 3, 4);
  EXPECT_EQ(Pixels(small), (Rows{".##", "##."}));
}

TEST_F(RegionTest, DifferenceWithNothingInCommonChangesNothing) {
  WIBRegion region, far, empty;
  region.Set(WIBRect{0, 0, 2, 2});
  far.Set(WIBRect{5, 5, 7, 7});
  region.Diff(&far);
  region.Diff(&empty);
  ExpectBounds(region, 0, 0, 2, 2);
  EXPECT_EQ(Pixels(region), (Rows{"##", "##"}));
}

TEST_F(RegionTest, StippleKeepsOddPixelsOnly) {
  WIBRegion region;
  region.Set(WIBRect{7, 9, 11, 13});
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
  copy.Set(&source);
  ExpectBounds(copy, 3, 4, 5, 6);
  EXPECT_EQ(Pixels(copy), (Rows{"#.", ".#"}));

  copy.Set(&copy);  // onto itself: unchanged
  EXPECT_EQ(Pixels(copy), (Rows{"#.", ".#"}));

  copy.Offset(10, -3);
  ExpectBounds(copy, 0, 14, 2, 16);
  copy.MoveTo(-1, 7);
  ExpectBounds(copy, 7, -1, 9, 1);
}

}  // namespace
