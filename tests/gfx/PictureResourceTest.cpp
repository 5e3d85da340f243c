// Pictures and patterns found by pixmap resource number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/ErrorCode.h"
#include "framework/ResourcePath.h"
#include "framework/StringResources.h"
#include "framework/WIBImage.h"
#include "platform/tarn.h"
#include "support/GdkTestEnv.h"
#include "support/TestHome.h"

namespace {

// Fixture for looking up pictures by resource number. It builds a data folder and a CD folder,
// each with a pixmaps subfolder, and a QEL.txt list that maps numbers to file names. TearDown
// undoes the CD path, the environment variable and both folders.
class PictureResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With no display, GDK cannot make pixmaps, so every test here is skipped instead of failing.
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    gErrorCode = 0;
    data_ = qeltest::MakeTempDir("data");
    cdrom_ = qeltest::MakeTempDir("cdrom");
    std::filesystem::create_directory(data_ + "/pixmaps");
    std::filesystem::create_directory(cdrom_ + "/pixmaps");
    // Number 5001 is listed, but no gone.xpm is ever written. Number 4242 is not listed at all.
    // Together they give the two kinds of failed lookup.
    std::ofstream(data_ + "/QEL.txt") << "3000 PIXMAP \"quit.xpm\"\n5000 PIXMAP \"edge.xpm\"\n"
                                         "5001 PIXMAP \"gone.xpm\"\n";
    qeltest::WriteXpm(data_ + "/pixmaps", "quit.xpm", {{'a', "c #102030"}}, {"aaa", "aaa"});
    qeltest::WriteXpm(data_ + "/pixmaps", "edge.xpm", {{'a', "c #FFFFFF"}}, {"a", "a"});
    // The CD copy of quit.xpm is 5 by 1 while the data copy is 3 by 2. The loaded size alone
    // therefore shows which folder served the picture.
    qeltest::WriteXpm(cdrom_ + "/pixmaps", "quit.xpm", {{'a', "c #102030"}}, {"aaaaa"});
    LoadStringResources((data_ + "/QEL.txt").c_str());
    tarn_initialize("qel_demo", "1.0a Demo", "Quillmoor Solitaire");
    // The variable is set before tarn_setuppaths runs. The tests then expect pictures to resolve
    // under data_ while no CD path is set.
    setenv("QEL_DEMO_DATA", data_.c_str(), 1);
    ::testing::internal::CaptureStdout();  // the per-user folder notes
    tarn_setuppaths("qel_demo");
    ::testing::internal::GetCapturedStdout();
    // An empty CD path makes every test start with only the data folder in play.
    tarn_setcdrompath("");
  }
  void TearDown() override {
    FreeStringResources();
    tarn_setcdrompath("");
    unsetenv("QEL_DEMO_DATA");
    qeltest::RemoveTree(data_);
    qeltest::RemoveTree(cdrom_);
    gErrorCode = 0;
  }

  std::string data_, cdrom_;
};

TEST_F(PictureResourceTest, PictureNumberResolvesUnderTheDataFolderOrTheCd) {
  std::string path;
  ASSERT_TRUE(GetPicturePath(3000, &path));
  EXPECT_EQ(path, data_ + "/pixmaps/quit.xpm");
  WIBPicture picture;
  EXPECT_EQ(picture.LoadResource(3000), 0);
  // frame.right and frame.bottom come out as the picture's width and height, 3 and 2, because the
  // frame starts at 0,0.
  EXPECT_EQ(picture.frame.right, 3);
  EXPECT_EQ(picture.frame.bottom, 2);

  // Once a CD path is set, the same number resolves to the CD copy instead of the data folder's.
  tarn_setcdrompath(cdrom_.c_str());
  ASSERT_TRUE(GetPicturePath(3000, &path));
  EXPECT_EQ(path, cdrom_ + "/pixmaps/quit.xpm");
  WIBImage image;
  EXPECT_EQ(image.LoadResource(8, 3000), 0);
  // Bounds of 5 by 1 show that the CD copy was the one read.
  EXPECT_EQ(image.bounds.right, 5);
  EXPECT_EQ(image.bounds.bottom, 1);
}

TEST_F(PictureResourceTest, UnknownNumberOrMissingFileIsAFailedLoad) {
  // An unlisted number and a listed number with no file both fail the same way. The call returns
  // kErrPictureNotLoaded, the same code lands in gErrorCode, and the frame stays zero.
  for (int32_t id : {4242, 5001}) {
    SCOPED_TRACE(id);
    gErrorCode = 0;
    WIBPicture picture;
    EXPECT_EQ(picture.LoadResource(id), kErrPictureNotLoaded);
    EXPECT_EQ(gErrorCode, kErrPictureNotLoaded);
    EXPECT_EQ(picture.frame.right, 0);
  }
  // The preset text shows that a failed lookup empties the output string rather than leaving its
  // old contents.
  std::string path = "stale";
  EXPECT_FALSE(GetPicturePath(4242, &path));
  EXPECT_EQ(path, "");
}

TEST_F(PictureResourceTest, PatternsLoadByNumberAndStayClearedOnFailure) {
  WIBPattern pattern;
  pattern.LoadPixmap(5000);
  EXPECT_EQ(pattern.isPixmap, 1);
  ASSERT_NE(pattern.pixmap, nullptr);
  // edge.xpm is 1 wide and 2 tall, so (0,1) is its second and last pixel, which is white.
  EXPECT_EQ(qeltest::PixelAt(pattern.pixmap, 0, 1), qeltest::PixelOf(65535, 65535, 65535));

  pattern.LoadPixmap(5001);  // listed, but no file
  EXPECT_EQ(pattern.isPixmap, 0);
  EXPECT_EQ(pattern.pixmap, nullptr);
  EXPECT_EQ(gErrorCode, 0);  // a pattern reports only through the debug printer

  // Setting red to 7 beforehand shows that a failed load also resets the colour fields, not just
  // the pixmap.
  pattern.red = 7;
  pattern.LoadPixmap(4242);
  EXPECT_EQ(pattern.isPixmap, 0);
  EXPECT_EQ(pattern.red, 0);
}

}  // namespace
