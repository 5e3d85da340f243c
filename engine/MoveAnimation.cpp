/*
 * Animates moves of one card or a sub-pile on the table. The CGame methods take the cards off
 * their pile, so gOffscreen1 shows the table without them, then pick a flight style by move kind
 * and call the free AnimateCardMove or AnimatePileMove. Those build a Hermite curve from the start
 * corner, the destination corner and the launch velocity. Fly then steps t from 0 to 1 by the
 * clock, composing each frame in gOffscreen2 and copying it to the main window. With
 * gAnimationOption off, the same methods redraw the affected rectangles once instead.
 */
#include "engine/MoveAnimation.h"

#include <cmath>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/FrameCopies.h"
#include "engine/MainWindowServices.h"
#include "engine/PlayerServices.h"
#include "engine/SoundServices.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/SystemServices.h"

using namespace frames;

namespace {

// Flight times in milliseconds by move kind: ticks of 16.666666 ms (16, 8,
// 24, 8, 24, 12, 16, 16, -, 6, 6), truncated.  0 = no flight.
constexpr uint32_t kCardFlightMs[] = {266, 133, 399, 133, 399, 199, 266, 266, 0, 99, 99};
// Pile flights use only the first eight entries of kCardFlightMs, so kinds 8-10 give a sub-pile no
// flight.
constexpr int16_t kLastPileFlightKind = 7;

// Multiplied by 8, the launch velocity becomes the curve's start tangent, measured over the whole
// flight t = 0..1.
constexpr int16_t kVelocityScale = 8;
constexpr int16_t kMaxTangent = 500;
// Added to or taken from the straight-line angle in MadeUpVelocity, so a move the program makes
// flies on a bend.
constexpr float kQuarterTurn = 0.7853981625f;  // pi / 4
// After scaling by 8 a made-up component is at most 320, so kMaxTangent never clamps it.
constexpr double kMadeUpSpeed = 40.0;
// A card returning from at most this far (Manhattan) flies the short way.
constexpr int16_t kNearHome = 9;

// The product is formed in 32 bits, so it cannot wrap before the clamp. Example: 40 becomes 320,
// while 70 gives 560 and is clamped to 500.
int16_t ScaledTangent(int16_t component) {
  int32_t scaled = component * kVelocityScale;
  if (scaled > kMaxTangent) scaled = kMaxTangent;
  if (scaled < -kMaxTangent) scaled = -kMaxTangent;
  return static_cast<int16_t>(scaled);
}

// Changes the caller's point in place.
void ScaleVelocity(WIBPoint* velocity) {
  velocity->h = ScaledTangent(velocity->h);
  velocity->v = ScaledTangent(velocity->v);
}

// Keeps a flying rectangle inside the table: the curve may swing past an
// edge when the card is launched towards it, and no card is drawn outside
// the window.  Destinations lie inside, so the last frame is never moved.
void KeepInWindow(WIBRect* r) {
  // Example with a 640-wide window: left 600 and right 671 give dh = -31, so the rectangle moves
  // to 569..640. The left check runs second, so a rectangle wider than the window ends with its
  // left edge at 0.
  int16_t dh = 0, dv = 0;
  if (r->right > gWindowWidth) dh = static_cast<int16_t>(gWindowWidth - r->right);
  if (r->left + dh < 0) dh = static_cast<int16_t>(-r->left);
  if (r->bottom > gWindowHeight) dv = static_cast<int16_t>(gWindowHeight - r->bottom);
  if (r->top + dv < 0) dv = static_cast<int16_t>(-r->top);
  r->left = static_cast<int16_t>(r->left + dh);
  r->right = static_cast<int16_t>(r->right + dh);
  r->top = static_cast<int16_t>(r->top + dv);
  r->bottom = static_cast<int16_t>(r->bottom + dv);
}

// Where the flight stands `elapsed` ms into a flight of `duration` ms.
float CurveParameter(uint32_t elapsed, uint32_t duration) {
  // Returning exactly 1 puts the last frame on the curve's end point even when the clock
  // overshoots. It also returns before the division when duration is 0.
  if (elapsed >= duration) return 1.0f;
  return static_cast<float>(elapsed) / static_cast<float>(duration);
}

// Draws what flies into the current target view at r.
using DrawFlyer = void (*)(const WIBRect& r, const void* what);

// Argument block of DrawOneCard, passed through Fly's untyped pointer.
struct OneCard {
  int16_t rank, suit;
};
// DrawCard gets a copy, so the rectangle Fly computed is never handed to it.
void DrawOneCard(const WIBRect& r, const void* what) {
  const auto* card = static_cast<const OneCard*>(what);
  WIBRect place = r;
  ::DrawCard(card->rank, card->suit, &place, 1);
}

// Argument block of DrawPileAt: the count and spacing DrawMovingPile needs to size the
// pre-rendered image.
struct MovingPile {
  int16_t count, spacing;
};
void DrawPileAt(const WIBRect& r, const void* what) {
  const auto* pile = static_cast<const MovingPile*>(what);
  // Only a card-sized rectangle at the flyer's corner is passed on; DrawMovingPile recomputes the
  // full height from count and spacing.
  const WIBRect top{r.top, r.left, static_cast<int16_t>(r.top + gCardHeight),
                    static_cast<int16_t>(r.left + gCardWidth)};
  DrawMovingPile(pile->count, pile->spacing, &top);
}

// One frame: the flyer leaves `was` and is shown at `now`.  Only the two
// rectangles (or their union when they meet) are composed and copied.
void FlightFrame(const WIBRect& was, const WIBRect& now, DrawFlyer draw, const void* what) {
  // When the old and new places overlap, one copy of their union erases the old image and shows
  // the new one in a single screen change.
  if (RectsMeet(was, now)) {
    const WIBRect u = United(was, now);
    CopyRect(u, gOffscreen1, gOffscreen2);
    SetTarget(gOffscreen2);
    draw(now, what);
    CopyToScreen(u, gOffscreen2);
  } else {
    // The old place is restored straight from gOffscreen1, which holds the table without the
    // flyer.
    CopyToScreen(was, gOffscreen1);
    // The new place is refreshed first, so that nothing stale shows round
    // the card's corners.
    CopyRect(now, gOffscreen1, gOffscreen2);
    SetTarget(gOffscreen2);
    draw(now, what);
    CopyToScreen(now, gOffscreen2);
  }
  // Every frame ends with the draw command's target back on gOffscreen1.
  SetTarget(gOffscreen1);
}

// The frame loop shared by both flights.  r holds the flyer's rectangle at
// t = 0 and ends at the destination.
void Fly(const FlightCurve& curve, int16_t height, uint32_t duration, WIBRect* r, DrawFlyer draw,
         const void* what) {
  const uint32_t start = GetMilliseconds();
  uint32_t previous = start;
  bool first = true;
  for (;;) {
    // At most one frame per clock millisecond: after the first, wait for the
    // clock to move on.
    const uint32_t reading = first ? GetMilliseconds() : WaitForMilliseconds(previous, 1);
    first = false;
    previous = reading;
    const uint32_t elapsed = reading - start;  // unsigned: safe across the wrap
    const float t = CurveParameter(elapsed, duration);
    // was keeps the previous frame's rectangle so FlightFrame can erase it.
    const WIBRect was = *r;
    // r is recomputed from the curve each frame, so KeepInWindow's shifts never add up from frame
    // to frame.
    PileRectOnCurve(height, r, t, curve);
    KeepInWindow(r);
    FlightFrame(was, *r, draw, what);
    // The break comes after drawing, so the frame at t = 1 is always shown.
    if (elapsed >= duration) break;
  }
}

// The target card p, no longer highlighted, copied to the screen without
// overdrawing the dropped card, which the screen still shows at dropped.
void ShowUnhilitedTarget(const WIBRect& p, const WIBRect& dropped) {
  if (!gMainWindow) return;  // nothing is shown anywhere
  // The rounded card shape at dropped is cut out of p, so the copy restores the target's face
  // around the dropped card without covering it.
  WIBRegion card;
  card.Set(WIBRoundRect{dropped, gCardCornerRadius, gCardCornerRadius});
  gOffscreenRegion.Set(p);
  gOffscreenRegion.Diff(&card);
  // kSetOffscreenClip is issued after gOffscreenRegion is filled and kRestoreClip after the copy,
  // so that clip applies to this one copy.
  gDrawCommand.mode = kSetOffscreenClip;
  gMainWindow->Update();
  CopyToScreen(p, gOffscreen1);
  gDrawCommand.mode = kRestoreClip;
  gMainWindow->Update();
}

}  // namespace

