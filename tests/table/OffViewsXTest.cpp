// The table's off-views: their sizes for a window size, the fall-back to a
// smaller size, their renderings (card sheet, card back, gradient, tiled and
// stretched background pictures) and the redraw of the set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TableScene.h"
#include "TableTestEnv.h"
#include "engine/CGame.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/OffViews.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"

namespace tabletest {
namespace {

// Each distinct from every other and from any face colour (whose blue is always 77), so a probe
// tells which picture landed.
const Rgb kHilite0{0, 0, 200}, kHilite1{200, 200, 0}, kSpecial{10, 200, 90}, kBack3{150, 40, 40},
    kBack4{40, 150, 40}, kMarker{1, 2, 3}, kLeft{200, 30, 30}, kRight{30, 30, 200};

// The colour the test sheet gives to the face of (suit, rank).
Rgb FaceColour(int suit, int rank) {
  // Red steps by suit and green by rank, so the 52 faces all differ: suit 4 gives red 200 and rank
  // 13 green 234, both within a byte.
  return Rgb{static_cast<uint8_t>(suit * 50), static_cast<uint8_t>(rank * 18), 77};
}

class OffViews : public ::testing::Test {
 protected:
  void SetUp() override {
    // The whole test is skipped, and nothing below runs.
    if (!InitDisplay()) GTEST_SKIP() << "no X display";
    gErrorCode = 0;
    gCardCornerRadius = 8;
    // Saved here and restored in TearDown, as UseWindowSize and the tests change these globals.
    savedWindowSize = gWindowSize;
    savedGameType = gGameType;
    InitDrawColors();
    pictures = std::make_unique<PictureFolder>();
    // The normal sheet: one pixel per face, stretched to the card size.
    std::vector<std::pair<char, std::string>> colours;
    // Four rows of 13 pixels, one character each: row suit - 1, column rank - 1, every face its
    // own key and colour.
    std::vector<std::string> rows(4, std::string(13, ' '));
    const std::string keys = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank) {
        // (suit - 1) * 13 + rank - 1 runs from 0 to 51 over the 52 letters.
        char key = keys[(suit - 1) * 13 + rank - 1];
        colours.push_back({key, FaceColour(suit, rank).Hex()});
        rows[suit - 1][rank - 1] = key;
      }
    pictures->AddRows(13002, colours, rows);
    // Solid pictures of a width, height and colour; the tests below show where each one lands.
    pictures->AddSolid(13005, 13, 4, kHilite0);
    pictures->AddSolid(13006, 13, 4, kHilite1);
    pictures->AddSolid(30000, 5, 7, kSpecial);
    pictures->AddSolid(2004, 9, 12, kBack3);
    pictures->AddSolid(2005, 9, 12, kBack4);
    pictures->AddSolid(1500, 48, 68, kLeft);
    pictures->AddSolid(10010, 30, 20, kRight);
    pictures->Install();
  }
  void TearDown() override {
    // Frees what AllocateOffViews made; gSpecialDeck goes back to 0 because the card-sheet test
    // sets it.
    FreeOffViews();
    gWindowSize = savedWindowSize;
    gGameType = savedGameType;
    gSpecialDeck = 0;
    gErrorCode = 0;
  }
  void UseWindowSize(int16_t code) {
    gWindowSize = code;
    // Size codes count from 1; SetTableSize sets the window and card sizes the views are built
    // from.
    const WindowSizeInfo& size = kWindowSizes[code - 1];
    SetTableSize(size.width, size.height, size.cardWidth, size.cardHeight);
  }

