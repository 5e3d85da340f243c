// Off-screen views: colours, painting, image copies and clip masks, read
// back from the view's pixmap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ErrorCode.h"
#include "framework/View.h"
#include "support/GdkTestEnv.h"
#include "support/TestHome.h"

namespace {

using Rows = std::vector<std::string>;

// The side length, in pixels, of the square off-screen buffer under test.
constexpr int kSide = 40;

// Fixture drawing into a 40 by 40 off-screen image through a view. The buffer starts green, so any
// pixel reading green was left alone. The other colours are read as server pixel values for
// comparison.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    gErrorCode = 0;
    image_.SetBounds(kSide, kSide);
    ASSERT_EQ(image_.AllocateBits(), 0);
    view_.SetImage(&image_);
    black_ = qeltest::PixelOf(0, 0, 0);
    white_ = qeltest::PixelOf(65535, 65535, 65535);
    green_ = qeltest::PixelOf(0, 65535, 0);
    red_ = qeltest::PixelOf(65535, 0, 0);
    Fill(green_);
  }
  void TearDown() override {
    qeltest::RemoveTree(folder_);
    gErrorCode = 0;
  }

  // Fills the whole buffer, whatever the view's clip.
  void Fill(uint32_t pixel) {
    // Drawing with a GC of its own bypasses the view's clip and colour, so a refill never disturbs
    // the state under test.
    GdkGC* gc = gdk_gc_new(image_.pixmap);
    // GdkColor's first field is the pixel value, which is what the GC draws with. The zeroed RGB
    // fields play no part here.
    GdkColor colour = {pixel, 0, 0, 0};
    gdk_gc_set_foreground(gc, &colour);
    gdk_draw_rectangle(image_.pixmap, gc, TRUE, 0, 0, kSide, kSide);
    g_object_unref(gc);
  }

  uint32_t Pixel(int h, int v) { return qeltest::PixelAt(image_.pixmap, h, v); }

  // The buffer's area as text: one character per pixel, by the map given
  // (anything else is '?').
  Rows Area(int top, int left, int bottom, int right, const std::vector<std::pair<uint32_t, char>>& legend) {
    Rows rows;
    GdkImage* pixels = gdk_drawable_get_image(image_.pixmap, left, top, right - left, bottom - top);
    for (int v = 0; v < bottom - top; ++v) {
      std::string row;
      for (int h = 0; h < right - left; ++h) {
        const uint32_t pixel = gdk_image_get_pixel(pixels, h, v);
        char shown = '?';
        for (const auto& entry : legend)
          if (entry.first == pixel) shown = entry.second;
        row += shown;
      }
      rows.push_back(row);
    }
    g_object_unref(pixels);
    return rows;
  }

  void PaintRed(const WIBRect& rect) {
    // The colour is set before painting. With a zero rectangle, this method can be used just to
    // leave red as the foreground.
    view_.SetForeColor(65535, 0, 0);
    view_.PaintRect(rect);
  }

  // A 4 by 4 picture, red with a transparent left half.
  std::string HalfTransparentPicture() {
    if (folder_.empty()) folder_ = qeltest::MakeTempDir("view");
    // The ' ' entry is "None", so columns 0 and 1 are transparent and columns 2 and 3 are red.
    return qeltest::WriteXpm(folder_, "half.xpm", {{'r', "c #FF0000"}, {' ', "c None"}},
                             Rows{"  rr", "  rr", "  rr", "  rr"});
  }

  WIBImage image_;
  WIBOffView view_;
  uint32_t black_ = 0, white_ = 0, green_ = 0, red_ = 0;
  std::string folder_;
};

TEST_F(ViewTest, FreshViewPaintsBlackAndWhiteAfterErase) {
  // A fresh view's foreground is black. Right and bottom edges are excluded, so painting 0–10
  // leaves (10,10) green.
  view_.PaintRect(WIBRect{0, 0, 10, 10});
  EXPECT_EQ(Pixel(5, 5), black_);
  EXPECT_EQ(Pixel(10, 10), green_);

  view_.EraseRect(WIBRect{10, 10, 20, 20});
  EXPECT_EQ(Pixel(15, 15), white_);
  // EraseRect paints white and leaves white as the current colour, so the next PaintRect also
  // paints white.
  view_.PaintRect(WIBRect{20, 20, 30, 30});  // the erase left white as the colour
  EXPECT_EQ(Pixel(25, 25), white_);

  PaintRed(WIBRect{30, 30, 40, 40});
  EXPECT_EQ(Pixel(35, 35), red_);
  EXPECT_EQ(view_.whiteColor.pixel, white_);
  EXPECT_EQ(view_.greyColor.pixel, qeltest::PixelOf(32767, 32767, 32767));

  // An inverted rectangle paints nothing (GDK would read it as "all").
  view_.PaintRect(WIBRect{10, 10, 5, 5});
  EXPECT_EQ(Pixel(0, 39), green_);
}

