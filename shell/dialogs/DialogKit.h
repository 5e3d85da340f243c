// The dialog kit: every dialog of the program is a centred window transient
// for the main window, with OK and Cancel buttons labelled from the string
// resources, run modally (the toolkit's grab moves to it and a nested main
// loop runs until a button, Escape or the close box ends it).  On top of it
// sit the question, the confirmation by alert number, the message dialog and
// the numbered alerts; beside it the picture loaders and small utilities
// that many parts share.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "framework/WIBRect.h"

// --- the kit ---------------------------------------------------------------------

// The labels of the OK and Cancel buttons.
enum : int32_t { kOkString = 100, kCancelString = 101 };

// A new dialog window: border 10, the title, centred on the screen and
// transient for the main window.
GtkWidget* CreateDialogWindow(const char* title);
// A shown button box with OK (string 100; focused; sets *result to 1) and
// Cancel (string 101).  Both end the dialog's run.
GtkWidget* CreateOkCancelButtons(GtkWidget* dialog, int* result);
// Shows the dialog with the grab and runs a nested main loop until a button,
// Escape or the close box ends it; answers the tag of the music upkeep that
// keeps running meanwhile, for EndModalDialog.
guint RunModalDialog(GtkWidget* dialog);
// Hides and destroys the dialog, stops the music upkeep and handles the
// events that are pending (without waiting for more).
void EndModalDialog(GtkWidget* dialog, guint tag);

// Signal handlers of the kit's dialogs.
gboolean DialogDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer data);
void DialogOkClicked(GtkWidget* widget, gpointer result);
void DialogCancelClicked(GtkWidget* widget, gpointer data);
gboolean DialogKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean DialogFocusIn(GtkWidget* widget, GdkEventFocus* event, gpointer data);
gboolean DialogFocusOut(GtkWidget* widget, GdkEventFocus* event, gpointer data);
gboolean DialogIdle(gpointer data);

// The period of the music upkeep while a dialog runs.
enum : guint { kDialogMusicTickMs = 50 };

// --- pictures ----------------------------------------------------------------------

// Loads PIXMAP number from the pictures folder; *pixmap (and *mask when not
// null) is null when the number has no picture or loading fails.  The widget
// is not read.
void LoadPixmapResourceMasked(GtkWidget* widget, int32_t number, GdkPixmap** pixmap,
                              GdkBitmap** mask);
// The pixmap alone, or null.
GdkPixmap* LoadPixmapResource(GtkWidget* widget, int32_t number);
// A shown image widget of the picture with its mask.  A picture that cannot
// be loaded is fatal ("Couldn't create pixmap.").
GtkWidget* CreatePixmapWidget(GtkWidget* widget, int32_t number);
// The same, or null when the picture cannot be loaded.
GtkWidget* CreatePixmapWidgetIfPresent(int32_t number);

// --- alerts ------------------------------------------------------------------------

// Icons of the dialogs (PIXMAP numbers).
enum : int32_t { kAlertIcon = 24001, kConfirmIcon = 24002, kInfoIcon = 24005 };

// OK and Cancel under the message, with an icon when icon is not 0.  1 after
// OK, 0 after Cancel, Escape or closing.
int ShowQuestionDialog(int32_t icon, const char* title, const char* message);
// Asks the confirmation of alert number (0 asks nothing); with playSound 1
// and event sounds on, a question sound first.  1 to go ahead, 0 to stop.
int ConfirmAction(int32_t number, int16_t playSound);
// The title and message strings and the icon of a confirmation; false for a
// number without a confirmation.
bool ConfirmationStrings(int32_t number, int32_t* title, int32_t* message, int32_t* icon);
// The message with one OK button.
void ShowMessageDialog(int32_t icon, const char* title, const char* message);
// Shows alert n: the message of string 1000 + n, with an OK button.
void ShowAlert(int16_t n);
// Shows an alert whose message its caller made (from the strings).
void ShowAlertMessage(const char* message);
// An alert number waiting to be shown (0 for none).
extern int16_t gPendingAlertID;
// Shows the alert waiting to be shown, when there is one (the number stays).
void ShowPendingAlert();

// --- utilities ---------------------------------------------------------------------

int Abs(int value);
float FloatAbs(float value);
// 1 when all four coordinates are equal.
int EqualRects(const WIBRect& a, const WIBRect& b);
// Waits ms milliseconds on the program's clock, asleep; the main loop does
// not run meanwhile.
void DelayMilliseconds(uint32_t ms);
// 2 to the power n for n of 1 or more, 1 otherwise.
int PowerOfTwo(int n);
// When the global error code is set: a beep, a debug note, and the code is
// cleared.
void CheckMemError();
// The text of string id, owned by the string table; empty when the string
// does not exist (so that it can be shown, compared or scanned safely).
const char* StringText(int32_t id);
// A new[] copy of string id, or null when it does not exist.
void GetStringResource(int32_t id, char** out);
// A new[] copy of string 800 + n, or null when it does not exist.
void GetStringResource800(int16_t n, char** out);
// A seed from the current type's won-seed list (the clock's seconds when the
// list is empty).
uint32_t PickWinnableDeal();
// One of the click sounds 14001-14005, at random, while event sounds are on.
void PlayRandomClickSound();
// Seeds the random generator from the millisecond clock.
void RandomizeSeed();
// The tableau's vertical spacing for the current window size: 1: 14,
// 2 and 3: 16, 4: 18, 5: 23, 6: 26, any other: 33.
int WindowSizeMetric();
// A random id 0..32766 that no record of the type in the preferences file
// uses yet.
int16_t UniqueResourceID(int32_t type);