  std::unique_ptr<PictureFolder> pictures;
  int16_t savedWindowSize = 0;
  uint16_t savedGameType = 0;
};

// Image and frame sizes are given apart, as a view's picture may differ from its frame (the pile
// indentation's does).
void ExpectSize(const char* what, WIBOffView* view, WIBImage* image, int imageWidth, int imageHeight,
                int viewWidth, int viewHeight) {
  SCOPED_TRACE(what);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(image->bounds.Width(), imageWidth);
  EXPECT_EQ(image->bounds.Height(), imageHeight);
  EXPECT_EQ(view->frame.Width(), viewWidth);
  EXPECT_EQ(view->frame.Height(), viewHeight);
  // Every view's frame starts at its own origin.
  EXPECT_EQ(view->frame.top, 0);
  EXPECT_EQ(view->frame.left, 0);
}

TEST_F(OffViews, EachViewHasItsSizeForTheWindowSize) {
  // Three window sizes, each allocated afresh.
  for (int16_t code : {1, 4, 7}) {
    SCOPED_TRACE("window size " + std::to_string(code));
    UseWindowSize(code);
    ASSERT_EQ(AllocateOffViews(), 0);
    const int w = gWindowWidth, h = gWindowHeight, cw = gCardWidth, ch = gCardHeight;
    ExpectSize("background", gBackgroundOffView, &gBackgroundOffView->image, w, h, w, h);
    ExpectSize("offscreen 1", gOffscreen1, &gOffscreen1->image, w, h, w, h);
    ExpectSize("offscreen 2", gOffscreen2, &gOffscreen2->image, w, h, w, h);
    // The card sheet and the score indentation have one size at every window size; so does the
    // pile indentation's picture, while its frame follows the card.
    ExpectSize("card sheet", gCardsOffView, &gCardsOffView->image, 1404, 1800, 1404, 1800);
    ExpectSize("moving pile", gMovingPileOffView, &gMovingPileOffView->image, cw, h, cw, h);
    ExpectSize("card back", gCardBackOffView, &gCardBackOffView->image, cw, ch, cw, ch);
    ExpectSize("score indentation", gScoreIndentOffView, &gScoreIndentOffView->image, 30, 20, 30, 20);
    ExpectSize("pile indentation", gPileIndentOffView, &gPileIndentOffView->image, 48, 68, cw, ch);
    // The two offscreens are numbered 0 and 1.
    EXPECT_EQ(gOffscreen1->number, 0);
    EXPECT_EQ(gOffscreen2->number, 1);
    EXPECT_EQ(gWindowSize, code);
  }
  // FreeOffViews must leave every global view pointer null.
  FreeOffViews();
  EXPECT_EQ(gOffscreen1, nullptr);
  EXPECT_EQ(gOffscreen2, nullptr);
  EXPECT_EQ(gBackgroundOffView, nullptr);
  EXPECT_EQ(gCardsOffView, nullptr);
  EXPECT_EQ(gMovingPileOffView, nullptr);
  EXPECT_EQ(gCardBackOffView, nullptr);
  EXPECT_EQ(gScoreIndentOffView, nullptr);
  EXPECT_EQ(gPileIndentOffView, nullptr);
}

TEST_F(OffViews, FailedPassRetriesOneWindowSizeSmaller) {
  QELWindow window;
  QELWindow* savedWindow = gMainWindow;
  // A window for the pass to use, restored right after the call so no pointer to it outlives the
  // test.
  gMainWindow = &window;
  UseWindowSize(4);
  // Its failure note is expected below, and it starts the retry.
  gWindowWidth = 0;  // the table buffers cannot be made at this size
  uint16_t savedDebug = gDebugFlag;
  // With the debug flag set, the failure notes go to standard output, captured here.
  gDebugFlag = 1;
  ::testing::internal::CaptureStdout();
  int16_t result = AllocateOffViews();
  std::string notes = ::testing::internal::GetCapturedStdout();
  gDebugFlag = savedDebug;
  gMainWindow = savedWindow;

  EXPECT_EQ(result, 0);
  // Size 4 failed and size 3 succeeded: its 636 x 400 buffers are built, and the error code of the
  // failed pass is cleared.
  EXPECT_EQ(gWindowSize, 3);
  EXPECT_EQ(gErrorCode, 0);
  EXPECT_NE(notes.find("Couldn't allocate Background offview."), std::string::npos) << notes;
  ASSERT_NE(gOffscreen1, nullptr);
  EXPECT_EQ(gOffscreen1->image.bounds.Width(), 636);
  EXPECT_EQ(gOffscreen1->image.bounds.Height(), 400);
  EXPECT_EQ(gCardBackOffView->image.bounds.Width(), 48);
}

TEST_F(OffViews, ErrorCodeLeftByEarlierWorkDoesNotShrinkTheWindow) {
  UseWindowSize(4);
  // An error code set before the call is not taken for a failure of this pass, and it is cleared.
  gErrorCode = kErrPictureNotLoaded;
  EXPECT_EQ(AllocateOffViews(), 0);
  EXPECT_EQ(gWindowSize, 4);
  EXPECT_EQ(gErrorCode, 0);
}

TEST_F(OffViews, NoRoomAtTheSmallestSizeIsFatal) {
  // The threadsafe style starts the test program anew for the child, which runs SetUp again.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  UseWindowSize(1);
  // At size 1 there is no smaller size to retry, so the failure ends the process with the message
  // matched below (its dot matches any character).
  gWindowWidth = 0;
  // The child process that dies runs SetUp anew and never TearDown: its
  // own picture folder goes before the fatal call.
  EXPECT_DEATH(
      {
        pictures.reset();
        AllocateOffViews();
      },
      "smallest window size: Couldn.t allocate Background offview");
}

TEST_F(OffViews, CardSheetHoldsEveryFaceInThreeBandsWithOutlines) {
  UseWindowSize(1);  // 38 x 53 cards
  ASSERT_EQ(AllocateOffViews(), 0);
  // Showing the view renders the sheet.
  gCardsOffView->Show();
  GdkDrawable* sheet = gCardsOffView->drawable;
  const int cw = 38, ch = 53;
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank : {1, 7, 12, 13}) {
      // Indexed by (suit - 1) * 13 + rank; each face lies in row suit - 1 and column rank - 1,
      // probed at its centre.
      const WIBRect& face = gCardFaceRects[(suit - 1) * 13 + rank];
      EXPECT_EQ(face.top, (suit - 1) * ch);
      EXPECT_EQ(face.left, (rank - 1) * cw);
      EXPECT_EQ(PixelAt(sheet, face.left + cw / 2, face.top + ch / 2), FaceColour(suit, rank).Pixel())
          << "suit " << suit << " rank " << rank;
    }
  // The highlight bands begin four and eight card rows down; column 5 of rows 4 and 8 shows the
  // two solid highlight pictures.
  EXPECT_EQ(PixelAt(sheet, 5 * cw + 19, 4 * ch + 26), kHilite0.Pixel());
  EXPECT_EQ(PixelAt(sheet, 5 * cw + 19, 8 * ch + 26), kHilite1.Pixel());
  // Every cell of every band is outlined in black; the corner outside the
  // outline keeps the picture.
  for (int band = 0; band < 3; ++band) {
    // The third row of each band: (3 * cw + 19, top) is mid-way along a cell's top edge and (3 *
    // cw, top + 26) along its left edge, while the cell's very corner lies outside the rounded
    // outline.
    int top = (band * 4 + 2) * ch;
    EXPECT_EQ(PixelAt(sheet, 3 * cw + 19, top), kBlack.Pixel()) << "band " << band;
    EXPECT_EQ(PixelAt(sheet, 3 * cw, top + 26), kBlack.Pixel()) << "band " << band;
    EXPECT_NE(PixelAt(sheet, 3 * cw, top), kBlack.Pixel()) << "band " << band;
  }

