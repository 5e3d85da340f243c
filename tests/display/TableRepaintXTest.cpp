// Repainting the table in the running main window: a repaint of the whole
// table (a new background, a new window size) keeps the highlight that is
// in force, and hiding a toolbar button that lies over a pile (at the
// smallest size) draws that pile whole again under it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/DisplayDialog.h"
#include "support/GdkTestEnv.h"
#include "support/PrefsFiles.h"
#include "support/ToolkitTest.h"

namespace {

using qeltest::Pump;

bool PumpUntil(const std::function<bool()>& done) { return qeltest::PumpUntil(done, 60); }

// The pixels of r in a drawable, row after row.
std::vector<uint32_t> PixelsOf(GdkDrawable* drawable, const WIBRect& r) {
  std::vector<uint32_t> pixels;
  GdkImage* image = gdk_drawable_get_image(drawable, r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (!image) return pixels;
  for (int y = 0; y < r.bottom - r.top; ++y)
    for (int x = 0; x < r.right - r.left; ++x) pixels.push_back(gdk_image_get_pixel(image, x, y));
  g_object_unref(image);
  return pixels;
}

GdkDrawable* Table() { return gOffscreen1->image.pixmap; }
GdkDrawable* Screen() { return gMainWindow->drawable; }

class TableRepaint : public qeltest::ToolkitTest {
 protected:
  void SetUp() override {
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
    // A deal of a known seed, which the start resumes: a random deal's
    // automatic play may send the one card of the first tableau pile home.
    // (The file an earlier test's start opened is closed first.)
    qeltest::UnloadPlayerData();
    ASSERT_TRUE(qeltest::WritePlayerWithDealPrefs(qeltest::NewPlayer(), kKlondikeGameType, kSeed));
    ASSERT_TRUE(qeltest::StartMainWindowWithDeal());
    ASSERT_EQ(gGame->seed, kSeed);
  }
  static constexpr uint32_t kSeed = 7;
  void TearDown() override {
    gHiliteList.SetHiliteNumber(kHiliteNone);
    qeltest::CloseMainWindow();
  }
};

TEST_F(TableRepaint, AWholeTableRepaintKeepsTheHighlightInForce) {
  // The rank of the first tableau pile's top card, highlighted.
  CPile* pile = gGame->GetPile(2);
  ASSERT_GT(pile->GetNumCards(), 0);
  const int16_t top = pile->GetNumCards();
  int16_t rank = 0, suit = 0;
  pile->GetCard(top, &rank, &suit);
  WIBRect card{};
  pile->GetCardRect(top, &card);
  const std::vector<uint32_t> plain = PixelsOf(Table(), card);
  gHiliteList.SetHiliteNumber(rank);
  Pump();
  const std::vector<uint32_t> lit = PixelsOf(Table(), card);
  ASSERT_NE(lit, plain) << "the highlight shows nothing";

  // A new background: the table is drawn anew and shown whole.
  RepaintWholeTable();
  Pump();
  EXPECT_EQ(PixelsOf(Table(), card), lit) << "after a new background";
  EXPECT_EQ(PixelsOf(Screen(), card), lit) << "after a new background, on the screen";

  // A new window size: the next expose redraws the whole table.
  gFullRedrawPending = 1;
  gMainWindow->InvalRect(gMainWindow->frame);
  ASSERT_TRUE(PumpUntil([] { return gFullRedrawPending == 0; }));
  Pump();
  EXPECT_EQ(PixelsOf(Table(), card), lit) << "after a new size";
  EXPECT_EQ(PixelsOf(Screen(), card), lit) << "after a new size, on the screen";
}

TEST_F(TableRepaint, HidingAButtonDrawsThePileUnderItWholeAgain) {
  // At the smallest size the new-deal button lies over a foundation.
  WindowSizeActivated(nullptr, GINT_TO_POINTER(0));
  ASSERT_TRUE(PumpUntil([] { return gFullRedrawPending == 0; }));
  Pump();
  ASSERT_EQ(gWindowSize, 1);
  QELWindow* window = gMainWindow;
  CMyButton* const buttons[] = {&window->newDealButton, &window->helpButton};
  for (CMyButton* button : buttons) ASSERT_TRUE(button->visible);
  bool overPile = false;
  for (int16_t p = 1; p <= gGame->GetNumPiles(); ++p) {
    WIBRect meet{};
    gGame->GetPile(p)->GetCardRect(1, &meet);
    meet.Sect(window->newDealButton.rect);
    overPile |= meet.right > meet.left && meet.bottom > meet.top;
  }
  ASSERT_TRUE(overPile) << "the new-deal button lies over no pile";

  HideToolbarButtons(window);
  Pump();
  std::vector<std::vector<uint32_t>> hidden, shown;
  for (CMyButton* button : buttons) {
    hidden.push_back(PixelsOf(Table(), button->rect));
    shown.push_back(PixelsOf(Screen(), button->rect));
  }
  // The table as a whole repaint draws it, without buttons.
  gDrawCommand.view = gOffscreen1;
  gGame->DrawGame();
  int i = 0;
  for (CMyButton* button : buttons) {
    const std::vector<uint32_t> whole = PixelsOf(Table(), button->rect);
    EXPECT_EQ(hidden[i], whole) << "button " << button->pictureID;
    EXPECT_EQ(shown[i], whole) << "button " << button->pictureID << ", on the screen";
    ++i;
  }
}

}  // namespace
