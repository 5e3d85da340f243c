#include "engine/table/QELOffscreen.h"

#include <glib.h>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/MainWindowServices.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/OffViewCreation.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"

// The depth given to every off-screen view; start-up sets it before any
// view is made.
int16_t gOffscreenDepth = 8;

QELOffscreen* gOffscreen1 = nullptr;
QELOffscreen* gOffscreen2 = nullptr;
// Lives for the whole run and is never destroyed: the X server frees its
// bitmap with the connection, and releasing it from an exit handler could
// wait forever on the display lock when exit runs from a signal handler.
WIBRegion& gOffscreenRegion = *new WIBRegion;

namespace {

// The image an off-view draws into, or null when the view does not exist.
WIBImage* ImageOf(WIBOffView* view) { return view ? view->WIBOffView::image : nullptr; }

WIBRect InsetRect(const WIBRect& r, int16_t by) {
  return WIBRect{static_cast<int16_t>(r.top + by), static_cast<int16_t>(r.left + by),
                 static_cast<int16_t>(r.bottom - by), static_cast<int16_t>(r.right - by)};
}

// The place of an image of the given size centred in box (offsets truncated
// toward zero, so an image larger than the box overhangs it evenly).
WIBRect CentredRect(const WIBRect& box, int16_t width, int16_t height) {
  int16_t dx = static_cast<int16_t>((box.Width() - width) / 2);
  int16_t dy = static_cast<int16_t>((box.Height() - height) / 2);
  int16_t top = static_cast<int16_t>(box.top + dy);
  int16_t left = static_cast<int16_t>(box.left + dx);
  return WIBRect{top, left, static_cast<int16_t>(top + height), static_cast<int16_t>(left + width)};
}

}  // namespace

QELOffscreen::QELOffscreen() = default;

QELOffscreen::~QELOffscreen() { ForgetContext(this); }

int16_t QELOffscreen::Create(QELOffscreen** out) {
  return CreateOffView(out, gOffscreenDepth, gWindowWidth, gWindowHeight, gWindowWidth, gWindowHeight);
}

int16_t CreateOffscreen1() {
  int16_t result = QELOffscreen::Create(&gOffscreen1);
  if (result == 0) gOffscreen1->number = 0;
  return result;
}

int16_t CreateOffscreen2() {
  int16_t result = QELOffscreen::Create(&gOffscreen2);
  if (result == 0) gOffscreen2->number = 1;
  return result;
}

void QELOffscreen::CopyFromView(WIBOffView* source, int16_t copyMode, const WIBRect& src,
                                const WIBRect& dst) {
  WIBImage* sourceImage = ImageOf(source);
  if (!sourceImage) {
    DebugPrintf("Warning: copy from an off-view that does not exist.");
    return;
  }
  Draw(sourceImage, copyMode, src, dst);
}

// The card's rounded shape at dst, within the current clip, becomes the clip.
void QELOffscreen::PushCardMask(const WIBRect& dst, WIBRegion* into) {
  gCardMaskRegion.Offset(dst.left, dst.top);
  gCardMaskRegion.Sect(GetMask(), into);
  PushMask(into);
}

void QELOffscreen::PopCardMask(const WIBRect& dst) {
  PopMask();
  gCardMaskRegion.Offset(static_cast<int16_t>(-dst.left), static_cast<int16_t>(-dst.top));
}

namespace {

// The current clip without the inner part of rect: only the 4-pixel frame
// of rect can be drawn through it.
//
// Only the part of the clip inside rect is taken: nothing outside rect is
// drawn through the ring, and a card-sized bitmap is far cheaper to build
// than a window-sized one.  An empty clip gives an empty ring, which clips
// nothing, as a copy of that clip would.
void MakeRing(WIBView* view, const WIBRect& rect, WIBRegion* ring) {
  static WIBRegion inner;
  const WIBRegion* clip = view->GetMask();
  ring->ClearBounds();
  if (clip->IsEmpty()) return;
  ring->Set(rect);
  ring->Sect(clip, nullptr);
  inner.Set(InsetRect(rect, 4));
  ring->Diff(&inner);
}

// The clip's pixels within area, as a 50 % pattern in the clip's own phase
// (the pattern counts from the clip's top-left pixel).  Answers false when
// nothing of area can be drawn; an empty clip gives an empty region (no
// clip), as a copy of that clip would.
bool MakeDimmedClip(WIBView* view, const WIBRect& area, WIBRegion* dimmed) {
  const WIBRegion* clip = view->GetMask();
  dimmed->ClearBounds();
  if (clip->IsEmpty()) return true;
  WIBRect part = area;
  part.Sect(clip->bounds);
  if (part.Width() <= 0 || part.Height() <= 0) return false;
  if (((part.left - clip->bounds.left) + (part.top - clip->bounds.top)) % 2 != 0) {
    if (part.left > clip->bounds.left)
      part.left = static_cast<int16_t>(part.left - 1);
    else
      part.top = static_cast<int16_t>(part.top - 1);
  }
  dimmed->Set(part);
  dimmed->Sect(clip, nullptr);
  dimmed->Stipple();
  return true;
}

}  // namespace

