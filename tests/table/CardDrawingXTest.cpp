// Card, card back, empty pile, button face and thick pile drawing into a
// table buffer, through the draw command's current target view.
#include <gtest/gtest.h>

#include "TableScene.h"
#include "engine/CStack.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/TableOffViews.h"

namespace tabletest {
namespace {

class CardDrawing : public TableScene {
 protected:
  void Clear() { Fill(target, WIBRect{0, 0, 60, 80}, kBlack); }
};

WIBRect CardAt(int left, int top) {
  return WIBRect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + 28),
                 static_cast<int16_t>(left + 20)};
}

TEST_F(CardDrawing, CardByFaceFlagRankAndVariant) {
  if (!ready) return;
  struct Case {
    const char* name;
    int16_t rank, suit;
    int faceUp;
    int16_t variant;
    Rgb centre;
  } cases[] = {
      {"face up", 12, 3, 1, kNormalVariant, kFaceColour},
      {"first highlight", 12, 3, 1, kHilitedVariant0, kHilite0Colour},
      {"second highlight", 12, 3, 1, kHilitedVariant1, kHilite1Colour},
      {"face down ignores rank and suit", 12, 3, 0, kNormalVariant, kBackColour},
      {"rank 0 shows the background", 0, 0, 1, kNormalVariant, kGreenBackground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    WIBRect place = CardAt(20, 10);
    gDrawCommand.view = target;
    gDrawCommand.variant = c.variant;
    DrawCard(c.rank, c.suit, &place, c.faceUp);
    EXPECT_EQ(At(30, 24), c.centre.Pixel());
    EXPECT_EQ(gDrawCommand.variant, kNormalVariant);
  }
  // The face comes from the sheet cell of (suit, rank): row suit - 1, column
  // rank - 1.
  WIBRect place = CardAt(20, 10);
  DrawCard(12, 3, &place, 1);
  const WIBRect& src = gDrawCommand.src;
  EXPECT_EQ(src.top, 2 * 28);
  EXPECT_EQ(src.left, 11 * 20);
}

TEST_F(CardDrawing, DimmedCard) {
  if (!ready) return;
  WIBRect place = CardAt(20, 10);
  gDrawCommand.view = target;

  Clear();
  DrawDimmedCard(5, 0, &place, 1);  // no suit: nothing at all
  EXPECT_EQ(At(25, 20), kBlack.Pixel());
  EXPECT_EQ(At(30, 24), kBlack.Pixel());

  DrawDimmedCard(1, 2, &place, 1);  // half the pixels of the inset face
  EXPECT_EQ(At(25, 20), kFaceColour.Pixel());
  EXPECT_EQ(At(26, 20), kBlack.Pixel());

  place = CardAt(20, 10);
  DrawDimmedCard(0, 0, &place, 1);  // rank 0 erases to the background
  EXPECT_EQ(At(26, 20), kGreenBackground.Pixel());
}

TEST_F(CardDrawing, EmptyPileShowsTheIndentationFrameOverTheBackground) {
  if (!ready) return;
  Clear();
  WIBRect place{5, 10, 55, 50};
  gDrawCommand.view = target;
  DrawEmptyPile(&place);
  EXPECT_EQ(At(11, 6), kPileIndentColour.Pixel());
  EXPECT_EQ(At(48, 52), kPileIndentColour.Pixel());
  EXPECT_EQ(At(30, 30), kGreenBackground.Pixel());
  EXPECT_EQ(At(5, 5), kBlack.Pixel());
}

TEST_F(CardDrawing, ButtonFaceGoesIntoTheTableBuffer) {
  if (!ready) return;
  Fill(gOffscreen1, WIBRect{0, 0, 60, 80}, kBlack);
  WIBRect place = CardAt(20, 10);

  gDrawCommand.view = target;
  DrawButtonFace(&place, 0, 0);
  EXPECT_EQ(gDrawCommand.view, gOffscreen1);
  EXPECT_EQ(PixelAt(gOffscreen1->drawable, 30, 24), kBlack.Pixel());

  DrawButtonFace(&place, 0, 10);
  EXPECT_EQ(PixelAt(gOffscreen1->drawable, 30, 24), kButtonColour.Pixel());
  const WIBRect& face = gDrawCommand.dst;  // the 10 x 6 picture, centred
  EXPECT_EQ(face.top, 21);
  EXPECT_EQ(face.left, 25);
  EXPECT_EQ(face.bottom, 27);
  EXPECT_EQ(face.right, 35);

  DrawButtonFace(&place, 1, 10);
  EXPECT_EQ(PixelAt(gOffscreen1->drawable, 30, 24), kPressedButtonColour.Pixel());
}

class ThickPile : public TableScene {
 protected:
  void SetUp() override {
    TableScene::SetUp();
    if (!ready) return;
    Fill(target, WIBRect{0, 0, 60, 80}, kBlack);
    gDrawCommand.view = target;
    WIBRect first = CardAt(20, 20);
    stack.SetPosition(&first, 0, 0, 24, 1);
  }
  // Slot 1 lies at (20, 20); slot i is floor(i / 5) pixels up and right.
  CStack stack;
};

TEST_F(ThickPile, EmptyStackIsErasedBeyondItsSlotsAndShowsTheIndentation) {
  if (!ready) return;
  // The whole extent of a full stack, and 2 pixels around it, is background.
  EXPECT_EQ(At(18, 49), kGreenBackground.Pixel());
  EXPECT_EQ(At(45, 14), kGreenBackground.Pixel());
  EXPECT_EQ(At(17, 50), kBlack.Pixel());
  // Slot 1 shows the indentation's frame.
  EXPECT_EQ(At(21, 21), kPileIndentColour.Pixel());
  EXPECT_EQ(At(30, 34), kGreenBackground.Pixel());
}

TEST_F(ThickPile, EdgeLinesOnlyAboveFourCards) {
  if (!ready) return;
  const Rgb kGrey{90, 90, 90};
  for (int i = 0; i < 4; ++i) stack.AddCard(1, 1, 1, 0);
  target->SetForeColor(kGrey.r * 257, kGrey.g * 257, kGrey.b * 257);
  gDrawCommand.view = target;
  stack.Draw();
  // Four cards share slot 1: no side, no lines, the foreground untouched.
  EXPECT_EQ(At(30, 34), kFaceColour.Pixel());
  EXPECT_EQ(At(20, 45), kGreenBackground.Pixel());
  EXPECT_EQ(target->foreColor.red, kGrey.r * 257);

  stack.AddCard(2, 1, 1, 1);
  // Slot 5 lies one pixel up and right: the side shows at column 20, with
  // the grey and black edge lines at its foot, and the foreground ends black.
  EXPECT_EQ(At(20, 45), PixelOf(25000, 25000, 25000));
  EXPECT_EQ(At(21, 45), kBlack.Pixel());
  EXPECT_EQ(At(20, 30), kSideColour.Pixel());
  EXPECT_EQ(At(31, 33), kFaceColour.Pixel());
  EXPECT_EQ(target->foreColor.red, 0);
  EXPECT_EQ(target->foreColor.green, 0);
}

TEST_F(ThickPile, FaceDownTopCardShowsTheBack) {
  if (!ready) return;
  stack.AddCard(7, 4, 0, 1);
  EXPECT_EQ(At(30, 34), kBackColour.Pixel());
}

}  // namespace
}  // namespace tabletest
