// Pictures loaded from XPM files, off-screen bits and the stretching copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ErrorCode.h"
#include "framework/WIBImage.h"
#include "support/GdkTestEnv.h"
#include "support/TestHome.h"

namespace {

// Skips every test when no X display can be opened. Each test gets its own temporary folder,
// removed in TearDown, and gErrorCode is cleared at both ends so one test's error cannot leak into
// the next.
class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    gErrorCode = 0;
    folder_ = qeltest::MakeTempDir("image");
  }
  void TearDown() override {
    qeltest::RemoveTree(folder_);
    gErrorCode = 0;
  }

  // A card-sized picture: a red face with its four corner pixels
  // transparent.
  std::string CardPicture() {
    // 96 rows of 71 pixels, giving a 71-by-96 card. Setting the four corners to ' ', the colour
    // None, makes them transparent in the mask.
    std::vector<std::string> rows(96, std::string(71, 'r'));
    rows[0][0] = rows[0][70] = rows[95][0] = rows[95][70] = ' ';
    return qeltest::WriteXpm(folder_, "card.xpm", {{'r', "c #FF0000"}, {' ', "c None"}}, rows);
  }

  std::string folder_;
};

TEST_F(ImageTest, LoadedPictureHasItsSizeAndTransparencyMask) {
  const std::string path = CardPicture();
  WIBPicture picture;
  EXPECT_EQ(picture.LoadFile(path.c_str()), 0);
  EXPECT_EQ(gErrorCode, 0);
  EXPECT_EQ(picture.allocated, 1);
  EXPECT_EQ(picture.gc, nullptr);
  EXPECT_EQ(picture.bounds.top, 0);
  EXPECT_EQ(picture.bounds.left, 0);
  EXPECT_EQ(picture.bounds.bottom, 96);
  EXPECT_EQ(picture.bounds.right, 71);
  EXPECT_EQ(picture.frame.bottom, 96);
  EXPECT_EQ(picture.frame.right, 71);
  ASSERT_NE(picture.mask, nullptr);
  // In the first mask row, pixel 0 is a transparent corner and pixels 1 and 2 are opaque face.
  EXPECT_EQ(qeltest::BitmapRows(picture.mask, 0, 0, 3, 1)[0], ".##");
  // The face pixel must match pure red as it appears on this display.
  EXPECT_EQ(qeltest::PixelAt(picture.pixmap, 35, 50), qeltest::PixelOf(65535, 0, 0));

  // Dispose must clear the pixmap, the mask and the allocated flag.
  picture.Dispose();
  EXPECT_EQ(picture.pixmap, nullptr);
  EXPECT_EQ(picture.mask, nullptr);
  EXPECT_EQ(picture.allocated, 0);
}

TEST_F(ImageTest, FailedLoadLeavesZeroBoundsAndAnErrorCode) {
  const std::string garbage = folder_ + "/garbage.xpm";
  FILE* file = fopen(garbage.c_str(), "w");
  fputs("not a picture\n", file);
  fclose(file);
  // Covers both a missing file and a file that is not an image.
  for (const std::string& path : {folder_ + "/missing.xpm", garbage}) {
    SCOPED_TRACE(path);
    gErrorCode = 0;
    WIBPicture picture;
    // A good picture is loaded first, so the checks below show that a failed load clears it
    // instead of keeping the old image.
    EXPECT_EQ(picture.LoadFile(CardPicture().c_str()), 0);
    EXPECT_EQ(picture.LoadFile(path.c_str()), kErrPictureNotLoaded);
    EXPECT_EQ(gErrorCode, kErrPictureNotLoaded);
    EXPECT_EQ(picture.pixmap, nullptr);
    EXPECT_EQ(picture.allocated, 0);
    EXPECT_EQ(picture.frame.top | picture.frame.left | picture.frame.bottom | picture.frame.right, 0);
  }
}

TEST_F(ImageTest, AllocatedBitsHaveAContextAndFailWhenEmpty) {
  WIBImage image;
  image.SetBounds(30, 20);
  // AllocateBits succeeds with a pixmap of exactly the bounds' size and a drawing context for it.
  EXPECT_EQ(image.AllocateBits(), 0);
  ASSERT_NE(image.pixmap, nullptr);
  EXPECT_NE(image.gc, nullptr);
  EXPECT_EQ(image.allocated, 1);
  gint width = 0, height = 0;
  gdk_drawable_get_size(image.pixmap, &width, &height);
  EXPECT_EQ(width, 30);
  EXPECT_EQ(height, 20);

  // A zero width fails with kErrOutOfMemory, sets gErrorCode the same way, and leaves no pixmap.
  image.SetBounds(0, 20);
  EXPECT_EQ(image.AllocateBits(), kErrOutOfMemory);
  EXPECT_EQ(gErrorCode, kErrOutOfMemory);
  EXPECT_EQ(image.pixmap, nullptr);
  EXPECT_EQ(image.allocated, 0);
}

