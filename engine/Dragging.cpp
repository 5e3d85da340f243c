#include "engine/Dragging.h"

#include <cmath>
#include <cstdlib>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CursorServices.h"
#include "engine/DialogServices.h"
#include "engine/FrameCopies.h"
#include "engine/MainWindowServices.h"
#include "engine/MoveAnimation.h"
#include "engine/SoundServices.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/SystemServices.h"

using namespace frames;

int16_t gDragMoveKind = 0;
int16_t gDragPile = 0;
int16_t gDragCard = 0;
int16_t gDragRank = 0;
int16_t gDragSuit = 0;
uint32_t gMouseDownTime = 0;
WIBRect gPressCardRect = {0, 0, 0, 0};
WIBPoint gMousePoint = {0, 0};
int16_t gDragOffsetH = 0;
int16_t gDragOffsetV = 0;
WIBRect gDragRect = {0, 0, 0, 0};
WIBRect gDragShownRect = {0, 0, 0, 0};
WIBPoint gMouseTrail[kTrailLength] = {};
uint32_t gMouseTrailTimes[kTrailLength] = {};
int16_t gMouseTrailIndex = 0;
int16_t gMouseTrailCount = 1;
uint32_t gLastTrailTime = 0;
int16_t gDropPile = 0;
int16_t gDropCard = 0;
uint8_t gDropHilited = 0;
uint8_t gHiliteChanged = 0;
WIBRect gDropRect = {0, 0, 0, 0};
WIBPoint gDropVelocity = {0, 0};
int32_t gMovingPileCount = 0;
int32_t gMovingPileSpacing = 0;
int16_t gMovingRanks[53] = {};
int16_t gMovingSuits[53] = {};
uint8_t gThrowEnabled = 1;

