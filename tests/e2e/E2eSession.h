// The real program under X, played with real pointer input (xdotool), and
// the table it shows read back from the screen: each pile's top card is
// recognised by comparing the screen with the card faces, rendered by the
// program's own card drawing at the same size, at the places the Klondike
// layout computes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/WIBRect.h"
#include "support/HeadlessGame.h"

namespace e2e {

struct Card {
  int16_t rank = 0;  // 0: no face showing
  int16_t suit = 0;
  bool Known() const { return rank > 0; }
  bool Red() const { return suit >= 3; }
};

// What the player sees of a Klondike table: the top card of each pile (and
// its index in the tableau piles), pile numbers as the game numbers them.
// (Other game types are read against a copy of the deal; see Mismatch.)
struct Table {
  Card top[14];
  int16_t index[14] = {};  // tableau: the top card's slot; 0 when empty
};

std::string CardName(const Card& card);

// How the program starts.
struct Start {
  // 0: a new player, whose first deal is a random Klondike deal.  Else the
  // player holds a deal of this type (10 FreeCell, 12 Klondike) dealt from
  // `seed`, fresh from its deal, which the program resumes.
  int16_t gameType = 0;
  uint32_t seed = 0;
  // Whether the results dialog is shown when a deal ends.
  bool resultsDialog = false;
  // Whether moves fly (the player's animation option).
  bool animation = true;
};

class Session {
 public:
  // Starts the program (fresh HOME of the test) and waits for its first
  // deal to settle on the screen.  ok() is false when that fails.
  Session() : Session(Start()) {}
  explicit Session(const Start& start);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ok() const { return ok_; }
  pid_t pid() const { return pid_; }
  unsigned long window() const { return window_; }
  // The program's window size code (1..7), as the table's size shows it.
  int16_t SizeCode() const;

  // Ends the program as its window's close box does (it saves the player
  // on the way out) and clicks its quit picture away; false when it did not
  // end in time.
  bool Close();

  // The table as the screen shows it now.
  Table Read();
  // Waits until the program has handled all input sent so far (flights and
  // automatic play included) and its drawing is on the screen.
  void Settle();

  // The rectangle of slot index of a pile, in table coordinates (index 0:
  // the empty pile's place).
  WIBRect SlotRect(int16_t pile, int16_t index) const;
  // The place a pile's top card occupies as read, or its empty place.
  WIBRect TopRect(const Table& table, int16_t pile) const;

  // The cards whose faces show whole in these rectangles (table
  // coordinates), from one picture of the screen; an unknown card where
  // none does.
  std::vector<Card> FacesAt(const std::vector<WIBRect>& rects);
  // Where the screen differs from the game of this process (gGame, laid out
  // at this window size): for every pile but the stock, the face of its top
  // card, or none when the pile is empty or its top card face down, in the
  // top card's place.  Empty when all agree, else a line per pile.
  std::string Mismatch();

  // Pointer input in table coordinates.
  void Click(int16_t h, int16_t v);
  void Press(int16_t h, int16_t v);
  // Moves in steps of about `step` pixels, each handled by the program,
  // with at least `pauseMs` between them.
  void MoveTo(int16_t h, int16_t v, int16_t step = 12, int pauseMs = 4);
  // Small motions on the spot, so that the last pointer samples hold no
  // speed.
  void Hold();
  void ReleaseButton();
  // A whole drag: pressed at (h, v), carried to (toH, toV), held still
  // there and let go.
  void Drag(int16_t h, int16_t v, int16_t toH, int16_t toV);
  // Makes a move of the game of this process (gGame, before it makes the
  // move itself) in the program as a player does: a drag of the card,
  // gripped by the part of it that shows, to the place it lands in, or a
  // click on the stock.
  void Play(const qeltest::PlayerMove& move);
  // Types a key (an xdotool key name) into the window.
  void Key(const std::string& name);

 private:
  bool WaitForWindow();
  void Xdo(const std::string& args);
  bool FaceAt(const WIBRect& rect, Card* card);

  pid_t pid_ = -1;
  unsigned long window_ = 0;  // the program's top-level window
  bool ok_ = false;
  bool closed_ = false;
  int originX_ = 0, originY_ = 0;  // the table's top-left on the screen
  int16_t pointerH_ = 0, pointerV_ = 0;
};

// 1 when the rules let card s go onto a tableau pile whose top is d (an
// empty pile takes only a king).
bool FitsOnTableau(const Card& s, const Card& d);
// The foundation pile (10 spades, 11 clubs, 12 diamonds, 13 hearts) and
// whether s goes onto its top card d.
int16_t FoundationOf(const Card& s);
bool FitsOnFoundation(const Card& s, const Card& d);

}  // namespace e2e
