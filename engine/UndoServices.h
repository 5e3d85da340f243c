// What the undo history uses from parts of the program around it, beyond
// the game's services: the current player's record, the preferences file
// and the menu items.
#pragma once

#include <cstdint>

#include "framework/WIBKeyFile.h"

// --- the current player's record ----------------------------------------------

// 1 while a current player exists.
int HaveCurrentPlayer();
// Id of the player's 'undh'/'undm' records; -1 until the first save (also
// without a player).
int16_t GetPlayerUndoID();
void SetPlayerUndoID(int16_t id);
// Undos made in the deal in progress; adds delta, never going below 0.
void AddPlayerDealUndos(int32_t delta);
uint32_t GetPlayerDealUndos();

// --- the preferences file -------------------------------------------------------

// The one keyed record file of the player's data.
extern WIBKeyFile gPrefsFile;
// After a failed write or read: closes the file so that it keeps its last
// good records, and tells the player once that play goes on without saving.
void StopSavingPrefs(const char* why);

// --- menus ---------------------------------------------------------------------

// The Undo and Redo items' sensitivity from gCanUndo and gCanRedo.
void UpdateUndoRedoItems();