void QELOffscreen::DoDraw() {
  DrawCommand& cmd = gDrawCommand;
  switch (cmd.mode) {
    case kNoDrawMode:
      DebugPrintf("drawing mode wasn't set");
      break;
    case kCopyOffscreen1:
      CopyFromView(gOffscreen1, 1, cmd.src, cmd.dst);
      break;
    case kCopyOffscreen2:
      CopyFromView(gOffscreen2, 1, cmd.src, cmd.dst);
      break;
    case kCopyFromCardsView: {
      WIBRect dst = cmd.dst;
      PushCardMask(dst, &workMask);
      if (cmd.variant != kNormalVariant) {
        // The highlighted renderings lie 4 (variant 0) or 8 card heights down.
        int16_t shift = static_cast<int16_t>((cmd.variant == kHilitedVariant0 ? 4 : 8) * gCardHeight);
        cmd.src.top = static_cast<int16_t>(cmd.src.top + shift);
        cmd.src.bottom = static_cast<int16_t>(cmd.src.bottom + shift);
      }
      CopyFromView(gCardsOffView, 1, cmd.src, dst);
      PopCardMask(dst);
      break;
    }
    case kCopyBackground:
      CopyFromView(gBackgroundOffView, 1, cmd.src, cmd.dst);
      break;
    case kCopyCardBack:
      if (cmd.variant == kNormalVariant) {
        WIBRect dst = cmd.dst;
        PushCardMask(dst, &workMask);
        CopyFromView(gCardBackOffView, 1, cmd.src, dst);
        PopCardMask(dst);
      }
      break;
    case kCopyMovingPile:
      // The pile's own rounded outline replaces the clip.
      workMask.Set(WIBRoundRect{cmd.dst, gCardCornerRadius, gCardCornerRadius});
      PushMask(&workMask);
      CopyFromView(gMovingPileOffView, 1, cmd.src, cmd.dst);
      PopMask();
      break;
    case kDrawNumberBox:
      if (gGame) gGame->DrawNumberBox(cmd.number);
      break;
    case kDrawPicture: {
      WIBPicture picture;
      if (picture.LoadResource(cmd.pictureID) == 0) Draw(&picture, cmd.dst);
      break;
    }
    case kDrawNothing:
      break;
    case kDrawPictureClipped: {
      WIBRegion clip;
      clip.Set(cmd.dst);
      PushMask(&clip);
      WIBPicture picture;
      if (picture.LoadResource(cmd.pictureID) == 0) {
        cmd.dst.right = static_cast<int16_t>(cmd.dst.left + picture.frame.Width());
        cmd.dst.bottom = static_cast<int16_t>(cmd.dst.top + picture.frame.Height());
        Draw(&picture, cmd.dst);
      }
      PopMask();
      break;
    }
    case kDrawImageCentred:
    case kDrawButtonImage: {
      WIBImage picture;
      if (picture.LoadResource(16, cmd.pictureID) == 0) {
        WIBRect whole = picture.bounds;
        WIBRect place = CentredRect(cmd.dst, whole.Width(), whole.Height());
        Draw(&picture, cmd.mode == kDrawImageCentred ? 0 : 3, whole, place);
        cmd.dst = place;
      }
      break;
    }
    case kDrawScoreIndentation: {
      static WIBRegion ring;
      MakeRing(this, cmd.dst, &ring);
      PushMask(&ring);
      if (gScoreIndentOffView) gScoreIndentOffView->GetBounds(&cmd.src);
      CopyFromView(gScoreIndentOffView, 5, cmd.src, cmd.dst);
      PopMask();
      break;
    }
    case kDrawText:
      Draw(cmd.text, cmd.dst.left, cmd.dst.top, 0);
      break;
    case kErase:
      CopyFromView(gBackgroundOffView, 1, cmd.src, cmd.src);
      break;
    case kEraseCard: {
      WIBRect dst = cmd.dst;
      PushCardMask(dst, &workMask);
      CopyFromView(gBackgroundOffView, 1, cmd.src, dst);
      PopCardMask(dst);
      break;
    }
    case kFillWhite: {
      const DrawColor& white = gDrawColors[5];
      const DrawColor& black = gDrawColors[4];
      SetForeColor(white.red, white.green, white.blue);
      PaintRect(cmd.dst);
      SetForeColor(black.red, black.green, black.blue);
      break;
    }
    case kEraseRect:
      EraseRect(cmd.src);
      break;
    case kFrameOval:
      g_print("kFrameOval: not implemented\n");
      break;
    case kPaintRect:
      PaintRect(cmd.src);
      break;
    case kPaintRegion:
      if (cmd.region) PaintRgn(cmd.region);
      break;
    case kDrawStack:
      DrawThickPile(1);
      break;
    case kDrawStackNoEmpty:
      DrawThickPile(0);
      break;
    case kDrawPileIndentation: {
      static WIBRegion ring;
      MakeRing(this, cmd.dst, &ring);
      PushMask(&ring);
      CopyFromView(gPileIndentOffView, 5, cmd.src, cmd.dst);
      PopMask();
      break;
    }
    case kDrawDimmedCard: {
      static WIBRegion dimmed;
      cmd.dst = InsetRect(cmd.dst, 4);
      if (!MakeDimmedClip(this, cmd.dst, &dimmed)) break;
      PushMask(&dimmed);
      CopyFromView(gCardsOffView, 5, cmd.src, cmd.dst);
      PopMask();
      break;
    }
    case kDrawGrowBox: {
      WIBPicture picture;
      WIBRect box{static_cast<int16_t>(gWindowHeight - 15), static_cast<int16_t>(gWindowWidth - 15),
                  gWindowHeight, gWindowWidth};
      if (picture.LoadResource(750) == 0) Draw(&picture, box);
      break;
    }
    case kSetOffscreenClip:
      savedClip.Set(GetMask());
      ClipRegion(&gOffscreenRegion);
      break;
    case kRestoreClip:
      ClipRegion(&savedClip);
      break;
    default:  // 3, 9, 10, 11, 17, 25, 31 and everything outside 0..35
      DebugPrintf("that drawing mode isn't supported yet.");
      break;
  }
  if (cmd.variant != kNormalVariant) cmd.variant = kNormalVariant;
  cmd.mode = kNoDrawMode;
}