  // Rendering again with the same deck and card width draws nothing.
  Fill(gCardsOffView, WIBRect{0, 0, 10, 10}, kMarker);
  // The marker survives, so this Update drew nothing.
  gCardsOffView->Update();
  EXPECT_EQ(PixelAt(sheet, 5, 5), kMarker.Pixel());

  // The special deck: every normal face the same picture; the highlight
  // bands keep what they held.  Switching back renders the normal sheet.
  gSpecialDeck = 1;
  gCardsOffView->Update();
  // Rank 8, suit 3 sits at column 7, row 2.
  EXPECT_EQ(PixelAt(sheet, 7 * cw + 19, 2 * ch + 26), kSpecial.Pixel());
  EXPECT_EQ(PixelAt(sheet, 5 * cw + 19, 4 * ch + 26), kHilite0.Pixel());
  gSpecialDeck = 0;
  gCardsOffView->Update();
  // Back to the normal deck, the same cell shows its own face again.
  EXPECT_EQ(PixelAt(sheet, 7 * cw + 19, 2 * ch + 26), FaceColour(3, 8).Pixel());
}

TEST_F(OffViews, CardBackFollowsTheGameType) {
  UseWindowSize(1);
  ASSERT_EQ(AllocateOffViews(), 0);
  GdkDrawable* back = gCardBackOffView->drawable;
  gGameType = 3;
  gCardBackOffView->Show();
  EXPECT_EQ(PixelAt(back, 19, 26), kBack3.Pixel());
  EXPECT_EQ(PixelAt(back, 19, 0), kBlack.Pixel());  // the outline
  gGameType = 4;
  gCardBackOffView->Update();
  EXPECT_EQ(PixelAt(back, 19, 26), kBack4.Pixel());

  // No game type: the view is left as it is.
  Fill(gCardBackOffView, WIBRect{0, 0, 53, 38}, kMarker);
  gGameType = 0xFFFF;
  gCardBackOffView->Update();
  // The marker over the whole 38 x 53 back survives.
  EXPECT_EQ(PixelAt(back, 19, 26), kMarker.Pixel());
}

