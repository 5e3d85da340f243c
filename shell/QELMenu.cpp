/*
 * Builds the GTK menu bar and routes its items to commands. Build makes one menu per entry of
 * kMenuTitles. Each item's signal calls MenuItemActivated with its command id, which passes the id
 * to gMenu->DoCommand. Every item is also stored in a slot and entered in a GTree under a key, so
 * Item can find its widget later for the update methods. Changes the program itself makes to check
 * and radio items run inside MenuUpdate, so the signals they fire are ignored. ChangeGame records
 * the abandoned deal and deals the new one.
 */
#include "shell/QELMenu.h"

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/PlayerServices.h"
#include "engine/NewGame.h"
#include "framework/StringResources.h"
#include "framework/WIBSound.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "shell/SoundCache.h"
#include "shell/WindowOperations.h"
#include "shell/Statistics.h"
#include "shell/dialogs/BackgroundsDialog.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/dialogs/DisplayDialog.h"
#include "shell/dialogs/HelpDialog.h"
#include "shell/dialogs/MusicDialog.h"
#include "shell/dialogs/PicturePopup.h"

QELMenu gMenuBar;
int32_t gMenuUpdating = 0;

namespace {

enum : int32_t {
  kFileMenu = 0,
  kEditMenu = 100,
  kOptionsMenu = 200,
  kGamesMenu = 300,
  kRecordsMenu = 400,
  kHelpMenu = 500,
  kQuitLabel = 5,
  kStatisticsLabel = 208,
  kCreditsPicture = 3000,
  kProgramNameString = 102,
};
// This order is the bar's order. Build also uses each title id as the base of its items' ids and
// to choose which builder fills the menu.
constexpr int32_t kMenuTitles[QELMenu::kMenuCount] = {kFileMenu,  kEditMenu,    kOptionsMenu,
                                                      kGamesMenu, kRecordsMenu, kHelpMenu};

// Returns "" when GetMenuText fails or gives null, so GTK never receives a null label.
const char* MenuLabel(int32_t id) {
  const char* text = nullptr;
  return GetMenuText(id, &text) && text ? text : "";
}

// Marks the program's own changes of check and radio items, whose signals
// must not run the items' commands.
class MenuUpdate {
 public:
  // Saves the previous flag and restores it on destruction. With nested updates, the flag stays
  // set until the outermost one ends.
  MenuUpdate() : was(gMenuUpdating) { gMenuUpdating = 1; }
  ~MenuUpdate() { gMenuUpdating = was; }
  MenuUpdate(const MenuUpdate&) = delete;
  MenuUpdate& operator=(const MenuUpdate&) = delete;

 private:
  int32_t was;
};

// Runs action with the highlight cleared, and shows the highlight again
// afterwards (the action redraws the table).
template <typename Action>
void KeepingHilite(Action action) {
  const int16_t kept = gHiliteList.GetHiliteNumber();
  if (kept != 0) gHiliteList.SetHiliteNumber(0);
  action();
  if (kept != 0) gHiliteList.SetHiliteNumber(kept);
}

void AppendSeparator(GtkWidget* menu) {
  GtkWidget* separator = gtk_separator_menu_item_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), separator);
  gtk_widget_show(separator);
}

// The table is drawn straight into the drawing area's window with the main
// window's graphics context.  Below the bar that window no longer lies at
// the top-left of the top-level window, and GDK's emulated (client-side)
// child windows would then offset those copies: it gets a window of its own
// on the X server.
void MakeTableWindowNative(GtkWidget* widget, gpointer) {
  // Before the widget is realized it has no window and nothing happens. Build connects this
  // function to "realize" for that case.
  if (widget->window) gdk_window_ensure_native(widget->window);
}

}  // namespace

// --- items -------------------------------------------------------------------------

