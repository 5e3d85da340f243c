// Headless stage for the drag and flight tests: table buffers, the moving-
// pile view and the main window replaced by the shared recording views, and
// a small game with piles at known places whose rules and moves the tests
// set and watch.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/CGame.h"
#include "engine/table/DrawCommand.h"
#include "framework/View.h"
#include "framework/WIBRect.h"
#include "shell/QELWindow.h"
#include "support/RecordingViews.h"

namespace dragtest {

using qeltest::DrawRecord;
using qeltest::gLog;
using qeltest::RecordsOf;

// Window size 4 (800 x 500, cards 56 x 80): installs the shared recording
// views as gOffscreen1, gOffscreen2 and gMainWindow, and a recording moving-
// pile view as gMovingPileOffView; Uninstall puts null back.
void Install();
void Uninstall();

const WIBView* Buffer1();
const WIBView* Buffer2();
const WIBView* MovingPile();
const WIBView* Window();

// Copies to the screen (both buffer modes).
std::vector<DrawRecord> ScreenCopies();

bool SameRect(const WIBRect& a, const WIBRect& b);
WIBRect Rect(int16_t top, int16_t left, int16_t bottom, int16_t right);
// A card-sized rectangle at (top, left).
WIBRect CardAt(int16_t top, int16_t left);
// r contains inner.
bool Contains(const WIBRect& r, const WIBRect& inner);

// A recorded call of MoveCard (cards 1) or MoveCards.
struct MoveCall {
  int16_t kind;
  int16_t fromPile, fromIndex, toPile;
  WIBRect fromRect;
  WIBPoint velocity;
  bool subPile;
};

// Piles, all plain CPiles fanned downwards 18 pixels apart:
//   1 the source, at (200, 300)     2 to its right, at (200, 500)
//   3 above it, at (20, 300)        4 to its left, at (200, 100)
//   5 below it, at (400, 300)       6 far right, at (200, 700)
//   7 a foundation, at (20, 650)    (firstFoundation 7)
class TestGame : public CGame {
 public:
  enum : int16_t { kPiles = 7, kFoundation = 7 };

  TestGame();
  // The piles' places for each index.
  static WIBPoint PilePlace(int16_t pile);

  // Puts cards (rank, suit) face up onto a pile, lowest first; face-down
  // cards with faceUp false.
  void Fill(int16_t pile, const std::vector<std::pair<int16_t, int16_t>>& cards,
            bool faceUp = true);
  WIBRect CardRect(int16_t pile, int16_t index) const;

  // Rules: a pile in `accepting` takes any card; FindMoveFor answers
  // clickTarget (0: nothing found).
  int32_t ValidMove(int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t toIndex) override;
  int32_t FindMoveFor(int16_t fromPile, int16_t fromIndex, int16_t* toPile,
                      int16_t* toIndex) override;
  // Starts a drag as the game types do: the top card alone, a face-up card
  // below it with the cards on it.
  void HandleMouseDown(WIBPoint* where) override;
  // Recorded; the real move runs only with realMoves set.
  void MoveCard(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                int16_t toPile, uint8_t flip, int16_t kind) override;
  void MoveCards(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile, int16_t fromIndex,
                 int16_t toPile, int16_t kind) override;
  void ClickStock(uint8_t animate) override;

  std::set<int16_t> accepting;
  int16_t clickTarget = 0;
  bool realMoves = false;
  // Runs inside each recorded move (as an alert shown by the drop would).
  std::function<void()> duringMove;
  std::vector<MoveCall> moves;
  int mouseDowns = 0;
  int stockClicks = 0;
};

// The pointer as the window's handlers would pass it, the event stamped
// with the fake clock's time.
void PointerAt(int16_t h, int16_t v);
// A press, motions and a release through the main window's operations,
// each event stamped with the fake clock's time.
void Press(int16_t h, int16_t v);
void Drag(int16_t h, int16_t v);
void Release(int16_t h, int16_t v);

}  // namespace dragtest