// Nearest neighbour: destination pixel d shows source pixel d * sw / dw.
TEST_F(ImageTest, StretchRepeatsOrSkipsSourcePixels) {
  const int kSide = 20;
  WIBImage source;
  source.SetBounds(kSide, kSide);
  ASSERT_EQ(source.AllocateBits(), 0);
  std::vector<guchar> rgb(kSide * kSide * 3);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      guchar* p = &rgb[(y * kSide + x) * 3];
      // A gradient that gives every pixel its own colour. x * 12 reaches 228 at x = 19, so it fits
      // a guchar without wrapping.
      p[0] = static_cast<guchar>(x * 12);
      p[1] = static_cast<guchar>(y * 12);
      p[2] = 77;
    }
  gdk_draw_rgb_image(source.pixmap, source.gc, 0, 0, kSide, kSide, GDK_RGB_DITHER_NONE, rgb.data(), kSide * 3);
  GdkImage* from = gdk_drawable_get_image(source.pixmap, 0, 0, kSide, kSide);

  struct Case {
    int sw, sh, dw, dh;
  };
  // The cases cover enlarging, shrinking, the same size, and uneven ratios. For Case{3, 7, 5, 4},
  // destination x = 4 shows source x 4 * 3 / 5 = 2, and y = 3 shows source y 3 * 7 / 4 = 5.
  for (const Case& c : {Case{10, 10, 20, 20}, Case{20, 20, 10, 10}, Case{20, 20, 20, 20}, Case{3, 7, 5, 4},
                        Case{1, 20, 17, 20}, Case{1, 20, 17, 33}, Case{1, 20, 9, 7}}) {
    SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
    WIBImage target;
    target.SetBounds(40, 40);
    ASSERT_EQ(target.AllocateBits(), 0);
    GdkColor foreground{};
    // A known foreground on the target context, checked after the copy to show StretchDrawable
    // leaves the context's foreground and fill as it found them.
    foreground.pixel = 0x123456;
    gdk_gc_set_foreground(target.gc, &foreground);
    StretchDrawable(target.pixmap, target.gc, source.pixmap, 0, 0, static_cast<int16_t>(c.sw),
                    static_cast<int16_t>(c.sh), 3, 5, static_cast<int16_t>(c.dw), static_cast<int16_t>(c.dh));
    GdkGCValues after;
    gdk_gc_get_values(target.gc, &after);
    EXPECT_EQ(after.foreground.pixel, 0x123456u);  // the context as it was
    EXPECT_EQ(after.fill, GDK_SOLID);
    // The destination arguments are given as 3 then 5, and the result is read back from x 5, y 3.
    GdkImage* to = gdk_drawable_get_image(target.pixmap, 5, 3, c.dw, c.dh);
    for (int y = 0; y < c.dh; ++y)
      for (int x = 0; x < c.dw; ++x)
        ASSERT_EQ(gdk_image_get_pixel(to, x, y), gdk_image_get_pixel(from, x * c.sw / c.dw, y * c.sh / c.dh))
            << "at " << x << "," << y;
    g_object_unref(to);
  }
  g_object_unref(from);
}

TEST_F(ImageTest, StretchFromOutsideTheSourceDrawsNothing) {
  WIBImage source, target;
  source.SetBounds(10, 10);
  target.SetBounds(40, 40);
  ASSERT_EQ(source.AllocateBits(), 0);
  ASSERT_EQ(target.AllocateBits(), 0);
  // The source is filled red and the target green, so any copied pixel would change the green at
  // the target's corner.
  GdkColor colour = {qeltest::PixelOf(65535, 0, 0), 0, 0, 0};
  gdk_gc_set_foreground(source.gc, &colour);
  gdk_draw_rectangle(source.pixmap, source.gc, TRUE, 0, 0, 10, 10);
  colour.pixel = qeltest::PixelOf(0, 65535, 0);
  gdk_gc_set_foreground(target.gc, &colour);
  gdk_draw_rectangle(target.pixmap, target.gc, TRUE, 0, 0, 40, 40);
  const uint32_t before = qeltest::PixelAt(target.pixmap, 0, 0);
  StretchDrawable(target.pixmap, target.gc, source.pixmap, 5, 5, 10, 10, 0, 0, 20, 20);
  StretchDrawable(target.pixmap, target.gc, source.pixmap, 50, 50, 10, 10, 0, 0, 20, 20);
  // Flushed so both copies have reached the server before the pixel is read back.
  gdk_flush();
  EXPECT_EQ(qeltest::PixelAt(target.pixmap, 0, 0), before);
}

}  // namespace
