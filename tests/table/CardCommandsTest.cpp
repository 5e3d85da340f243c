// Headless: the draw commands the card operations issue to the current
// target view, and the interpreter's reset after every command.
#include <gtest/gtest.h>

#include <vector>

#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "shell/QELWindow.h"
#include "support/RecordingView.h"

namespace {

// A copy of the command's fields at the moment the recording view is updated, so each operation's
// issue is kept even after the interpreter resets the record.
struct Issued {
  int16_t mode;
  WIBRect src, dst;
  int16_t variant;
  int16_t pictureID;
};

// WIBRect is built as {top, left, bottom, right}, as every expected rectangle below is.
bool Same(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

class CardCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 48 x 68 card size set here decides the face rectangles ComputeCardRects derives, which
    // the expected sources below follow.
    gWindowWidth = 636;
    gWindowHeight = 340;
    gCardWidth = 48;
    gCardHeight = 68;
    CardsOffView::ComputeCardRects();
    view.onUpdate = [this](qeltest::RecordingView&) {
      issued.push_back(Issued{gDrawCommand.mode, gDrawCommand.src, gDrawCommand.dst, gDrawCommand.variant,
                              gDrawCommand.pictureID});
    };
    gDrawCommand.view = &view;
    gDrawCommand.variant = kNormalVariant;
  }
  // The view is a member of the fixture, so the global pointer must not outlive it into the next
  // test.
  void TearDown() override { gDrawCommand.view = nullptr; }

  qeltest::RecordingView view;
  std::vector<Issued> issued;
  // 48 wide and 68 high, a card's size, with its top-left corner at (20, 10).
  WIBRect place{10, 20, 78, 68};
};

TEST_F(CardCommands, CardFaceBackOrBackground) {
  DrawCard(12, 3, &place, 1);
  ASSERT_EQ(issued.size(), 1u);
  EXPECT_EQ(issued[0].mode, kCopyFromCardsView);
  // Rank 12, suit 3 is sheet row 2, column 11: top 2 * 68 = 136, left 11 * 48 = 528, one card on
  // to 204 and 576.
  EXPECT_TRUE(Same(issued[0].src, WIBRect{136, 528, 204, 576}));
  EXPECT_TRUE(Same(issued[0].dst, place));

  DrawCard(12, 3, &place, 0);
  ASSERT_EQ(issued.size(), 2u);
  EXPECT_EQ(issued[1].mode, kCopyCardBack);
  // Face down, the whole card of the back view is copied from its origin, whatever the rank and
  // suit.
  EXPECT_TRUE(Same(issued[1].src, WIBRect{0, 0, 68, 48}));

  DrawCard(0, 0, &place, 1);
  ASSERT_EQ(issued.size(), 3u);
  // Rank 0 copies the table background over the place itself.
  EXPECT_EQ(issued[2].mode, kCopyBackground);
  EXPECT_TRUE(Same(issued[2].src, place));
  EXPECT_TRUE(Same(issued[2].dst, place));
}

TEST_F(CardCommands, DimmedCard) {
  DrawDimmedCard(5, 0, &place, 1);
  // Suit 0 issues no command at all.
  EXPECT_TRUE(issued.empty());
  DrawDimmedCard(1, 4, &place, 1);
  DrawDimmedCard(0, 0, &place, 1);
  DrawDimmedCard(1, 4, &place, 0);
  ASSERT_EQ(issued.size(), 3u);
  EXPECT_EQ(issued[0].mode, kDrawDimmedCard);
  // Rank 1, suit 4 is row 3, column 0: top 3 * 68 = 204, bottom 272.
  EXPECT_TRUE(Same(issued[0].src, WIBRect{204, 0, 272, 48}));
  EXPECT_EQ(issued[1].mode, kErase);
  EXPECT_TRUE(Same(issued[1].src, place));
  EXPECT_EQ(issued[2].mode, kCopyCardBack);
}

// An empty pile is judged by what it shows (the indentation's frame over
// the background, whole in the pile's place): CardDrawingXTest.

TEST_F(CardCommands, ButtonFaceNeedsAStateAndAlwaysTargetsTheTable) {
  QELOffscreen* saved = gOffscreen1;
  // DrawButtonFace points the command at gOffscreen1 whatever view it had, so with that null the
  // view ends null and nothing is recorded; the saved buffer goes back for later tests.
  gOffscreen1 = nullptr;
  DrawButtonFace(&place, 1, 0);
  EXPECT_EQ(gDrawCommand.view, nullptr);
  EXPECT_TRUE(issued.empty());
  gOffscreen1 = saved;
}

TEST(DrawCommandReset, EveryCommandEndsWithNoModeAndTheNormalVariant) {
  // A buffer that was never given pixels still resets the record.
  QELOffscreen buffer;
  // Valid modes together with ones the interpreter rejects (3, 36, -1): every one must reset the
  // record.
  const int16_t modes[] = {kNoDrawMode, 3, kDrawNothing, kFrameRoundRect, 36, -1};
  for (int16_t mode : modes) {
    gDrawCommand.mode = mode;
    gDrawCommand.variant = kHilitedVariant1;
    buffer.Update();
    EXPECT_EQ(gDrawCommand.mode, kNoDrawMode) << mode;
    EXPECT_EQ(gDrawCommand.variant, kNormalVariant) << mode;
  }
}

}  // namespace
