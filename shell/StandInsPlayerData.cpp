// Stand-ins for the player data the menus and statistics use, from parts of
// the program that are not built yet.  Each stores nothing and reports
// nothing false; each goes when the player data arrives.
#include "engine/CGame.h"
#include "framework/ErrorCode.h"
#include "shell/PlayerRecord.h"

// Replaced by the preferences file: until it exists no record is stored,
// and the write answers that the file is not open.
int32_t WritePlayerRecord(PlayerRecord*) { return kErrNotOpen; }

// Replaced by the won-seed lists loaded with the preferences: until then
// every list is empty.
uint32_t* gWinnableDeals[kNumGameTypes] = {};