// --------------------------------------------------------------- durations

uint32_t CardFlightDuration(int16_t kind) {
  // Bounded by the table's 11 entries; kind 8 is in range, but its entry is 0.
  if (kind < 0 || kind >= static_cast<int16_t>(sizeof kCardFlightMs / sizeof kCardFlightMs[0]))
    return 0;
  return kCardFlightMs[kind];
}

uint32_t PileFlightDuration(int16_t kind) {
  // Example: kind 9 gives one card 99 ms but a sub-pile 0 here.
  if (kind < 0 || kind > kLastPileFlightKind) return 0;
  return kCardFlightMs[kind];
}

// --------------------------------------------------------------- the curve

void ComputeFlightCurve(const WIBPoint* start, const WIBPoint* end, const WIBPoint* velocity,
                        FlightCurve* curve) {
  // The end tangent: the flight always settles with zero speed.
  const float w = 0.0f;
  // Coefficients of p(t) = a t^3 + b t^2 + c t + d with p(0) = s, p'(0) = v, p(1) = e, p'(1) = w.
  // They expand to a = 2s - 2e + v + w and b = 3e - 3s - 2v - w. Example: s = 0, e = 100, v = w =
  // 0 give a = -200, b = 300, and p(0.5) = -25 + 75 = 50.
  auto axis = [w](float s, float e, float v, float* a, float* b, float* c, float* d) {
    *d = s;
    *c = v;
    *a = -2.0f * ((e - v) - s - 0.5f * (w - v));
    *b = 0.5f * ((w - v) - 3.0f * *a);
  };
  // Each axis is solved on its own: h drives the left edge, v the top edge.
  axis(start->h, end->h, velocity->h, &curve->aH, &curve->bH, &curve->cH, &curve->dH);
  axis(start->v, end->v, velocity->v, &curve->aV, &curve->bV, &curve->cV, &curve->dV);
}

