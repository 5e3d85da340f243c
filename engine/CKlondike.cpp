/*
 * Builds and plays Klondike on the shared engine. ITheGame creates the thirteen pile objects.
 * LayoutPiles, with create set, then gives them their slots, and only after that can Deal or the
 * saved state put cards in, because AddCard refuses a pile without slots. ValidMove holds the move
 * rules that the engine's searches and automatic play ask. ClickStock, HandleMouseDown and
 * PullCardToTop drive the stock, turning cards onto the waste or recycling it, and MoveCard and
 * MoveCards only add the movedSinceRecycle flag to the engine's moves.
 */
#include "engine/CKlondike.h"

#include <cmath>

#include "engine/CDeckWithRedeal.h"
#include "engine/CFoundation.h"
#include "engine/CStack.h"
#include "engine/GameServices.h"
#include "engine/RuleHelpers.h"

namespace {

// The deal takes 28 cards and leaves 24 in the stock. The waste only receives stock cards, so it
// never needs more than 24 of its 28 slots.
enum : int16_t { kKing = 13, kCardsInDeck = 52, kWasteCapacity = 28, kFoundationCapacity = 13 };
enum : int32_t { kPullSound = 7000 };

WIBRect CardAt(int16_t top, int16_t left) {
  return WIBRect{top, left, static_cast<int16_t>(top + gCardHeight),
                 static_cast<int16_t>(left + gCardWidth)};
}

}  // namespace

int16_t CKlondike::PileCapacity(int16_t pile) {
  if (pile == kStock || (pile >= kFirstTableau && pile <= kLastTableau)) return kCardsInDeck;
  if (pile == kWaste) return kWasteCapacity;
  if (pile >= kFirstFoundation && pile <= kLastFoundation) return kFoundationCapacity;
  return 0;
}

void CKlondike::ITheGame(uint8_t fromSaved) {
  movedSinceRecycle = 0;
  gDrawCommand.view = gOffscreen1;
  numPiles = kNumPiles;
  numFoundations = 4;
  firstWord = 1;
  wasteIndex = kWaste;
  cardsPerClick = 3;
  scoreBoxH = 8;
  scoreBoxV = 8;
  firstFoundation = kFirstFoundation;

  // Every pile object must exist before LayoutPiles, which calls SetPosition on each.
  piles[kStock] = new CDeckWithRedeal;
  piles[kWaste] = new CStack;
  for (int16_t p = kFirstTableau; p <= kLastTableau; p++) piles[p] = new CPile;
  for (int16_t p = kFirstFoundation; p <= kLastFoundation; p++) {
    CFoundation* foundation = new CFoundation;
    // Each foundation's base card is the ace of suit p − kWaste, so piles 10 to 13 take suits 1 to
    // 4.
    foundation->SetBaseCard(1, static_cast<int16_t>(p - kWaste));
    piles[p] = foundation;
  }

  // With create set the slots are made here, and only then does AddCard accept cards.
  LayoutPiles(1);
  cardsToWin = kCardsInDeck;
  if (fromSaved)
    RestoreGameState();
  else
    Deal();
  infoResID = 11112;
  canRedeal = 1;
}

