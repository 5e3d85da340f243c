/*
 * Holds the globals for the current game and its type, and the CGame behaviour that game types
 * share or override. CGame owns its piles and deletes them when destroyed, and the base Deal runs
 * automatic play. DrawGame and DrawGameIn repaint the whole table or one clipped area through
 * gDrawCommand's view. FindCardAt, CountFoundationCards and FindCardInGame scan the piles in
 * number order, while the base ITheGame, ValidMove and HandleMouseDown only print a debug message.
 */
#include "engine/CGame.h"

#include <cstdlib>

#include "engine/CCardList.h"
#include "engine/CPile.h"
#include "engine/GameServices.h"
#include "engine/table/QELOffscreen.h"
#include "framework/ErrorCode.h"
#include "framework/WIBDate.h"

CGame* gGame = nullptr;
uint16_t gGameType = kKlondikeGameType;
uint8_t gInDealAutoPlay = 0;
WIBPoint gZeroVelocity = {0, 0};
int16_t gScoreBoxGameType = 7;
int16_t gScoringGameType = 14;
int16_t gButtonGameType = 18;

namespace {

// Half-open test: a point on the right or bottom edge is outside, so two adjacent rectangles never
// both contain it.
bool PointInRect(const WIBRect& r, const WIBPoint* p) {
  return p->h >= r.left && p->h < r.right && p->v >= r.top && p->v < r.bottom;
}

}  // namespace

int16_t ManhattanDistance(const WIBPoint* a, const WIBPoint* b) {
  // E.g. (v 10, h 20) to (v 13, h 16) gives 3 + 4 = 7.
  return static_cast<int16_t>(std::abs(a->v - b->v) + std::abs(a->h - b->h));
}

int16_t ManhattanDistance(const WIBRect* a, const WIBRect* b) {
  const WIBPoint pa = {a->top, a->left};
  const WIBPoint pb = {b->top, b->left};
  return ManhattanDistance(&pa, &pb);
}

CGame::CGame() = default;

CGame::~CGame() {
  // Also bounded by kMaxPiles so the loop stays inside the piles array; deleting a null entry does
  // nothing.
  for (int16_t i = 1; i <= numPiles && i <= kMaxPiles; i++) {
    delete piles[i];
    piles[i] = nullptr;
  }
}

// ---------------------------------------------------------------- clock, set-up

void CGame::ResetClock() {
  lastScore = 0;
  WIBDate now;
  now.SetNow();
  clockStart = now.seconds;
}

void CGame::ITheGame(uint8_t) { DebugPrintf("CGame::ITheGame should not be called! Override it."); }

void CGame::Deal() {
  // The flag stays set only around this automatic play, so later automatic play never sees it.
  gInDealAutoPlay = 1;
  if (gAutoPlayOption) SmartAutoPlay();
  gInDealAutoPlay = 0;
}

void CGame::LayoutPiles(uint8_t) {}

void CGame::DragEndHook() {}

// ---------------------------------------------------------------- drawing

void CGame::DrawGame() {
  WIBView* target = gDrawCommand.view;
  // Without a target view nothing is erased, but the piles, highlight and score are still drawn.
  if (target) {
    gDrawCommand.src = target->frame;
    gDrawCommand.dst = target->frame;
    gDrawCommand.mode = kErase;
    target->Update();
  }
  // Piles draw in number order, so a later pile covers an earlier one where they overlap.
  for (int16_t i = 1; i <= numPiles; i++)
    if (piles[i]) piles[i]->Draw();
  // The highlight in force stays shown however the table was redrawn (a
  // new size or background, a changed option).
  gHiliteList.DrawHilited();
  if (gSidePanelShown == 1) DrawSidePanel(0);
  // The game type's score box position is copied into the globals before UpdateScore runs.
  gScoreBoxLeft = scoreBoxH;
  gScoreBoxTop = scoreBoxV;
  UpdateScore();
  drawWords[0] = -666666;
  drawWords[1] = 0;
  drawWords[2] = 0;
}