namespace {

enum : int32_t { kFailedDropSound = 5002, kCardPlacedSound = 5001 };
enum : int16_t { kTooManyCardsAlert = 4 };
enum : int16_t { kMaxMovingCards = 52 };

// The throw angle limit (about 119.88 degrees) and the angles of the search.
constexpr float kMaxThrowAngle = 2.0923007049f;
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831853f;

// The area whose highlight the latest motion changed; repaired by the next
// frame that draws (gHiliteChanged says whether there is one).
WIBRect gHiliteArea = {0, 0, 0, 0};

// The pointer as the window's handler last saw it (the press or the motion
// being handled), in table coordinates.
WIBPoint PointerNow() {
  return WIBPoint{gLastMousePoint.y, gLastMousePoint.x};
}

// When the event being handled was made: the samples are timed by their
// events, not by when the program got round to them.
uint32_t EventTime() { return gLastMouseTime; }

WIBRect CardRectOf(CPile* pile, int16_t index) {
  WIBRect r{};
  pile->GetCardRect(index, &r);
  return r;
}

// What both set-ups share: a fresh drop state and trail at the pointer.
void StartDragState() {
  gTooManyCards = 0;
  SetGrabCursor();
  gDropPile = gDragPile;
  gDropCard = 0;
  gDropHilited = 0;
  gHiliteChanged = 0;
  const WIBPoint q = PointerNow();
  gMousePoint = q;
  for (WIBPoint& sample : gMouseTrail) sample = q;
  for (uint32_t& time : gMouseTrailTimes) time = EventTime();
  gMouseTrailIndex = 0;
  gMouseTrailCount = 1;
  gLastTrailTime = 0;
  SetTarget(gOffscreen1);
}

int16_t DraggedHeight(bool subPile) {
  if (!subPile) return gCardHeight;
  return static_cast<int16_t>(gCardHeight + gMovingPileSpacing * (gMovingPileCount - 1));
}

// Keeps coordinate p so that the dragged image (offset from the pointer by
// offset, size long) stays inside 0..limit.
int16_t ClampAxis(int16_t p, int16_t offset, int16_t size, int16_t limit) {
  const int16_t lowest = static_cast<int16_t>(std::abs(offset));
  if (p < lowest) return lowest;
  if (p + offset + size > limit) return static_cast<int16_t>(limit - size - offset);
  return p;
}

// A pointer motion: the sample ring (at most one sample per millisecond of
// the events' clock, unclamped), the clamped pointer and the image's new
// rectangle.
void SamplePointer(bool subPile) {
  const WIBPoint raw = PointerNow();
  gMousePoint = raw;
  if (EventTime() != gLastTrailTime) {
    gLastTrailTime = EventTime();
    gMouseTrailIndex = static_cast<int16_t>((gMouseTrailIndex + 1) % kTrailLength);
    if (gMouseTrailCount < kTrailLength) gMouseTrailCount++;
  }
  gMouseTrail[gMouseTrailIndex] = raw;
  gMouseTrailTimes[gMouseTrailIndex] = EventTime();

  // A sub-pile is kept whole inside the window while it fits, so that no
  // card of it is drawn outside.
  const int16_t height = DraggedHeight(subPile);
  const int16_t keptHeight = height <= gWindowHeight ? height : gCardHeight;
  gMousePoint.h = ClampAxis(gMousePoint.h, gDragOffsetH, gCardWidth, gWindowWidth);
  gMousePoint.v = ClampAxis(gMousePoint.v, gDragOffsetV, keptHeight, gWindowHeight);

  gDragRect.top = static_cast<int16_t>(gMousePoint.v + gDragOffsetV);
  gDragRect.left = static_cast<int16_t>(gMousePoint.h + gDragOffsetH);
  gDragRect.right = static_cast<int16_t>(gDragRect.left + gCardWidth);
  gDragRect.bottom = static_cast<int16_t>(gDragRect.top + height);
}

// A sample taken kThrowSampleMilliseconds or more before the release.
bool RestedSince(int16_t slot, uint32_t releaseTime) {
  return releaseTime - gMouseTrailTimes[slot] >= kThrowSampleMilliseconds;  // unsigned: safe across the wrap
}

// The newest sample minus the oldest one taken shortly before the release,
// summed interval by interval in 16-bit arithmetic.  With a real mouse no
// motion comes while the pointer rests, so the older samples would still
// hold the speed of a drag that has long stopped.
WIBPoint TrailVelocity(uint32_t releaseTime) {
  WIBPoint v{0, 0};
  if (RestedSince(gMouseTrailIndex, releaseTime)) return v;
  int16_t slot = static_cast<int16_t>((gMouseTrailIndex - gMouseTrailCount + 11) % kTrailLength);
  while (slot != gMouseTrailIndex && RestedSince(slot, releaseTime))
    slot = static_cast<int16_t>((slot + 1) % kTrailLength);
  while (slot != gMouseTrailIndex) {
    const int16_t next = static_cast<int16_t>((slot + 1) % kTrailLength);
    v.h = static_cast<int16_t>(v.h + (gMouseTrail[next].h - gMouseTrail[slot].h));
    v.v = static_cast<int16_t>(v.v + (gMouseTrail[next].v - gMouseTrail[slot].v));
    slot = next;
  }
  return v;
}

// Whether the pile still holds the dragged card (or sub-pile) as it was
// taken: nothing may have changed the table during the drag, but a drop
// must never move a card no rule checked.
bool DraggedCardsInPlace(CGame* game, bool subPile) {
  if (gDragPile < 1 || gDragPile > game->GetNumPiles()) return false;
  CPile* pile = game->piles[gDragPile];
  if (!pile || gDragCard < 1) return false;
  const int16_t count = pile->GetNumCards();
  const int16_t expected =
      subPile ? static_cast<int16_t>(gDragCard + gMovingPileCount - 1) : gDragCard;
  if (count != expected) return false;
  for (int16_t i = gDragCard; i <= count; i++) {
    int16_t rank = 0, suit = 0;
    pile->GetCard(i, &rank, &suit);
    const int16_t k = static_cast<int16_t>(i - gDragCard + 1);
    const int16_t wantRank = subPile ? gMovingRanks[k] : gDragRank;
    const int16_t wantSuit = subPile ? gMovingSuits[k] : gDragSuit;
    if (rank != wantRank || suit != wantSuit || !pile->IsCardFaceUp(i)) return false;
  }
  return true;
}

// A drag whose cards are no longer where it took them ends without a move:
// the table is drawn again from the pile data and shown whole.
void AbandonDrag(CGame* game) {
  SetTarget(gOffscreen1);
  game->DrawGame();
  SetTarget(gOffscreen1);
  CopyToScreen(WIBRect{0, 0, gWindowHeight, gWindowWidth}, gOffscreen1);
  SetHandCursor();
  gDropHilited = 0;
  gTrackingMode = kTrackNothing;
}

}  // namespace

