// Changing the window size from the display dialog's size menu: the main
// window takes each of the seven sizes, the table is laid out again with
// every card inside the window, and the deal stays the same.  Also the
// sizes a screen width offers and the dialog's settings applied on OK.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "shell/AppTimer.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/DisplayDialog.h"
#include "support/GdkTestEnv.h"
#include "support/ProgramUnderX.h"
#include "support/TestHome.h"
#include "support/ToolkitTest.h"

namespace {

// The toolkit's events until done() holds, for at most 60 seconds.
bool PumpUntil(const std::function<bool()>& done) { return qeltest::PumpUntil(done, 60); }
using qeltest::Pump;

struct PileCards {
  std::vector<int> cards;  // rank * 10 + suit of each card, bottom first
  bool operator==(const PileCards& o) const { return cards == o.cards; }
};

std::vector<PileCards> Deal() {
  std::vector<PileCards> deal;
  for (int16_t p = 1; p <= gGame->numPiles; ++p) {
    PileCards pile;
    if (CPile* cards = gGame->piles[p])
      for (int16_t i = 1; i <= cards->GetNumCards(); ++i) {
        int16_t rank = 0, suit = 0;
        cards->GetCard(i, &rank, &suit);
        pile.cards.push_back(rank * 10 + suit);
      }
    deal.push_back(pile);
  }
  return deal;
}

class WindowSizeChange : public qeltest::ToolkitTest {
 protected:
  void SetUp() override {
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
    ASSERT_TRUE(qeltest::StartMainWindowWithDeal());
  }

  void TearDown() override { qeltest::CloseMainWindow(); }
};

TEST_F(WindowSizeChange, EverySizeKeepsTheDealAndEveryCardInsideTheWindow) {
  const std::vector<PileCards> deal = Deal();
  ASSERT_FALSE(deal.empty());
  // Largest first, so that every step changes the size; then back up to 7.
  for (int code : {7, 6, 5, 4, 3, 2, 1, 7}) {
    SCOPED_TRACE(code);
    WindowSizeActivated(nullptr, GINT_TO_POINTER(code - 1));
    ASSERT_TRUE(PumpUntil([] { return gFullRedrawPending == 0; }));
    Pump();
    const WindowSizeInfo& size = kWindowSizes[code - 1];
    EXPECT_EQ(gWindowSize, code);
    EXPECT_EQ(gWindowWidth, size.width);
    EXPECT_EQ(gCardWidth, size.cardWidth);
    EXPECT_TRUE(PumpUntil([&] {
      return gMainWindow->drawingArea->allocation.width == size.width &&
             gMainWindow->drawingArea->allocation.height == size.height;
    })) << "the drawing area is " << gMainWindow->drawingArea->allocation.width << " x "
        << gMainWindow->drawingArea->allocation.height;
    EXPECT_TRUE(Deal() == deal) << "the deal changed";
    for (int16_t p = 1; p <= gGame->numPiles; ++p) {
      CPile* pile = gGame->piles[p];
      if (!pile) continue;
      for (int16_t i = 1; i <= pile->GetNumCards(); ++i) {
        WIBRect r;
        pile->GetCardRect(i, &r);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= size.width && r.bottom <= size.height)
            << "pile " << p << " card " << i << " at " << r.left << "," << r.top << " - " << r.right << ","
            << r.bottom;
        EXPECT_EQ(r.right - r.left, size.cardWidth);
      }
    }
  }
}

TEST_F(WindowSizeChange, TheCurrentSizeChangesNothing) {
  const int16_t code = gWindowSize;
  gAppTimer = g_timeout_add(60000, [](gpointer) -> gboolean { return TRUE; }, nullptr);
  const guint timer = gAppTimer;
  gFullRedrawPending = 0;
  WindowSizeActivated(nullptr, GINT_TO_POINTER(code - 1));
  EXPECT_EQ(gAppTimer, timer) << "the tick was touched";
  EXPECT_EQ(gFullRedrawPending, 0);
  // Another size: the tick is installed anew, and the table redrawn.
  WindowSizeActivated(nullptr, GINT_TO_POINTER(code == 1 ? 1 : 0));
  EXPECT_NE(gAppTimer, 0u);
  EXPECT_NE(gAppTimer, timer);
  g_source_remove(gAppTimer);
  gAppTimer = 0;
}

TEST(DisplaySizes, TheScreenWidthDecidesTheSizesOffered) {
  const struct {
    int width, offered;
  } cases[] = {{640, 3}, {800, 3}, {801, 4}, {1023, 4}, {1024, 5}, {1279, 5}, {1280, 6}, {1599, 6}, {1600, 7}};
  for (const auto& c : cases) EXPECT_EQ(OfferedWindowSizes(c.width), c.offered) << c.width;
  EXPECT_EQ(ShownWindowSizeItem(7, 6), 5) << "a size not offered shows the last one offered";
  EXPECT_EQ(ShownWindowSizeItem(3, 6), 2);
  EXPECT_EQ(ShownWindowSizeItem(0, 7), 6);
}

TEST(DisplaySettingsTest, OkCopiesTheSwitchesAndTheCursorStyle) {
  ASSERT_EQ(gMainWindow, nullptr);
  gCurrentPlayer = nullptr;
  gHandCursorOption = 1;
  gAnimationOption = 0;
  DisplaySettings s = CurrentDisplaySettings();
  EXPECT_EQ(s.handCursor, 1);
  EXPECT_EQ(s.displayOption, 0) << "no player: 0";
  int flag = s.handCursor;
  ToggleIntFlag(nullptr, &flag);
  EXPECT_EQ(flag, 0);
  ToggleIntFlag(nullptr, &flag);
  EXPECT_EQ(flag, 1);
  s.handCursor = 0;
  s.animation = 1;
  s.autoPlay = 1;
  s.resultsDialog = 0;
  ApplyDisplaySettings(s);
  EXPECT_EQ(gHandCursorOption, 0);
  EXPECT_EQ(gAnimationOption, 1);
  EXPECT_EQ(gAutoPlayOption, 1);
  EXPECT_EQ(gResultsDialogOption, 0);
}

}  // namespace