GtkWidget* NewMenuItem(GtkWidget* menu, const char* label, int32_t commandID, gboolean sensitive) {
  GtkWidget* item = gtk_menu_item_new_with_label(label);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  gtk_widget_set_sensitive(item, sensitive);
  g_signal_connect(item, "activate", G_CALLBACK(MenuItemActivated), GINT_TO_POINTER(commandID));
  gtk_widget_show(item);
  return item;
}

GtkWidget* NewCheckMenuItem(GtkWidget* menu, const char* label, int32_t commandID, gboolean sensitive,
                            gboolean on) {
  GtkWidget* item = gtk_check_menu_item_new_with_label(label);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  gtk_widget_set_sensitive(item, sensitive);
  {
    // GTK 2 emits "activate" when the program sets the state.
    MenuUpdate update;
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), on);
  }
  g_signal_connect(item, "activate", G_CALLBACK(MenuItemActivated), GINT_TO_POINTER(commandID));
  gtk_widget_show(item);
  return item;
}

void MenuItemActivated(GtkWidget* widget, gpointer data) {
  // Signals fired while the program sets an item itself are ignored.
  if (gMenuUpdating) return;
  const int32_t id = GPOINTER_TO_INT(data);
  // Both ranges are inclusive: game ids 303 to 325, and player ids from 404 to 404 plus
  // gNumPlayers.
  const bool radio = (id >= kCmdFirstGame && id <= kCmdLastGame) ||
                     (id >= kCmdFirstPlayer && id <= kCmdFirstPlayer + gNumPlayers);
  // A radio group signals the item switched off as well as the one switched on.
  if (radio && GTK_IS_CHECK_MENU_ITEM(widget) &&
      !gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget)))
    return;
  // The command goes to gMenu, and is dropped when gMenu is null.
  if (gMenu) gMenu->DoCommand(id);
}

// --- the bar -----------------------------------------------------------------------

QELMenu::QELMenu() = default;

QELMenu::~QELMenu() {
  // Removes the weak pointer Build added, so GTK does not write to menuBar after this object is
  // gone.
  if (menuBar) g_object_remove_weak_pointer(G_OBJECT(menuBar), reinterpret_cast<gpointer*>(&menuBar));
  if (items) g_tree_destroy(items);
  items = nullptr;
}

GtkWidget* QELMenu::Item(int32_t key) const {
  if (!items || !menuBar) return nullptr;
  // The tree maps keys to slot addresses, so the widget is read from the slot at lookup. Item
  // answers null before Build, and after the bar widget is destroyed because the weak pointer then
  // clears menuBar.
  auto* slot = static_cast<GtkWidget**>(g_tree_lookup(items, GINT_TO_POINTER(key)));
  return slot ? *slot : nullptr;
}

void QELMenu::Enter(int32_t base, int index, int32_t key, GtkWidget* item) {
  // base/100 picks the menu and index the slot within its 26. For example, Options (200) with
  // index 11 gives 2*26+11 = 63.
  GtkWidget** slot = &slots[(base / 100) * kSlotsPerMenu + index];
  *slot = item;
  g_tree_insert(items, GINT_TO_POINTER(key), slot);
}

void QELMenu::AddMenuItem(int32_t base, int index, GtkWidget* menu, gboolean sensitive) {
  const int32_t id = base + index;
  // The command is base + index and the label is MENU text id + 1. For example,
  // AddMenuItem(kEditMenu, 1) gives command 101 with label 102.
  Enter(base, index, id, NewMenuItem(menu, MenuLabel(id + 1), id, sensitive));
}