bool DragInProgress() {
  return gTrackingMode == kTrackCardDrag || gTrackingMode == kTrackCardsDrag;
}

// --------------------------------------------------------------- starting

namespace {

// Notes the drag of card of pile (at index pileIndex) in the tracking mode.
void NoteDragStart(CPile* pile, int16_t pileIndex, int16_t card, int32_t mode) {
  pile->GetCard(card, &gDragRank, &gDragSuit);
  gDragMoveKind = 0;
  gTrackingMode = mode;
  gDragCard = card;
  gDragPile = pileIndex;
  gPressCardRect = CardRectOf(pile, card);
  gMouseDownTime = GetMilliseconds();
}

}  // namespace

int16_t CGame::BeginDragCard(int16_t pile, int16_t card) {
  NoteDragStart(piles[pile], pile, card, kTrackCardDrag);
  SetUpCardDrag();
  return 1;
}

int16_t CGame::BeginDragCards(int16_t pile, int16_t card) {
  NoteDragStart(piles[pile], pile, card, kTrackCardsDrag);
  SetUpCardsDrag();
  return 1;
}

void CGame::SetUpCardDrag() {
  StartDragState();
  CPile* pile = piles[gDragPile];
  // The pile data keep the card; gOffscreen1 shows the table without it.
  int16_t rank = 0, suit = 0;
  pile->RemoveTopCard(&rank, &suit, 1, 1);
  pile->AddCard(rank, suit, 1, 0);

  const WIBRect r = CardRectOf(pile, gDragCard);
  CopyRect(r, gOffscreen1, gOffscreen2);
  SetTarget(gOffscreen1);
  const WIBPoint q = gMousePoint;
  gDragOffsetH = static_cast<int16_t>(r.left - q.h);
  gDragOffsetV = static_cast<int16_t>(r.top - q.v);
  gDragRect = r;
  gDragShownRect = Grown(r, 2);  // so that the first motion always draws
}

void CGame::SetUpCardsDrag() {
  StartDragState();
  CPile* pile = piles[gDragPile];
  int16_t dh = 0, dv = 0;
  pile->GetCurrentFan(&dh, &dv);
  gMovingPileSpacing = dv;
  int16_t n = static_cast<int16_t>(pile->GetNumCards() - gDragCard + 1);
  if (n > kMaxMovingCards) n = kMaxMovingCards;
  gMovingPileCount = n;

  for (int16_t i = n; i >= 1; i--) pile->RemoveTopCard(&gMovingRanks[i], &gMovingSuits[i], 1, 1);

  // The sub-pile as it will be dragged, rendered once.
  RenderMovingPile(n, gMovingRanks, gMovingSuits, dv);

  for (int16_t i = 1; i <= n; i++) pile->AddCard(gMovingRanks[i], gMovingSuits[i], 1, 0);

  WIBRect r = CardRectOf(pile, gDragCard);
  r.Union(CardRectOf(pile, pile->GetNumCards()));
  const WIBPoint q = gMousePoint;
  gDragOffsetH = static_cast<int16_t>(r.left - q.h);
  gDragOffsetV = static_cast<int16_t>(r.top - q.v);
  CopyRect(r, gOffscreen1, gOffscreen2);
  gDragRect = r;
  gDragShownRect = r;
}

// --------------------------------------------------------------- motion