TEST_F(ViewTest, RegionPolygonLineAndPixel) {
  WIBRegion region;
  region.Set(WIBRoundRect{WIBRect{2, 2, 12, 12}, 8, 8});
  view_.SetForeColor(0, 0, 65535);
  // Only the bounding rectangle of the round region is filled, so the corner pixel (2,2) comes out
  // blue.
  view_.PaintRgn(&region);  // the bounding rectangle, corners included
  const uint32_t blue = qeltest::PixelOf(0, 0, 65535);
  EXPECT_EQ(Pixel(2, 2), blue);
  EXPECT_EQ(Pixel(11, 11), blue);
  EXPECT_EQ(Pixel(12, 12), green_);

  WIBPoly triangle;
  triangle.AddPoint(20, 20);
  triangle.AddPoint(38, 20);
  triangle.AddPoint(20, 38);
  PaintRed(WIBRect{0, 0, 0, 0});
  view_.PaintPoly(&triangle);
  EXPECT_EQ(Pixel(22, 22), red_);
  // The hypotenuse runs from (38,20) to (20,38), where h plus v is 58. At (36,36), h plus v is 72,
  // which places it outside the triangle.
  EXPECT_EQ(Pixel(36, 36), green_);

  view_.SetForeColor(0, 0, 0);
  // The rectangle holds the two end points: (left, top) is (15,0) and (right, bottom) is (19,4).
  // Both ends are drawn, which gives five pixels on the diagonal.
  view_.DrawLine(WIBRect{0, 15, 4, 19});  // (15, 0) to (19, 4)
  EXPECT_EQ(Area(0, 15, 5, 20, {{black_, '#'}, {green_, '.'}}),
            (Rows{"#....", ".#...", "..#..", "...#.", "....#"}));

  view_.SetPixel(39, 0, 65535, 65535, 65535);
  EXPECT_EQ(Pixel(39, 0), white_);
  // SetPixel drew white but then put the black foreground back, which this paint shows.
  view_.PaintRect(WIBRect{39, 39, 40, 40});  // the foreground was restored
  EXPECT_EQ(Pixel(39, 39), black_);
}

TEST_F(ViewTest, FrameRoundRectOutlinesInTheForegroundColour) {
  // Top 0, left 0, bottom 20, right 30 puts the outline at columns 0 and 29 and rows 0 and 19. The
  // rounded corners leave (0,0) and (29,19) unpainted, and the interior stays green.
  view_.FrameRoundRect(WIBRoundRect{WIBRect{0, 0, 20, 30}, 8, 8});  // no colour set: black
  EXPECT_EQ(Pixel(10, 0), black_);
  EXPECT_EQ(Pixel(0, 10), black_);
  EXPECT_EQ(Pixel(29, 10), black_);
  EXPECT_EQ(Pixel(10, 19), black_);
  EXPECT_EQ(Pixel(0, 0), green_);
  EXPECT_EQ(Pixel(29, 19), green_);
  EXPECT_EQ(Pixel(10, 10), green_);
}

