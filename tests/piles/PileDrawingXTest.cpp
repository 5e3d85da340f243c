// Piles drawn into a real table buffer under X: the mask that spares the
// card lying on a redrawn card, the empty place under the bottom card, and
// the highlight frame of an empty pile.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "engine/CPile.h"
#include "engine/PileServices.h"
#include "engine/table/OffViews.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "support/GdkTestEnv.h"

namespace {

class PileDrawingX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::OpenToolkitDisplay()) GTEST_SKIP() << "no X display";
    gErrorCode = 0;
    gWindowSize = 2;
    gWindowWidth = 636;
    gWindowHeight = 340;
    gCardWidth = 48;
    gCardHeight = 68;
    gCardCornerRadius = 8;
    ASSERT_EQ(CreateOffscreen1(), 0);
    ASSERT_EQ(BackgroundOffView::Create(), 0);
    ASSERT_EQ(CardsOffView::Create(), 0);
    ASSERT_EQ(PileOffView::Create(), 0);
    CardsOffView::ComputeCardRects();
    MakeCardMaskRegion();
    // Plain colours stand in for the pictures: green table, white faces.
    Fill(gBackgroundOffView, 0, 0x8000, 0, gBackgroundOffView->frame);
    Fill(gCardsOffView, 0xFFFF, 0xFFFF, 0xFFFF, gCardsOffView->frame);
    Fill(gPileIndentOffView, 0, 0, 0xFFFF, gPileIndentOffView->frame);
    Fill(gOffscreen1, 0, 0x8000, 0, gOffscreen1->frame);
    // The whole buffer as its clip, as the table's set-up installs it.
    gOffscreenRegion.Set(gOffscreen1->frame);
    gDrawCommand.mode = kSetOffscreenClip;
    gOffscreen1->Update();
    gDrawCommand.view = gOffscreen1;
    gDrawCommand.variant = 2;
  }

  void TearDown() override {
    gDrawCommand.view = nullptr;
    FreeOffViews();
  }

  static void Fill(WIBView* view, uint16_t r, uint16_t g, uint16_t b, const WIBRect& rect) {
    view->SetForeColor(r, g, b);
    view->PaintRect(rect);
  }

  // The pixel at (h, v) of the table buffer as 0xRRGGBB.
  static uint32_t Pixel(int h, int v) {
    GdkImage* image = gdk_drawable_get_image(gOffscreen1->drawable, h, v, 1, 1);
    GdkVisual* visual = gdk_image_get_visual(image);
    guint32 p = gdk_image_get_pixel(image, 0, 0);
    g_object_unref(image);
    guint32 r = ((p & visual->red_mask) >> visual->red_shift) << (8 - visual->red_prec);
    guint32 g = ((p & visual->green_mask) >> visual->green_shift) << (8 - visual->green_prec);
    guint32 b = ((p & visual->blue_mask) >> visual->blue_shift) << (8 - visual->blue_prec);
    return (r << 16) | (g << 8) | b;
  }
};

const uint32_t kTable = 0x008000;
const uint32_t kFace = 0xFFFFFF;
const uint32_t kRed = 0xFF0000;
const uint32_t kIndentation = 0x0000FF;

// Redrawing a card that lies under another leaves the upper card as it is.
TEST_F(PileDrawingX, RedrawingACoveredCardSparesTheCardOnIt) {
  CPile pile;
  WIBRect first = {20, 20, 88, 68};
  pile.SetPosition(&first, 0, 16, 52, 1);
  pile.AddCard(5, 1, 1, 1);
  pile.AddCard(4, 3, 1, 1);
  EXPECT_EQ(Pixel(40, 30), kFace);
  EXPECT_EQ(Pixel(40, 60), kFace);

  // Paint over both cards, then redraw card 1 only.
  Fill(gOffscreen1, 0xFFFF, 0, 0, WIBRect{20, 20, 104, 68});
  pile.DrawCard(1);
  EXPECT_EQ(Pixel(40, 28), kFace) << "card 1's visible strip is drawn";
  EXPECT_EQ(Pixel(40, 60), kRed) << "card 2 is not drawn over";
  EXPECT_EQ(Pixel(40, 100), kRed) << "card 2 is not drawn over";
  EXPECT_EQ(Pixel(20, 36), kFace) << "card 1 shows beside card 2's rounded corner";

  // The top card is drawn whole.
  pile.DrawCard(2);
  EXPECT_EQ(Pixel(40, 60), kFace);
}

// The bottom card shows the empty place's indentation at its rounded corners
// however it came to be drawn, as the table is composed after a start.
TEST_F(PileDrawingX, TheBottomCardShowsTheIndentationAtItsCornersHoweverItWasDrawn) {
  const struct {
    const char* how;
    void (*draw)(CPile&);
  } ways[] = {
      {"dealt onto the empty place",
       [](CPile& pile) {
         pile.Draw();
         pile.AddCard(5, 1, 1, 1);
       }},
      {"uncovered when the card on it left",
       [](CPile& pile) {
         pile.Draw();
         pile.AddCard(5, 1, 1, 1);
         pile.AddCard(4, 3, 1, 1);
         int16_t rank, suit;
         pile.RemoveTopCard(&rank, &suit, 1, 1);
       }},
      {"drawn whole on the bare table",
       [](CPile& pile) {
         pile.AddCard(5, 1, 1, 0);
         pile.Draw();
       }},
      {"drawn as the top card on the bare table",
       [](CPile& pile) {
         pile.AddCard(5, 1, 1, 0);
         pile.DrawTop();
       }},
  };
  for (const auto& way : ways) {
    CPile pile;
    WIBRect first = {20, 20, 88, 68};
    pile.SetPosition(&first, 0, 16, 52, 1);
    Fill(gOffscreen1, 0, 0x8000, 0, gOffscreen1->frame);
    way.draw(pile);
    EXPECT_EQ(Pixel(20, 20), kIndentation) << way.how;
    EXPECT_EQ(Pixel(67, 20), kIndentation) << way.how;
    EXPECT_EQ(Pixel(20, 87), kIndentation) << way.how;
    EXPECT_EQ(Pixel(67, 87), kIndentation) << way.how;
    EXPECT_EQ(Pixel(44, 54), kFace) << way.how;
    EXPECT_EQ(Pixel(44, 100), kTable) << way.how << ": the slot the card left";
  }
}

// An empty pile's highlight frame fills slot 1 inset by 3 (top, left) and 4
// (bottom, right) in the buffer's foreground colour.
TEST_F(PileDrawingX, EmptyPileFrameIsInsetFromItsPlace) {
  CPile pile;
  WIBRect first = {20, 20, 88, 68};
  pile.SetPosition(&first, 0, 16, 52, 1);
  Fill(gOffscreen1, 0, 0x8000, 0, gOffscreen1->frame);
  gOffscreen1->SetForeColor(0xFFFF, 0, 0);
  pile.DrawEmptyFrame();
  EXPECT_EQ(Pixel(23, 23), kRed);
  EXPECT_EQ(Pixel(63, 83), kRed);
  EXPECT_EQ(Pixel(22, 40), kTable);
  EXPECT_EQ(Pixel(40, 22), kTable);
  EXPECT_EQ(Pixel(64, 40), kTable);
  EXPECT_EQ(Pixel(40, 84), kTable);
}

}  // namespace
