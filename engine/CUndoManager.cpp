#include "engine/CUndoManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/DialogServices.h"
#include "engine/GameServices.h"
#include "engine/PlayerServices.h"
#include "engine/UndoCodec.h"
#include "engine/UndoServices.h"
#include "framework/ErrorCode.h"
#include "framework/SystemServices.h"
#include "framework/WIBKeyFile.h"

CUndoManager gUndoManager;

uint32_t gInUndoRedo = 0;
uint32_t gCanUndo = 0;
uint32_t gCanRedo = 0;

namespace {

constexpr int16_t kFirstCapacity = 511;
constexpr int16_t kGrowth = 512;
using UndoCodec::kMaxCapacity;

const int32_t kUndoHeaderType = FourCharCode("undh");
const int32_t kUndoMovesType = FourCharCode("undm");

// Moves to or from the stock fly as stock turns.
int16_t ReplayKind(const UndoRecord* record, int16_t otherwise) {
  return (record->fromPile == 1 || record->toPile == 1) ? 9 : otherwise;
}

// The pile of the current game, or null when the number names none.
CPile* GamePile(int16_t pile) { return gGame != nullptr ? gGame->GetPile(pile) : nullptr; }

// The rectangle of card i united with that of the pile's top card.
WIBRect RunRect(CPile* pile, int16_t i) {
  WIBRect rect;
  WIBRect top;
  pile->GetCardRect(i, &rect);
  pile->GetCardRect(pile->GetNumCards(), &top);
  rect.Union(top);
  return rect;
}

}  // namespace

CUndoManager::CUndoManager() { Reset(); }

CUndoManager::~CUndoManager() { delete[] records; }

void CUndoManager::Reset() {
  gMoveMade = 0;
  count = 0;
  position = 0;
  capacity = kFirstCapacity;
  autoPlayAtDeal = 1;
  moveMade = 0;
  gInUndoRedo = 0;
  gCanUndo = 0;
  gCanRedo = 0;
  delete[] records;
  records = nullptr;
  Grow();
}

void CUndoManager::ResetAndUpdateMenu() {
  Reset();
  UpdateUndoRedoItems();
}

int CUndoManager::Grow() {
  DebugPrintf("Going to increase Undo array size!");
  // The capacity is raised only once the larger array exists, so a failed
  // growth leaves the history as it was.
  if (capacity > kMaxCapacity - kGrowth) {
    SysBeep();
    DebugPrintf("Couldn't increase undo buffer size.");
    return 0;
  }
  int16_t larger = int16_t(capacity + kGrowth);
  ::UndoRecord* grown = new (std::nothrow)::UndoRecord[larger + 1]();
  if (grown == nullptr) {
    SysBeep();
    DebugPrintf("Couldn't increase undo buffer size.");
    return 0;
  }
  if (records != nullptr) memcpy(grown + 1, records + 1, sizeof(::UndoRecord) * size_t(count));
  delete[] records;
  records = grown;
  capacity = larger;
  return 1;
}

void CUndoManager::Store(int16_t i, int16_t fromPile, int16_t fromIndex, int16_t toPile,
                         int16_t toIndex, uint32_t flip, uint32_t forced) {
  ::UndoRecord& record = records[i];
  record = {};
  record.fromPile = fromPile;
  record.toPile = toPile;
  record.fromIndex = fromIndex;
  record.toIndex = toIndex;
  record.flip = flip;
  record.forced = forced;
  UpdateUndoMenu();
}

void CUndoManager::AddMove(int16_t fromPile, int16_t fromIndex, int16_t toPile,
                           int16_t toIndex, uint32_t flip) {
  // A new move drops every record that could have been redone.
  int32_t next = int32_t(position) + 1;
  if ((next > capacity || records == nullptr) && !Grow()) {
    DebugPrintf("Ran out of Undo space.");
    count = position;
    gCanUndo = 0;
    gCanRedo = 0;
    return;
  }
  position = int16_t(next);
  count = int16_t(next);
  Store(int16_t(next), fromPile, fromIndex, toPile, toIndex, flip, 0);
}