TEST_F(ViewTest, TiledPatternPaintsPolygonsUntilAColourPatternReturns) {
  WIBImage tile;
  // A tile 2 wide and 1 high: red at column 0 and white at column 1.
  tile.SetBounds(2, 1);
  ASSERT_EQ(tile.AllocateBits(), 0);
  GdkColor colour = {red_, 0, 0, 0};
  gdk_gc_set_foreground(tile.gc, &colour);
  gdk_draw_point(tile.pixmap, tile.gc, 0, 0);
  colour.pixel = white_;
  gdk_gc_set_foreground(tile.gc, &colour);
  gdk_draw_point(tile.pixmap, tile.gc, 1, 0);

  WIBPattern pattern;
  pattern.isPixmap = 1;
  pattern.pixmap = GDK_PIXMAP(g_object_ref(tile.pixmap));
  view_.SetPattern(&pattern);
  WIBPoly square;
  for (auto [h, v] : {std::pair{0, 0}, {6, 0}, {6, 2}, {0, 2}}) square.AddPoint(h, v);
  view_.PaintPoly(&square);
  // The tile repeats from column 0, so the top row alternates red and white across the 6 columns.
  EXPECT_EQ(Area(0, 0, 1, 6, {{red_, 'r'}, {white_, 'w'}}), (Rows{"rwrwrw"}));

  WIBPattern white;
  // Switching to a non-pixmap pattern returns filling to the plain foreground colour, which here
  // is red.
  white.SetWhite();
  view_.SetPattern(&white);
  PaintRed(WIBRect{0, 0, 0, 0});
  view_.PaintPoly(&square);
  EXPECT_EQ(Area(0, 0, 1, 6, {{red_, 'r'}, {white_, 'w'}}), (Rows{"rrrrrr"}));
}

TEST_F(ViewTest, ImageCopiesThroughItsMaskOnlyWhenNotStretched) {
  WIBPicture picture;
  ASSERT_EQ(picture.LoadFile(HalfTransparentPicture().c_str()), 0);
  const std::vector<std::pair<uint32_t, char>> legend = {{red_, 'r'}, {green_, '.'}};

  // Same size: the transparent half leaves the buffer alone.
  view_.Draw(&picture, WIBRect{0, 0, 4, 4});
  // At the same size, the copy goes through the picture's mask. The two transparent columns keep
  // the green underneath.
  EXPECT_EQ(Area(0, 0, 4, 4, legend), (Rows{"..rr", "..rr", "..rr", "..rr"}));

  // Mode 3 ignores the destination's size.
  view_.Draw(&picture, 3, picture.frame, WIBRect{10, 10, 18, 18});
  // Mode 3 copies at the source's 4 by 4 size. Of the 8 by 8 destination, only columns 10 to 13
  // are touched.
  EXPECT_EQ(Area(10, 10, 12, 18, legend), (Rows{"..rr....", "..rr...."}));

  // Stretched: every pixel is copied, transparent or not.
  view_.Draw(&picture, WIBRect{20, 20, 28, 28});
  // When stretched from 4 to 8, no mask is used. Every destination pixel is overwritten, and the
  // right half is all red.
  const Rows stretched = Area(20, 20, 28, 28, legend);
  for (const std::string& row : stretched) {
    EXPECT_EQ(row.substr(4), "rrrr");
    EXPECT_EQ(row.find('.'), std::string::npos) << row;
  }

  // A sub-area keeps the mask lined up with the pixels it belongs to.
  view_.Draw(&picture, 0, WIBRect{0, 1, 1, 3}, WIBRect{30, 30, 31, 32});
  // Source columns 1 and 2 of row 0 are a transparent pixel and then a red one. The mask is
  // shifted to match, which gives ".r".
  EXPECT_EQ(Area(30, 30, 31, 32, legend), (Rows{".r"}));
}

TEST_F(ViewTest, MaskedImageCopyPutsTheViewClipBack) {
  WIBPicture picture;
  ASSERT_EQ(picture.LoadFile(HalfTransparentPicture().c_str()), 0);
  WIBRegion clip;
  clip.Set(WIBRect{0, 0, 10, 10});
  view_.ClipRegion(&clip);
  view_.Draw(&picture, WIBRect{0, 0, 4, 4});
  // The masked copy swapped in the picture's mask. This paint shows that the view's own 10 by 10
  // clip is back afterwards.
  PaintRed(WIBRect{0, 0, kSide, kSide});
  EXPECT_EQ(Pixel(9, 9), red_);
  EXPECT_EQ(Pixel(10, 10), green_);
}

TEST_F(ViewTest, BadImagesDrawNothing) {
  WIBImage empty;
  // An image without bits, a null image and a null drawable must each draw nothing and must not
  // crash.
  view_.Draw(&empty, 0, WIBRect{0, 0, 4, 4}, WIBRect{0, 0, 4, 4});
  view_.Draw(static_cast<WIBImage*>(nullptr), 0, WIBRect{0, 0, 4, 4}, WIBRect{0, 0, 4, 4});
  view_.Draw(static_cast<GdkDrawable*>(nullptr), 0, WIBRect{0, 0, 4, 4}, WIBRect{0, 0, 4, 4});
  EXPECT_EQ(Pixel(1, 1), green_);
}

