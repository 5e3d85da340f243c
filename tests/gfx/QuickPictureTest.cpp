// The quick XPM reader and the picture cache: the same pixels and masks the
// toolkit's reader makes, for every picture of the data folder; files the
// quick reader declines; a picture read once and shared until its file
// changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/PictureCache.h"
#include "framework/StringResources.h"
#include "framework/Toplevel.h"
#include "framework/WIBImage.h"
#include "framework/XpmReader.h"
#include "platform/tarn.h"
#include "support/GdkTestEnv.h"
#include "support/TestHome.h"

namespace {

// Fixture giving each test an empty temporary folder. TearDown drops the cached pictures so that
// no test sees pixmaps cached by another.
class QuickPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    folder_ = qeltest::MakeTempDir("quick");
  }
  void TearDown() override {
    ForgetCachedPictures();
    qeltest::RemoveTree(folder_);
  }

  std::string folder_;
};

// Every pixel of a drawable's area, as the server holds it.
std::vector<guint32> Pixels(GdkDrawable* drawable, int width, int height) {
  // The pixels come back row by row, top to bottom. When GDK cannot read the area, the vector
  // stays empty.
  std::vector<guint32> pixels;
  GdkImage* image = gdk_drawable_get_image(drawable, 0, 0, width, height);
  if (!image) return pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(gdk_image_get_pixel(image, x, y));
  g_object_unref(image);
  return pixels;
}

// Every XPM in the real data folder that the quick reader accepts must match the toolkit's reading
// exactly: size, depth, each pixel and each mask row. Files the quick reader declines are skipped.
TEST_F(QuickPictureTest, DataPicturesComeOutAsTheToolkitReadsThem) {
  int quick = 0;
  bool sheetTaken = false;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QEL_DATA_DIR) + "/pixmaps")) {
    const std::string path = entry.path().string();
    if (entry.path().extension() != ".xpm") continue;
    SCOPED_TRACE(path);
    GdkPixmap* pixmap = nullptr;
    GdkBitmap* mask = nullptr;
    // A false result means the file was declined, so it is left to the toolkit and not compared.
    if (!ReadPlainXpm(path, GetReferenceColormap(), &pixmap, &mask)) continue;
    quick++;
    if (entry.path().filename() == "cards.xpm") sheetTaken = true;
    GdkBitmap* toolkitMask = nullptr;
    GdkPixmap* toolkit = gdk_pixmap_create_from_xpm(GetReferenceWindow(), &toolkitMask, nullptr, path.c_str());
    ASSERT_NE(toolkit, nullptr);
    gint width = 0, height = 0, toolkitWidth = 0, toolkitHeight = 0;
    gdk_drawable_get_size(pixmap, &width, &height);
    gdk_drawable_get_size(toolkit, &toolkitWidth, &toolkitHeight);
    ASSERT_EQ(width, toolkitWidth);
    ASSERT_EQ(height, toolkitHeight);
    EXPECT_EQ(gdk_drawable_get_depth(pixmap), gdk_drawable_get_depth(toolkit));
    EXPECT_TRUE(Pixels(pixmap, width, height) == Pixels(toolkit, width, height)) << "pixels differ";
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(toolkitMask, nullptr);
    EXPECT_EQ(qeltest::BitmapRows(mask, 0, 0, width, height), qeltest::BitmapRows(toolkitMask, 0, 0, width, height));
    // Both readers hand back new pixmaps and masks, so all four references are released on each
    // pass.
    for (GObject* object : {G_OBJECT(pixmap), G_OBJECT(mask), G_OBJECT(toolkit), G_OBJECT(toolkitMask)})
      g_object_unref(object);
  }
  // The card sheet must take the quick path. More than 10 accepted files guards against the reader
  // quietly declining almost everything.
  EXPECT_TRUE(sheetTaken) << "the card sheet went the slow way";
  EXPECT_GT(quick, 10);
}

