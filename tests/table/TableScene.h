// A small table for the drawing tests: every off-view made at an 80 x 60
// window with 20 x 28 cards, each source view filled with a colour of its
// own, and a separate black target buffer clipped to its whole area.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TableTestEnv.h"
#include "engine/table/QELOffscreen.h"

namespace tabletest {

// The colours the scene fills its source views with.
extern const Rgb kBlack, kWhite, kGreenBackground, kOffscreen1Colour, kOffscreen2Colour,
    kFaceColour, kHilite0Colour, kHilite1Colour, kBackColour, kMovingPileColour, kPileIndentColour,
    kScoreIndentColour, kPictureColour, kGrowBoxColour, kSideColour, kBottomColour, kButtonColour,
    kPressedButtonColour;

// Picture numbers the scene's folder holds besides the table's own.
enum : int16_t { kTestPicture = 9001 };

class TableScene : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The target buffer's pixel at (x, y).
  uint32_t At(int x, int y) { return PixelAt(target->drawable, x, y); }
  // Addresses the draw command to the target and executes it.
  void Run();

  std::unique_ptr<PictureFolder> pictures;
  QELOffscreen* target = nullptr;
  bool ready = false;
};

}  // namespace tabletest