// Horner's form ((a t + b) t + c) t + d, with three multiplications.
float EvalCubic(float a, float b, float c, float d, float t) {
  float r = a * t + b;
  r = r * t + c;
  return r * t + d;
}

// The casts truncate the float results towards zero. The rectangle is always one card wide,
// whatever the pile.
void PileRectOnCurve(int16_t height, WIBRect* out, float t, const FlightCurve& curve) {
  out->left = static_cast<int16_t>(EvalCubic(curve.aH, curve.bH, curve.cH, curve.dH, t));
  out->top = static_cast<int16_t>(EvalCubic(curve.aV, curve.bV, curve.cV, curve.dV, t));
  out->right = static_cast<int16_t>(out->left + gCardWidth);
  out->bottom = static_cast<int16_t>(out->top + height);
}

void CardRectOnCurve(WIBRect* out, float t, const FlightCurve& curve) {
  PileRectOnCurve(gCardHeight, out, t, curve);
}

// Entries start at 1. Each card is drawn spacing pixels below the one before, so it covers the
// lower part of its predecessor.
void RenderMovingPile(int16_t count, const int16_t ranks[], const int16_t suits[], int16_t spacing) {
  SetTarget(gMovingPileOffView);
  WIBRect card{0, 0, gCardHeight, gCardWidth};
  for (int16_t i = 1; i <= count; i++) {
    ::DrawCard(ranks[i], suits[i], &card, 1);
    card.top = static_cast<int16_t>(card.top + spacing);
    card.bottom = static_cast<int16_t>(card.bottom + spacing);
  }
  SetTarget(gOffscreen1);
}

void DrawMovingPile(int16_t count, int16_t spacing, const WIBRect* dst) {
  // Example: count 4, spacing 15 and a card 96 high give a 141-pixel image. The destination's
  // bottom is reset so that source and destination have the same size.
  const int16_t extra = static_cast<int16_t>(spacing * (count - 1));
  const int16_t height = static_cast<int16_t>(gCardHeight + extra);
  gDrawCommand.src = WIBRect{0, 0, height, gCardWidth};
  gDrawCommand.dst = *dst;
  gDrawCommand.dst.bottom = static_cast<int16_t>(dst->top + height);
  gDrawCommand.mode = kCopyMovingPile;
  // Nothing is drawn when the draw command has no target view.
  if (gDrawCommand.view) gDrawCommand.view->Update();
}

