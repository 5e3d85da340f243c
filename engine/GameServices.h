// What the game object, the deal and the moves use from the rest of the
// program, beyond the piles' services: the undo history, the highlight list,
// the player's record and options, the saved deal, statistics, menus and
// dialog utilities.
#pragma once

#include <cstdint>

#include "engine/CCardList.h"
#include "engine/CUndoManager.h"
#include "engine/DialogServices.h"
#include "engine/PileServices.h"

// --- menus --------------------------------------------------------------------

// Checks the Games menu item of gGameType.
void CheckCurrentGameItem();

// --- the current player's record ----------------------------------------------

// Deals played of a type (not from the won-seed list), and from the list.
uint32_t PlayerPlayedCount(int16_t type);
uint32_t PlayerWonListPlayedCount(int16_t type);
// Seconds played on the deal in progress.
uint32_t GetPlayerDealSeconds();
void SetPlayerDealSeconds(uint32_t seconds);
// Undos made in the deal in progress.
void SetPlayerDealUndos(uint32_t undos);
// Table background kind 1-4 (4 = random).
int16_t PlayerBackgroundKind();
// The score kept once help was used.
int16_t GetPlayerFrozenScore();
void SetPlayerFrozenScore(int16_t score);
// Id of the player's 'save' record; -1 until the first save (also without
// a player).
int16_t GetPlayerSaveID();
void SetPlayerSaveID(int16_t id);

// --- the preferences file --------------------------------------------------------

// Writes the preferences, the won-seed lists and the current player.
void SavePrefs();

// --- the saved deal (engine/CSavedGame.h) ------------------------------------------

const char* SavedDealTitle();
uint16_t SavedDealGameType();
uint32_t SavedDealSeed();
uint8_t SavedDealWon();
uint8_t SavedDealFromWonList();
// A challenge deal is being played (0 for the whole run).
extern uint8_t gChallengeActive;

// --- statistics and results -----------------------------------------------------

void RecordGameResult(int16_t won);
void FinishGame();
void FinishGameNotWon();

// --- background catalogue, score box, toolbar, dragging ------------------------

// Where the score box lies on the table (empty while it is hidden).
extern WIBRect gScoreBoxRect;
// A random background was chosen for this deal.
extern uint8_t gRandomBackgroundChosen;
// Where the score box's first digit is drawn.
extern int16_t gScoreBoxLeft;
extern int16_t gScoreBoxTop;
// 1 when the seed is not in the type's won-seed list.
int16_t IsSeedNew(int16_t type, uint32_t seed);
// 1 when the point lies in one of the main window's toolbar buttons.
int PointInToolbarButton(const WIBPoint* where);
// Flinging is allowed (set to 1 for every deal).
extern uint8_t gThrowEnabled;