void QELMenu::Build() {
  // Builds only when no bar exists. menuBar goes back to null through the weak pointer when the
  // bar widget is destroyed, which allows a later rebuild.
  if (!gMainWindow || !gMainWindow->vbox || menuBar) return;
  // A bar of an earlier main window went with it: start afresh.
  if (items) g_tree_destroy(items);
  for (GtkWidget*& slot : slots) slot = nullptr;
  menuBar = gtk_menu_bar_new();
  g_object_add_weak_pointer(G_OBJECT(menuBar), reinterpret_cast<gpointer*>(&menuBar));
  gtk_box_pack_start(GTK_BOX(gMainWindow->vbox), menuBar, FALSE, TRUE, 0);
  gtk_widget_show(menuBar);
  // A table that is already realized is made native now; otherwise it is made native once it is
  // realized.
  if (GtkWidget* table = gMainWindow->drawingArea) {
    if (GTK_WIDGET_REALIZED(table))
      MakeTableWindowNative(table, nullptr);
    else
      g_signal_connect_after(table, "realize", G_CALLBACK(MakeTableWindowNative), nullptr);
  }
  items = g_tree_new(CompareIntKeys);

  // One accelerator group is shared by every menu and added to the window.
  accelGroup = gtk_accel_group_new();
  gtk_window_add_accel_group(GTK_WINDOW(gMainWindow->window), accelGroup);

  for (int32_t base : kMenuTitles) {
    GtkWidget* title = gtk_menu_item_new_with_label(MenuLabel(base));
    gtk_menu_shell_append(GTK_MENU_SHELL(menuBar), title);
    gtk_widget_show(title);
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), accelGroup);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), menu);
    switch (base) {
      case kFileMenu:
        BuildFileMenu(menu);
        // The window and the menus hold the group from here on.
        g_object_unref(accelGroup);
        break;
      case kEditMenu: BuildEditMenu(menu); break;
      case kOptionsMenu: BuildOptionsMenu(menu); break;
      case kGamesMenu: BuildGamesMenu(menu); break;
      case kRecordsMenu: BuildRecordsMenu(menu); break;
      default: BuildHelpMenu(menu); break;
    }
  }
  buildWord = 0;
}

void QELMenu::BuildFileMenu(GtkWidget* menu) {
  AddMenuItem(kFileMenu, 0, menu, TRUE);   // new deal
  AddMenuItem(kFileMenu, 1, menu, FALSE);
  AddMenuItem(kFileMenu, 2, menu, TRUE);   // replay
  AddMenuItem(kFileMenu, 3, menu, FALSE);
  AppendSeparator(menu);
  // Quit is labelled with MENU text 5 rather than id + 1, and is entered in File's slot 5 under
  // its command id.
  Enter(kFileMenu, kCmdQuit, kCmdQuit, NewMenuItem(menu, MenuLabel(kQuitLabel), kCmdQuit, TRUE));
}

void QELMenu::BuildEditMenu(GtkWidget* menu) {
  // Sensitivity here reflects the state at build time. UpdateUndoRedoItems keeps it in step
  // afterwards.
  AddMenuItem(kEditMenu, 0, menu, gCanUndo == 1);
  AddMenuItem(kEditMenu, 1, menu, gCanRedo == 1);
}

void QELMenu::BuildOptionsMenu(GtkWidget* menu) {
  AddMenuItem(kOptionsMenu, 0, menu, FALSE);
  AddMenuItem(kOptionsMenu, 1, menu, FALSE);
  AppendSeparator(menu);
  // With the mixer closed, the sound item is insensitive and unchecked, whatever gSoundOn says.
  const bool mixerOpen = gSoundOpen != 0;
  struct Check {
    int32_t id;
    gboolean sensitive;
    gboolean on;
  };
  const Check checks[] = {
      {kCmdInvertShift, TRUE, gInvertShiftHilite != 0},
      {kCmdSound, mixerOpen, mixerOpen && gSoundOn},
      {kCmdAnimate, FALSE, TRUE},
      {kCmdWinnableOnly, FALSE, gWinnableOnlyOption != 0},
  };
  // Each check item sits in slot id - 200 of Options, under its command id. For example, kCmdSound
  // (204) goes in slot 4.
  for (const Check& check : checks)
    Enter(kOptionsMenu, check.id - kOptionsMenu, check.id,
          NewCheckMenuItem(menu, MenuLabel(check.id), check.id, check.sensitive, check.on));
  AppendSeparator(menu);
  // Labels and keys one below the ids (the ids skip the statistics' 209).
  struct Dialog {
    int32_t id;
    int32_t label;
    int32_t key;
    gboolean sensitive;
  };
  // Each entry's key is the one Item looks it up by and its label a MENU text, both set apart from
  // its command. For example, display runs command 210 but is labelled with text 209 and entered
  // under key 209.
  const Dialog dialogs[] = {
      {kCmdBackgrounds, 207, 207, TRUE},
      {kCmdDisplay, 209, 209, TRUE},
      {kCmdMusic, 210, 211, FALSE},
  };
  for (const Dialog& dialog : dialogs)
    Enter(kOptionsMenu, dialog.key - kOptionsMenu, dialog.key,
          NewMenuItem(menu, MenuLabel(dialog.label), dialog.id, dialog.sensitive));
}