WIBPoint MadeUpVelocity(const WIBRect* fromRect, const WIBRect* toRect) {
  const int16_t halfH = static_cast<int16_t>(gCardHeight / 2);
  const int16_t halfW = static_cast<int16_t>(gCardWidth / 2);
  // The half sizes cancel in the subtractions, so the angle is that of the line between the two
  // top-left corners.
  const int32_t toV = toRect->top + halfH, toH = toRect->left + halfW;
  const int32_t fromV = fromRect->top + halfH, fromH = fromRect->left + halfW;
  float angle = atan2f(static_cast<float>(toV - fromV), static_cast<float>(toH - fromH));
  // Example: a target straight to the right gives angle 0, turned to pi/4 and a velocity of (28,
  // 28). A target straight to the left gives pi, turned to 3pi/4 and (-28, 28). Both bend the same
  // way on the v axis for a level move.
  if (toRect->left < fromRect->left)
    angle = angle - kQuarterTurn;
  else
    angle = angle + kQuarterTurn;
  WIBPoint velocity;
  // 40 × cos 45° = 28.28, truncated to 28.
  velocity.h = static_cast<int16_t>(cos(angle) * kMadeUpSpeed);
  velocity.v = static_cast<int16_t>(sin(angle) * kMadeUpSpeed);
  return velocity;
}

// --------------------------------------------------------------- flights

void AnimateCardMove(int16_t rank, int16_t suit, const WIBRect* fromRect, const WIBRect* toRect,
                     WIBPoint* velocity, int16_t kind) {
  // The sound plays before the duration check, so it is heard even for a kind without a flight.
  PlayEventSound(kind);
  ScaleVelocity(velocity);
  const uint32_t duration = CardFlightDuration(kind);
  if (duration == 0) return;  // no caller passes such a kind

  FlightCurve curve;
  const WIBPoint from{fromRect->top, fromRect->left};
  const WIBPoint to{toRect->top, toRect->left};
  ComputeFlightCurve(&from, &to, velocity, &curve);

  const OneCard card{rank, suit};
  WIBRect r;
  // At t = 0 the curve gives the start corner, which is kept inside the window like every later
  // frame.
  CardRectOnCurve(&r, 0.0f, curve);
  KeepInWindow(&r);

  // The first frame shows the card where it starts.
  const WIBRect a = Grown(r, 2);
  // The copied area reaches 2 pixels past the card on every side.
  CopyRect(a, gOffscreen1, gOffscreen2);
  SetTarget(gOffscreen2);
  DrawOneCard(r, &card);
  CopyToScreen(a, gOffscreen2);
  SetTarget(gOffscreen1);

  // Fly starts from this r, so its first frame erases this image through FlightFrame.
  Fly(curve, gCardHeight, duration, &r, DrawOneCard, &card);
}

void AnimatePileMove(int16_t count, const int16_t ranks[], const int16_t suits[],
                     const WIBRect* fromRect, const WIBRect* toRect, WIBPoint* velocity,
                     int16_t spacing, int16_t kind) {
  PlayEventSound(kind);
  ScaleVelocity(velocity);
  const uint32_t duration = PileFlightDuration(kind);
  if (duration == 0) {
    DebugPrintf("Invalid type of move for pile");
    return;
  }

  FlightCurve curve;
  const WIBPoint from{fromRect->top, fromRect->left};
  const WIBPoint to{toRect->top, toRect->left};
  ComputeFlightCurve(&from, &to, velocity, &curve);
  // The flying rectangle takes the source rectangle's height, so the sub-pile keeps its on-screen
  // size throughout.
  const int16_t height = static_cast<int16_t>(fromRect->bottom - fromRect->top);

  // The sub-pile is rendered once; every frame copies it with one command.
  RenderMovingPile(count, ranks, suits, spacing);

  const MovingPile pile{count, spacing};
  WIBRect r;
  PileRectOnCurve(height, &r, 0.0f, curve);
  KeepInWindow(&r);
  Fly(curve, height, duration, &r, DrawPileAt, &pile);
}