TEST_F(OffViews, GradientStepsByTruncatedDeltas) {
  // 4 wide, 300 high.
  SetTableSize(4, 300, 4, 4);
  QELOffscreen* view = nullptr;
  ASSERT_EQ(QELOffscreen::Create(&view), 0);
  WIBRect frame{0, 0, 300, 4};
  // Rising red: delta 65535 / 300 = 218, so row 299 stops at 65182.
  PaintGradient(view, DrawColor{0, 0, 0}, DrawColor{65535, 0, 0}, &frame);
  // gGradientOffView stays null; the rows are read from the given view.
  EXPECT_EQ(gGradientOffView, nullptr);
  // Each row holds one colour across its width: row 150 holds 150 * 218 = 32700 red in columns 0
  // and 3 alike.
  for (int row : {0, 150, 299})
    for (int column : {0, 3})
      EXPECT_EQ(PixelAt(view->drawable, column, row), PixelOf(row * 218, 0, 0)) << "row " << row;
  // Falling blue steps downward.
  PaintGradient(view, DrawColor{0, 0, 65535}, DrawColor{0, 0, 0}, &frame);
  EXPECT_EQ(PixelAt(view->drawable, 2, 0), PixelOf(0, 0, 65535));
  // Blue steps down by 218 a row: 65535 - 299 * 218 = 353 on the last row.
  EXPECT_EQ(PixelAt(view->drawable, 2, 299), PixelOf(0, 0, 65535 - 299 * 218));
  // A definition text names the colours in hexadecimal.
  PaintGradientDefinition(view, "Dusk 0000 8000 0000 0000 8000 0000", &frame);
  // The text gives a name, then the start and end colours as three hex channels each; both are
  // green 0x8000 here, so row 200 holds that green.
  EXPECT_EQ(PixelAt(view->drawable, 1, 200), PixelOf(0, 0x8000, 0));
  // The view is the test's own, not one of the globals FreeOffViews clears, so its bits and the
  // object are freed here.
  view->image.FreeBits();
  delete view;
}

