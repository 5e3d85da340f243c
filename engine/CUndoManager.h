// The undo history of the deal in progress: a growing array of move records
// with a current position.  The moves add a record for every change of the
// table; Undo and Redo walk the array by replaying moves through the game.
// The history is saved with the current player as the records 'undh' (the
// header) and 'undm' (the records); their byte layout is in UndoCodec.h.
#pragma once

#include <cstdint>

// One move of the history, 20 bytes; also its stored form in 'undm'.
struct UndoRecord {
  int16_t fromPile;   // negative for a recycle: minus the pile the cards came from
  int16_t toPile;
  int16_t fromIndex;  // position in the from pile of the (lowest) card moved
  int16_t toIndex;    // position of that card in the to pile after the move
  uint32_t unused;    // not used; written as zero
  uint32_t flip;      // 1 when the moved card was turned over by the move
  uint32_t forced;    // 1 for a move the program made by itself
};
static_assert(sizeof(UndoRecord) == 20, "an undo record is 20 bytes");

class CUndoManager {
 public:
  CUndoManager();
  ~CUndoManager();
  CUndoManager(const CUndoManager&) = delete;
  CUndoManager& operator=(const CUndoManager&) = delete;

  // Empties the history (and clears gMoveMade, gInUndoRedo, gCanUndo,
  // gCanRedo); the array starts with room for 1023 records.
  void Reset();
  // Reset, then updates the Undo and Redo menu items.
  void ResetAndUpdateMenu();

  // Records a player's move, dropping every record that could be redone.
  void AddMove(int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t toIndex,
               uint32_t flip);
  // Records a move the program made as part of the move recorded before it.
  void AddForceMove(int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t toIndex,
                    uint32_t flip);

  // One step back: the last player's move with every forced move after it.
  void Undo();
  // One step forward: the next player's move with its forced moves.
  void Redo();
  // gCanUndo and gCanRedo from the position; updates the menu items.
  void UpdateUndoMenu();
  // After the same deal was dealt again: every record becomes redoable.
  void ReplayStart();

  // Stores and restores the history with the current player.
  void SaveUndo();
  void Load();

  // Whether automatic play was on when the deal was dealt (1 after a reset).
  int16_t GetAutoPlayAtDeal() const { return autoPlayAtDeal; }
  void SetAutoPlayAtDeal(int16_t on) { autoPlayAtDeal = on; }

  // Inspection for the menus, the stored form and tests.
  uint32_t GetMoveMade() const { return moveMade; }
  int16_t GetCount() const { return count; }
  int16_t GetPosition() const { return position; }
  int16_t GetCapacity() const { return capacity; }
  // Record i (1..count); null outside that range.
  const ::UndoRecord* GetRecord(int16_t i) const;

 private:
  // Adds 512 records of room; 0 when the array could not grow (the
  // capacity then stays as it was).
  int Grow();
  // Stores a record at index i (1..capacity) and updates the menu.
  void Store(int16_t i, int16_t fromPile, int16_t fromIndex, int16_t toPile, int16_t toIndex,
             uint32_t flip, uint32_t forced);
  // Reverses one record; 1 when Undo goes on with the record before it.
  int UndoRecord(const ::UndoRecord* record);
  // Replays record i; 1 when Redo goes on with the record after it.
  int RedoRecord(int16_t i);

  // The first four fields are the stored header 'undh'.
  uint32_t moveMade = 0;
  int16_t count = 0;
  int16_t position = 0;
  int16_t capacity = 0;
  int16_t autoPlayAtDeal = 1;
  ::UndoRecord* records = nullptr;  // capacity + 1 records; index 0 unused
};

// The one undo history.
extern CUndoManager gUndoManager;

// 1 while an undo, redo, replay start or deal runs: the moves then add no
// records, turn no exposed card up and start no automatic play.
extern uint32_t gInUndoRedo;
// The sensitivity of the Undo and Redo menu items.
extern uint32_t gCanUndo;
extern uint32_t gCanRedo;
// 1 once the player made a move in this deal (kept by the moves).
extern uint8_t gMoveMade;