void QELMenu::BuildGamesMenu(GtkWidget* menu) {
  GSList* group = nullptr;
  // Each radio item joins the group returned for the item made before it, so all 23 game items
  // form one group.
  for (int32_t id = kCmdFirstGame; id <= kCmdLastGame; ++id) {
    GtkWidget* item = gtk_radio_menu_item_new_with_label(group, MenuLabel(id));
    group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(item));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    gtk_widget_show(item);
    Enter(kGamesMenu, id - kGamesMenu, id, item);
    // Only FreeCell and Klondike can be chosen; every other game item is insensitive.
    const bool playable = id == kCmdFirstGame + kFreeCellGameType || id == kCmdFirstGame + kKlondikeGameType;
    if (!playable) gtk_widget_set_sensitive(item, FALSE);
  }
  CheckCurrentGameItem();
  // Connected only now: setting the current item must not choose it.
  for (int32_t id = kCmdFirstGame; id <= kCmdLastGame; ++id)
    g_signal_connect(Item(id), "toggled", G_CALLBACK(MenuItemActivated), GINT_TO_POINTER(id));
}

void QELMenu::BuildRecordsMenu(GtkWidget* menu) {
  popupMenu = menu;
  // Three items with commands 400 to 402, labels 401 to 403, built insensitive.
  for (int index = 0; index < 3; ++index) AddMenuItem(kRecordsMenu, index, menu, FALSE);
  // Statistics runs command 209 but is labelled with text 208, entered under key 208 and stored in
  // slot 3.
  Enter(kRecordsMenu, 3, kStatisticsLabel,
        NewMenuItem(menu, MenuLabel(kStatisticsLabel), kCmdStatistics, TRUE));
}

void QELMenu::BuildHelpMenu(GtkWidget* menu) {
  // Help items 501 to 503 are labelled with their own ids (not id + 1) and stored in slots 1 to 3.
  for (int32_t id = kCmdAbout; id <= kCmdCredits; ++id)
    Enter(kHelpMenu, id - kHelpMenu, id, NewMenuItem(menu, MenuLabel(id), id, TRUE));
}

// --- commands ----------------------------------------------------------------------

