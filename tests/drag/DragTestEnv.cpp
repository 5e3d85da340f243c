/*
 * Sets up the globals and recording views that the drag tests run against. Install fixes an 800 by
 * 500 window with 56 by 80 cards, installs recording views and a recording moving pile, and
 * Uninstall removes them. TestGame places its piles at fixed spots and records each move instead
 * of making it unless realMoves is set. It accepts drops only on piles listed in accepting and
 * answers clicks with clickTarget. Press, Drag and Release take (h, v) but build WIBPoint in its
 * v-first order, and Press and Drag stamp the fake clock's time.
 */
#include "DragTestEnv.h"

#include "engine/CPile.h"
#include "engine/table/TableOffViews.h"
#include "shell/QELWindow.h"
#include "support/FakeClock.h"

namespace dragtest {

namespace {

// Owned here: created by Install and deleted by Uninstall, after the global that points to it is
// cleared.
qeltest::RecordingMovingPile* gMoving = nullptr;

// Pixels between fanned cards: a three-card run is gCardHeight + 2 * 18 = 116 tall.
constexpr int16_t kFan = 18;

}  // namespace

// Must run before a TestGame is built, because its constructor sizes cards from gCardWidth and
// gCardHeight.
void Install() {
  gWindowSize = 4;
  gWindowWidth = 800;
  gWindowHeight = 500;
  gCardWidth = 56;
  gCardHeight = 80;
  const qeltest::RecordingViews& views = qeltest::InstallRecordingViews();
  // Rect takes top, left, bottom, right, so the frame is 0,0 to 500,800.
  views.window->frame = Rect(0, 0, gWindowHeight, gWindowWidth);
  gMoving = new qeltest::RecordingMovingPile;
  gMovingPileOffView = gMoving;
  // Clears a tracking mode left by an earlier test.
  gTrackingMode = kTrackNothing;
}

void Uninstall() {
  gMovingPileOffView = nullptr;
  delete gMoving;
  gMoving = nullptr;
  qeltest::RemoveRecordingViews();
  gTrackingMode = kTrackNothing;
}

const WIBView* Buffer1() { return qeltest::InstalledRecordingViews().buffer1; }
const WIBView* Buffer2() { return qeltest::InstalledRecordingViews().buffer2; }
const WIBView* MovingPile() { return gMoving; }
const WIBView* Window() { return qeltest::InstalledRecordingViews().window; }

// Keeps only the copies from off-screen buffers to the window, which are the frames a motion
// actually shows.
std::vector<DrawRecord> ScreenCopies() {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : RecordsOf(Window()))
    if (r.mode == kCopyOffscreen1 || r.mode == kCopyOffscreen2) out.push_back(r);
  return out;
}

