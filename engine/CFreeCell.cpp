/*
 * Implements FreeCell on the engine's pile model. ITheGame builds the deck, eight columns, four
 * cells and four foundations with fixed suits, lays them out, then deals or restores a saved deal.
 * LayoutPiles places the piles from the window and card sizes, and Deal shuffles all 52 cards into
 * the columns. ValidMove is the one rule the engine's move searches consult, and HandleMouseDown
 * and ShowHints start drags and hints from the columns and cells only.
 */
#include "engine/CFreeCell.h"

#include "engine/CCardList.h"
#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/DialogServices.h"
#include "engine/GameServices.h"
#include "engine/RuleHelpers.h"

namespace {

// Base suits of the foundations 14..17: spades, diamonds, hearts, clubs.
constexpr int16_t kFoundationSuits[4] = {1, 3, 4, 2};

bool IsColumn(int16_t pile) {
  return pile >= CFreeCell::kFirstColumn && pile <= CFreeCell::kLastColumn;
}
bool IsCell(int16_t pile) {
  return pile >= CFreeCell::kFirstCell && pile <= CFreeCell::kLastCell;
}
bool IsFoundation(int16_t pile) {
  return pile >= CFreeCell::kFirstFoundation && pile <= CFreeCell::kLastFoundation;
}

// One card's rect with its top-left corner at (top, left); the initialiser order is top, left,
// bottom, right.
WIBRect CardRectAt(int16_t top, int16_t left) {
  return WIBRect{top, left, int16_t(top + gCardHeight), int16_t(left + gCardWidth)};
}

}  // namespace

// Deck and columns get 52 so any of them could hold the whole deck; a cell holds one card, and a
// foundation holds thirteen, ace to king.
int16_t CFreeCell::PileCapacity(int16_t pile) {
  if (pile == kDeck || IsColumn(pile)) return 52;
  if (IsCell(pile)) return 1;
  if (IsFoundation(pile)) return 13;
  return 0;
}

void CFreeCell::ITheGame(uint8_t fromSaved) {
  gDrawCommand.view = gOffscreen1;
  numPiles = kNumPiles;
  firstFoundation = kFirstFoundation;
  numFoundations = 4;
  firstWord = 1;
  wasteIndex = 0;

  piles[kDeck] = new CDeck();
  // Columns and cells are the same plain pile class; only their layout and ValidMove tell them
  // apart.
  for (int16_t p = kFirstColumn; p <= kLastCell; p++) piles[p] = new CPile();
  for (int16_t p = kFirstFoundation; p <= kLastFoundation; p++) {
    CFoundation* foundation = new CFoundation();
    // Each foundation gets the ace of its suit as base card, which ValidMove demands on an empty
    // foundation and Draw shows dimmed.
    foundation->SetBaseCard(1, kFoundationSuits[p - kFirstFoundation]);
    piles[p] = foundation;
  }

  // The layout runs before the deal or restore because create 1 makes the card records the cards
  // go into.
  LayoutPiles(1);
  cardsToWin = 52;
  if (fromSaved) {
    RestoreGameState();
  } else {
    Deal();
  }
  infoResID = 11109;
  // The deck is never refilled in FreeCell.
  canRedeal = 0;
}

