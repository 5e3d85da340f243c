// The table background as the background view paints it on a display: the
// player's pattern tiled, a picture stretched, a gradient from its string,
// and a plain table with alert 15 when nothing at all can be selected.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "BackgroundFolder.h"
#include "engine/table/BackgroundServices.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/PlayerRecord.h"
#include "shell/QELWindow.h"
#include "support/GdkTestEnv.h"

namespace {

class BackgroundView : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    bgtest::ResetCatalogue();
    player_ = PlayerRecord();
    gCurrentPlayer = &player_;
    gWindowWidth = 40;
    gWindowHeight = 30;
    gErrorCode = 0;
  }
  void TearDown() override {
    if (gBackgroundOffView) {
      delete gBackgroundOffView;
      gBackgroundOffView = nullptr;
    }
    gCurrentPlayer = nullptr;
    bgtest::ResetCatalogue();
  }

  // Builds the catalogue, sets the player's background and paints it.
  void Paint(int16_t kind, const char* name) {
    folder_.Install();
    gBackgroundCatalogue.Init();
    player_.backgroundKind = kind;
    std::strcpy(player_.backgroundName, name);
    ASSERT_EQ(BackgroundOffView::Create(), 0);
    gBackgroundOffView->Show();
  }

  uint32_t Pixel(int x, int y) { return qeltest::PixelAt(gBackgroundOffView->image.pixmap, x, y); }

  bgtest::BackgroundFolder folder_;
  PlayerRecord player_;
};

TEST_F(BackgroundView, TilesThePlayersPatternFromTheTopLeftCorner) {
  // 6001: a 4 x 4 tile, red in its top-left 2 x 2 corner, blue elsewhere.
  folder_.AddRows(6001, {"aabb", "aabb", "bbbb", "bbbb"}, "#FF0000", "#0000FF");
  Paint(kBGPattern, "Vorle #37");
  const uint32_t red = qeltest::PixelOf(0xFFFF, 0, 0), blue = qeltest::PixelOf(0, 0, 0xFFFF);
  EXPECT_EQ(Pixel(0, 0), red);
  EXPECT_EQ(Pixel(2, 0), blue);
  EXPECT_EQ(Pixel(36, 28), red);  // tile (9, 7) starts at (36, 28)
  EXPECT_EQ(Pixel(39, 29), blue);
  EXPECT_EQ(gPendingAlertID, 0);
}

TEST_F(BackgroundView, StretchesAPictureOverTheWholeTable) {
  // 6006: 4 x 2, left half green, right half white.
  folder_.AddRows(6006, {"aabb", "aabb"}, "#00FF00", "#FFFFFF");
  Paint(kBGPicture, "Clouds");
  EXPECT_EQ(Pixel(0, 0), qeltest::PixelOf(0, 0xFFFF, 0));
  EXPECT_EQ(Pixel(19, 29), qeltest::PixelOf(0, 0xFFFF, 0));
  EXPECT_EQ(Pixel(20, 0), qeltest::PixelOf(0xFFFF, 0xFFFF, 0xFFFF));
  EXPECT_EQ(Pixel(39, 29), qeltest::PixelOf(0xFFFF, 0xFFFF, 0xFFFF));
}

TEST_F(BackgroundView, PaintsAGradientFromItsDefinitionString) {
  folder_.AddPixmap(6001, 4, 4);
  folder_.AddGradients(2, {"Baize 0 0 0 0 0 0", "Dusk ffff 0 0 0 0 ffff"});
  Paint(kBGGradient, "Dusk");
  // Over 30 rows red falls and blue rises by 2184 a row.
  EXPECT_EQ(Pixel(0, 0), qeltest::PixelOf(0xFFFF, 0, 0));
  EXPECT_EQ(Pixel(39, 0), qeltest::PixelOf(0xFFFF, 0, 0));
  EXPECT_EQ(Pixel(10, 29), qeltest::PixelOf(0xFFFF - 29 * 2184, 0, 29 * 2184));
}

TEST_F(BackgroundView, ANameThatIsGoneFallsBackToTheFirstPattern) {
  folder_.AddPixmap(6001, 4, 4, "#00FFFF");
  Paint(kBGPicture, "A picture no longer there");
  EXPECT_EQ(Pixel(5, 5), qeltest::PixelOf(0, 0xFFFF, 0xFFFF));
  EXPECT_EQ(player_.backgroundKind, kBGPattern);
  EXPECT_STREQ(player_.backgroundName, "Vorle #37");
}

TEST_F(BackgroundView, APictureGoneSinceStartUpLeavesNoErrorBehind) {
  folder_.AddPixmap(6006, 20, 10);
  folder_.Install();
  gBackgroundCatalogue.Init();
  std::remove(folder_.PixmapPath("bg6006.xpm").c_str());
  player_.backgroundKind = kBGPicture;
  std::strcpy(player_.backgroundName, "Clouds");
  ASSERT_EQ(BackgroundOffView::Create(), 0);
  gBackgroundOffView->Show();
  // The next off-view is made as if nothing had happened.
  EXPECT_EQ(gErrorCode, 0);
}

TEST_F(BackgroundView, WithNoBackgroundAtAllTheTableIsPlainAndAlert15Waits) {
  folder_.AddRandomNames();
  Paint(kBGRandom, "Random Any Type");
  EXPECT_EQ(gPendingAlertID, 15);
  EXPECT_EQ(Pixel(0, 0), qeltest::PixelOf(0, 0, 0));
  EXPECT_EQ(Pixel(39, 29), qeltest::PixelOf(0, 0, 0));
}

}  // namespace
