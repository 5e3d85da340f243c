// Each drawing mode of the table buffers, executed into a small black
// buffer whose pixels are read back.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TableScene.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/TableOffViews.h"
#include "framework/WIBRegion.h"

namespace tabletest {
namespace {

// One pixel to read back after a case, and the colour it must hold.
struct Probe {
  int x, y;
  Rgb colour;
};

// srcAfter and dstAfter, when set, are what the command's src and dst must hold once it has run;
// unset, src and dst must come back unchanged.
struct ModeCase {
  const char* name;
  int16_t mode;
  int16_t variant;
  WIBRect src, dst;
  std::vector<Probe> probes;
  std::optional<WIBRect> srcAfter = std::nullopt;
  std::optional<WIBRect> dstAfter = std::nullopt;
};

// The card place used by the card modes, 20 x 28 at (20, 10).
constexpr WIBRect kCard{10, 20, 38, 40};
// A card-sized source at the sheet's origin: 20 wide, 28 high.
constexpr WIBRect kFace{0, 0, 28, 20};
// 10 x 10 at (5, 5), well inside the 80 x 60 buffer every case fills.
constexpr WIBRect kSmall{5, 5, 15, 15};
// Given to SetForeColor as 16-bit channels, each byte times 257: 90 becomes 23130, as 255 would
// become 65535.
const Rgb kGrey{90, 90, 90};  // the foreground set before every case

// The centre of kCard, and its top-left pixel, which the rounded card shape leaves out.
const Probe kCardCentre{30, 24, {}};
const Probe kCardCorner{20, 10, {}};

Probe At(const Probe& p, Rgb colour) { return Probe{p.x, p.y, colour}; }

// The highlight variants move the source down by bands of four card rows: variant 0 from top 0 to
// 4 * 28 = 112, variant 1 to 8 * 28 = 224. A dimmed card is inset 4 pixels on each side, {10, 20,
// 38, 40} ending as {14, 24, 34, 36}; moved down one row, its half-pixel pattern still falls on
// the same buffer pixels.
std::vector<ModeCase> Cases() {
  // A centred image keeps its own 40 x 30 size: across the 60-wide dst it starts at 20 + (60 - 40)
  // / 2 = 30, down the 25-high dst at 10 + (25 - 30) / 2 = 8 (the division truncates toward zero),
  // so it spills above dst, which the probe at (31, 9) sees. The clipped picture keeps that size
  // from dst's corner; the grow box lands in the buffer's corner whatever dst holds.
  return {
      {"copy from offscreen 1", kCopyOffscreen1, 2, kSmall, kSmall, {{7, 7, kOffscreen1Colour}, {20, 20, kBlack}}},
      {"copy from offscreen 2", kCopyOffscreen2, 2, kSmall, kSmall, {{7, 7, kOffscreen2Colour}, {20, 20, kBlack}}},
      {"card face in its rounded shape", kCopyFromCardsView, 2, kFace, kCard,
       {At(kCardCentre, kFaceColour), At(kCardCorner, kBlack), {30, 10, kFaceColour}}},
      {"first highlighted face", kCopyFromCardsView, 0, kFace, kCard, {At(kCardCentre, kHilite0Colour)},
       WIBRect{4 * 28, 0, 5 * 28, 20}},
      {"second highlighted face", kCopyFromCardsView, 1, kFace, kCard, {At(kCardCentre, kHilite1Colour)},
       WIBRect{8 * 28, 0, 9 * 28, 20}},
      {"background", kCopyBackground, 2, kSmall, kSmall, {{7, 7, kGreenBackground}}},
      {"card back", kCopyCardBack, 2, kFace, kCard, {At(kCardCentre, kBackColour), At(kCardCorner, kBlack)}},
      {"card back when highlighted draws nothing", kCopyCardBack, 0, kFace, kCard, {At(kCardCentre, kBlack)}},
      {"moving pile through the card outline", kCopyMovingPile, 2, kFace, kCard,
       {At(kCardCentre, kMovingPileColour), At(kCardCorner, kBlack)}},
      {"nothing", kDrawNothing, 2, kSmall, kSmall, {{7, 7, kBlack}}},
      {"erase copies the background over src only", kErase, 2, kSmall, kCard,
       {{7, 7, kGreenBackground}, At(kCardCentre, kBlack)}},
      {"erase a card", kEraseCard, 2, kCard, kCard, {At(kCardCentre, kGreenBackground), At(kCardCorner, kBlack)}},
      {"fill white", kFillWhite, 2, kFace, kSmall, {{7, 7, kWhite}}},
      {"erase rect to white", kEraseRect, 2, kSmall, kCard, {{7, 7, kWhite}, At(kCardCentre, kBlack)}},
      {"frame oval is not drawn", kFrameOval, 2, kSmall, kSmall, {{7, 7, kBlack}}},
      {"paint rect", kPaintRect, 2, kSmall, kCard, {{7, 7, kGrey}, At(kCardCentre, kBlack)}},
      {"pile indentation shows only its frame", kDrawPileIndentation, 2, WIBRect{0, 0, 68, 48}, kCard,
       {{21, 12, kPileIndentColour}, At(kCardCorner, kPileIndentColour), At(kCardCentre, kBlack)}},
      {"score indentation shows only its frame", kDrawScoreIndentation, 2, kFace, WIBRect{5, 5, 35, 45},
       {{6, 6, kScoreIndentColour}, {25, 20, kBlack}}, WIBRect{0, 0, 20, 30}},
      {"dimmed card: inset, half the pixels", kDrawDimmedCard, 2, kFace, kCard,
       {{25, 20, kFaceColour}, {26, 20, kBlack}, {21, 12, kBlack}}, std::nullopt, WIBRect{14, 24, 34, 36}},
      {"dimmed card keeps the clip's pattern at an odd place", kDrawDimmedCard, 2, kFace, WIBRect{11, 20, 39, 40},
       {{25, 20, kFaceColour}, {26, 20, kBlack}, {25, 21, kBlack}, {26, 21, kFaceColour}}, std::nullopt,
       WIBRect{15, 24, 35, 36}},
      {"picture stretched", kDrawPicture, 2, kFace, kSmall, {{7, 7, kPictureColour}, {20, 20, kBlack}}},
      {"picture at its own size", kDrawPictureClipped, 2, kFace, kSmall, {{7, 7, kPictureColour}},
       std::nullopt, WIBRect{5, 5, 35, 45}},
      {"image centred", kDrawImageCentred, 2, kFace, WIBRect{10, 20, 35, 80},
       {{31, 9, kPictureColour}, {29, 20, kBlack}}, std::nullopt, WIBRect{8, 30, 38, 70}},
      {"button image centred", kDrawButtonImage, 2, kFace, WIBRect{10, 20, 35, 80},
       {{31, 9, kPictureColour}, {29, 20, kBlack}}, std::nullopt, WIBRect{8, 30, 38, 70}},
      {"grow box in the bottom-right corner", kDrawGrowBox, 2, kFace, kSmall,
       {{70, 50, kGrowBoxColour}, {60, 40, kBlack}}},
      {"no mode", kNoDrawMode, 0, kSmall, kSmall, {{7, 7, kBlack}}},
      {"mode 3 is rejected", 3, 1, kSmall, kSmall, {{7, 7, kBlack}}},
      {"title picture is rejected", kDrawTitlePicture, 2, kSmall, kSmall, {{7, 7, kBlack}}},
      {"frame round rect is rejected", kFrameRoundRect, 2, kSmall, kSmall, {{7, 7, kBlack}}},
      {"mode 36 is rejected", 36, 0, kSmall, kSmall, {{7, 7, kBlack}}},
      {"mode -1 is rejected", -1, 2, kSmall, kSmall, {{7, 7, kBlack}}},
  };
}

class DrawModes : public TableScene {};

TEST_F(DrawModes, EachModeDrawsItsPartAndResetsTheCommand) {
  if (!ready) return;
  // Every case starts from the same black buffer and grey foreground, so a probe sees only what
  // that one mode drew.
  for (const ModeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Fill(target, WIBRect{0, 0, 60, 80}, kBlack);
    target->SetForeColor(kGrey.r * 257, kGrey.g * 257, kGrey.b * 257);
    gDrawCommand.src = c.src;
    gDrawCommand.dst = c.dst;
    gDrawCommand.variant = c.variant;
    gDrawCommand.pictureID = kTestPicture;
    gDrawCommand.mode = c.mode;
    Run();
    for (const Probe& p : c.probes)
      EXPECT_EQ(At(p.x, p.y), p.colour.Pixel()) << "at (" << p.x << ", " << p.y << ")";
    // Whatever the mode, a rejected one too, the table buffer leaves no mode and the normal
    // variant behind.
    EXPECT_EQ(gDrawCommand.mode, kNoDrawMode);
    EXPECT_EQ(gDrawCommand.variant, kNormalVariant);
    const WIBRect& src = gDrawCommand.src;
    const WIBRect& dst = gDrawCommand.dst;
    // A case's rectangles are compared edge by edge with what it expects after the run.
    WIBRect wantSrc = c.srcAfter.value_or(c.src);
    WIBRect wantDst = c.dstAfter.value_or(c.dst);
    EXPECT_TRUE(src.top == wantSrc.top && src.left == wantSrc.left && src.bottom == wantSrc.bottom &&
                src.right == wantSrc.right)
        << "src " << src.top << "," << src.left << "," << src.bottom << "," << src.right;
    EXPECT_TRUE(dst.top == wantDst.top && dst.left == wantDst.left && dst.bottom == wantDst.bottom &&
                dst.right == wantDst.right)
        << "dst " << dst.top << "," << dst.left << "," << dst.bottom << "," << dst.right;
  }
}

TEST_F(DrawModes, PaintRegionFillsTheRegionsBounds) {
  if (!ready) return;
  WIBRegion region;
  region.Set(kSmall);
  target->SetForeColor(kGrey.r * 257, kGrey.g * 257, kGrey.b * 257);
  // The command holds the region by pointer; it is cleared at the end because the region is local
  // to this test.
  gDrawCommand.region = &region;
  gDrawCommand.mode = kPaintRegion;
  Run();
  // The region's bounds are filled with the foreground; (20, 20) lies outside kSmall and stays
  // black.
  EXPECT_EQ(At(7, 7), kGrey.Pixel());
  EXPECT_EQ(At(20, 20), kBlack.Pixel());
  gDrawCommand.region = nullptr;
}

TEST_F(DrawModes, OffscreenClipLimitsLaterDrawingUntilRestored) {
  if (!ready) return;
  target->SetForeColor(kGrey.r * 257, kGrey.g * 257, kGrey.b * 257);
  // 30 wide and 20 high, from the origin.
  gOffscreenRegion.Set(WIBRect{0, 0, 20, 30});
  gDrawCommand.mode = kSetOffscreenClip;
  // The clip stays on the buffer across the commands that follow, until kRestoreClip.
  Run();
  // A card drawn across the clip's edge keeps to the clip.
  gDrawCommand.src = kFace;
  gDrawCommand.dst = kCard;
  gDrawCommand.mode = kCopyFromCardsView;
  Run();
  // kCard spans x 20 to 40 and y 10 to 38; only the part left of x 30 and above y 20 lies in the
  // clip, so (35, 15) and (25, 25) stay black.
  EXPECT_EQ(At(25, 15), kFaceColour.Pixel());
  EXPECT_EQ(At(35, 15), kBlack.Pixel());
  EXPECT_EQ(At(25, 25), kBlack.Pixel());

  // A paint over the whole buffer still keeps to the clip.
  gDrawCommand.src = WIBRect{0, 0, 60, 80};
  gDrawCommand.mode = kPaintRect;
  Run();
  EXPECT_EQ(At(2, 2), kGrey.Pixel());
  EXPECT_EQ(At(50, 50), kBlack.Pixel());

  // Once the clip is restored, the same paint reaches (50, 50).
  gDrawCommand.mode = kRestoreClip;
  Run();
  gDrawCommand.mode = kPaintRect;
  Run();
  EXPECT_EQ(At(50, 50), kGrey.Pixel());
}

TEST_F(DrawModes, MovingPileViewComposesFromTableAndFaces) {
  if (!ready) return;
  CMovingPileOffView* pile = gMovingPileOffView;
  GdkDrawable* pixels = pile->drawable;
  gDrawCommand.view = pile;
  // 20 wide and 60 high, so (10, 40) lies inside.
  gDrawCommand.src = WIBRect{0, 0, 60, 20};
  gDrawCommand.dst = WIBRect{0, 0, 60, 20};
  gDrawCommand.mode = kCopyOffscreen1;
  pile->Update();
  EXPECT_EQ(PixelAt(pixels, 10, 40), kOffscreen1Colour.Pixel());

  // Faces land as whole rectangles here (the view has no clip of its own).
  gDrawCommand.src = kFace;
  gDrawCommand.dst = WIBRect{0, 0, 28, 20};
  gDrawCommand.mode = kCopyFromCardsView;
  pile->Update();
  EXPECT_EQ(PixelAt(pixels, 10, 14), kFaceColour.Pixel());
  // The corner is filled too, where a table buffer's rounded shape leaves kCardCorner black.
  EXPECT_EQ(PixelAt(pixels, 0, 0), kFaceColour.Pixel());

  // A highlighted variant paints the empty card mask: nothing.  The variant
  // stays as it was; only the mode is reset.
  Fill(pile, WIBRect{0, 0, 60, 20}, kBlack);
  gDrawCommand.variant = 0;
  gDrawCommand.mode = kCopyFromCardsView;
  pile->Update();
  EXPECT_EQ(PixelAt(pixels, 10, 14), kBlack.Pixel());
  // A table buffer would have reset the variant as well.
  EXPECT_EQ(gDrawCommand.variant, 0);
  EXPECT_EQ(gDrawCommand.mode, kNoDrawMode);

  // Set back by hand, as this view leaves the variant as it finds it.
  gDrawCommand.variant = kNormalVariant;
  gDrawCommand.src = WIBRect{0, 0, 60, 20};
  gDrawCommand.mode = kErase;  // not built for this view: nothing drawn
  pile->Update();
  // Still the black fill from before.
  EXPECT_EQ(PixelAt(pixels, 10, 14), kBlack.Pixel());
}

}  // namespace
}  // namespace tabletest