TEST_F(OffViews, BackgroundPictureIsTiledOrStretchedByItsShape) {
  // 40 wide, 30 high.
  SetTableSize(40, 30, 4, 4);
  QELOffscreen* view = nullptr;
  ASSERT_EQ(QELOffscreen::Create(&view), 0);
  WIBRect frame{0, 0, 30, 40};
  const std::vector<std::pair<char, std::string>> halves = {{'l', kLeft.Hex()}, {'r', kRight.Hex()}};

  // As high as wide or higher: tiled from the top-left corner.
  pictures->AddRows(6100, halves, std::vector<std::string>(6, "llrr"));
  // The tile is 4 wide and 6 high: columns 0 and 1 in the left colour, 2 and 3 in the right.
  WIBPicture tile;
  ASSERT_EQ(tile.LoadFile(pictures->PathOf(6100).c_str()), 0);
  DrawBackgroundPicture(view, &tile, &frame);
  EXPECT_EQ(PixelAt(view->drawable, 0, 0), kLeft.Pixel());
  EXPECT_EQ(PixelAt(view->drawable, 2, 0), kRight.Pixel());
  // Tiling repeats every 4 columns: on the last row, 29, column 37 (37 mod 4 = 1) is left and
  // column 39 (39 mod 4 = 3) is right.
  EXPECT_EQ(PixelAt(view->drawable, 37, 29), kLeft.Pixel());
  EXPECT_EQ(PixelAt(view->drawable, 39, 29), kRight.Pixel());

  // Wider than high: stretched over the whole frame once.
  pictures->AddRows(6101, halves, std::vector<std::string>(4, "llllrrrr"));
  // 8 wide and 4 high: the left colour in its first four columns, the right in its last four.
  WIBPicture wide;
  ASSERT_EQ(wide.LoadFile(pictures->PathOf(6101).c_str()), 0);
  DrawBackgroundPicture(view, &wide, &frame);
  // Stretched to 40 columns, the left half covers columns 0 to 19 and the right 20 to 39.
  EXPECT_EQ(PixelAt(view->drawable, 10, 15), kLeft.Pixel());
  EXPECT_EQ(PixelAt(view->drawable, 30, 15), kRight.Pixel());

  // A picture that did not load paints nothing (and does not hang).
  WIBPicture missing;
  // No such file; the result of the load is not checked.
  missing.LoadFile((pictures->path() + "/gone.xpm").c_str());
  DrawBackgroundPicture(view, &missing, &frame);
  // Still what the wide picture left there.
  EXPECT_EQ(PixelAt(view->drawable, 30, 15), kRight.Pixel());

  view->image.FreeBits();
  delete view;
}

TEST_F(OffViews, RedrawErasesTheBuffersAndRendersOnlyTheCardBackAgain) {
  UseWindowSize(1);
  gGameType = 3;
  ASSERT_EQ(AllocateOffViews(), 0);
  EXPECT_EQ(RedrawOffViews(), 0);
  // The background's own pixel, which both offscreens must equal after the redraw.
  uint32_t background = PixelAt(gBackgroundOffView->drawable, 100, 100);
  EXPECT_EQ(PixelAt(gOffscreen1->drawable, 100, 100), background);
  EXPECT_EQ(PixelAt(gOffscreen2->drawable, 100, 100), background);
  // Offscreen 1's mask covers the whole window.
  EXPECT_EQ(gOffscreen1->GetMask()->bounds.bottom, gWindowHeight);
  EXPECT_EQ(gOffscreen1->GetMask()->bounds.right, gWindowWidth);
  EXPECT_EQ(PixelAt(gCardBackOffView->drawable, 19, 26), kBack3.Pixel());

  Fill(gCardsOffView, WIBRect{0, 0, 10, 10}, kMarker);
  Fill(gOffscreen1, WIBRect{0, 0, 10, 10}, kMarker);
  gGameType = 4;
  EXPECT_EQ(RedrawOffViews(), 0);
  // On the second redraw, the marked corners of the sheet and of offscreen 1 stay, while the card
  // back follows game type 4.
  EXPECT_EQ(PixelAt(gCardsOffView->drawable, 5, 5), kMarker.Pixel());
  EXPECT_EQ(PixelAt(gOffscreen1->drawable, 5, 5), kMarker.Pixel());
  EXPECT_EQ(PixelAt(gCardBackOffView->drawable, 19, 26), kBack4.Pixel());
}

}  // namespace
}  // namespace tabletest