void QELMenu::DoCommand(int32_t id) {
  // Choosing a game turns the random-game-type option off. When the player declines to abandon the
  // deal, ChangeGame puts the radio mark back.
  if (id >= kCmdFirstGame && id <= kCmdLastGame) {
    if (gRandomGameTypeOption) {
      gRandomGameTypeOption = 0;
      CheckCurrentGameItem();
    }
    ChangeGame(static_cast<int16_t>(id - kCmdFirstGame), kAbandonDealAlert);
    return;
  }
  switch (id) {
    case kCmdNewDeal:
      // A new deal is a change to the current type, so it asks the same confirmation.
      ChangeGame(static_cast<int16_t>(gGameType), kAbandonDealAlert);
      break;
    case kCmdReplay:
      if (gGame) NewGame(0, 1);
      break;
    case kCmdQuit:
      QuitWithPicture();
      break;
    case kCmdUndo:
      // Undo and redo run only with a game and when gCanUndo or gCanRedo is exactly 1. The
      // highlight is kept across the redraw.
      if (gGame && gCanUndo == 1) KeepingHilite([] { gUndoManager.Undo(); });
      break;
    case kCmdRedo:
      if (gGame && gCanRedo == 1) KeepingHilite([] { gUndoManager.Redo(); });
      break;
    case kCmdInvertShift:
      // The option flips, then UpdateCheckItems brings the check marks back in step under
      // MenuUpdate.
      gInvertShiftHilite = gInvertShiftHilite ? 0 : 1;
      UpdateCheckItems();
      break;
    case kCmdSound:
      SwitchSound();
      break;
    case kCmdBackgrounds:
      KeepingHilite(ShowBackgroundDialog);
      break;
    case kCmdDisplay:
      KeepingHilite(ShowDisplayDialog);
      break;
    case kCmdMusic:
      ShowMusicDialog();
      break;
    case kCmdStatistics:
      ShowStatisticsOfCurrentGame();
      break;
    case kCmdAbout:
      PlayRandomClickSound();
      ShowAboutBox();
      break;
    case kCmdHelp:
      ShowHelp();
      break;
    case kCmdCredits:
      ShowPicturePopup(kCreditsPicture, kProgramNameString, 0);
      break;
    default:
      break;
  }
}

void QELMenu::SetItemActive(int32_t key, bool on) {
  GtkWidget* item = Item(key);
  if (!item || !GTK_IS_CHECK_MENU_ITEM(item)) return;
  MenuUpdate update;
  // MenuUpdate makes MenuItemActivated ignore the signal this change fires. In a radio group, that
  // includes the signal from the item switched off.
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), on);
}

void QELMenu::CheckCurrentGameItem() { SetItemActive(kCmdFirstGame + gGameType, true); }

void QELMenu::UpdateCheckItems() {
  // With the mixer closed, the sound item is left as it was.
  if (gSoundOpen) SetItemActive(kCmdSound, gSoundOn != 0);
  SetItemActive(kCmdInvertShift, gInvertShiftHilite != 0);
}

void QELMenu::UpdateUndoRedoItems() {
  if (GtkWidget* undo = Item(kCmdUndo)) gtk_widget_set_sensitive(undo, gCanUndo == 1);
  if (GtkWidget* redo = Item(kCmdRedo)) gtk_widget_set_sensitive(redo, gCanRedo == 1);
}

// --- changing the deal -------------------------------------------------------------------

int16_t ChangeGame(int16_t type, int32_t alert) {
  // Asks only when a move was made, the deal is not won and the confirm option is exactly 1.
  if (gMoveMade && !gGameWon && gConfirmAbandonOption == 1 && !ConfirmAction(alert, 1)) {
    // The Games menu's mark goes back to the deal that stays.
    gMenuBar.CheckCurrentGameItem();
    return 0;
  }
  // The abandoned deal's result and the new deal are saved together: stopped
  // anywhere before the new deal is saved, the program comes back to the
  // abandoned deal with nothing counted.
  PlayerSave save;
  // Only a deal that is on the table and not won gets a result recorded.
  if (!gGameWon && gGame) {
    RecordGameResult(1);
    if (gMoveMade) FinishGameNotWon();  // the deal counts as abandoned
  }
  gGameInProgress = 0;
  gChallengeActive = 0;
  if (gGameType != static_cast<uint16_t>(type)) gGameType = static_cast<uint16_t>(type);
  // The radio mark follows the new type without running its command.
  gMenuBar.CheckCurrentGameItem();
  gRandomBackgroundChosen = 0;
  NewGame(0, 0);
  return 1;
}

// --- entry points ------------------------------------------------------------------------

void BuildMenuBar() { gMenuBar.Build(); }
// Free functions through which start-up and the engine reach the single gMenuBar.
void UpdateMenuChecks() { gMenuBar.UpdateCheckItems(); }
void CheckCurrentGameItem() { gMenuBar.CheckCurrentGameItem(); }
void UpdateUndoRedoItems() { gMenuBar.UpdateUndoRedoItems(); }