void CUndoManager::AddForceMove(int16_t fromPile, int16_t fromIndex, int16_t toPile,
                                int16_t toIndex, uint32_t flip) {
  // The record goes after the last one: it belongs to the move before it.
  int32_t next = int32_t(count) + 1;
  if ((next > capacity || records == nullptr) && !Grow()) {
    DebugPrintf("Out of space while adding a 'force' move. This is bad.");
    gCanUndo = 0;
    gCanRedo = 0;
    return;
  }
  count = int16_t(next);
  position = int16_t(next);
  Store(int16_t(next), fromPile, fromIndex, toPile, toIndex, flip, 1);
}

void CUndoManager::UpdateUndoMenu() {
  if (position > count) return;
  gCanUndo = position > 0 ? 1 : 0;
  gCanRedo = position < count ? 1 : 0;
  UpdateUndoRedoItems();
}

const ::UndoRecord* CUndoManager::GetRecord(int16_t i) const {
  if (i < 1 || i > count) return nullptr;
  return &records[i];
}

void CUndoManager::Undo() {
  // One player's move is the record at the position with every forced
  // record (and flip in place) the walk meets on its way back.
  int again = 1;
  while (again) {
    AddPlayerDealUndos(1);
    gInUndoRedo = 1;
    again = 0;
    if (count > 0 && position > 0 && position <= count) {
      again = UndoRecord(&records[position]);
      if (again >= 0) {
        position = int16_t(position - 1);
        UpdateUndoMenu();
      }
    } else {
      DebugPrintf("too many undo's");
    }
    gInUndoRedo = 0;
    if (again < 0) again = 0;
  }
}

int CUndoManager::UndoRecord(const ::UndoRecord* record) {
  if (record->fromPile < 0) {
    if (GamePile(int16_t(-record->fromPile)) == nullptr || GamePile(record->toPile) == nullptr) {
      DebugPrintf("Undo record names no pile of this game.");
      return -1;
    }
    gGame->RecyclePile(record->toPile, int16_t(-record->fromPile));
    return record->forced ? 1 : 0;
  }
  CPile* to = GamePile(record->toPile);
  if (to == nullptr || GamePile(record->fromPile) == nullptr || record->toIndex < 1 ||
      record->toIndex > to->GetNumCards()) {
    DebugPrintf("Undo record does not fit the table.");
    return -1;
  }
  int16_t kind = ReplayKind(record, 6);
  if (record->toIndex < to->GetNumCards()) {
    WIBRect rect = RunRect(to, record->toIndex);
    gGame->MoveCards(&gZeroVelocity, &rect, record->toPile, record->toIndex, record->fromPile,
                     kind);
    return record->forced ? 1 : 0;
  }
  WIBRect rect;
  to->GetCardRect(record->toIndex, &rect);
  gGame->MoveCard(&gZeroVelocity, &rect, record->toPile, record->toIndex, record->fromPile,
                  uint8_t(record->flip ? 1 : 0), kind);
  return (record->fromPile == record->toPile || record->forced) ? 1 : 0;
}

void CUndoManager::Redo() {
  // A player's move comes back with the forced records that follow it.
  int again = 1;
  while (again) {
    again = 0;
    if (position >= count) break;  // nothing left to redo
    AddPlayerDealUndos(-1);
    gInUndoRedo = 1;
    position = int16_t(position + 1);
    again = RedoRecord(position);
    if (again < 0) {
      position = int16_t(position - 1);
      again = 0;
    }
    gCanRedo = position < count ? 1 : 0;
    gCanUndo = position > 0 ? 1 : 0;
    UpdateUndoRedoItems();
    gInUndoRedo = 0;
  }
}

