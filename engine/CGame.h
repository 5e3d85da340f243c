// The game object: the table's piles, which pile plays which role, and the
// rules as virtual operations that each game type overrides.
//
// Piles are numbered from 1: pile 1 is the stock, piles firstFoundation ..
// firstFoundation + numFoundations - 1 the foundations, the piles between
// them the play piles (tableau, free cells, waste).  A rule answers 0
// (refused) or 1 (allowed); the engine's searches (FindMoveFor, automatic
// play, hints) are written only against ValidMove and SafeToAutoPlay, so a
// game type is its piles, its layout, its deal and those two answers.
//
// Only CFreeCell and CKlondike objects are created; the new-game operation
// (NewGame.h) makes them and deletes the previous game.
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

class CPile;

// Game types 0..22.  Only two rule sets exist: type 10 is FreeCell, every
// other name deals Klondike (type 12).
enum : int16_t {
  kNumGameTypes = 23,
  kFreeCellGameType = 10,
  kKlondikeGameType = 12,
  // Menu command of game type t is kFirstGameCommand + t; its menu text is
  // the game's name.
  kFirstGameCommand = 303,
};

// Move kinds, passed with every move: they pick the animation and whether
// automatic play follows.
enum : int16_t {
  kMoveBack = 0,        // a drag that found no home: the card flies back
  kMoveDrop = 1,        // dropped on the highlighted pile
  kMoveFling = 2,       // flung at a pile
  kMoveQuiet = 3,       // not animated; nothing issues it
  kMoveClick = 4,       // a click that found a destination
  kMoveAutoPlay = 5,    // automatic play
  kMoveUndo = 6,
  kMoveRedo = 7,
  kMoveQuietAuto = 8,   // not animated; nothing issues it
  kMoveStock = 9,       // a stock turn
  kMoveQuietAuto2 = 10, // not animated; nothing issues it
  kMoveFlip = 11,       // a card turned over in place
};

class CGame {
 public:
  enum : int16_t { kMaxPiles = 53 };

  CGame();
  // Deletes every pile the game still holds.  Virtual, so that deleting the
  // current game through gGame runs the game type's destructor too.
  virtual ~CGame();

  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  // --- virtual operations, in their slot order --------------------------

  // lastScore := 0; clockStart := now in seconds.
  virtual void ResetClock();
  // Creates the piles, sets the fields, lays out, then deals (fromSaved 0)
  // or restores the player's saved deal (fromSaved 1).
  virtual void ITheGame(uint8_t fromSaved);
  // The base runs automatic play after a deal (when the option is on); the
  // game types fill and deal their piles, then call it.
  virtual void Deal();
  // Draws the whole table into gOffscreen1, with the highlight in force.
  virtual void DrawGame();
  // Draws the table again inside area only (the current view clipped to
  // it): the background, the piles and the highlight in force.
  void DrawGameIn(const WIBRect& area);
  virtual void GetSidePanelRect(WIBRect* out);
  // Places the piles for the current window size (create 1 makes the card
  // records).
  virtual void LayoutPiles(uint8_t create);
  virtual void DragEndHook();
  // 1 when the card fromIndex of fromPile, with every card lying on it, may
  // go onto toPile whose top card is toIndex (its card count).
  virtual int32_t ValidMove(int16_t fromPile, int16_t fromIndex, int16_t toPile,
                            int16_t toIndex);
  // Where a clicked card would go: 1 and the destination (toIndex = the slot
  // the card will take), else 0 with the outs untouched.
  virtual int32_t FindMoveFor(int16_t fromPile, int16_t fromIndex, int16_t* toPile,
                              int16_t* toIndex);
  virtual int16_t CountMoves();
  virtual bool NoMoveYet();
  virtual int32_t AnyMoveAvailable();
  virtual bool FirstMoveGoesHome();
  // Puts the playable cards into the highlight list and shows them.
  virtual void ShowHints();
  // Moves the top card of fromPile (fromIndex serves the animation and the
  // undo record) onto toPile; kind picks the animation (kMove...).
  virtual void MoveCard(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile,
                        int16_t fromIndex, int16_t toPile, uint8_t flip, int16_t kind);
  // Moves cards fromIndex..top of fromPile onto toPile.
  virtual void MoveCards(WIBPoint* velocity, WIBRect* fromRect, int16_t fromPile,
                         int16_t fromIndex, int16_t toPile, int16_t kind);
  // One card moved as part of a composite move (a forced undo record).
  virtual void ForceMove(int16_t fromPile, int16_t fromIndex, int16_t toPile,
                         int16_t ignored1, uint8_t flip, int16_t ignored2, int16_t kind);
  // Automatic play: pass after pass, every card SafeToAutoPlay allows goes
  // to a foundation.
  virtual void SmartAutoPlay();
  virtual int32_t SafeToAutoPlay(int16_t pile, int16_t index);
  // The waste back into the stock: order reversed, every card turned over.
  virtual void RecyclePile(int16_t fromPile, int16_t toPile);
  virtual void HandleMouseDown(WIBPoint* where);
  virtual void PullCardToTop(WIBPoint* where);
  virtual int16_t GetInfoResID();
  // Turns up to cardsPerClick cards from the stock onto the waste.
  virtual void ClickStock(uint8_t animate);
  virtual void AdjustCursor(WIBPoint* where);
  // The pile and card under the point: pile 0 and index -1 for none; index 0
  // is an empty pile's place.  The last pile that reports a hit wins.
  virtual void FindCardAt(WIBPoint* where, int16_t* pile, int16_t* index);
  // The number of cards on the foundations: the score.
  virtual int16_t CountFoundationCards();
  virtual bool IsGreater(int32_t a, int32_t b);
  // Writes the table into the player's saved deal, and reads it back.
  virtual void SaveGameState();
  virtual void RestoreGameState();

