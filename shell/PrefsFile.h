// The preferences file: the one keyed record file in the per-user folder
// that holds the player's whole world (gPrefsFile, declared with the undo
// history's services).  This module opens, creates and deletes it, holds the
// program-wide 'pref' record and stores the won-seed lists as 'Wins'.
//
// While the program has the file open it holds an advisory lock on the
// per-user folder.  A second copy that cannot take the lock, or a file that
// cannot be opened for writing (permissions, a missing folder, something
// that is not a regular file) or read, is not damaged: the program runs
// without saving and tells the player once.  A damaged file is kept beside
// it as it was, and a new one takes its place with everything of it that is
// sound (PrefsSalvage.h).  Every save reaches the file whole or not at all
// (BeginPlayerSave); one that fails is reported once, and the file keeps
// the last save that succeeded.
#pragma once

#include <cstdint>

#include "engine/UndoServices.h"
#include "framework/WIBRect.h"
#include "shell/PrefsCodec.h"

// The 'pref' record in memory; null until LoadPrefs.
extern PrefsData* gPrefsData;

// Where a new file's window size and place come from: the screen's bounds
// (GetScreenBounds; tools and tests without a display set their own).
extern void (*gPrefsScreenBounds)(WIBRect* bounds);

// Opens or creates the file (deleting it first when started with
// "deleteprefs"), reads or builds 'pref' and the won-seed lists, and sets
// the window size, the game type and the current player index (0).
void LoadPrefs();
// Writes 'pref', the 23 'Wins' records and the current player in one save;
// compacts the file on every tenth save.  Does nothing while the file is
// not ours to write.
void SavePrefs();
// Removes the file.
void DeletePrefsFile();
// Replaces a damaged file by a new one holding what it has that is sound,
// keeping a copy of it first, and tells the player what was kept (alert 7).
void CreateNewPrefsFile(const char* path);
// Closes the file and gives up the lock (shut-down).
void ClosePrefsFile();

// The window's place (offsets 14 and 12 of 'pref'): the start-up places the
// window there, closing the window stores where it was.
void GetPrefsWindowOrigin(WIBPoint* origin);
void StorePrefsWindowOrigin(WIBPoint origin);

// True while the file is open, locked and written to.
bool PrefsFileIsSaving();
// StopSavingPrefs (engine/UndoServices.h) ends the saving after a failed
// write or read.
// The file's path: the per-user folder followed by string 814.
void GetPrefsFilePath(char* out, int size);

// A won-seed list from its default text ("count seed seed ...", the seeds
// in hexadecimal, each after one blank): a new[] list.  A missing text, an
// unreadable or negative count gives an empty list; the count is what was
// read, at most the number of seeds a list may hold.
uint32_t* ParseDefaultSeedList(const char* text);