int CUndoManager::RedoRecord(int16_t i) {
  const ::UndoRecord* record = &records[i];
  if (record->fromPile < 0) {
    if (GamePile(int16_t(-record->fromPile)) == nullptr || GamePile(record->toPile) == nullptr) {
      DebugPrintf("Redo record names no pile of this game.");
      return -1;
    }
    gGame->RecyclePile(int16_t(-record->fromPile), record->toPile);
    return 0;
  }
  CPile* from = GamePile(record->fromPile);
  if (from == nullptr || GamePile(record->toPile) == nullptr || record->fromIndex < 1 ||
      record->fromIndex > from->GetNumCards()) {
    DebugPrintf("Redo record does not fit the table.");
    return -1;
  }
  int16_t kind = ReplayKind(record, 7);
  if (record->fromIndex < from->GetNumCards()) {
    WIBRect rect = RunRect(from, record->fromIndex);
    gGame->MoveCards(&gZeroVelocity, &rect, record->fromPile, record->fromIndex,
                     record->toPile, kind);
  } else {
    WIBRect rect;
    from->GetCardRect(record->fromIndex, &rect);
    gGame->MoveCard(&gZeroVelocity, &rect, record->fromPile, record->fromIndex, record->toPile,
                    uint8_t(record->flip ? 1 : 0), kind);
  }
  return (i < count && records[i + 1].forced) ? 1 : 0;
}

void CUndoManager::ReplayStart() {
  AddPlayerDealUndos(position);
  gInUndoRedo = 1;
  position = 0;
  // The recorded moves were made on the table automatic play left after the
  // deal; rebuild that table first.
  if (count > 0 && gAutoPlayOption == 0 && autoPlayAtDeal == 1 && gGame != nullptr) {
    DebugPrintf(
        "Autoplay was on during the original Deal. Now it is off. So we will force an "
        "AutoPlay right now.");
    gInDealAutoPlay = 1;
    gAutoPlayOption = 1;
    gGame->SmartAutoPlay();
    gInDealAutoPlay = 0;
    gAutoPlayOption = 0;
  }
  gInUndoRedo = 0;
}

void CUndoManager::SaveUndo() {
  moveMade = gMoveMade ? 1 : 0;
  if (!HaveCurrentPlayer()) {
    DebugPrintf("No player to save the undo history with.");
    return;
  }
  if (GetPlayerUndoID() == -1) SetPlayerUndoID(UniqueResourceID(kUndoHeaderType));
  int16_t id = GetPlayerUndoID();

  // The moves go first and the header that counts them after: a save that
  // stopped between the two would leave a header counting moves that are
  // not there.  (A whole save reaches the file at once anyway.)
  int32_t size = int32_t(count + 1) * UndoCodec::kRecordSize;
  uint8_t* moves = static_cast<uint8_t*>(malloc(size_t(size)));
  if (moves == nullptr) {
    DebugPrintf("Error saving moves in SaveUndo - Error #%d", int(kErrOutOfMemory));
    return;
  }
  // Record 0 names the deal the moves belong to.
  const ::UndoRecord dealRecord = gGame != nullptr ? UndoCodec::MakeDealRecord(autoPlayAtDeal, gGame->seed)
                                                 : UndoCodec::MakeDealRecord(autoPlayAtDeal);
  UndoCodec::EncodeRecord(moves, dealRecord);
  for (int32_t i = 1; i <= count; i++) {
    UndoCodec::EncodeRecord(moves + int32_t(i) * UndoCodec::kRecordSize, records[i]);
  }
  int32_t err = gPrefsFile.Write(kUndoMovesType, id, size, moves);
  free(moves);
  if (err != 0) {
    DebugPrintf("Error saving moves in SaveUndo - Error #%d", int(err));
    return;
  }

  UndoCodec::Header header;
  header.moveMade = moveMade;
  header.count = count;
  header.position = position;
  header.capacity = capacity;
  uint8_t headerBytes[UndoCodec::kHeaderSize];
  UndoCodec::EncodeHeader(headerBytes, header);
  err = gPrefsFile.Write(kUndoHeaderType, id, UndoCodec::kHeaderSize, headerBytes);
  if (err != 0) DebugPrintf("Error in CUndoManager::SaveUndo - Error #%d", int(err));
}

