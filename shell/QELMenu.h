// The main window's menu bar: built from the MENU texts of the string
// resources, it maps command ids to item widgets, dispatches the chosen
// commands and keeps the check, radio and undo/redo items in step with the
// program.  ChangeGame is the one way a deal is abandoned for a new one.
//
// Menus, in the bar's order (title id, then its items' command ids):
//   0 Game      0 new deal, 1, 2 replay, 3, -, 5 quit
//   100 Edit    100 undo, 101 redo
//   200 Options 200, 201, -, 203 invert Shift, 204 sound, 205, 206, -,
//               208 backgrounds, 210 display, 211 music
//   300 Games   303 + t for game type t = 0..22 (one radio group)
//   400 Records 400, 401, 402, 209 statistics
//   500 Help    501 about, 502 help, 503 credits
// Items without a command are built insensitive.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "framework/WIBMenu.h"

enum : int32_t {
  kCmdNewDeal = 0,
  kCmdReplay = 2,
  kCmdQuit = 5,
  kCmdUndo = 100,
  kCmdRedo = 101,
  kCmdInvertShift = 203,
  kCmdSound = 204,
  kCmdAnimate = 205,
  kCmdWinnableOnly = 206,
  kCmdBackgrounds = 208,
  kCmdStatistics = 209,
  kCmdDisplay = 210,
  kCmdMusic = 211,
  kCmdFirstGame = 303,
  kCmdLastGame = 325,
  kCmdAbout = 501,
  kCmdHelp = 502,
  kCmdCredits = 503,
  kCmdFirstPlayer = 404,
};

// The confirmation asked before a deal with moves is abandoned.
enum : int32_t { kAbandonDealAlert = 11000 };

class QELMenu : public WIBMenu {
 public:
  enum : int { kMenuCount = 6, kSlotsPerMenu = 26 };

  QELMenu();
  ~QELMenu() override;

  // Builds the whole bar into the main window (once, at start-up).
  void Build() override;
  void DoCommand(int32_t commandID) override;

  // The item entered under key, or null (before the bar is built).
  GtkWidget* Item(int32_t key) const;

  void CheckCurrentGameItem();
  void UpdateCheckItems();
  void UpdateUndoRedoItems();
  // After the start-up player was applied: nothing to do.
  void PlayerChanged() {}

  GtkWidget* menuBar = nullptr;

 private:
  // A plain item with label MENU (base + index + 1) and command base + index.
  void AddMenuItem(int32_t base, int index, GtkWidget* menu, gboolean sensitive);
  // Stores the item in slot index of base's menu and enters it under key.
  void Enter(int32_t base, int index, int32_t key, GtkWidget* item);
  void BuildFileMenu(GtkWidget* menu);
  void BuildEditMenu(GtkWidget* menu);
  void BuildOptionsMenu(GtkWidget* menu);
  void BuildGamesMenu(GtkWidget* menu);
  void BuildRecordsMenu(GtkWidget* menu);
  void BuildHelpMenu(GtkWidget* menu);
  // Sets a check or radio item without running its command.
  void SetItemActive(int32_t key, bool on);

  GtkWidget* slots[kMenuCount * kSlotsPerMenu] = {};
  GtkAccelGroup* accelGroup = nullptr;
  GtkWidget* popupMenu = nullptr;  // the Records menu
  int32_t buildWord = 0;
};

// The one menu bar.
extern QELMenu gMenuBar;
// Set while the program itself changes a check or radio item: the signals
// that change makes are ignored.
extern int32_t gMenuUpdating;

// Every item's "activate" ("toggled" for the Games menu's radio items).
void MenuItemActivated(GtkWidget* widget, gpointer commandID);
GtkWidget* NewMenuItem(GtkWidget* menu, const char* label, int32_t commandID, gboolean sensitive);
GtkWidget* NewCheckMenuItem(GtkWidget* menu, const char* label, int32_t commandID, gboolean sensitive,
                            gboolean on);

// Abandons the deal on the table (asking alert first when a move was made)
// and deals a new one of type; 1 when dealt, 0 when the player declined.
int16_t ChangeGame(int16_t type, int32_t alert);

// Start-up and the engine reach the bar through these.
void BuildMenuBar();
void UpdateMenuChecks();
void CheckCurrentGameItem();
void UpdateUndoRedoItems();