void QELOffscreen::DrawThickPile(int withEmptyOutline) {
  CPile* pile = gDrawCommand.pile;
  if (!pile) return;
  int16_t n = pile->GetNumCards();
  WIBRect top, first, last;
  pile->GetCardRect(n, &top);  // slot 1 for an empty pile
  pile->GetCardRect(1, &first);
  pile->GetCardRect(pile->GetCapacity(), &last);

  if (n == 0) {
    WIBRect area = last;
    area.Union(top);
    area = InsetRect(area, -2);
    CopyFromView(gBackgroundOffView, 1, area, area);
    // The base class's drawing: the stack's own Draw would come back here.
    if (withEmptyOutline == 1) pile->CPile::Draw();
    return;
  }

  WIBPattern sidePattern, bottomPattern;
  sidePattern.LoadPixmap(5000);
  bottomPattern.LoadPixmap(5001);

  WIBPoly side;
  side.AddPoint(top.left, static_cast<int16_t>(top.top + 2));
  side.AddPoint(first.left, static_cast<int16_t>(first.top + 3));
  side.AddPoint(first.left, static_cast<int16_t>(first.bottom - 3));
  side.AddPoint(top.left, static_cast<int16_t>(top.bottom - 3));
  side.AddPoint(top.left, static_cast<int16_t>(top.top + 2));

  WIBPoly bottom;
  bottom.AddPoint(top.left, top.bottom);
  bottom.AddPoint(first.left, first.bottom);
  bottom.AddPoint(static_cast<int16_t>(first.right - 2), first.bottom);
  bottom.AddPoint(static_cast<int16_t>(top.right - 2), top.bottom);
  bottom.AddPoint(top.left, top.bottom);

  WIBRect extent = first;
  extent.Union(last);
  CopyFromView(gBackgroundOffView, 1, extent, extent);

  SetPattern(&sidePattern);
  PaintPoly(&side);
  SetPattern(&bottomPattern);
  PaintPoly(&bottom);

  // Back to solid fills before the edge lines: a line drawn while the tile
  // is selected would show the tile instead of its colour.
  WIBPattern solid;
  solid.SetWhite();
  SetPattern(&solid);

  if (n > 4) {
    const WIBRect lines[5] = {
        {static_cast<int16_t>(first.bottom - 3), first.left, static_cast<int16_t>(top.bottom - 2),
         static_cast<int16_t>(top.left - 1)},
        {static_cast<int16_t>(first.bottom - 3), static_cast<int16_t>(first.left + 1),
         static_cast<int16_t>(top.bottom - 2), top.left},
        {static_cast<int16_t>(first.bottom - 2), static_cast<int16_t>(first.left + 1),
         static_cast<int16_t>(top.bottom - 1), top.left},
        {static_cast<int16_t>(first.bottom - 2), static_cast<int16_t>(first.left + 2),
         static_cast<int16_t>(top.bottom - 1), static_cast<int16_t>(top.left + 1)},
        {static_cast<int16_t>(first.bottom - 1), static_cast<int16_t>(first.left + 2), top.bottom,
         static_cast<int16_t>(top.left + 1)},
    };
    // Grey, black, grey, black, grey, leaving the foreground black.
    for (int i = 0; i <= 5; ++i) {
      const DrawColor& colour = gDrawColors[i % 2 == 0 ? 2 : 4];
      SetForeColor(colour.red, colour.green, colour.blue);
      if (i < 5) DrawLine(lines[i]);
    }
  }

  if (pile->IsCardFaceUp(n) == 1) {
    int16_t rank = 0, suit = 0;
    pile->GetCard(n, &rank, &suit);
    DrawCard(rank, suit, &top, 1);
  } else {
    DrawCard(0, 0, &top, 0);
  }
}