void CFreeCell::LayoutPiles(uint8_t create) {
  const int16_t W = gWindowWidth;
  const int16_t H = gWindowHeight;
  const int16_t cw = gCardWidth;
  const int16_t ch = gCardHeight;
  const int16_t m = int16_t(WindowSizeMetric());

  // Cells are centred: four cards with three 6-pixel gaps span 4*cw + 18, so W 640 and cw 71 give
  // (640 - 284 - 18) / 2 = 169.
  const int16_t cellsLeft = int16_t((W - 4 * cw - 18) / 2);
  // The columns start a quarter card below the cells' row, which is at top 10: with ch 96 that is
  // 120 + 10 = 130.
  const int16_t tableauTop = int16_t(1.25 * ch + 10);
  // Eight columns with seven 6-pixel gaps span 8*cw + 42, centred the same way.
  const int16_t tableauLeft = int16_t((W - 8 * cw - 42) / 2);
  // The deck's bottom edge lies a quarter card above the window's bottom.
  const int16_t deckTop = int16_t(H - 1.25 * ch);
  const int16_t deckLeft = 10;
  scoreBoxH = 8;
  scoreBoxV = int16_t(H - 46);

  // The two smallest sizes put the score box in the top left corner and
  // keep about 100 pixels free beside the foundations.
  int16_t gap;
  int16_t leftFoundations;
  int16_t rightFoundations;
  if (gWindowSize == 2 || gWindowSize == 3) {
    scoreBoxV = 8;
    gap = 3;
    // With 3-pixel gaps the cells' right edge is cellsLeft + 4*cw + 9.
    int16_t cellsRight = int16_t(cellsLeft + 4 * cw + 9);
    leftFoundations = int16_t((cellsLeft - 2 * cw - 101) / 2 + 98);
    rightFoundations = int16_t(cellsRight + (W - cellsRight - 2 * cw - 101) / 2);
  } else {
    gap = 6;
    int16_t cellsRight = int16_t(cellsLeft + 4 * cw + 18);
    // Each pair of foundations (two cards and a 6-pixel gap) is centred in the space left of the
    // cells, and the other pair in the space right of them.
    leftFoundations = int16_t((cellsLeft - 2 * cw - 6) / 2);
    rightFoundations = int16_t(cellsRight + (W - cellsRight - 2 * cw - 6) / 2);
  }
  int16_t rows = 19;
  if (gWindowSize == 1 || gWindowSize == 2) {
    rows = 11;
  } else if (gWindowSize == 3) {
    rows = 15;
  }

  WIBRect rect = CardRectAt(deckTop, deckLeft);
  piles[kDeck]->SetPosition(&rect, 0, 0, PileCapacity(kDeck), create);
  piles[kDeck]->SetArea(0, 0, 0, 0);

  for (int16_t p = kFirstColumn; p <= kLastColumn; p++) {
    rect = CardRectAt(tableauTop, int16_t(tableauLeft + (p - kFirstColumn) * (cw + 6)));
    piles[p]->SetPosition(&rect, 0, m, PileCapacity(p), create);
    piles[p]->SetArea(0, m, 0, rows);
  }
  for (int16_t p = kFirstCell; p <= kLastCell; p++) {
    rect = CardRectAt(10, int16_t(cellsLeft + (p - kFirstCell) * (cw + gap)));
    piles[p]->SetPosition(&rect, 0, 0, PileCapacity(p), create);
    piles[p]->SetArea(0, 0, 0, 0);
  }
  // Foundations 14 and 15 form the left pair and 16 and 17 the right pair; i % 2 picks the slot
  // within the pair.
  for (int16_t i = 0; i < 4; i++) {
    int16_t first = i < 2 ? leftFoundations : rightFoundations;
    rect = CardRectAt(10, int16_t(first + (i % 2) * (cw + gap)));
    CPile* foundation = piles[kFirstFoundation + i];
    foundation->SetPosition(&rect, 0, 0, PileCapacity(int16_t(kFirstFoundation + i)), create);
    foundation->SetArea(0, 0, 0, 0);
  }
}

void CFreeCell::Deal() {
  gDrawCommand.view = gOffscreen1;
  CPile* deck = piles[kDeck];
  // The deck is filled in suit and rank order and shown before the shuffle, so only the shuffle
  // decides the deal.
  for (int16_t suit = 1; suit <= 4; suit++) {
    for (int16_t rank = 1; rank <= 13; rank++) deck->AddCard(rank, suit, 0, 0);
  }
  for (int16_t p = 1; p <= kNumPiles; p++) {
    piles[p]->Draw();
    piles[p]->RedrawBounds();
  }
  deck->Shuffle();

  // Six full rows, then a seventh over the first four columns.
  for (int16_t row = 1; row <= 7; row++) {
    // Rows 1..6 fill all eight columns (48 cards) and row 7 the first four, which is exactly 52:
    // columns 2..5 get seven cards, 6..9 get six, and the deck ends empty.
    int16_t lastColumn = row <= 6 ? int16_t(kLastColumn) : int16_t(kFirstColumn + 3);
    for (int16_t p = kFirstColumn; p <= lastColumn; p++) {
      int16_t rank;
      int16_t suit;
      deck->RemoveTopCard(&rank, &suit, 1, 0);
      deck->RedrawBounds();
      piles[p]->AddCard(rank, suit, 1, 1);
      piles[p]->RedrawBounds();
    }
  }
  // The base Deal then runs automatic play on the dealt table.
  CGame::Deal();
}

