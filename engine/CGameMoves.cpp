// Every change of the table a rule allows: moves of one card or of a
// sub-pile, the forced moves of composite moves, the stock turn, the
// recycling of the waste and automatic play.  Written only against the game
// type's ValidMove and SafeToAutoPlay, so it serves every game type.
#include <typeinfo>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/GameServices.h"

// Carries out every change of the table that a rule allows, asking the game type only through
// ValidMove and SafeToAutoPlay. A player's move first goes through SettleLanding, which fixes the
// landing slot and records the move for undo. It is then animated, written into the pile data,
// drawn into the first offscreen buffer and copied to the screen. Forced moves record themselves
// with AddForceMove and never start automatic play, which is what lets SmartAutoPlay call them in
// a loop. gDrawCommand is shared by every step, and callers set its view before the pile methods
// that draw.
uint8_t gMoveMade = 0;
// Cleared before each click move. SmartAutoPlay puts back whatever value it found, so automatic
// play never leaves it changed.
uint8_t gTooManyCards = 0;

namespace {

enum : int32_t { kMoveSound = 5001 };

// True only when the two rectangles share some area; edges that merely touch do not count.
bool RectsMeet(const WIBRect& a, const WIBRect& b) {
  WIBRect s = a;
  s.Sect(b);
  return s.right > s.left && s.bottom > s.top;
}

void CopyToScreen(const WIBRect& r) {
  gDrawCommand.src = r;
  gDrawCommand.dst = r;
  gDrawCommand.mode = kCopyOffscreen1;
  UpdateScreen();
}

// Kinds after which a one-card move starts automatic play (a sub-pile's
// list is the same without the stock turn).
bool AutoPlayFollowsCard(int16_t kind) {
  switch (kind) {
    case kMoveDrop: case kMoveFling: case kMoveClick: case kMoveQuietAuto:
    case kMoveStock: case kMoveQuietAuto2: case kMoveFlip:
      return true;
    default:
      return false;
  }
}

bool AutoPlayFollowsCards(int16_t kind) { return kind != kMoveStock && AutoPlayFollowsCard(kind); }

}  // namespace

// ---------------------------------------------------------------- searches

int32_t CGame::FindMoveFor(int16_t fromPile, int16_t fromIndex, int16_t* toPile,
                           int16_t* toIndex) {
  // Cards in the stock (pile 1), or in anything numbered below it, get no search.
  if (fromPile <= 1) return 0;
  int16_t choice = 0;
  // Foundations are tried first. Counting down and keeping the last hit leaves the lowest-numbered
  // foundation that accepts the card.
  const int16_t lastFoundation = static_cast<int16_t>(firstFoundation + numFoundations - 1);
  for (int16_t p = lastFoundation; p >= firstFoundation; p--)
    if (ValidMove(fromPile, fromIndex, p, piles[p]->GetNumCards())) choice = p;

  // Among play piles only an answer of exactly 1 counts, and a pile holding cards is preferred to
  // an empty one. Example: piles 5 (empty) and 3 (holding cards) both accept; 5 is taken first and
  // 3 replaces it. Had 5 held cards and 3 been empty, 5 would stay.
  if (choice == 0) {
    for (int16_t p = static_cast<int16_t>(firstFoundation - 1); p >= 2; p--) {
      const int16_t n = piles[p]->GetNumCards();
      if (ValidMove(fromPile, fromIndex, p, n) != 1) continue;
      if (n > 0 || choice == 0 || piles[choice]->GetNumCards() == 0) choice = p;
    }
  }
  if (choice == 0) return 0;
  *toPile = choice;
  *toIndex = static_cast<int16_t>(piles[choice]->GetNumCards() + 1);
  return 1;
}

// Answers 1 when a destination was found and the cards were sent, otherwise 0.
int32_t CGame::ClickMove(int16_t pile, int16_t index) {
  gTooManyCards = 0;
  int16_t toPile = 0, toIndex = 0;
  const int32_t found = FindMoveFor(pile, index, &toPile, &toIndex);
  if (found == 1) {
    gTooManyCards = 0;
    SendCards(pile, index, toPile, kMoveClick);
  }
  return found;
}