namespace {

void Unhilite(CGame* game) {
  SetTarget(gOffscreen1);
  CPile* old = game->piles[gDropPile];
  old->DrawCard(gDropCard);
  gHiliteArea = CardRectOf(old, gDropCard);
  gHiliteChanged = 1;
  gDropHilited = 0;
}

// Highlights the pile under the dragged image when it would take the card,
// and removes a highlight that no longer applies.
void UpdateDropTarget(CGame* game) {
  int16_t p = -1, c = -1;
  game->FindPileUnderRect(&gDragRect, &p, &c);
  if (p <= 0 || game->ValidMove(gDragPile, gDragCard, p, c) == 0) {
    if (gDropHilited) Unhilite(game);
    return;
  }
  if (gDropHilited && p == gDropPile && c == gDropCard) return;

  SetTarget(gOffscreen1);
  WIBRect area = CardRectOf(game->piles[p], c);
  if (gDropHilited) {
    game->piles[gDropPile]->DrawCard(gDropCard);
    area.Union(CardRectOf(game->piles[gDropPile], gDropCard));
  }
  game->piles[p]->DrawCardHilited(c, 0);
  gHiliteArea = area;
  gDropPile = p;
  gDropCard = c;
  gDropHilited = 1;
  gHiliteChanged = 1;
}

// Adds a changed highlight to the area the frame repairs.
void TakeHiliteArea() {
  if (!gHiliteChanged) return;
  gDragShownRect.Union(gHiliteArea);
  gHiliteChanged = 0;
}

// Shows the dragged card at gDragRect, repairing what the last frame drew.
void CardFrame() {
  const bool overlap = RectsMeet(gDragShownRect, gDragRect);
  TakeHiliteArea();
  WIBRect place = gDragRect;
  if (overlap) {
    const WIBRect u = United(gDragShownRect, gDragRect);
    CopyRect(u, gOffscreen1, gOffscreen2);
    SetTarget(gOffscreen2);
    ::DrawCard(gDragRank, gDragSuit, &place, 1);
    CopyToScreen(u, gOffscreen2);
  } else {
    CopyToScreen(gDragShownRect, gOffscreen1);
    // Refreshed first, so that nothing stale shows round the corners.
    CopyRect(gDragRect, gOffscreen1, gOffscreen2);
    SetTarget(gOffscreen2);
    ::DrawCard(gDragRank, gDragSuit, &place, 1);
    CopyToScreen(gDragRect, gOffscreen2);
  }
  SetTarget(gOffscreen1);
  gDragShownRect = gDragRect;
}

// Shows the dragged sub-pile at gDragRect, repairing what the last frame
// drew.
void CardsFrame() {
  TakeHiliteArea();
  const WIBRect u = United(gDragShownRect, gDragRect);
  CopyRect(u, gOffscreen1, gOffscreen2);
  SetTarget(gOffscreen2);
  const WIBRect top{gDragRect.top, gDragRect.left, static_cast<int16_t>(gDragRect.top + gCardHeight),
                    static_cast<int16_t>(gDragRect.left + gCardWidth)};
  DrawMovingPile(static_cast<int16_t>(gMovingPileCount), static_cast<int16_t>(gMovingPileSpacing),
                 &top);
  CopyToScreen(u, gOffscreen2);
  SetTarget(gOffscreen1);
  gDragShownRect = gDragRect;
}

}  // namespace

void CGame::TrackCardDrag() {
  SamplePointer(false);
  UpdateDropTarget(this);
  if (SameRect(gDragRect, gDragShownRect)) return;
  CardFrame();
}

void CGame::TrackCardsDrag() {
  SamplePointer(true);
  UpdateDropTarget(this);
  if (SameRect(gDragRect, gDragShownRect)) return;
  CardsFrame();
}

// --------------------------------------------------------------- release

namespace {

// Steps shared by both releases; false when the drag is abandoned.
bool PrepareDrop(CGame* game, bool subPile) {
  if (!DraggedCardsInPlace(game, subPile)) {
    AbandonDrag(game);
    return false;
  }
  gDropRect = gDragRect;
  gDragMoveKind = gDropHilited ? 1 : 0;
  const WIBPoint v = TrailVelocity(EventTime());
  if (gThrowEnabled && !gDropHilited) {
    game->FindThrowTarget(gDragPile, gDragCard, &gDragRect, &gDropPile, &gDropCard, &gDropHilited,
                          &v);
    if (gDropHilited) gDragMoveKind = 2;
  }
  gDropVelocity = v;
  if (gDragMoveKind == 1) {
    gDropVelocity.h = static_cast<int16_t>(v.h / 4);
    gDropVelocity.v = static_cast<int16_t>(v.v / 4);
  }
  SetHandCursor();
  return true;
}

// After a drop that found no pile: a failed drag, or a click.
void AfterReturn(CGame* game) {
  if (CornerDistance(gPressCardRect, gDropRect) > kClickSlop) {
    PlaySound(kFailedDropSound);
    return;
  }
  const uint32_t held = GetMilliseconds() - gMouseDownTime;  // unsigned: safe across the wrap
  if (held <= kClickMilliseconds && game->ClickMove(gDragPile, gDragCard) != 0) {
    gDragMoveKind = 4;
    PlaySound(kCardPlacedSound);
  }
}

}  // namespace