// --------------------------------------------------------------- one card by kind

void CGame::AnimateCardMove(int16_t kind, WIBPoint* velocity, const WIBRect* fromRect,
                            int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t toIndex,
                            uint8_t flip) {
  CPile* source = piles[fromPile];
  if (source->GetNumCards() == 0) return;
  // Read before removal: entry GetNumCards is the top card.
  const uint8_t wasFaceUp = source->IsCardFaceUp(source->GetNumCards());
  uint8_t faceUp = 1;
  // Example: with flip set, a face-down card becomes face up. Kind 11 keeps it as it was, and
  // without flip it always ends face up.
  if (kind == 11)
    faceUp = wasFaceUp;
  else if (flip)
    faceUp = !wasFaceUp;

  // The pile keeps the card, but gOffscreen1 now shows the table without it.
  int16_t rank = 0, suit = 0;
  SetTarget(gOffscreen1);
  source->RemoveTopCard(&rank, &suit, 1, 1);
  source->AddCard(rank, suit, faceUp, 0);

  WIBRect from = *fromRect;
  // Kinds 0-2 fly with the caller's velocity. Kinds 4-7 and 9 fly with MadeUpVelocity towards the
  // destination's card place instead.
  switch (kind) {
    case 0:
      FlyCardBack(velocity, rank, suit, &from, fromPile, fromIndex);
      break;
    case 1:
      FlyCardToDrop(velocity, rank, suit, &from, toPile, toIndex);
      break;
    case 2:
      FlyCardTo(velocity, rank, suit, &from, toPile, toIndex, 2);
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 9: {
      WIBRect target{};
      piles[toPile]->GetCardRect(toIndex, &target);
      WIBPoint madeUp = MadeUpVelocity(&from, &target);
      FlyCardTo(&madeUp, rank, suit, &from, toPile, toIndex, kind);
      break;
    }
    // Kind 11 turns the card where it lies; nothing flies.
    case 11:
      source->FlipAnimation();
      break;
    default:  // 3, 8, 10: moved without a flight
      break;
  }
}

void CGame::FlyCardBack(WIBPoint* velocity, int16_t rank, int16_t suit, WIBRect* fromRect,
                        int16_t pile, int16_t index) {
  CPile* home = piles[pile];
  WIBRect e{};
  home->GetCardRect(index, &e);
  SetTarget(gOffscreen1);
  if (SameRect(*fromRect, e)) {
    home->DrawTop();  // the card never left its place on the screen
    return;
  }
  if (gAnimationOption) {
    // Example: a drop 5 pixels right of and 3 below home is distance 8, so kind 3 (133 ms) is
    // used; farther drops use kind 0 (266 ms).
    const int16_t kind = CornerDistance(*fromRect, e) <= kNearHome ? 3 : 0;
    ::AnimateCardMove(rank, suit, fromRect, &e, velocity, kind);
    // The flight leaves the card only on the screen; drawing the top card puts it into gOffscreen1
    // too.
    SetTarget(gOffscreen1);
    home->DrawTop();
    return;
  }
  home->DrawTop();
  // Without animation the card jumps. gOffscreen1 already has it home, and copying the old and new
  // places makes the screen match.
  if (RectsMeet(*fromRect, e)) {
    CopyToScreen(United(*fromRect, e), gOffscreen1);
  } else {
    CopyToScreen(*fromRect, gOffscreen1);
    home->DrawTop();
    CopyToScreen(e, gOffscreen1);
  }
}

void CGame::FlyCardToDrop(WIBPoint* velocity, int16_t rank, int16_t suit, WIBRect* fromRect,
                          int16_t pile, int16_t index) {
  CPile* target = piles[pile];
  SetTarget(gOffscreen1);
  target->DrawCard(static_cast<int16_t>(index - 1));  // the target loses its highlight
  WIBRect p{}, e{};
  // p is the place of the former top card, e the place the dropped card takes.
  target->GetCardRect(static_cast<int16_t>(index - 1), &p);
  target->GetCardRect(index, &e);

  if (gAnimationOption) {
    ShowUnhilitedTarget(p, *fromRect);
    ::AnimateCardMove(rank, suit, fromRect, &e, velocity, 1);
    return;
  }
  // One composed copy covering from, p and e changes the screen at once. The card at e is drawn
  // into gOffscreen2 only.
  WIBRect u = United(*fromRect, p);
  u.Union(e);
  CopyRect(u, gOffscreen1, gOffscreen2);
  SetTarget(gOffscreen2);
  ::DrawCard(rank, suit, &e, 1);
  SetTarget(gOffscreen1);
  CopyToScreen(u, gOffscreen2);
}

