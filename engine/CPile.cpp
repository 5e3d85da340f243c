/*
 * Keeps one pile of cards as slots 1 to capacity, each a CCard made at layout and placed one fan
 * step (dh, dv) from the one before. count says how many slots hold cards, and slot 1 doubles as
 * the empty place. IPile, reached through SetPosition with create set, must run before cards are
 * added. SetArea and Squeeze close the fan so the pile stays inside its area, and Relayout moves
 * the slots to match. Drawing goes through gDrawCommand: callers pick the view, and these methods
 * fill in rectangles and mode before UpdateTarget draws into it or UpdateScreen copies to the
 * screen.
 */
#include "engine/CPile.h"

#include <new>
#include <typeinfo>

#include "engine/PileServices.h"
#include "framework/ErrorCode.h"
#include "framework/SystemServices.h"

// While nonzero, SetPosition takes a new fan as the nominal one outright instead of only letting
// it grow.
uint32_t gFullRedrawRunning = 0;

namespace {

// Flip frames: the cumulative inset of the card's top and bottom edges.
// Frames 1-6 show the old face, 7-12 the new one; frame 13 lays the card
// back in the pile.
const int16_t kFlipInsets[13] = {2, 4, 8, 12, 18, 27, 27, 18, 12, 8, 4, 2, 0};
// Frame f uses kFlipInsets[f − 1], and the last frame re-adds the card instead of drawing it
// inset. Example: a 96-pixel card is drawn 42 pixels tall at frame 6, with 27 taken off each edge.
const int kFlipFrames = 13;
const int kFirstTurnedFrame = 7;
const uint32_t kFlipFrameMs = 8;

bool IsEmptyRect(const WIBRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

CPile::CPile() = default;

CPile::~CPile() { FreeCards(); }

// Deletes every slot, not only those up to capacity. Until IPile runs again the pile has no room
// for cards.
void CPile::FreeCards() {
  for (int i = 1; i <= kMaxCards; i++) {
    delete slots[i];
    slots[i] = nullptr;
  }
  count = 0;
  capacity = 0;
}

// ---------------------------------------------------------------- layout

void CPile::IPile(const WIBRect* rect, int16_t newDh, int16_t newDv, int16_t newCapacity) {
  FreeCards();
  if (newCapacity > kMaxCards) newCapacity = kMaxCards;
  if (newCapacity < 0) newCapacity = 0;
  count = 0;
  nominalDh = newDh;
  nominalDv = newDv;
  areaWidth = 0;
  // With no area, Squeeze leaves the vertical fan alone until SetArea runs.
  areaHeight = 0;

  WIBRect r = *rect;
  // Example: a rectangle with top 100, dv 20 and capacity 3 gives slot tops of 100, 120 and 140.
  for (int16_t i = 1; i <= newCapacity; i++) {
    CCard* card = new (std::nothrow) CCard;
    // A failed allocation leaves the pile short. capacity counts the slots actually made, so slots
    // 1 to capacity are never null.
    if (!card) {
      DebugPrintf("Couldn't allocate Card!");
      break;
    }
    card->SetRect(&r);
    slots[i] = card;
    capacity = i;
    r.top += newDv;
    r.bottom += newDv;
    r.left += newDh;
    r.right += newDh;
  }
  Draw();
}

void CPile::SetPosition(const WIBRect* rect, int16_t newDh, int16_t newDv, int16_t n,
                        uint8_t create) {
  // Without create, the nominal fan only grows, or is replaced during a full redraw, so passing a
  // smaller fan does not lower it.
  if (create) {
    IPile(rect, newDh, newDv, n);
  } else if (gFullRedrawRunning) {
    nominalDh = newDh;
    nominalDv = newDv;
  } else {
    if (newDh > nominalDh) nominalDh = newDh;
    if (newDv > nominalDv) nominalDv = newDv;
  }
  // Slots are placed with the fan passed in, not with the nominal one.
  if (n > capacity) n = capacity;
  WIBRect r = *rect;
  for (int16_t i = 1; i <= n; i++) {
    if (slots[i]) slots[i]->SetRect(&r);
    r.top += newDv;
    r.bottom += newDv;
    r.left += newDh;
    r.right += newDh;
  }
}

void CPile::SetArea(int16_t newDh, int16_t newDv, int16_t columns, int16_t rows) {
  // Example: ch 96, newDv 20 and rows 13 give areaHeight 96 + 12·20 = 336. With columns 0 and
  // newDh 0 the width is one card. The current fan starts at the given steps.
  areaWidth = static_cast<int16_t>(gCardWidth + (columns - 1) * newDh);
  areaHeight = static_cast<int16_t>(gCardHeight + (rows - 1) * newDv);
  dh = newDh;
  dv = newDv;
}

int16_t CPile::Squeeze() {
  // k is the number of gaps between cards, and −1 for an empty pile.
  const int16_t k = static_cast<int16_t>(count - 1);
  const int16_t cardH = gCardHeight;
  const int16_t cardW = gCardWidth;
  int16_t result = 0;

  if (areaHeight != 0) {
    // A layout's area may reach past the window's bottom; the fan closes
    // further then, so that every card stays on the table.
    int16_t room = areaHeight;
    if (slots[1]) {
      int16_t toBottom = static_cast<int16_t>(gWindowHeight - slots[1]->rect.top);
      if (toBottom < room) room = toBottom;
    }
    const int16_t oldDv = dv;
    // Example with ch 96, room 336 and nominal dv 20: sixteen cards need 96 + 15·20 = 396, so dv
    // drops to 16 (96 + 240 = 336). Back at thirteen cards dv climbs to 20, where 96 + 12·20 = 336
    // still fits.
    int16_t ext = static_cast<int16_t>(cardH + dv * k);
    if (ext > room) {
      // Only a pile of two or more cards can close; the fan never turns back
      // on itself.
      while (k > 0 && dv > 0 && ext > room) {
        dv--;
        ext = static_cast<int16_t>(cardH + dv * k);
      }
    } else if (ext < room && dv < nominalDv) {
      while (static_cast<int16_t>(cardH + (dv + 1) * k) <= room && dv + 1 <= nominalDv) dv++;
    }
    if (dv != oldDv) {
      Relayout();
      result = 1;
    }
  }

  const int16_t oldDh = dh;
  int16_t d = 1;
  while (!(static_cast<int16_t>(cardW + d * k) > areaWidth || d > nominalDh)) d++;
  dh = static_cast<int16_t>(d - 1);
  if (dh != oldDh) {
    Relayout();
    result = 1;
  }
  // Answers 1 when either step changed. Each change relays the pile, so Relayout can run twice.
  return result;
}

void CPile::Relayout() {
  gDrawCommand.view = gOffscreen1;
  // The old extent is erased before the slots move.
  InvalidatePile();

  WIBRect oldTop, first;
  GetCardRect(count, &oldTop);
  GetCardRect(1, &first);

  // Re-laying the slots must not move the fan the layout asked for (a full
  // redraw would otherwise take the squeezed fan as the new nominal one, and
  // the pile could never open again).
  const int16_t keepDh = nominalDh, keepDv = nominalDv;
  SetPosition(&first, dh, dv, capacity, 0);
  nominalDh = keepDh;
  nominalDv = keepDv;
  Draw();

  WIBRect newTop;
  GetCardRect(count, &newTop);
  WIBRect u = first;
  u.Union(oldTop);
  // The union reaches from the first card to both the old and the new top, so it covers a fan that
  // grew as well as one that shrank.
  u.Union(newTop);
  gDrawCommand.src = u;
  gDrawCommand.dst = u;
  gDrawCommand.mode = kCopyOffscreen1;
  UpdateScreen();
}

// ---------------------------------------------------------------- rectangles

void CPile::GetCardRect(int16_t i, WIBRect* out) const {
  // On a negative index, an index past capacity or a missing slot the output is left as it was,
  // which is why callers pass zeroed rectangles. Index 0 means the empty place, which is slot 1.
  if (i < 0) {
    DebugPrintf("GetCardRect: card index is %d", i);
    return;
  }
  if (i == 0) i = 1;
  if (i <= capacity && slots[i]) *out = slots[i]->rect;
}

void CPile::GetBaseRect(WIBRect* out) const {
  GetCardRect(1, out);
  // The pile's whole area, anchored at slot 1.
  out->bottom = static_cast<int16_t>(out->top + areaHeight);
  out->right = static_cast<int16_t>(out->left + areaWidth);
}

void CPile::GetBounds(WIBRect* out) {
  WIBRect top{};
  GetCardRect(1, out);
  GetCardRect(count, &top);
  // For an empty pile the bounds are slot 1 alone.
  out->Union(top);
}

// ---------------------------------------------------------------- screen copies

void CPile::InvalidatePile() {
  WIBRect u{}, top{}, base{};
  GetCardRect(1, &u);
  GetCardRect(count, &top);
  u.Union(top);
  GetBaseRect(&base);
  u.Sect(base);
  // Only the span from slot 1 to the top card that lies inside the area is erased. A pile with
  // zero area has an empty base, so nothing is erased.
  if (IsEmptyRect(u)) return;
  gDrawCommand.src = u;
  gDrawCommand.mode = kErase;
  UpdateTarget();
}

void CPile::RedrawBounds() {
  GetBounds(&gDrawCommand.src);
  gDrawCommand.dst = gDrawCommand.src;
  gDrawCommand.mode = kCopyOffscreen1;
  UpdateScreen();
}

// Like RedrawBounds, but copies from the second offscreen buffer.
void CPile::RedrawBounds2() {
  GetBounds(&gDrawCommand.src);
  gDrawCommand.dst = gDrawCommand.src;
  gDrawCommand.mode = kCopyOffscreen2;
  UpdateScreen();
}

void CPile::InvalidateCard(int16_t i) {
  GetCardRect(i, &gDrawCommand.src);
  gDrawCommand.dst = gDrawCommand.src;
  gDrawCommand.mode = kCopyOffscreen1;
  UpdateScreen();
}

void CPile::InvalidateCard2(int16_t i) {
  GetCardRect(i, &gDrawCommand.src);
  gDrawCommand.dst = gDrawCommand.src;
  gDrawCommand.mode = kCopyOffscreen2;
  UpdateScreen();
}

// ---------------------------------------------------------------- drawing

// The empty place lies under the cards as well: its indentation shows at the
// rounded corners of the bottom card.  Every way of drawing the pile starts
// from it, so that the bottom card looks the same whether it was dealt onto
// the empty place, uncovered when the card on it left (whose erased slot took
// part of the indentation with it), or drawn with the whole table.
void CPile::Draw() {
  if (slots[1]) {
    WIBRect r{};
    GetCardRect(1, &r);
    ::DrawEmptyPile(&r);
  }
  // count never exceeds capacity, and slots 1 to capacity all exist, so every slot drawn here is
  // present.
  for (int16_t i = 1; i <= count; i++) slots[i]->Draw();
}

void CPile::DrawPile() { Draw(); }

void CPile::DrawTop() {
  // With two or more cards only the new top is drawn, over the card below it.
  if (count > 1) {
    slots[count]->Draw();
  } else if (count == 1 && typeid(*this) == typeid(CPile)) {
    // A plain pile's only card lies on the empty place; stacks draw their
    // own base.
    CPile::Draw();
  } else if (count == 1) {
    slots[1]->Draw();
  } else {
    Draw();
  }
}

// Narrows the view's mask by the rounded shape of card `above`, so a card drawn next cannot paint
// over the card lying on it. PopMask undoes this.
void CPile::PushMaskBelowCard(int16_t above) {
  WIBView* view = gDrawCommand.view;
  WIBRegion cardShape;
  WIBRoundRect shape{};
  GetCardRect(above, &shape.rect);
  shape.ovalHeight = gCardCornerRadius;
  shape.ovalWidth = gCardCornerRadius;
  cardShape.Set(shape);
  workRegion.Set(view->GetMask());
  workRegion.Diff(&cardShape);
  view->PushMask(&workRegion);
}

void CPile::PopMask() { gDrawCommand.view->PopMask(); }

void CPile::DrawCard(int16_t i) {
  // Index 0 or below redraws the whole pile. A covered card is drawn under the mask of the card
  // above it, and an index past the top draws nothing.
  if (i <= 0) {
    DrawPile();
  } else if (i < count) {
    PushMaskBelowCard(static_cast<int16_t>(i + 1));
    slots[i]->Draw();
    PopMask();
  } else if (i == count) {
    slots[i]->Draw();
  }
}

void CPile::DrawCardHilited(int16_t i, int16_t kind) {
  const bool masked = i < count;
  if (masked) PushMaskBelowCard(static_cast<int16_t>(i + 1));
  if (i > 0) {
    // Variant 0 for kind 1 and variant 1 for any other kind, such as the 10 that FlashCard passes.
    if (i <= count) slots[i]->DrawVariant(kind == 1 ? 0 : 1);
  } else {
    DrawEmptyFrame();
  }
  if (masked) PopMask();
}

void CPile::DrawEmptyFrame() {
  WIBRegion frame;
  // A pile with cards gets its top card's rounded shape painted. An empty pile gets a rectangle
  // inside slot 1, inset 3 pixels at top and left and 4 at bottom and right, so 0, 0, 96, 70
  // becomes 3, 3, 92, 66.
  if (count > 0) {
    WIBRoundRect shape{};
    GetCardRect(count, &shape.rect);
    shape.ovalHeight = gCardCornerRadius;
    shape.ovalWidth = gCardCornerRadius;
    frame.Set(shape);
  } else {
    WIBRect r{};
    GetCardRect(1, &r);
    r.top += 3;
    r.left += 3;
    r.bottom -= 4;
    r.right -= 4;
    frame.Set(r);
  }
  gDrawCommand.region = &frame;
  gDrawCommand.mode = kPaintRegion;
  gDrawCommand.level = 40000;
  UpdateTarget();
  // The pointer is cleared because frame is a local that ends with this call.
  gDrawCommand.region = nullptr;
}

void CPile::GetCardVisibleRegion(int16_t i, WIBRegion* region) {
  WIBRoundRect shape{};
  GetCardRect(i, &shape.rect);
  // Both shapes grow one pixel at right and bottom. A covered card's visible part is its shape
  // minus the card above it.
  shape.rect.bottom++;
  shape.rect.right++;
  shape.ovalHeight = gCardCornerRadius;
  shape.ovalWidth = gCardCornerRadius;
  region->Set(shape);
  if (i < count) {
    WIBRegion above;
    GetCardRect(static_cast<int16_t>(i + 1), &shape.rect);
    shape.rect.bottom++;
    shape.rect.right++;
    above.Set(shape);
    region->Diff(&above);
  }
}

// ---------------------------------------------------------------- cards

void CPile::AddCard(int16_t rank, int16_t suit, uint8_t faceUp, uint8_t draw) {
  // A full pile, or one whose next slot is missing, reports the problem and drops the card; count
  // is unchanged.
  if (count >= capacity || !slots[count + 1]) {
    DebugPrintf("AddCard: pile is full (%d cards)", count);
    return;
  }
  count++;
  slots[count]->Set(rank, suit, faceUp, draw);
}

void CPile::RemoveTopCard(int16_t* rank, int16_t* suit, uint8_t drawTop, uint8_t drawSlot) {
  if (count <= 0) {
    *rank = 0;
    *suit = 0;
    return;
  }
  CCard* top = slots[count];
  *rank = top->rank;
  *suit = top->suit;
  // The emptied slot is reset to no card, face up.
  top->Set(0, 0, 1, drawSlot);
  count--;
  if (drawTop) DrawTop();
}

void CPile::GetCard(int16_t i, int16_t* rank, int16_t* suit) {
  // Index 0 and any index past the top answer rank 0, which ValidMove reads as an empty
  // destination.
  if (i <= 0 || i > count) {
    *rank = 0;
    *suit = 0;
    return;
  }
  *rank = slots[i]->rank;
  *suit = slots[i]->suit;
}

CCard* CPile::GetCardRecord(int16_t i) const {
  // Bounded by capacity, not count, so a slot above the top card can be answered.
  if (i < 1 || i > capacity) return nullptr;
  return slots[i];
}

uint8_t CPile::IsCardFaceUp(int16_t i) const {
  if (i < 1 || i > count) return 0;
  return slots[i]->faceUp;
}

void CPile::SetNumCards(int16_t n) {
  if (n < 0) n = 0;
  if (n > capacity) n = capacity;
  // Only the count changes; the slots keep whatever they held.
  count = n;
}

void CPile::GetCurrentFan(int16_t* outDh, int16_t* outDv) const {
  *outDh = dh;
  *outDv = dv;
}

void CPile::GetNominalFan(int16_t* outDh, int16_t* outDv) const {
  *outDh = nominalDh;
  *outDv = nominalDv;
}

void CPile::GetArea(int16_t* outWidth, int16_t* outHeight) const {
  *outWidth = areaWidth;
  *outHeight = areaHeight;
}

// ---------------------------------------------------------------- hit tests

int16_t CPile::CardIndexAt(const WIBPoint* where) {
  // An empty pile answers 0 for a point on its empty place. Otherwise cards are tried from the top
  // down, so where fanned cards overlap the upper card is hit. -1 means no hit.
  if (count == 0) return (slots[1] && slots[1]->Contains(where)) ? 0 : -1;
  for (int16_t i = count; i >= 1; i--)
    if (slots[i]->Contains(where)) return i;
  return -1;
}

PileOverlap CPile::OverlapWithRect(const WIBRect* r) {
  // Only the top card counts for a pile with cards. An empty pile answers its empty place with
  // index 0 when the area is positive, and otherwise area and index −1.
  if (count > 0) return {slots[count]->OverlapArea(r), count};
  if (slots[1]) {
    int16_t area = slots[1]->OverlapArea(r);
    if (area > 0) return {area, 0};
  }
  return {-1, -1};
}

// ---------------------------------------------------------------- animation

void CPile::FlipAnimation() {
  if (count == 0) return;
  // Face and rectangle are read first because RemoveTopCard resets the slot to face up.
  const uint8_t wasFaceUp = slots[count]->faceUp;
  const WIBRect r0 = slots[count]->rect;

  int16_t rank = 0, suit = 0;
  gDrawCommand.view = gOffscreen1;
  // Removing the card with both draw flags set leaves the first buffer showing the table without
  // it.
  RemoveTopCard(&rank, &suit, 1, 1);

  // The second buffer keeps the table without the card.
  gDrawCommand.view = gOffscreen2;
  gDrawCommand.src = r0;
  gDrawCommand.dst = r0;
  gDrawCommand.mode = kCopyOffscreen1;
  UpdateTarget();

  // Without animation only the last frame runs, which puts the card back already turned.
  const int firstFrame = gAnimationOption ? 1 : kFlipFrames;
  for (int frame = firstFrame; frame <= kFlipFrames; frame++) {
    const uint32_t start = GetMilliseconds();

    gDrawCommand.view = gOffscreen1;
    gDrawCommand.src = r0;
    gDrawCommand.dst = r0;
    gDrawCommand.mode = kCopyOffscreen2;
    // Each frame starts by restoring the clean background from the second buffer into the first.
    UpdateTarget();

    const uint8_t face = frame < kFirstTurnedFrame ? wasFaceUp : !wasFaceUp;
    if (frame == kFlipFrames) {
      AddCard(rank, suit, face, 1);
    } else {
      WIBRect r = r0;
      r.top += kFlipInsets[frame - 1];
      r.bottom -= kFlipInsets[frame - 1];
      // At the smallest card size the thinnest frames have no height left.
      if (r.bottom > r.top) ::DrawCard(rank, suit, &r, face);
    }

    gDrawCommand.src = r0;
    gDrawCommand.dst = r0;
    gDrawCommand.mode = kCopyOffscreen1;
    UpdateScreen();

    WaitForMilliseconds(start, kFlipFrameMs + 1);  // more than kFlipFrameMs after start
  }
}

// Draws the card highlighted and shows it, then draws it normally and shows that. Always answers
// 1.
int16_t CPile::FlashCard(int16_t i) {
  SetGrabCursor();
  gDrawCommand.view = gOffscreen1;
  DrawCardHilited(i, 10);
  RedrawBounds();
  DrawCard(i);
  RedrawBounds();
  return 1;
}

void CPile::Shuffle() {
  PlaySound(5000);
  const int16_t n = count;
  // Each position i swaps with a position j from i to n. A j outside 1 to n is reported, and
  // position i keeps its card.
  for (int16_t i = 1; i <= n - 1; i++) {
    const int16_t j = static_cast<int16_t>(i + Random(static_cast<uint16_t>(n - i + 1)));
    if (j < 1 || j > n) {
      DebugPrintf("Hey... There was a problem while shuffling the deck.");
      continue;
    }
    // Only rank and suit are swapped; each slot keeps its CCard object, its rectangle and its
    // face.
    CCard* a = slots[i];
    CCard* b = slots[j];
    const int16_t rank = a->rank, suit = a->suit;
    a->rank = b->rank;
    a->suit = b->suit;
    b->rank = rank;
    b->suit = suit;
  }
}
