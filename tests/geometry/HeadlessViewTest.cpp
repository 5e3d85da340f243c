// Views, regions and images without an X display: nothing here may touch
// the server, so that piles and rules can later be tested with a recording
// view alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/ErrorCode.h"
#include "framework/View.h"
#include "framework/WIBImage.h"
#include "framework/WIBRegion.h"
#include "support/RecordingView.h"

namespace {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display) saved_ = display, hadDisplay_ = true;
    unsetenv("DISPLAY");
    gErrorCode = 0;
  }
  void TearDown() override {
    if (hadDisplay_) setenv("DISPLAY", saved_.c_str(), 1);
    gErrorCode = 0;
  }

 private:
  std::string saved_;
  bool hadDisplay_ = false;
};

TEST_F(Headless, RecordingViewRecordsUpdatesAndShowsOnce) {
  qeltest::RecordingView view;
  int hooked = 0;
  view.onUpdate = [&](qeltest::RecordingView& v) { hooked += v.visible; };
  EXPECT_EQ(view.visible, 0);

  view.Show();
  view.Show();  // already visible: nothing
  EXPECT_EQ(view.calls, (std::vector<std::string>{"Update", "DoDraw"}));
  EXPECT_EQ(hooked, 1);

  view.Hide();
  view.Show();
  view.Update();
  EXPECT_EQ(view.calls.size(), 6u);
  EXPECT_EQ(hooked, 3);

  // Drawing operations and colours do nothing without a context.
  view.SetForeColor(65535, 0, 0);
  view.PaintRect(WIBRect{0, 0, 10, 10});
  view.EraseRect(WIBRect{0, 0, 10, 10});
  EXPECT_EQ(view.calls.size(), 6u);
}

TEST_F(Headless, FrameMovesAndResizes) {
  WIBView view;
  view.SetSize(71, 96);
  view.MoveTo(10, 20);
  EXPECT_EQ(view.frame.top, 20);
  EXPECT_EQ(view.frame.left, 10);
  EXPECT_EQ(view.frame.bottom, 116);
  EXPECT_EQ(view.frame.right, 81);
  EXPECT_EQ(view.GetView(), &view);
}

TEST_F(Headless, MaskStackOverflowLosesTheSecondMask) {
  WIBView view;
  WIBRegion* own = view.GetMask();
  WIBRegion first, second, third;

  ::testing::internal::CaptureStdout();
  view.PushMask(&first);
  view.PushMask(&second);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  ::testing::internal::CaptureStdout();
  view.PushMask(&third);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Warning: mask stack overflow!\n");
  EXPECT_EQ(view.GetMask(), &third);
  EXPECT_EQ(view.maskDepth, 2);

  view.PopMask();
  EXPECT_EQ(view.GetMask(), &first);
  view.PopMask();
  EXPECT_EQ(view.GetMask(), own);
  view.PopMask();
  EXPECT_EQ(view.GetMask(), own);
  EXPECT_EQ(view.maskDepth, 0);
}

// A view destroyed with a mask still pushed deletes its own region, never
// the pushed one, which its owner deletes (twice freed, the C library would
// abort the child).
TEST_F(Headless, ViewDestroyedWithMasksStillPushed) {
  EXPECT_EXIT(
      {
        auto* view = new WIBView;
        auto* pushed = new WIBRegion;
        view->PushMask(pushed);
        delete view;
        delete pushed;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Headless, RegionsWithoutBitmapsStayPut) {
  WIBRegion region;
  EXPECT_TRUE(region.IsEmpty());
  region.bounds = WIBRect{1, 2, 3, 4};
  region.Offset(10, 10);  // no bitmap: not moved
  EXPECT_EQ(region.bounds.left, 2);
  const WIBRect cleared = region.SetEmpty();
  EXPECT_EQ(cleared.right, 0);
  EXPECT_TRUE(region.IsEmpty());
  // Arithmetic with empty regions needs no bitmap either.
  WIBRegion other, work;
  region.Union(&other);
  region.Sect(&other, &work);
  region.Diff(&other);
  EXPECT_TRUE(region.IsEmpty());
  EXPECT_TRUE(work.IsEmpty());
}

TEST_F(Headless, ImagesFailCleanlyWithoutADisplay) {
  WIBImage image;
  image.FreeBits();  // never allocated: only the flag
  EXPECT_EQ(image.allocated, 0);

  image.SetBounds(48, 68);
  EXPECT_EQ(image.AllocateBits(), kErrOutOfMemory);
  EXPECT_EQ(gErrorCode, kErrOutOfMemory);
  EXPECT_EQ(image.pixmap, nullptr);
  EXPECT_EQ(image.allocated, 0);

  WIBPicture picture;
  EXPECT_EQ(picture.frame.bottom, 1);
  EXPECT_EQ(picture.frame.right, 1);
  gErrorCode = 0;
  EXPECT_NE(picture.LoadFile("/nonexistent/picture.xpm"), 0);
  EXPECT_NE(gErrorCode, 0);
  EXPECT_EQ(picture.frame.bottom, 0);
  EXPECT_EQ(picture.frame.right, 0);
}

TEST(PatternTest, PresetsAndClear) {
  WIBPattern pattern;
  pattern.SetWhite();
  EXPECT_EQ(pattern.red, 255);  // 8-bit value in the 16-bit channel
  EXPECT_EQ(pattern.green, 255);
  EXPECT_EQ(pattern.blue, 255);
  EXPECT_EQ(pattern.isPixmap, 0);
  pattern.SetGrey200();
  EXPECT_EQ(pattern.blue, 200);
  pattern.Clear();
  EXPECT_EQ(pattern.red, 0);
}

}  // namespace