int32_t CFreeCell::ValidMove(int16_t fromPile, int16_t fromIndex, int16_t toPile,
                             int16_t toIndex) {
  CPile* from = GetPile(fromPile);
  CPile* to = GetPile(toPile);
  // Pile numbers outside 1..numPiles are refused.
  if (from == nullptr || to == nullptr) return 0;
  const int16_t nFrom = from->GetNumCards();
  const int16_t nTo = to->GetNumCards();
  // A move needs a card to move.
  if (fromIndex < 1 || fromIndex > nFrom) return 0;
  int16_t sRank, sSuit, dRank, dSuit;
  from->GetCard(fromIndex, &sRank, &sSuit);
  to->GetCard(toIndex, &dRank, &dSuit);

  if (IsCell(toPile)) {
    // A cell takes only a top card, only from a column or a cell (pile 1, the deck, is empty in
    // play), and only while the cell is empty.
    return (fromIndex == nFrom && fromPile <= kLastCell && nTo == 0) ? 1 : 0;
  }
  if (IsFoundation(toPile)) {
    // A foundation takes only top cards from columns or cells, so a card never moves between
    // foundations.
    if (fromIndex != nFrom || fromPile > kLastCell) return 0;
    int16_t baseRank, baseSuit;
    static_cast<CFoundation*>(to)->GetBaseCard(&baseRank, &baseSuit);
    // An empty foundation takes only its base-suit ace, e.g. the ace of hearts onto pile 16.
    // Otherwise it takes the same suit one rank higher, e.g. the 5 of clubs onto the 4 of clubs.
    if (nTo == 0 && sRank == 1 && sSuit == baseSuit) return 1;
    return (sRank == dRank + 1 && sSuit == dSuit) ? 1 : 0;
  }
  if (!IsColumn(toPile)) return 0;
  // A column takes cards only on its top (toIndex equal to its count), never from itself and never
  // from a foundation.
  if (toPile == fromPile || toIndex != nTo || !(IsColumn(fromPile) || IsCell(fromPile))) {
    return 0;
  }
  // An empty column takes any card; otherwise the moved card must be of the other colour and one
  // rank lower, e.g. a red 6 onto a black 7.
  const bool fits = nTo == 0 || (ColoursDiffer(sSuit, dSuit) && sRank == dRank - 1);
  // A single top card, or any card that does not fit, is decided here, so only a fitting run
  // reaches the counts below.
  if (fromIndex == nFrom || !fits) return fits ? 1 : 0;

  // A run moves as the free cells and the other empty columns would let it
  // move one card at a time.
  int16_t emptyColumns = 0;
  // The destination column is not counted, since a run going into it cannot use it as a stop on
  // the way.
  for (int16_t p = kFirstColumn; p <= kLastColumn; p++) {
    if (p != toPile && piles[p]->GetNumCards() == 0) emptyColumns++;
  }
  int16_t emptyCells = 0;
  for (int16_t p = kFirstCell; p <= kLastCell; p++) {
    if (piles[p]->GetNumCards() == 0) emptyCells++;
  }
  // Every card from fromIndex to the top must continue the alternating, descending sequence.
  if (!IsAlternatingDescendingRun(from, fromIndex)) return 0;
  // The run length counts fromIndex through the top: fromIndex 3 of 6 cards moves 4. A run refused
  // only for its length sets gTooManyCards so the drop can report why.
  if (nFrom - fromIndex + 1 > FreeCellRunLimit(emptyCells, emptyColumns)) {
    gTooManyCards = 1;
    return 0;
  }
  return 1;
}

void CFreeCell::HandleMouseDown(WIBPoint* where) {
  int16_t pile;
  int16_t index;
  FindCardAt(where, &pile, &index);
  // Cards never leave a foundation; the deck is empty during play.
  if (pile < kFirstColumn || pile > kLastCell || index <= 0) return;
  // The top card drags alone; a deeper card drags together with every card lying on it.
  if (index == piles[pile]->GetNumCards()) {
    BeginDragCard(pile, index);
  } else {
    BeginDragCards(pile, index);
  }
}

void CFreeCell::ShowHints() {
  // Every card that could move with the cards lying on it is hinted.
  for (int16_t p = kFirstColumn; p <= kLastCell; p++) {
    for (int16_t i = piles[p]->GetNumCards(); i >= 1; i--) {
      int16_t toPile;
      int16_t toIndex;
      if (!FindMoveFor(p, i, &toPile, &toIndex)) continue;
      // toIndex is the slot the card would take, so 1 means the destination pile is empty.
      int16_t kind = kHintOntoCard;
      if (IsFoundation(toPile)) {
        kind = kHintFoundation;
      } else if (toIndex == 1) {
        kind = kHintEmptyPile;
      }
      gHiliteList.Add(p, i, kind);
    }
  }
  gHiliteList.HiliteAll();
}