// A card below the top takes the cards above it along. The start rectangle then spans from it to
// the top card, and the move goes through MoveCards instead of MoveCard. Both start from rest.
void CGame::SendCards(int16_t pile, int16_t index, int16_t toPile, int16_t kind) {
  CPile* from = piles[pile];
  WIBPoint velocity = gZeroVelocity;
  WIBRect rect{};
  from->GetCardRect(index, &rect);
  if (index < from->GetNumCards()) {
    WIBRect top{};
    from->GetCardRect(from->GetNumCards(), &top);
    rect.Union(top);
    MoveCards(&velocity, &rect, pile, index, toPile, kind);
  } else {
    MoveCard(&velocity, &rect, pile, index, toPile, 0, kind);
  }
}

// Keeps the pile whose top card, or empty place, overlaps the rectangle most. On a tie the
// lower-numbered pile stays, since only a larger area replaces it. With no positive overlap both
// answers stay -1.
void CGame::FindPileUnderRect(const WIBRect* rect, int16_t* pile, int16_t* index) {
  *pile = -1;
  *index = -1;
  int16_t best = 0;
  for (int16_t p = 1; p <= numPiles; p++) {
    const PileOverlap overlap = piles[p]->OverlapWithRect(rect);
    if (overlap.area > best) {
      *pile = p;
      *index = overlap.index;
      best = overlap.area;
    }
  }
}

// ---------------------------------------------------------------- moves

namespace {

// Clears the part of the destination's area the landing card will cover
// (a play pile only), and answers the landing rectangle.
WIBRect ClearLandingPlace(CGame* game, int16_t toPile, int16_t eraseMode) {
  // Only the part of the landing slot inside a play pile's area is erased. A full pile has no
  // landing slot, so the rectangle stays empty and nothing is erased.
  CPile* to = game->piles[toPile];
  WIBRect landing{};
  to->GetCardRect(static_cast<int16_t>(to->GetNumCards() + 1), &landing);
  WIBRect base{};
  to->GetBaseRect(&base);
  if (toPile < game->firstFoundation && RectsMeet(landing, base)) {
    WIBRect overlap = landing;
    overlap.Sect(base);
    gDrawCommand.src = overlap;
    gDrawCommand.dst = overlap;
    gDrawCommand.mode = eraseMode;
    UpdateTarget();
  }
  return landing;
}

// Moves fromPile's top card onto toPile in the pile data, keeping its face.
void TransferTopCard(CPile* from, CPile* to) {
  // The face is read first because RemoveTopCard resets the emptied slot to face up.
  const uint8_t face = from->IsCardFaceUp(from->GetNumCards());
  int16_t rank = 0, suit = 0;
  from->RemoveTopCard(&rank, &suit, 0, 0);
  gDrawCommand.view = gOffscreen1;
  to->AddCard(rank, suit, face, 0);
}

// Draws the destination after a one-card move: only its top card when it is
// a plain play pile.  Answers the area drawn.
WIBRect DrawDestination(CGame* game, int16_t toPile) {
  CPile* to = game->piles[toPile];
  WIBRect drawn{};
  // typeid matches the exact class only, so subclasses of CPile are always redrawn whole, as
  // foundations are.
  if (toPile < game->firstFoundation && typeid(*to) == typeid(CPile)) {
    to->DrawTop();
    to->GetCardRect(to->GetNumCards(), &drawn);
  } else {
    to->Draw();
    to->GetBounds(&drawn);
  }
  return drawn;
}

}  // namespace

// Turns the face-down card a move exposed on fromPile face up.
static void TurnUpExposedCard(CGame* game, int16_t fromPile) {
  CPile* from = game->piles[fromPile];
  const int16_t n = from->GetNumCards();
  // The exposed card is turned by a forced move onto its own pile, so it enters the undo history
  // apart from the move that exposed it.
  if (n > 0 && !from->IsCardFaceUp(n)) game->ForceMove(fromPile, n, fromPile, 0, 1, 0, kMoveFlip);
}

// Where a move lands, answering the slot: a move back returns the cards to
// their place, a move onto their own pile turns its top card over, and any
// other goes on top of toPile.  A real move marks the move made and, outside
// undo and redo, goes into the undo history.
static int16_t SettleLanding(CGame* game, int16_t fromPile, int16_t fromIndex, int16_t* toPile,
                             int16_t* kind, bool flip) {
  // A move back lands at the slot it came from. It neither marks a move made nor enters the undo
  // history.
  if (*kind == kMoveBack) {
    *toPile = fromPile;
    return fromIndex;
  }
  gMoveMade = 1;
  int16_t toIndex;
  // A move onto the card's own pile becomes a flip in place. On a pile of 4 cards it uses slot 4;
  // any other move lands at 5.
  if (*toPile == fromPile) {
    *kind = kMoveFlip;
    toIndex = game->piles[*toPile]->GetNumCards();
  } else {
    toIndex = static_cast<int16_t>(game->piles[*toPile]->GetNumCards() + 1);
  }
  if (!gInUndoRedo) gUndoManager.AddMove(fromPile, fromIndex, *toPile, toIndex, flip);
  return toIndex;
}