TEST_F(ViewTest, PlainDrawableCopyIgnoresModeAndSize) {
  WIBImage source;
  source.SetBounds(4, 4);
  ASSERT_EQ(source.AllocateBits(), 0);
  GdkColor colour = {red_, 0, 0, 0};
  gdk_gc_set_foreground(source.gc, &colour);
  gdk_draw_rectangle(source.pixmap, source.gc, TRUE, 0, 0, 4, 4);
  // The copy is made at the 2 by 2 source size at (5,5), regardless of mode 2 and the 20 by 20
  // destination.
  view_.Draw(source.pixmap, 2, WIBRect{0, 0, 2, 2}, WIBRect{5, 5, 25, 25});
  EXPECT_EQ(Area(5, 5, 8, 8, {{red_, 'r'}, {green_, '.'}}), (Rows{"rr.", "rr.", "..."}));
}

TEST_F(ViewTest, PushedRegionClipsAndPoppingRestoresTheViewsOwnClip) {
  const std::vector<std::pair<uint32_t, char>> legend = {{red_, 'r'}, {green_, '.'}};
  WIBRegion area, card;
  area.Set(WIBRect{0, 0, 6, 6});
  view_.ClipRegion(&area);  // the view's own clip, as an animation area would be
  card.Set(WIBRect{2, 2, 4, 8});
  view_.PushMask(&card);
  PaintRed(WIBRect{0, 0, kSide, kSide});
  // The pushed card mask replaces the area clip instead of being intersected with it. Painting
  // reaches column 7, past the area's right edge at 6.
  EXPECT_EQ(Area(0, 0, 5, 9, legend), (Rows{".........", ".........", "..rrrrrr.", "..rrrrrr.", "........."}));

  Fill(green_);
  view_.PopMask();
  // After the pop, the view's mask is the area again, with its right edge at 6.
  EXPECT_EQ(view_.GetMask()->bounds.right, 6);
  PaintRed(WIBRect{0, 0, kSide, kSide});
  EXPECT_EQ(Pixel(5, 5), red_);
  EXPECT_EQ(Pixel(6, 6), green_);  // still clipped to the area, not unclipped
}

TEST_F(ViewTest, AfterThreePopsTheViewDrawsUnclipped) {
  WIBRegion a, b, c;
  a.Set(WIBRect{0, 0, 2, 2});
  b.Set(WIBRect{0, 0, 3, 3});
  c.Set(WIBRect{0, 0, 4, 4});
  ::testing::internal::CaptureStdout();
  view_.PushMask(&a);
  view_.PushMask(&b);
  view_.PushMask(&c);
  // The stack holds two masks, so the third push overflows and prints this warning.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Warning: mask stack overflow!\n");
  view_.PopMask();  // back to the first: the second was lost
  PaintRed(WIBRect{0, 0, kSide, kSide});
  // The clip is the 2 by 2 region a, so (1,1) is painted and (2,2) is not.
  EXPECT_EQ(Pixel(1, 1), red_);
  EXPECT_EQ(Pixel(2, 2), green_);
  view_.PopMask();
  view_.PopMask();
  // The view reads depth 0 after three pops, and drawing is no longer clipped.
  EXPECT_EQ(view_.maskDepth, 0);
  PaintRed(WIBRect{0, 0, kSide, kSide});
  EXPECT_EQ(Pixel(39, 39), red_);
}

TEST_F(ViewTest, EmptyRegionClipsNothingEvenWithAnOldBitmap) {
  WIBRegion stale;
  stale.Set(WIBRect{0, 0, 2, 2});
  // SetEmpty keeps the old bitmap. The view must treat the region by its emptiness and not clip to
  // that bitmap.
  stale.SetEmpty();  // keeps its 2 by 2 bitmap
  view_.PushMask(&stale);
  PaintRed(WIBRect{0, 0, kSide, kSide});
  EXPECT_EQ(Pixel(39, 39), red_);
  view_.PopMask();

  // Restoring an empty saved clip also clips nothing.
  Fill(green_);
  // Installing the empty region as the view's own clip likewise leaves the whole buffer paintable.
  view_.ClipRegion(&stale);
  PaintRed(WIBRect{0, 0, kSide, kSide});
  EXPECT_EQ(Pixel(39, 39), red_);
}