bool SameRect(const WIBRect& a, const WIBRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

WIBRect Rect(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  return WIBRect{top, left, bottom, right};
}

// For example, CardAt(200, 300) gives top 200, left 300, bottom 280, right 356.
WIBRect CardAt(int16_t top, int16_t left) {
  return WIBRect{top, left, static_cast<int16_t>(top + gCardHeight),
                 static_cast<int16_t>(left + gCardWidth)};
}

bool Contains(const WIBRect& r, const WIBRect& inner) {
  return inner.top >= r.top && inner.left >= r.left && inner.bottom <= r.bottom &&
         inner.right <= r.right;
}

// --------------------------------------------------------------- the game

TestGame::TestGame() {
  numPiles = kPiles;
  firstFoundation = kFoundation;
  numFoundations = 1;
  for (int16_t i = 1; i <= kPiles; i++) {
    piles[i] = new CPile;
    const WIBPoint at = PilePlace(i);
    const WIBRect r = CardAt(at.v, at.h);
    // Foundation cards stack with no fan; every other pile fans down by kFan.
    const int16_t fan = i == kFoundation ? 0 : kFan;
    piles[i]->SetPosition(&r, 0, fan, 13, 1);
    piles[i]->SetArea(0, fan, 0, 13);
  }
  gLog.clear();
}

// Each entry is {v, h}, so pile 2 lies right of pile 1, pile 3 above, pile 4 left and pile 5
// below. Entry 0 is unused because piles count from 1.
WIBPoint TestGame::PilePlace(int16_t pile) {
  static const WIBPoint kPlaces[kPiles + 1] = {{0, 0},     {200, 300}, {200, 500}, {20, 300},
                                               {200, 100}, {400, 300}, {200, 700}, {20, 650}};
  return kPlaces[pile];
}

void TestGame::Fill(int16_t pile, const std::vector<std::pair<int16_t, int16_t>>& cards, bool faceUp) {
  for (const auto& card : cards) piles[pile]->AddCard(card.first, card.second, faceUp ? 1 : 0, 0);
}

WIBRect TestGame::CardRect(int16_t pile, int16_t index) const {
  WIBRect r{};
  piles[pile]->GetCardRect(index, &r);
  return r;
}

// Accepts any pile in accepting except the card's own.
int32_t TestGame::ValidMove(int16_t fromPile, int16_t, int16_t toPile, int16_t) {
  return toPile != fromPile && accepting.count(toPile) ? 1 : 0;
}

// A clickTarget of 0 finds no move; otherwise the card goes on top of that pile, at its count + 1.
int32_t TestGame::FindMoveFor(int16_t, int16_t, int16_t* toPile, int16_t* toIndex) {
  if (clickTarget == 0) return 0;
  *toPile = clickTarget;
  *toIndex = static_cast<int16_t>(piles[clickTarget]->GetNumCards() + 1);
  return 1;
}

// Counts every press, even ignored ones. The top card starts a single-card drag, a face-up card
// beneath it starts a sub-pile drag, and a face-down card starts nothing.
void TestGame::HandleMouseDown(WIBPoint* where) {
  mouseDowns++;
  int16_t pile = 0, index = -1;
  FindCardAt(where, &pile, &index);
  if (pile <= 0 || index <= 0) return;
  if (index == piles[pile]->GetNumCards())
    BeginDragCard(pile, index);
  else if (piles[pile]->IsCardFaceUp(index))
    BeginDragCards(pile, index);
}

void TestGame::MoveCard(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                        int16_t toPile, uint8_t flip, int16_t kind) {
  // Recorded before duringMove runs, so a hook that ends the drag sees the move already logged.
  moves.push_back({kind, fromPile, fromIndex, toPile, *fromRect, *velocity, false});
  if (duringMove) duringMove();
  if (realMoves) CGame::MoveCard(velocity, fromRect, fromPile, fromIndex, toPile, flip, kind);
}

void TestGame::MoveCards(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                         int16_t toPile, int16_t kind) {
  moves.push_back({kind, fromPile, fromIndex, toPile, *fromRect, *velocity, true});
  if (duringMove) duringMove();
  if (realMoves) CGame::MoveCards(velocity, fromRect, fromPile, fromIndex, toPile, kind);
}

void TestGame::ClickStock(uint8_t) { stockClicks++; }

// --------------------------------------------------------------- the pointer

void PointerAt(int16_t h, int16_t v) {
  gLastMousePoint = {h, v};
  gLastMouseTime = qeltest::FakeClockTime();
}

void Press(int16_t h, int16_t v) {
  PointerAt(h, v);
  gMainWindow->MouseDown(WIBPoint{v, h});
}

void Drag(int16_t h, int16_t v) {
  PointerAt(h, v);
  gMainWindow->MouseDrag(WIBPoint{v, h});
}

// Leaves gLastMousePoint at the last motion and only stamps the time used for the click test.
void Release(int16_t h, int16_t v) {
  gLastMouseTime = qeltest::FakeClockTime();
  gMainWindow->MouseUp(WIBPoint{v, h}, 0);
}

}  // namespace dragtest