void CGame::MoveCard(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                     int16_t toPile, uint8_t flip, int16_t kind) {
  const int16_t toIndex = SettleLanding(this, fromPile, fromIndex, &toPile, &kind, flip != 0);

  // The animation gets a copy, so whatever it does to the velocity never reaches the caller's.
  WIBPoint launch = *velocity;
  AnimateCardMove(kind, &launch, fromRect, fromPile, fromIndex, toPile, toIndex, flip);

  WIBRect landing{};
  if (kind != kMoveBack) {
    gDrawCommand.view = gOffscreen1;
    landing = ClearLandingPlace(this, toPile, kEraseCard);
  }
  // The data move takes fromPile's top card whatever fromIndex is, and SendCards calls this only
  // for the top card. A flip moves nothing in the data, while a move back takes the top card off
  // its pile and puts it on again.
  if (kind != kMoveFlip) TransferTopCard(piles[fromPile], piles[toPile]);

  gDrawCommand.view = gOffscreen1;
  // Squeezing before drawing lets the destination's fan close when the new card overflows its
  // area, so the drawing shows the final layout.
  piles[toPile]->Squeeze();
  WIBRect drawn = DrawDestination(this, toPile);

  if (kind != kMoveBack) {
    drawn.Union(landing);
    CopyToScreen(drawn);
    piles[fromPile]->Squeeze();
  }
  // A flip is itself the turn and a move back exposes nothing new, so neither is followed by a
  // turn-up.
  if (kind != kMoveBack && kind != kMoveFlip && !gInUndoRedo && fromPile != 1)
    TurnUpExposedCard(this, fromPile);
  // ForceMove never reaches this check, so the moves of automatic play do not start it again.
  if (gAutoPlayOption == 1 && !gInUndoRedo && AutoPlayFollowsCard(kind)) SmartAutoPlay();
}

void CGame::MoveCards(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                      int16_t toPile, int16_t kind) {
  const int16_t toIndex = SettleLanding(this, fromPile, fromIndex, &toPile, &kind, false);

  int16_t dh = 0, dv = 0;
  // The animation gets the source's current vertical fan, which for a squeezed pile is smaller
  // than its nominal one.
  piles[fromPile]->GetCurrentFan(&dh, &dv);
  WIBPoint launch = *velocity;
  AnimateCardsMove(kind, &launch, fromRect, fromPile, fromIndex, toPile, toIndex, dv);

  // Apart from this turn-up and the squeezes, this method itself transfers and draws no card.
  if (!gInUndoRedo && fromPile != 1) TurnUpExposedCard(this, fromPile);
  gDrawCommand.view = gOffscreen1;
  piles[fromPile]->Squeeze();
  piles[toPile]->Squeeze();
  if (gAutoPlayOption == 1 && !gInUndoRedo && AutoPlayFollowsCards(kind)) SmartAutoPlay();
}

void CGame::ForceMove(int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t, uint8_t flip,
                      int16_t, int16_t kind) {
  // The slot is chosen as in SettleLanding. A forced move never marks a move made, and the two
  // unnamed arguments are ignored.
  const int16_t toIndex = toPile == fromPile
                              ? piles[toPile]->GetNumCards()
                              : static_cast<int16_t>(piles[toPile]->GetNumCards() + 1);
  if (!gInUndoRedo) gUndoManager.AddForceMove(fromPile, fromIndex, toPile, toIndex, flip != 0);

  WIBRect fromRect{};
  piles[fromPile]->GetCardRect(fromIndex, &fromRect);
  WIBPoint launch = gZeroVelocity;
  AnimateCardMove(kind, &launch, &fromRect, fromPile, fromIndex, toPile, toIndex, flip);

  gDrawCommand.view = gOffscreen1;
  // Erases with kErase where MoveCard uses kEraseCard.
  const WIBRect landing = ClearLandingPlace(this, toPile, kErase);
  if (kind != kMoveFlip) TransferTopCard(piles[fromPile], piles[toPile]);

  gDrawCommand.view = gOffscreen1;
  piles[toPile]->Squeeze();
  WIBRect drawn = DrawDestination(this, toPile);
  if (kind != kMoveBack) {
    drawn.Union(landing);
    CopyToScreen(drawn);
  }
  // Unlike MoveCard, the turn-up also happens inside undo or redo while gInDealAutoPlay is set.
  if (kind != kMoveBack && kind != kMoveFlip && (!gInUndoRedo || gInDealAutoPlay) &&
      fromPile != 1)
    TurnUpExposedCard(this, fromPile);
  gDrawCommand.view = gOffscreen1;
  piles[fromPile]->Squeeze();
}

