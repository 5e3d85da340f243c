/*
 * Every override except SafeToAutoPlay passes straight through to CGame's version. SafeToAutoPlay
 * answers 1 for any pile and index, so automatic play never holds back a card as unsafe.
 */
#include "engine/CAutoPlayAlwaysGame.h"

void CAutoPlayAlwaysGame::Deal() { CGame::Deal(); }

void CAutoPlayAlwaysGame::MoveCard(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile,
                                   int16_t fromIndex, int16_t toPile, uint8_t flip, int16_t kind) {
  CGame::MoveCard(velocity, fromRect, fromPile, fromIndex, toPile, flip, kind);
}

void CAutoPlayAlwaysGame::MoveCards(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile,
                                    int16_t fromIndex, int16_t toPile, int16_t kind) {
  CGame::MoveCards(velocity, fromRect, fromPile, fromIndex, toPile, kind);
}

int32_t CAutoPlayAlwaysGame::SafeToAutoPlay(int16_t, int16_t) { return 1; }

void CAutoPlayAlwaysGame::PullCardToTop(WIBPoint* where) { CGame::PullCardToTop(where); }
