// The seven window sizes: nearest code, largest fitting code, and the stored
// content and card sizes.  No display needed.
#include <gtest/gtest.h>

#include "shell/QELWindow.h"

namespace {

struct Nearest {
  int16_t width, height, code;
};

TEST(WindowSizeTest, ChooseWindowSizeTakesTheNearestCode) {
  const Nearest cases[] = {
      {508, 302, 1},   {636, 340, 2},   {636, 400, 3},   {800, 500, 4},  {1000, 625, 5},
      {1210, 740, 6},  {1460, 850, 7},  {636, 370, 2},  // 2 and 3 are both 30 away: the lower wins
      {0, 0, 1},       {3000, 2000, 7}, {790, 480, 4},   {1100, 700, 6},
  };
  for (const Nearest& c : cases)
    EXPECT_EQ(ChooseWindowSize(c.width, c.height), c.code) << c.width << " x " << c.height;
}

struct Fitting {
  int32_t screenWidth, screenHeight;
  int16_t code;
};

TEST(WindowSizeTest, LargestFittingWindowSizeFitsTheScreen) {
  const Fitting cases[] = {
      {1024, 768, 5},  {1600, 1200, 7}, {1460, 850, 7}, {1459, 850, 6}, {1460, 849, 6},
      {640, 480, 3},   {640, 400, 3},   {640, 399, 2},   {800, 600, 4},
      {600, 300, 1},   // code 2 does not fit: code 1, although 508 x 302 does not fit either
      {320, 200, 1},
  };
  for (const Fitting& c : cases) {
    const LongRect screen = {0, 0, c.screenWidth, c.screenHeight};
    LongRect out = {-1, -1, -1, -1};
    int16_t code = 0;
    LargestFittingWindowSize(&screen, &out, &code);
    EXPECT_EQ(code, c.code) << c.screenWidth << " x " << c.screenHeight;
    const WindowSizeInfo& size = kWindowSizes[code - 1];
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.top, 0);
    EXPECT_EQ(out.right, size.width);
    EXPECT_EQ(out.bottom, size.height);
  }
}

TEST(WindowSizeTest, MetricsFollowTheCodeAndIgnoreCodesOutsideTheTable) {
  ASSERT_EQ(gMainWindow, nullptr);  // only the globals change
  ApplyWindowSize(2);
  EXPECT_EQ(gWindowWidth, 636);
  EXPECT_EQ(gWindowHeight, 340);
  EXPECT_EQ(gCardWidth, 48);
  EXPECT_EQ(gCardHeight, 68);
  ApplyWindowSize(7);
  EXPECT_EQ(gWindowWidth, 1460);
  EXPECT_EQ(gWindowHeight, 850);
  EXPECT_EQ(gCardWidth, 108);
  EXPECT_EQ(gCardHeight, 150);
  EXPECT_EQ(GetWindowSizeDims(4).h, 800);
  EXPECT_EQ(GetWindowSizeDims(4).v, 500);

  for (int16_t outside : {0, 8, -1}) {
    gWindowSize = outside;
    SetWindowSizeMetrics();
    EXPECT_EQ(gWindowWidth, 1460) << outside;
    EXPECT_EQ(gCardHeight, 150) << outside;
  }
}

}  // namespace