void CGame::DrawGameIn(const WIBRect& area) {
  WIBView* target = gDrawCommand.view;
  if (!target) return;
  gOffscreenRegion.Set(area);
  // The clip is set before the erase so that neither the erase nor the pile drawing reaches
  // outside area.
  gDrawCommand.mode = kSetOffscreenClip;
  target->Update();
  gDrawCommand.src = area;
  gDrawCommand.mode = kErase;
  target->Update();
  for (int16_t i = 1; i <= numPiles; i++)
    if (piles[i]) piles[i]->Draw();
  gHiliteList.DrawHilited();
  // The view is set back to target so the clip is restored on the same view that was clipped.
  gDrawCommand.view = target;
  gDrawCommand.mode = kRestoreClip;
  target->Update();
}

void CGame::GetSidePanelRect(WIBRect* out) {
  *out = WIBRect{0, static_cast<int16_t>(gWindowWidth - 150), gWindowHeight,
                 static_cast<int16_t>(gWindowWidth - 20)};
}

void CGame::SqueezeAllPiles() {
  for (int16_t i = 1; i <= numPiles; i++)
    if (piles[i]) piles[i]->Squeeze();
}

void CGame::DrawToOffscreen() { DebugPrintf("DrawToOffscreen doesn't work yet."); }

// ---------------------------------------------------------------- rules (base)

int32_t CGame::ValidMove(int16_t, int16_t, int16_t, int16_t) {
  DebugPrintf("ValidMove doesn't work yet.");
  return 0;
}

bool CGame::NoMoveYet() { return gMoveMade == 0; }

void CGame::HandleMouseDown(WIBPoint*) {
  DebugPrintf("This should never be called. It must be overridden.");
}

int16_t CGame::GetInfoResID() { return infoResID; }

bool CGame::IsGreater(int32_t a, int32_t b) { return a > b; }

// ---------------------------------------------------------------- hit tests

void CGame::AdjustCursor(WIBPoint* where) {
  // The score box takes the normal cursor only while its option is on.
  const bool overScoreBox = gScoreBoxOption && PointInRect(gScoreBoxRect, where);
  if (overScoreBox || PointInToolbarButton(where))
    SetNormalCursor();
  else
    SetHandCursor();
}

void CGame::FindCardAt(WIBPoint* where, int16_t* pile, int16_t* index) {
  *pile = 0;
  *index = -1;
  // There is no early exit: every pile is tested and a later hit overwrites an earlier one,
  // matching the draw order in which later piles lie on top.
  for (int16_t p = 1; p <= numPiles; p++) {
    if (!piles[p]) continue;
    const int16_t i = piles[p]->CardIndexAt(where);
    if (i >= 0) {
      *pile = p;
      *index = i;
    }
  }
}

int16_t CGame::CountFoundationCards() {
  int16_t sum = 0;
  // Only the foundation range is summed; GetPile yields null for missing piles and for numbers
  // outside 1..numPiles, and those are skipped.
  for (int16_t p = firstFoundation; p < firstFoundation + numFoundations; p++)
    if (GetPile(p)) sum = static_cast<int16_t>(sum + piles[p]->GetNumCards());
  return sum;
}

void CGame::FindCardInGame(int16_t rank, int16_t suit, int16_t* pile, int16_t* index) {
  *pile = 0;
  *index = 0;
  // The first match in pile order, then index order, wins; pile 0 and index 0 remain when the card
  // is not on the table.
  for (int16_t p = 1; p <= numPiles; p++) {
    if (!piles[p]) continue;
    for (int16_t i = 1; i <= piles[p]->GetNumCards(); i++) {
      int16_t r = 0, s = 0;
      piles[p]->GetCard(i, &r, &s);
      if (r == rank && s == suit) {
        *pile = p;
        *index = i;
        return;
      }
    }
  }
}