void CGame::FlyCardTo(WIBPoint* velocity, int16_t rank, int16_t suit, WIBRect* fromRect,
                      int16_t pile, int16_t index, int16_t kind) {
  WIBRect e{};
  piles[pile]->GetCardRect(index, &e);
  if (gAnimationOption)
    ::AnimateCardMove(rank, suit, fromRect, &e, velocity, kind);
  else
    CopyToScreen(Grown(*fromRect, 2), gOffscreen1);  // the caller draws the destination
}

// --------------------------------------------------------------- sub-piles by kind

void CGame::AnimateCardsMove(int16_t kind, WIBPoint* velocity, const WIBRect* fromRect,
                             int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t toIndex,
                             int16_t spacing) {
  // The arrays hold entries 0..54 and entry 0 is unused, so at most 54 cards move.
  enum { kRoom = 55 };
  CPile* source = piles[fromPile];
  CPile* dest = piles[toPile];
  // Example: 10 cards with fromIndex 7 move entries 7..10, so n = 4.
  int16_t n = static_cast<int16_t>(source->GetNumCards() - fromIndex + 1);
  if (n < 1) return;
  if (n > kRoom - 1) n = kRoom - 1;
  int16_t ranks[kRoom] = {}, suits[kRoom] = {};

  SetTarget(gOffscreen1);
  // Removing from the top down fills entry n first, so entry 1 ends as the lowest card, as
  // AnimatePileMove expects.
  for (int16_t i = n; i >= 1; i--)
    source->RemoveTopCard(&ranks[i], &suits[i], i == 1 ? 1 : 0, 1);

  // For a source pile at or after firstFoundation, a 2-pixel strip at the right edge of its bounds
  // is copied to the screen.
  if (fromPile >= firstFoundation) {
    WIBRect bounds{};
    source->GetBounds(&bounds);
    bounds.left = static_cast<int16_t>(bounds.right - 2);
    CopyToScreen(bounds, gOffscreen1);
  }

  WIBRect from = *fromRect;
  // Kinds 3 and 8-10 fly nothing here, but the landing below still runs.
  switch (kind) {
    case 0:
      FlyCardsBack(velocity, n, ranks, suits, &from, fromPile, fromIndex, spacing);
      break;
    case 1:
      FlyCardsToDrop(velocity, n, ranks, suits, &from, toPile, toIndex, spacing);
      break;
    case 2:
      FlyCardsTo(velocity, n, ranks, suits, &from, toPile, toIndex, spacing, 2);
      break;
    case 4:
    case 5:
    case 6:
    case 7: {
      WIBRect target{};
      dest->GetCardRect(toIndex, &target);
      WIBPoint madeUp = MadeUpVelocity(&from, &target);
      FlyCardsTo(&madeUp, n, ranks, suits, &from, toPile, toIndex, spacing, kind);
      break;
    }
    default:
      break;
  }

  // The sub-pile lands: cleared place, cards added face up, pile drawn.
  SetTarget(gOffscreen1);
  WIBRect landing{};
  // The place after the current last card is where the sub-pile's lowest card lands; m is a
  // rectangle of the moving pile's size there.
  dest->GetCardRect(static_cast<int16_t>(dest->GetNumCards() + 1), &landing);
  const WIBRect m = MovedTo(*fromRect, landing.top, landing.left);
  // Below firstFoundation, the part of m that lies over the pile's base is erased in gOffscreen1
  // before the cards are drawn on it.
  if (toPile < firstFoundation) {
    WIBRect base{};
    dest->GetBaseRect(&base);
    if (RectsMeet(m, base)) {
      WIBRect clear = m;
      clear.Sect(base);
      gDrawCommand.src = clear;
      gDrawCommand.dst = clear;
      gDrawCommand.mode = kErase;
      if (gOffscreen1) gOffscreen1->Update();
    }
  }
  // Cards go in lowest first and face up, whatever they were before.
  for (int16_t i = 1; i <= n; i++) dest->AddCard(ranks[i], suits[i], 1, 0);
  dest->Squeeze();
  SetTarget(gOffscreen1);
  dest->Draw();

  WIBRect u{};
  dest->GetBounds(&u);
  // The screen copy covers the pile and m. It adds the moved rectangle at the first card when the
  // destination is at or after firstFoundation, else the source's bounds when the source is.
  if (toPile >= firstFoundation) {
    WIBRect first{};
    dest->GetCardRect(1, &first);
    u.Union(MovedTo(*fromRect, first.top, first.left));
  } else if (fromPile >= firstFoundation) {
    WIBRect bounds{};
    source->GetBounds(&bounds);
    u.Union(bounds);
  }
  u.Union(m);
  CopyToScreen(u, gOffscreen1);
}

