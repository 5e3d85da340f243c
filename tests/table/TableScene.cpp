/*
 * Implements the TableScene fixture. SetUp sets the table and card sizes, corner radius, draw
 * colours, card mask and card rects, and installs a folder of one-colour pictures. It then
 * allocates the off-views, paints each source view a colour of its own and creates the black
 * target offscreen. Last, it clips the target to its whole area through the global draw command
 * and leaves that command aimed at the target. A test then fills in gDrawCommand and calls Run,
 * which re-addresses the command to the target and calls Update; TearDown frees the target and the
 * off-views and clears gErrorCode.
 */
#include "TableScene.h"

#include "engine/table/CardDrawing.h"
#include "engine/table/OffViews.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"

namespace tabletest {

// Each source gets a distinct colour, so a pixel read back from the target shows which source it
// was copied from.
const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGreenBackground{0, 160, 0},
    kOffscreen1Colour{200, 100, 0}, kOffscreen2Colour{100, 0, 200}, kFaceColour{220, 0, 0},
    kHilite0Colour{0, 0, 220}, kHilite1Colour{220, 220, 0}, kBackColour{220, 0, 220},
    kMovingPileColour{250, 150, 50}, kPileIndentColour{0, 220, 220}, kScoreIndentColour{0, 120, 120},
    kPictureColour{120, 60, 30}, kGrowBoxColour{60, 60, 200}, kSideColour{140, 140, 20},
    kBottomColour{20, 140, 140}, kButtonColour{200, 200, 250}, kPressedButtonColour{90, 90, 120};

void TableScene::SetUp() {
  // A skip or a failed ASSERT leaves SetUp early, so ready becomes true only when every step below
  // has run.
  if (!InitDisplay()) GTEST_SKIP() << "no X display";
  gErrorCode = 0;
  SetTableSize(80, 60, 20, 28);
  gCardCornerRadius = 8;
  InitDrawColors();
  MakeCardMaskRegion();
  CardsOffView::ComputeCardRects();

  pictures = std::make_unique<PictureFolder>();
  pictures->AddSolid(10010, 30, 20, kScoreIndentColour);
  pictures->AddSolid(1500, 48, 68, kPileIndentColour);
  pictures->AddSolid(5000, 8, 8, kSideColour);
  pictures->AddSolid(5001, 8, 8, kBottomColour);
  pictures->AddSolid(kTestPicture, 40, 30, kPictureColour);
  pictures->AddSolid(750, 15, 15, kGrowBoxColour);
  pictures->AddSolid(800, 10, 6, kButtonColour);
  pictures->AddSolid(801, 10, 6, kPressedButtonColour);
  // Install writes the resource list from the pictures added so far, so it must follow the last
  // AddSolid.
  pictures->Install();

  // AllocateOffViews must return 0 for the scene to be usable.
  ASSERT_EQ(AllocateOffViews(), 0);
  // Rects read as top, left, bottom, right, as the card sheet below bears out: 60 high by 80 wide
  // matches SetTableSize(80, 60, ...).
  WIBRect window{0, 0, 60, 80};
  Fill(gBackgroundOffView, window, kGreenBackground);
  Fill(gOffscreen1, window, kOffscreen1Colour);
  Fill(gOffscreen2, window, kOffscreen2Colour);
  // The card sheet holds three stacked bands of 4 rows of 28 pixels by 13 columns of 20 pixels:
  // faces in rows 0 to 112, the first highlight in 112 to 224 and the second in 224 to 336.
  Fill(gCardsOffView, WIBRect{0, 0, 4 * 28, 13 * 20}, kFaceColour);
  Fill(gCardsOffView, WIBRect{4 * 28, 0, 8 * 28, 13 * 20}, kHilite0Colour);
  Fill(gCardsOffView, WIBRect{8 * 28, 0, 12 * 28, 13 * 20}, kHilite1Colour);
  Fill(gCardBackOffView, WIBRect{0, 0, 28, 20}, kBackColour);
  Fill(gMovingPileOffView, WIBRect{0, 0, 60, 20}, kMovingPileColour);
  Fill(gPileIndentOffView, WIBRect{0, 0, 68, 48}, kPileIndentColour);
  gScoreIndentOffView->Show();
  // The sources count as rendered: RedrawOffViews must not paint them over.
  for (WIBView* view : {static_cast<WIBView*>(gBackgroundOffView), static_cast<WIBView*>(gCardsOffView),
                        static_cast<WIBView*>(gCardBackOffView), static_cast<WIBView*>(gMovingPileOffView),
                        static_cast<WIBView*>(gPileIndentOffView)})
    view->visible = 1;

  // The target must return 0 from Create; it starts black, so any pixel a draw leaves alone reads
  // as kBlack.
  ASSERT_EQ(QELOffscreen::Create(&target), 0);
  Fill(target, window, kBlack);
  // Running the command in kSetOffscreenClip mode with the region set to the whole window clips
  // the target to all 80 by 60 pixels before any test draw.
  gOffscreenRegion.Set(window);
  gDrawCommand.mode = kSetOffscreenClip;
  target->Update();
  gDrawCommand.view = target;
  gDrawCommand.variant = kNormalVariant;
  ready = true;
}

void TableScene::TearDown() {
  // target is still null when SetUp skipped or failed before Create, hence the check; its image
  // bits are freed before the object is deleted.
  if (target) {
    target->image.FreeBits();
    delete target;
    target = nullptr;
  }
  FreeOffViews();
  gErrorCode = 0;
}

void TableScene::Run() {
  // The view is set again because a test may point gDrawCommand elsewhere between runs.
  gDrawCommand.view = target;
  target->Update();
}

}  // namespace tabletest