void CKlondike::LayoutPiles(uint8_t create) {
  const int16_t W = gWindowWidth, H = gWindowHeight;
  const int16_t cw = gCardWidth, ch = gCardHeight;
  const int16_t m = static_cast<int16_t>(WindowSizeMetric());

  int16_t tableauTop, tableauLeft, rows;
  int16_t foundationTop, foundationLeft, foundationDh, foundationDv;
  // Window sizes 1 and 2 stack the foundations in a column near the right edge, with the tableau
  // starting at the top of the window. Other sizes put the foundations in a centred row at the top
  // and the tableau below them.
  if (gWindowSize == 1 || gWindowSize == 2) {
    tableauTop = static_cast<int16_t>(ch / 5);
    const int16_t l0 = static_cast<int16_t>(cw / 5 + cw + 15);
    tableauLeft = static_cast<int16_t>(l0 + cw + (W - 10 * cw - l0 - 30) / 2);
    foundationLeft = static_cast<int16_t>(W - 2 * cw);
    // The column's top lies half of what is left after four card heights, so with the 5-pixel gaps
    // it is only roughly centred.
    foundationTop = static_cast<int16_t>((H - 4 * ch) / 2);
    foundationDh = 0;
    foundationDv = static_cast<int16_t>(ch + 5);
    // The number of cards at full fan that the tableau's area is sized for in SetArea.
    rows = gWindowSize == 1 ? 13 : 12;
  } else {
    // Example with ch = 96: the foundations span 24 to 120, and the tableau starts at trunc(120 +
    // 24) = 144, a quarter card below them.
    tableauTop = static_cast<int16_t>(std::trunc(1.25 * ch + ch / 4));
    // Seven cards with six 5-pixel gaps take 7·cw + 30 pixels. With W = 800 and cw = 70 the left
    // edge is (800 − 520) / 2 = 140.
    tableauLeft = static_cast<int16_t>((W - (7 * cw + 30)) / 2);
    foundationTop = static_cast<int16_t>(ch / 4);
    // Four cards with three 5-pixel gaps take 4·cw + 15 and are centred the same way.
    foundationLeft = static_cast<int16_t>((W - 4 * cw - 15) / 2);
    foundationDh = static_cast<int16_t>(cw + 5);
    foundationDv = 0;
    rows = gWindowSize == 3 ? 11 : gWindowSize == 4 ? 14 : 18;
  }

  // Stock and waste share a row two card heights above the window's bottom.
  const int16_t bottomRow = static_cast<int16_t>(H - 2 * ch);
  WIBRect r = CardAt(bottomRow, static_cast<int16_t>(cw / 5));
  piles[kStock]->SetPosition(&r, 0, 0, PileCapacity(kStock), create);
  piles[kStock]->SetArea(0, 0, 0, 0);

  r = CardAt(bottomRow, static_cast<int16_t>(cw / 5 + cw + 22));
  piles[kWaste]->SetPosition(&r, 0, 0, PileCapacity(kWaste), create);

  for (int16_t p = kFirstTableau; p <= kLastTableau; p++) {
    r = CardAt(tableauTop, static_cast<int16_t>(tableauLeft + (p - kFirstTableau) * (cw + 5)));
    // Tableau piles fan down by m. The area from SetArea holds rows cards at that fan; with ch 96,
    // m 20 and 13 rows it is 96 + 12·20 = 336 pixels, and past that Squeeze closes the fan.
    piles[p]->SetPosition(&r, 0, m, PileCapacity(p), create);
    piles[p]->SetArea(0, m, 0, rows);
  }

  for (int16_t p = kFirstFoundation; p <= kLastFoundation; p++) {
    const int16_t k = static_cast<int16_t>(p - kFirstFoundation);
    r = CardAt(static_cast<int16_t>(foundationTop + k * foundationDv),
               static_cast<int16_t>(foundationLeft + k * foundationDh));
    piles[p]->SetPosition(&r, 0, 0, PileCapacity(p), create);
    piles[p]->SetArea(0, 0, 0, 0);
  }
}

void CKlondike::Deal() {
  gDrawCommand.view = gOffscreen1;
  CPile* stock = piles[kStock];
  for (int16_t suit = 1; suit <= 4; suit++)
    for (int16_t rank = 1; rank <= 13; rank++) stock->AddCard(rank, suit, 0, 0);
  // All 52 cards go in ordered and face down, then are shuffled.
  stock->Shuffle();
  for (int16_t p = 1; p <= kNumPiles; p++) {
    piles[p]->Draw();
    piles[p]->RedrawBounds();
  }
  // In rows: pile k gets its face-up card, the piles right of it one more
  // face-down card each.
  for (int16_t k = kFirstTableau; k <= kLastTableau; k++) {
    for (int16_t p = k; p <= kLastTableau; p++) {
      int16_t rank = 0, suit = 0;
      stock->RemoveTopCard(&rank, &suit, 1, 0);
      stock->RedrawBounds();
      // Example: pile 4 receives a card in rows 2, 3 and 4, three in all, and the last of them is
      // face up. Pile 2 gets one card and pile 8 gets seven, 28 in all.
      piles[p]->AddCard(rank, suit, p == k ? 1 : 0, 1);
      piles[p]->RedrawBounds();
    }
  }
  CGame::Deal();
}

int32_t CKlondike::ValidMove(int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t toIndex) {
  CPile* from = GetPile(fromPile);
  CPile* to = GetPile(toPile);
  if (!from || !to) return 0;
  int16_t sRank = 0, sSuit = 0, dRank = 0, dSuit = 0;
  from->GetCard(fromIndex, &sRank, &sSuit);
  // An empty destination or a toIndex of 0 gives rank 0, which the rules below read as no card.
  to->GetCard(toIndex, &dRank, &dSuit);
  const bool faceUp = from->IsCardFaceUp(fromIndex) == 1;
  // Sources may be the tableau or the waste, which sit next to each other as piles 2 to 9.
  const bool fromPlayPile = fromPile >= kFirstTableau && fromPile <= kWaste;
  const bool isTop = fromIndex == from->GetNumCards();

  if (toPile >= kFirstTableau && toPile <= kLastTableau) {
    // A card may only go onto the destination's present top card, must be face up, and must come
    // from another play pile.
    if (toPile == fromPile || toIndex != to->GetNumCards() || !faceUp || !fromPlayPile) return 0;
    const bool fits = (dRank == 0 && sRank == kKing) || BuildsDownAlternating(sRank, sSuit, dRank, dSuit);
    if (isTop) return fits ? 1 : 0;
    if (!fits) return 0;
    return IsAlternatingDescendingRun(from, fromIndex) ? 1 : 0;
  }
  if (toPile >= kFirstFoundation && toPile <= kLastFoundation) {
    int16_t baseRank = 0, baseSuit = 0;
    static_cast<CFoundation*>(to)->GetBaseCard(&baseRank, &baseSuit);
    // Only the top card can go up. It must be of the foundation's suit and one rank above the
    // foundation's top, so an empty foundation (rank 0) takes only the ace.
    return (faceUp && isTop && fromPlayPile && sSuit == baseSuit && sRank == dRank + 1) ? 1 : 0;
  }
  return 0;
}