  // --- non-virtual members ----------------------------------------------

  int16_t GetNumPiles() const { return numPiles; }
  // Pile i (1..numPiles), or null.
  CPile* GetPile(int16_t i) const {
    return i >= 1 && i <= numPiles ? piles[i] : nullptr;
  }
  void SqueezeAllPiles();
  // The stock shown pressed: its empty place for a moment, then its cards.
  void ShowStockPressed();
  // Draws the score box with a number (the draw command's mode 8).
  void DrawNumberBox(int16_t number);

  // Dormant members kept from the game class's interface.
  void DrawToOffscreen();
  void FindCardInGame(int16_t rank, int16_t suit, int16_t* pile, int16_t* index);

  // Moves: the click search and the pile under a dragged rectangle.
  int32_t ClickMove(int16_t pile, int16_t index);
  // Moves the card at index of pile, with the cards on it, onto toPile from
  // where they lie (velocity zero), as MoveCard or MoveCards.
  void SendCards(int16_t pile, int16_t index, int16_t toPile, int16_t kind);
  void FindPileUnderRect(const WIBRect* rect, int16_t* pile, int16_t* index);
  void HighlightCardsWithRank(int16_t rank);
  void HighlightCardsWithSuit(int16_t suit);

  // Dragging, clicks and flings (the drag state lives in globals).
  int16_t BeginDragCard(int16_t pile, int16_t card);
  int16_t BeginDragCards(int16_t pile, int16_t card);
  void SetUpCardDrag();
  void SetUpCardsDrag();
  void TrackCardDrag();
  void TrackCardsDrag();
  void EndCardDrag();
  void EndCardsDrag();
  void DropCard();
  void DropCards();
  // The drag in progress ends as a drop nothing accepts, without its
  // release: the window lost the pointer (a menu or dialog took it).
  void EndDragRefused();
  void FindThrowTarget(int16_t fromPile, int16_t fromCard, const WIBRect* releasedRect,
                       int16_t* toPile, int16_t* toCard, uint8_t* found,
                       const WIBPoint* velocity);