// A card copied through its rounded mask intersected with the buffer's clip,
// then the outer ring of a rectangle, then a dimmed (stippled) copy: the
// three ways the table masks its copies.
TEST_F(ViewTest, CardMaskRingAndStippleCopies) {
  WIBImage face;
  face.SetBounds(kSide, kSide);
  ASSERT_EQ(face.AllocateBits(), 0);
  GdkColor colour = {red_, 0, 0, 0};
  gdk_gc_set_foreground(face.gc, &colour);
  gdk_draw_rectangle(face.pixmap, face.gc, TRUE, 0, 0, kSide, kSide);
  const std::vector<std::pair<uint32_t, char>> legend = {{red_, 'r'}, {green_, '.'}};

  WIBRegion bufferClip, cardMask, work;
  bufferClip.Set(WIBRect{0, 0, kSide, 20});  // the left half only
  view_.ClipRegion(&bufferClip);
  cardMask.Set(WIBRoundRect{WIBRect{0, 0, 10, 10}, 8, 8});
  const WIBRect dst{5, 15, 15, 25};
  // The card mask is moved to the destination before being cut by the view's clip. It is moved
  // back after the copy, which the check on its left edge confirms.
  cardMask.Offset(dst.left, dst.top);
  cardMask.Sect(view_.GetMask(), &work);
  view_.PushMask(&work);
  view_.Draw(&face, 1, WIBRect{0, 0, 10, 10}, dst);
  view_.PopMask();
  cardMask.Offset(-dst.left, -dst.top);
  EXPECT_EQ(cardMask.bounds.left, 0);
  // Red exactly where the card's shape and the buffer's clip overlap.
  const Rows shape = qeltest::BitmapRows(cardMask.mask, 0, 0, 10, 10);
  const Rows painted = Area(dst.top, dst.left, dst.bottom, dst.right, legend);
  for (int v = 0; v < 10; ++v)
    for (int h = 0; h < 10; ++h)
      EXPECT_EQ(painted[v][h], shape[v][h] == '#' && dst.left + h < 20 ? 'r' : '.') << "at " << h << "," << v;
  EXPECT_EQ(painted[0][0], '.');
  EXPECT_EQ(painted[5][4], 'r');

  Fill(green_);
  WIBRegion whole, ring, inset;
  whole.Set(WIBRect{0, 0, kSide, kSide});
  view_.ClipRegion(&whole);
  // Union with an empty ring copies the whole 40 by 40 clip. Diff then removes rows 2–7 and
  // columns 2–9, leaving a frame.
  ring.Union(view_.GetMask());
  inset.Set(WIBRect{2, 2, 8, 10});
  ring.Diff(&inset);
  view_.PushMask(&ring);
  // Mode 5 stretches the 4 by 4 source over rows 0–9 and columns 0–11. The ring's hole keeps the
  // green, and so does row 10 and column 12, which lie outside the destination.
  view_.Draw(&face, 5, WIBRect{0, 0, 4, 4}, WIBRect{0, 0, 10, 12});
  view_.PopMask();
  EXPECT_EQ(Area(0, 0, 11, 13, legend), (Rows{"rrrrrrrrrrrr.", "rrrrrrrrrrrr.", "rr........rr.", "rr........rr.",
                                              "rr........rr.", "rr........rr.", "rr........rr.", "rr........rr.",
                                              "rrrrrrrrrrrr.", "rrrrrrrrrrrr.", "............."}));

  Fill(green_);
  WIBRegion dimmed;
  dimmed.Set(view_.GetMask());
  dimmed.Stipple();
  view_.PushMask(&dimmed);
  // The stippled whole-buffer clip keeps pixels where the column plus row is odd. In row 1,
  // columns 1–4, that leaves columns 2 and 4, giving "..r.r".
  view_.Draw(&face, 5, WIBRect{0, 0, 10, 10}, WIBRect{1, 1, 4, 5});
  view_.PopMask();
  EXPECT_EQ(Area(0, 0, 4, 5, legend), (Rows{".....", "..r.r", ".r.r.", "..r.r"}));
}

TEST_F(ViewTest, ImageWithoutBitsCannotBeInstalled) {
  // The "threadsafe" style runs the death test in a freshly started copy of the test binary rather
  // than a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Installing an image whose bits were never allocated must end the process with this message.
  EXPECT_DEATH(
      {
        WIBImage nothing;
        WIBOffView view;
        view.SetImage(&nothing);
      },
      "No memory in image");
}

}  // namespace
