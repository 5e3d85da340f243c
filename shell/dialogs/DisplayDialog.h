// The display dialog: the window size (applied at once), the cursor style
// and the display switches.  OK keeps the switches and the cursor style;
// Cancel drops them and takes back a window size changed meanwhile.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// Lets the player choose the window size and the display options.
void ShowDisplayDialog();

// The "activate" handler of size item index (0-6, window size code index
// + 1): the main window takes that size and the table is laid out again.
// Choosing the current size does nothing.  Answers TRUE.
gboolean WindowSizeActivated(GtkWidget* item, gpointer index);
// How many of the seven sizes a screen width offers (the first ones).
int OfferedWindowSizes(int screenWidth);
// The size item shown for window size code (the last one offered when the
// code is not among them).
int ShownWindowSizeItem(int16_t code, int offered);

// One check button of the dialog in box: label and tooltip strings, its
// state from *setting, which its toggles then flip.
GtkWidget* MakeOptionCheck(int32_t label, int32_t tooltip, GtkWidget* box, GtkTooltips* tooltips, int* setting,
                           gboolean sensitive);
// Sets *flag to 1 when it was 0, to 0 otherwise.
void ToggleIntFlag(GtkWidget* widget, int* flag);

// The dialog with its widgets, unshown: its buttons and switches work on
// *local, OK and Cancel write *result.  The size menu and the two cursor
// buttons carry the widget names below.
struct DisplaySettings;
GtkWidget* MakeDisplayDialog(DisplaySettings* local, int* result);
inline constexpr char kWindowSizeMenuName[] = "window-size";
inline constexpr char kHandCursorButtonName[] = "hand-cursor";
inline constexpr char kArrowCursorButtonName[] = "arrow-cursor";

// The dialog's settings, one int each while the dialog runs.
struct DisplaySettings {
  int handCursor;
  int animation;
  int resultsDialog;
  int autoPlay;
  int scoreBox;
  int eventSounds;
  int displayOption;
};
// The settings as the program has them now.
DisplaySettings CurrentDisplaySettings();
// OK: the settings become the program's; the table is repainted when the
// score box or the card faces change.
void ApplyDisplaySettings(const DisplaySettings& settings);
// Draws the whole table again into its buffer and shows it.
void RepaintWholeTable();