void CGame::EndCardDrag() {
  if (PrepareDrop(this, false)) DropCard();
}

void CGame::EndCardsDrag() {
  if (PrepareDrop(this, true)) DropCards();
}

void CGame::DropCard() {
  WIBPoint velocity = gDropVelocity;
  MoveCard(&velocity, &gDropRect, gDragPile, gDragCard, gDropPile, 0, gDragMoveKind);
  if (gDragMoveKind == 0)
    AfterReturn(this);
  else
    PlaySound(kCardPlacedSound);
  gTrackingMode = kTrackNothing;
}

void CGame::EndDragRefused() {
  if (!DragInProgress()) return;
  const bool subPile = gTrackingMode == kTrackCardsDrag;
  if (!DraggedCardsInPlace(this, subPile)) {
    AbandonDrag(this);
    return;
  }
  // The pile the card hovers over is shown plainly again before it flies.
  if (gDropHilited) {
    Unhilite(this);
    if (subPile)
      CardsFrame();
    else
      CardFrame();
  }
  gTooManyCards = 0;
  gDropRect = gDragRect;
  gDragMoveKind = 0;
  gDropVelocity = WIBPoint{0, 0};
  SetHandCursor();
  WIBPoint velocity = gDropVelocity;
  if (subPile)
    MoveCards(&velocity, &gDropRect, gDragPile, gDragCard, gDropPile, 0);
  else
    MoveCard(&velocity, &gDropRect, gDragPile, gDragCard, gDropPile, 0, 0);
  if (CornerDistance(gPressCardRect, gDropRect) > kClickSlop) PlaySound(kFailedDropSound);
  gTrackingMode = kTrackNothing;
}

void CGame::DropCards() {
  WIBPoint velocity = gDropVelocity;
  MoveCards(&velocity, &gDropRect, gDragPile, gDragCard, gDropPile, gDragMoveKind);
  if (gDragMoveKind == 0) {
    AfterReturn(this);
    if (gTooManyCards == 1) {
      ShowAlert(kTooManyCardsAlert);
      gTooManyCards = 0;
    }
  } else {
    PlaySound(kCardPlacedSound);
  }
  gTrackingMode = kTrackNothing;
}

// --------------------------------------------------------------- the fling

void CGame::FindThrowTarget(int16_t fromPile, int16_t fromCard, const WIBRect* releasedRect,
                            int16_t* toPile, int16_t* toCard, uint8_t* found,
                            const WIBPoint* velocity) {
  *found = 0;
  if (std::abs(velocity->h) + std::abs(velocity->v) < kMinThrowSpeed) return;

  int16_t preferred = 0, preferredIndex = 0;
  if (FindMoveFor(fromPile, fromCard, &preferred, &preferredIndex) == 0) preferred = 0;

  // 0 points straight up; positive angles turn to the right.
  const float throwAngle =
      atan2f(static_cast<float>(velocity->h), static_cast<float>(-velocity->v));
  float best = kPi;
  for (int16_t i = 1; i <= GetNumPiles(); i++) {
    if (i == fromPile) continue;
    const int16_t n = piles[i]->GetNumCards();
    if (ValidMove(fromPile, fromCard, i, n) == 0) continue;
    const WIBRect t = CardRectOf(piles[i], n);
    const float angle = atan2f(static_cast<float>(t.left - releasedRect->left),
                               static_cast<float>(releasedRect->top - t.top));
    float d = fabsf(angle - throwAngle);
    if (d > kPi) d = fabsf(kTwoPi - d);
    if (i >= firstFoundation || i == preferred) d = d / 2.0f;
    if (d < best && d < kMaxThrowAngle) {
      *found = 1;
      *toPile = i;
      *toCard = static_cast<int16_t>(n + 1);
      best = d;
    }
  }
}