void CGame::FlyCardsBack(WIBPoint* velocity, int16_t count, int16_t ranks[], int16_t suits[],
                         WIBRect* fromRect, int16_t pile, int16_t index, int16_t spacing) {
  CPile* home = piles[pile];
  WIBRect h{};
  home->GetCardRect(index, &h);
  SetTarget(gOffscreen1);
  // Only top-left corners are compared; equal corners mean the sub-pile is back home, and the pile
  // is just redrawn.
  if (fromRect->top == h.top && fromRect->left == h.left) {
    home->Draw();
    return;
  }
  if (gAnimationOption) {
    // Near drops use kind 3 (133 ms), farther ones kind 2 (399 ms).
    const int16_t kind = CornerDistance(*fromRect, h) <= kNearHome ? 3 : 2;
    // dest keeps the dragged sub-pile's size at home's corner.
    const WIBRect dest = MovedTo(*fromRect, h.top, h.left);
    AnimatePileMove(count, ranks, suits, fromRect, &dest, velocity, spacing, kind);
    SetTarget(gOffscreen1);
    home->Draw();
    return;
  }
  home->Draw();
  if (RectsMeet(*fromRect, h)) {
    CopyToScreen(United(*fromRect, h), gOffscreen1);
  } else {
    CopyToScreen(*fromRect, gOffscreen1);
    home->DrawTop();
    home->InvalidateCard(home->GetNumCards());
  }
}

void CGame::FlyCardsToDrop(WIBPoint* velocity, int16_t count, int16_t ranks[], int16_t suits[],
                           WIBRect* fromRect, int16_t pile, int16_t index, int16_t spacing) {
  CPile* target = piles[pile];
  SetTarget(gOffscreen1);
  target->DrawCard(static_cast<int16_t>(index - 1));
  WIBRect p{}, e{};
  target->GetCardRect(static_cast<int16_t>(index - 1), &p);

  // Runs with and without animation, so the target's highlight leaves the screen before the cards
  // land.
  ShowUnhilitedTarget(p, *fromRect);

  target->GetCardRect(index, &e);
  if (gAnimationOption) {
    const WIBRect dest = MovedTo(*fromRect, e.top, e.left);
    AnimatePileMove(count, ranks, suits, fromRect, &dest, velocity, spacing, 1);
  } else {
    // gOffscreen1 does not hold the cards yet; the landing in AnimateCardsMove draws them.
    CopyToScreen(United(*fromRect, e), gOffscreen1);
  }
}

void CGame::FlyCardsTo(WIBPoint* velocity, int16_t count, int16_t ranks[], int16_t suits[],
                       WIBRect* fromRect, int16_t pile, int16_t index, int16_t spacing,
                       int16_t kind) {
  WIBRect e{};
  piles[pile]->GetCardRect(index, &e);
  if (gAnimationOption) {
    const WIBRect dest = MovedTo(*fromRect, e.top, e.left);
    AnimatePileMove(count, ranks, suits, fromRect, &dest, velocity, spacing, kind);
  } else {
    // Erases the old place on the screen; the landing in AnimateCardsMove draws the destination.
    CopyToScreen(*fromRect, gOffscreen1);
  }
}