void CKlondike::ClickStock(uint8_t animate) {
  CPile* stock = piles[kStock];
  CPile* waste = piles[kWaste];
  // An empty stock with cards on the waste is recycled. When both are empty nothing happens.
  if (stock->GetNumCards() == 0 && waste->GetNumCards() > 0) {
    if (animate) ShowStockPressed();
    RecyclePile(kWaste, kStock);
    movedSinceRecycle = 0;
  } else if (stock->GetNumCards() > 0) {
    // The turn itself starts no automatic play; one run follows the whole
    // turn.
    const uint8_t savedByte = movedSinceRecycle;
    // The first card's MoveCard would otherwise start automatic play before the rest of the turn
    // is on the waste. The flag is restored because the turn's moves pass through
    // CKlondike::MoveCard, which sets it.
    const uint8_t savedAutoPlay = gAutoPlayOption;
    gAutoPlayOption = 0;
    CGame::ClickStock(animate);
    gAutoPlayOption = savedAutoPlay;
    movedSinceRecycle = savedByte;
    SmartAutoPlay();
  }
}

void CKlondike::HandleMouseDown(WIBPoint* where) {
  int16_t pile = 0, index = -1;
  FindCardAt(where, &pile, &index);
  // A click on the stock flashes the clicked card. It then turns cards without the pressed look,
  // or recycles the waste when only the waste holds cards.
  if (pile == kStock) {
    piles[kStock]->FlashCard(index);
    if (piles[kStock]->GetNumCards() > 0) {
      ClickStock(0);
    } else if (piles[kWaste]->GetNumCards() > 0) {
      RecyclePile(kWaste, kStock);
      movedSinceRecycle = 0;
    }
    return;
  }
  // Only cards (index above 0) on the tableau or the waste can be picked up.
  if (pile < kFirstTableau || pile > kWaste || index <= 0) return;
  CPile* p = piles[pile];
  // The top card is dragged alone. A face-up card below it takes the cards above it along, and a
  // face-down card below the top does nothing.
  if (index == p->GetNumCards())
    BeginDragCard(pile, index);
  else if (p->IsCardFaceUp(index))
    BeginDragCards(pile, index);
}

void CKlondike::PullCardToTop(WIBPoint* where) {
  int16_t pile = 0, index = -1;
  FindCardAt(where, &pile, &index);
  CPile* stock = piles[kStock];
  // With at least two cards on the stock, one card is turned as help. One card or none, or a press
  // anywhere else, goes to the engine's handling.
  if (pile == kStock && stock->GetNumCards() > 1) {
    stock->FlashCard(stock->GetNumCards());
    pullCount++;
    helpUsed = 1;
    PlaySound(kPullSound);
    const int16_t savedPerClick = cardsPerClick;
    // A pull turns exactly one card whatever cardsPerClick says, and the setting is put back
    // afterwards.
    cardsPerClick = 1;
    ClickStock(0);
    cardsPerClick = savedPerClick;
    if (gAutoPlayOption) SmartAutoPlay();
    gUndoManager.ResetAndUpdateMenu();
    gMoveMade = 1;
  } else {
    CGame::PullCardToTop(where);
  }
  // Pull mode ends after every pull, whichever branch ran.
  gPullCardMode = 0;
}

void CKlondike::MoveCard(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                         int16_t toPile, uint8_t flip, int16_t kind) {
  CGame::MoveCard(velocity, fromRect, fromPile, fromIndex, toPile, flip, kind);
  // Set after every move, moves back and undo or redo included.
  movedSinceRecycle = 1;
}

void CKlondike::MoveCards(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile,
                          int16_t fromIndex, int16_t toPile, int16_t kind) {
  CGame::MoveCards(velocity, fromRect, fromPile, fromIndex, toPile, kind);
  movedSinceRecycle = 1;
}

int32_t CKlondike::SafeToAutoPlay(int16_t pile, int16_t index) {
  // Nothing goes up from the waste by itself while the stock is not used up.
  if (pile == kWaste && piles[kStock]->GetNumCards() > 0) return 0;
  return SafeNearLowestFoundation(this, pile, index);
}