void CUndoManager::Load() {
  ResetAndUpdateMenu();
  if (GetPlayerUndoID() == -1) {
    DebugPrintf("Player has no undo header information yet");
    DebugPrintf("Player has no undo move information yet");
    UpdateUndoMenu();
    return;
  }
  int16_t id = GetPlayerUndoID();

  // Anything wrong below leaves the empty history the reset made.  A
  // history that is there but cannot be read stops the saving, so that the
  // empty one never takes its place.
  int32_t headerSize = 0, movesSize = 0;
  void* headerBlock = nullptr;
  void* movesBlock = nullptr;
  int32_t err = gPrefsFile.GetSize(kUndoHeaderType, id, &headerSize);
  if (err == 0) err = gPrefsFile.ReadAlloc(kUndoHeaderType, id, &headerBlock);
  if (err == 0) err = gPrefsFile.GetSize(kUndoMovesType, id, &movesSize);
  if (err == 0) err = gPrefsFile.ReadAlloc(kUndoMovesType, id, &movesBlock);
  const uint8_t* headerBytes = static_cast<const uint8_t*>(headerBlock);
  const uint8_t* bytes = static_cast<const uint8_t*>(movesBlock);
  const char* damage = err != 0 ? "a record missing or unreadable"
                                : UndoCodec::CheckStored(headerBytes, headerSize, bytes, movesSize, SavedDealSeed());
  if (damage != nullptr) {
    if (err != 0 && err != kKeyErrNotFound) {
      DebugPrintf("Error loading Undo Header in CUndoManager::Load - Error #%d", int(err));
      StopSavingPrefs("the undo history cannot be read");
    }
    DebugPrintf("Damaged undo history (%s) - starting an empty one.", damage);
    free(headerBlock);
    free(movesBlock);
    UpdateUndoMenu();
    return;
  }
  const UndoCodec::Header header = UndoCodec::DecodeHeader(headerBytes);
  free(headerBlock);
  // A full history stores one record more than its capacity (record 0),
  // so the capacity grows to hold what is stored, up to the most there is.
  int32_t newCapacity = header.capacity;
  if (int64_t(movesSize) > int64_t(newCapacity) * UndoCodec::kRecordSize) {
    DebugPrintf("Assertion failed. result was %d", 1);
    DebugPrintf("Bad undm size - adjusting it.");
    newCapacity = std::min<int32_t>(int32_t((uint32_t(movesSize) + 19) / 20), UndoCodec::kMaxCapacity);
  }
  ::UndoRecord* loaded = new (std::nothrow)::UndoRecord[size_t(newCapacity) + 1]();
  if (loaded == nullptr) {
    DebugPrintf("Error loading undo moves - Error #%d", int(kErrOutOfMemory));
    free(movesBlock);
    UpdateUndoMenu();
    return;
  }
  int32_t stored = movesSize / UndoCodec::kRecordSize;
  for (int32_t i = 0; i < stored && i <= newCapacity; i++) {
    loaded[i] = UndoCodec::DecodeRecord(bytes + i * UndoCodec::kRecordSize);
  }
  free(movesBlock);

  delete[] records;
  records = loaded;
  capacity = int16_t(newCapacity);
  count = header.count;
  position = header.position;
  moveMade = header.moveMade;
  autoPlayAtDeal = UndoCodec::AutoPlayOfDealRecord(records[0]);
  gInUndoRedo = 0;
  UpdateUndoMenu();
  gMoveMade = uint8_t(moveMade & 0xFF);
}