void CGame::RecyclePile(int16_t fromPile, int16_t toPile) {
  // A recycle is recorded with the source pile negated and both indices 0.
  if (!gInUndoRedo) gUndoManager.AddMove(static_cast<int16_t>(-fromPile), 0, toPile, 0, 0);
  CPile* from = piles[fromPile];
  CPile* to = piles[toPile];
  // Cards leave from the top and each lands on the destination's top, so the order reverses and
  // every face is inverted. Example: a waste holding A, B, C face up from bottom to top becomes a
  // stock of C, B, A face down, with A on top and turned first again.
  for (int16_t n = from->GetNumCards(); n > 0; n--) {
    const uint8_t face = from->IsCardFaceUp(from->GetNumCards());
    int16_t rank = 0, suit = 0;
    from->RemoveTopCard(&rank, &suit, 0, 0);
    to->AddCard(rank, suit, face ? 0 : 1, 0);
  }
  gDrawCommand.view = gOffscreen1;
  from->Draw();
  to->Draw();
  from->RedrawBounds();
  to->RedrawBounds();
  PlaySound(kMoveSound);
}

// The stock's empty frame shows for about 8 ms before the pile is drawn again, and each step is
// copied to the screen.
void CGame::ShowStockPressed() {
  CPile* stock = piles[1];
  gDrawCommand.view = gOffscreen1;
  stock->DrawEmptyFrame();
  stock->RedrawBounds();
  DelayMilliseconds(8);
  stock->DrawPile();
  stock->RedrawBounds();
}

void CGame::ClickStock(uint8_t animate) {
  CPile* stock = piles[1];
  // The press shows only when something can follow: cards to turn, or a redeal.
  if (animate == 1 && (stock->GetNumCards() > 0 || canRedeal)) ShowStockPressed();
  if (wasteIndex != 0) {
    for (int16_t i = 1; i <= cardsPerClick && stock->GetNumCards() > 0; i++) {
      const int16_t top = stock->GetNumCards();
      // Only the first card of a turn is a full move, recorded with AddMove and able to start
      // automatic play; the rest are forced moves. With three per click and two cards left, one
      // MoveCard and one ForceMove run, and then the stock is empty.
      if (i == 1 || cardsPerClick == 1) {
        WIBRect rect{};
        stock->GetCardRect(top, &rect);
        WIBPoint velocity = gZeroVelocity;
        MoveCard(&velocity, &rect, 1, top, wasteIndex, 1, kMoveStock);
      } else {
        ForceMove(1, top, wasteIndex, 0, 1, 0, kMoveStock);
      }
    }
  }
  SetHandCursor();
}

// ---------------------------------------------------------------- automatic play

void CGame::SmartAutoPlay() {
  // Runs for any nonzero option, while MoveCard starts it only for option 1.
  if (!gAutoPlayOption) return;
  const uint8_t savedTooMany = gTooManyCards;
  const int16_t lastFoundation = static_cast<int16_t>(firstFoundation + numFoundations - 1);
  bool moved;
  // Passes repeat until one moves nothing, since a card sent up may free another that the pass
  // already went by. Each pass tries every card of every pile from 2 on, foundations included.
  // Card counts are read anew after each move.
  do {
    MusicTick();
    moved = false;
    for (int16_t p = 2; p <= numPiles; p++) {
      for (int16_t i = 1; i <= piles[p]->GetNumCards(); i++) {
        int16_t best = 0;
        // Counting up and keeping the last hit sends the card to the highest-numbered foundation
        // that accepts it, the opposite of FindMoveFor.
        for (int16_t f = firstFoundation; f <= lastFoundation; f++)
          if (ValidMove(p, i, f, piles[f]->GetNumCards())) best = f;
        if (best != 0 && SafeToAutoPlay(p, i) == 1) {
          ForceMove(p, i, best, 0, 0, 0, kMoveAutoPlay);
          moved = true;
        }
      }
    }
  } while (moved);
  gTooManyCards = savedTooMany;
}

// With this default no card is ever played automatically; a game type that wants automatic play
// overrides it.
int32_t CGame::SafeToAutoPlay(int16_t, int16_t) { return 0; }