  // Move animation.  AnimateCardMove shows the top card of fromPile going to
  // slot toIndex of toPile (the caller moves it in the pile data afterwards);
  // AnimateCardsMove also moves the sub-pile and draws the result.
  void AnimateCardMove(int16_t kind, WIBPoint* velocity, const WIBRect* fromRect,
                       int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t toIndex,
                       uint8_t flip);
  void AnimateCardsMove(int16_t kind, WIBPoint* velocity, const WIBRect* fromRect,
                        int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t toIndex,
                        int16_t spacing);
  void FlyCardBack(WIBPoint* velocity, int16_t rank, int16_t suit, WIBRect* fromRect,
                   int16_t pile, int16_t index);
  void FlyCardToDrop(WIBPoint* velocity, int16_t rank, int16_t suit, WIBRect* fromRect,
                     int16_t pile, int16_t index);
  void FlyCardTo(WIBPoint* velocity, int16_t rank, int16_t suit, WIBRect* fromRect,
                 int16_t pile, int16_t index, int16_t kind);
  void FlyCardsBack(WIBPoint* velocity, int16_t count, int16_t ranks[], int16_t suits[],
                    WIBRect* fromRect, int16_t pile, int16_t index, int16_t spacing);
  void FlyCardsToDrop(WIBPoint* velocity, int16_t count, int16_t ranks[], int16_t suits[],
                      WIBRect* fromRect, int16_t pile, int16_t index, int16_t spacing);
  void FlyCardsTo(WIBPoint* velocity, int16_t count, int16_t ranks[], int16_t suits[],
                  WIBRect* fromRect, int16_t pile, int16_t index, int16_t spacing,
                  int16_t kind);

  // The score box and the won-seed list of the current type.
  void UpdateScore();
  void DrawScoreBox();
  void DrawSidePanel(uint8_t pressed);
  void AppendRandSeed();

  // --- fields, in order -------------------------------------------------

  int16_t firstWord = 0;        // set to 1 by the initialisers; read by nothing
  int16_t numPiles = 0;
  int16_t wasteIndex = 0;       // pile the stock turns onto; 0 = none
  int16_t cardsPerClick = 0;    // cards turned per click on the stock
  uint8_t canRedeal = 0;        // the empty stock may be refilled from the waste
  int16_t firstFoundation = 0;
  int16_t numFoundations = 0;
  int16_t cardsToWin = 0;
  int16_t lastScore = 0;        // score last shown in the score box
  char name[52] = {};           // the game's name, NUL-terminated
  CPile* piles[kMaxPiles + 1] = {};  // owned; index 0 unused
  uint32_t clockStart = 0;      // seconds when the play clock last started
  int16_t scoreBoxH = 0;        // left and top of the score box's digits
  int16_t scoreBoxV = 0;
  int32_t drawWords[3] = {};    // reset by DrawGame; read by nothing
  uint32_t seed = 0;            // the seed the deal was dealt from
  uint8_t fromWonList = 0;      // the seed came from the won-seed list
  uint8_t helpUsed = 0;         // a buried card was pulled to the top
  uint16_t pullCount = 0;
  int16_t infoResID = 0;        // 11100 + a class constant
};

// |a.v - b.v| + |a.h - b.h|, cut to 16 bits.
int16_t ManhattanDistance(const WIBPoint* a, const WIBPoint* b);
// The same between the top-left corners of two rectangles.
int16_t ManhattanDistance(const WIBRect* a, const WIBRect* b);

// The current game; null until the first deal.
extern CGame* gGame;
// The current game type, 0..22 (the preferences' default is 12).
extern uint16_t gGameType;
// 1 while the automatic play after a deal runs: it lets ForceMove turn
// exposed cards up although gInUndoRedo is set.
extern uint8_t gInDealAutoPlay;
// Set by a rule that refuses a sub-pile only for its length (FreeCell); the
// drop reports it.  Cleared at the start of every drag and by ClickMove.
extern uint8_t gTooManyCards;
// 1 once the player made a move in this deal.
extern uint8_t gMoveMade;
// The start velocity of every move that is not a fling: (0, 0).
extern WIBPoint gZeroVelocity;
// The score box shows every deal for these types; 14 is played for score
// (no win at the full count); 18 would own a game button.  Set at start-up.
extern int16_t gScoreBoxGameType;
extern int16_t gScoringGameType;
extern int16_t gButtonGameType;