TEST_F(QuickPictureTest, FilesOtherThanPlainOnesAreLeftToTheToolkit) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The accepted baseline: 2 wide, 1 high, 1 colour, 1 character per pixel, and one row "aa". Each
  // case below differs from it in a single point that the quick reader must refuse.
  const std::string plain = "\"2 1 1 1\",\n\"a c #102030\",\n\"aa\"";
  const Case cases[] = {
      {"transparent colour", "\"2 1 2 1\",\n\"a c #102030\",\n\"  c None\",\n\"a \""},
      {"named colour", "\"2 1 1 1\",\n\"a c red\",\n\"aa\""},
      {"short form colour", "\"2 1 1 1\",\n\"a c #123\",\n\"aa\""},
      {"second key", "\"2 1 1 1\",\n\"a c #102030 m white\",\n\"aa\""},
      {"short row", "\"2 1 1 1\",\n\"a c #102030\",\n\"a\""},
      {"missing row", "\"2 2 1 1\",\n\"a c #102030\",\n\"aa\""},
      {"unknown pixel", "\"2 1 1 1\",\n\"a c #102030\",\n\"ab\""},
      {"repeated code", "\"2 1 2 1\",\n\"a c #102030\",\n\"a c #302010\",\n\"aa\""},
      {"three characters a pixel", "\"1 1 1 3\",\n\"abc c #102030\",\n\"abc\""},
      {"extension", "\"2 1 1 1 0 0 XPMEXT\",\n\"a c #102030\",\n\"aa\""},
      {"unterminated comment", plain + "\n/* no end"},
      {"empty", ""},
  };
  GdkPixmap* pixmap = nullptr;
  GdkBitmap* mask = nullptr;
  const std::string good = folder_ + "/good.xpm";
  // The comment holding quoted text must be skipped as a comment, so its quotes are not taken for
  // the picture's first string.
  std::ofstream(good) << "/* XPM */\nstatic char *p[] = {\n/* a \"quoted\" comment */\n" << plain << "};\n";
  ASSERT_TRUE(ReadPlainXpm(good, GetReferenceColormap(), &pixmap, &mask));
  // Each two-digit hex channel is repeated to fill 16 bits. For example, 10 becomes 0x1010, 20
  // becomes 0x2020 and 30 becomes 0x3030.
  EXPECT_EQ(qeltest::PixelAt(pixmap, 1, 0), qeltest::PixelOf(0x1010, 0x2020, 0x3030));
  g_object_unref(pixmap);
  g_object_unref(mask);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ + "/case.xpm";
    std::ofstream(path) << "/* XPM */\nstatic char *p[] = {\n" << c.text << "};\n";
    // A declined file also leaves both outputs null, even though the previous iteration's values
    // were already released.
    EXPECT_FALSE(ReadPlainXpm(path, GetReferenceColormap(), &pixmap, &mask));
    EXPECT_EQ(pixmap, nullptr);
    EXPECT_EQ(mask, nullptr);
  }
  // A file that does not exist is declined in the same way.
  EXPECT_FALSE(ReadPlainXpm(folder_ + "/none.xpm", GetReferenceColormap(), &pixmap, &mask));
}

TEST_F(QuickPictureTest, APictureIsReadOnceUntilItsFileChanges) {
  const std::string data = folder_ + "/data";
  std::filesystem::create_directories(data + "/pixmaps");
  // 3001 is listed but gone.xpm is never written, which gives a listed number with no file.
  std::ofstream(data + "/QEL.txt") << "3000 PIXMAP \"one.xpm\"\n3001 PIXMAP \"gone.xpm\"\n";
  qeltest::WriteXpm(data + "/pixmaps", "one.xpm", {{'a', "c #102030"}}, {"aaa", "aaa"});
  LoadStringResources((data + "/QEL.txt").c_str());
  // Pointing the CD path at the temporary folder makes the lookups resolve under it.
  tarn_setcdrompath(data.c_str());

  std::string path;
  const CachedPicture* first = GetCachedPicture(3000, &path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(path, data + "/pixmaps/one.xpm");
  EXPECT_EQ(first->width, 3);
  EXPECT_EQ(first->height, 2);
  // The first cached pixmap is kept so that later reads can be compared with it by identity.
  GdkPixmap* kept = first->pixmap;
  {
    // Two pictures loaded from the same number both receive the cached pixmap instead of reading
    // the file again.
    WIBPicture a, b;
    ASSERT_EQ(a.LoadResource(3000), 0);
    ASSERT_EQ(b.LoadResource(3000), 0);
    EXPECT_EQ(a.pixmap, kept);
    EXPECT_EQ(b.pixmap, kept);
    EXPECT_EQ(a.frame.right, 3);
  }
  // The pictures above let go of their references; the cache still holds it.
  EXPECT_EQ(GetCachedPicture(3000, &path)->pixmap, kept);

  // Written anew (another size): read again.
  qeltest::WriteXpm(data + "/pixmaps", "one.xpm", {{'a', "c #302010"}}, {"aaaaa"});
  // Rewriting the file with a new size and colour makes the next lookup read it again. The width
  // becomes 5 and the colour is #302010.
  const CachedPicture* again = GetCachedPicture(3000, &path);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width, 5);
  // #302010 expands to 0x3030, 0x2020 and 0x1010. Pixel (4,0) is the last one of the new 5-wide
  // row.
  EXPECT_EQ(qeltest::PixelAt(again->pixmap, 4, 0), qeltest::PixelOf(0x3030, 0x2020, 0x1010));

  // A listed number with no file returns null but still reports where it looked. An unlisted
  // number also empties the path.
  EXPECT_EQ(GetCachedPicture(3001, &path), nullptr);  // listed, no file
  EXPECT_EQ(path, data + "/pixmaps/gone.xpm");
  EXPECT_EQ(GetCachedPicture(4242, &path), nullptr);  // not listed
  EXPECT_EQ(path, "");

  // The fixture's TearDown does not reset the CD path or the string resources, so this test undoes
  // them itself.
  tarn_setcdrompath("");
  FreeStringResources();
}

}  // namespace
