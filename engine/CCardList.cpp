/*
 * Holds the one highlight list and draws it. SetHiliteNumber is the entry point: it undraws and
 * clears any highlight being shown, records the new number, and asks the current game to fill the
 * list through ShowHints or its rank and suit highlighting, which add entries with Add. HiliteAll,
 * DrawHilited and UnhiliteAll walk the entries and draw each one through its pile. They do nothing
 * when there is no target view, and they skip entries whose pile the game does not return.
 */
#include "engine/CCardList.h"

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/ErrorCode.h"
#include "framework/SystemServices.h"

CCardList gHiliteList;

namespace {

// The current game's pile of that number, or null.
CPile* HilitePile(int16_t pile) { return gGame != nullptr ? gGame->GetPile(pile) : nullptr; }

}  // namespace

void CCardList::Reset() { Clear(); }

void CCardList::Clear() {
  // Every one of the 104 slots is reset, not only the first count of them.
  for (int16_t i = 0; i < kMaxEntries; i++) {
    entries[i] = {};
    kinds[i] = 0;
  }
  hiliteNumber = 0;
  count = 0;
}

void CCardList::Add(int16_t pile, int16_t card, int16_t kind) {
  // Once all 104 entries are used, further cards are dropped without notice.
  if (count >= kMaxEntries) return;
  entries[count].card = card;
  entries[count].pile = pile;
  kinds[count] = kind;
  count++;
}

void CCardList::HiliteAll() {
  // Without a table buffer (before the window first shows) there is
  // nothing to draw on; the list still says what is highlighted.
  if (gDrawCommand.view == nullptr) return;
  for (int16_t i = 0; i < count; i++) {
    CPile* pile = HilitePile(entries[i].pile);
    if (pile == nullptr) continue;
    pile->DrawCardHilited(entries[i].card, kinds[i]);
    // Invalidating the card after drawing it sends the changed area on to the window.
    pile->InvalidateCard(entries[i].card);
  }
}

void CCardList::DrawHilited() const {
  if (gDrawCommand.view == nullptr) return;
  for (int16_t i = 0; i < count; i++)
    if (CPile* pile = HilitePile(entries[i].pile)) pile->DrawCardHilited(entries[i].card, kinds[i]);
}

void CCardList::UnhiliteAll() {
  // The target is set to the first table buffer here, so undrawing always goes there, whatever
  // view was current before.
  gDrawCommand.view = gOffscreen1;
  if (gDrawCommand.view == nullptr) return;
  for (int16_t i = 0; i < count; i++) {
    CPile* pile = HilitePile(entries[i].pile);
    if (pile == nullptr) continue;
    pile->DrawCard(entries[i].card);
    pile->InvalidateCard(entries[i].card);
  }
}

void CCardList::SetHiliteNumber(int16_t n) {
  if (n == hiliteNumber) return;
  // Hints never replace a rank or suit highlight.
  if (n == kHilitePlayable && hiliteNumber != kHiliteNone) return;
  if (hiliteNumber != kHiliteNone) {
    UnhiliteAll();
    Clear();
  }
  hiliteNumber = n;
  if (n == kHiliteNone) return;
  if (n == kHilitePlayable) {
    if (gGame != nullptr) gGame->ShowHints();
  } else if (n < 0) {
    // A negative number selects suit -n, so -3 highlights suit 3.
    if (gGame != nullptr) gGame->HighlightCardsWithSuit(int16_t(-n));
  } else if (n <= 13) {
    if (gGame != nullptr) gGame->HighlightCardsWithRank(n);
  } else {
    // Any number above 13 other than 666 arrives here with hiliteNumber already set to it and the
    // list left empty.
    DebugPrintf("Invalid Hilite Number in CCardList::SetHiliteNumber");
  }
}

int16_t CCardList::KeyToHiliteNumber(uint8_t character) {
  switch (character) {
    case 'A': case 'a': case '1': case '!': return 1;
    case '2': case '@': return 2;
    case '3': case '#': return 3;
    case '4': case '$': return 4;
    case '5': case '%': return 5;
    case '6': case '^': return 6;
    case '7': case '&': return 7;
    case '8': case '*': return 8;
    case '9': case '(': return 9;
    // '0' and ')' stand for the ten, rank 10.
    case '0': case ')': return 10;
    case 'J': case 'j': return 11;
    case 'Q': case 'q': return 12;
    case 'K': case 'k': return 13;
    case 'S': case 's': return -1;
    case 'C': case 'c': return -2;
    case 'D': case 'd': return -3;
    case 'H': case 'h': return -4;
    default: return 0;
  }
}

void CCardList::ReleaseKey() {
  // ' ' means no key is held; while the key is still down, the highlight stays.
  if (key == ' ' || IsKeyDown(key)) return;
  key = ' ';
  SetHiliteNumber(kHiliteNone);
}
