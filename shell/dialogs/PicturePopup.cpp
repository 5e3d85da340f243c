/*
 * Shows one picture in a modal window until a mouse button is released over it, Return goes down
 * and then up inside it, or an optional time-out fires. ShowPicturePopup loads the pixmap, builds
 * the window around an event box, and blocks in RunModalDialog; each closing path ends that nested
 * loop, either through DialogCancelClicked or through gtk_main_quit. A pending time-out is then
 * removed before EndModalDialog. The two file-level flags are reset for each pop-up and shared by
 * its handlers, so only one pop-up can be tracked at a time. The remaining functions choose the
 * picture and title for the about box and the numbered pictures.
 */
#include "shell/dialogs/PicturePopup.h"

#include <gdk/gdkkeysyms.h>

#include "framework/StringResources.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "shell/SoundCache.h"
#include "shell/dialogs/CursorChoice.h"
#include "shell/dialogs/DialogKit.h"

namespace {

// Numbered pop-up pictures are kPopupPictures + n.
enum : int32_t { kProgramTitleString = 102, kTitlePicture = 32100, kPopupPictures = 3000 };
enum : int32_t { kPopupSound = 14003 };

// The time-out of the pop-up on the screen; 0 when it has none or it fired.
guint gPopupTimeout = 0;
// Set once Return went down while the pop-up shows.  The release of the
// Return that chose the pop-up from a menu (pressed before it appeared)
// must not close it at once.
bool gReturnDownInPopup = false;

// Falls back to the program title and then to an empty string.
const char* TitleText(int32_t title) {
  const char* text = nullptr;
  if (GetIndString(title, &text) && text) return text;
  if (GetIndString(kProgramTitleString, &text) && text) return text;
  return "";
}

// Any button release over the picture ends the pop-up; TRUE stops further handling of the event.
gboolean PopupButtonRelease(GtkWidget* widget, GdkEventButton*, gpointer data) {
  DialogCancelClicked(widget, data);
  return TRUE;
}

}  // namespace

// FALSE lets the key event go on to the default handlers.
gboolean PicturePopupKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
  if (event->keyval == GDK_Return) gReturnDownInPopup = true;
  return FALSE;
}

gboolean PicturePopupKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer data) {
  if (event->keyval == GDK_Return && gReturnDownInPopup) DialogCancelClicked(widget, data);
  return FALSE;
}

// Clears the tag first: returning FALSE removes the source, so ShowPicturePopup must not remove it
// again.
gboolean PicturePopupTimeout(gpointer) {
  gPopupTimeout = 0;
  gtk_main_quit();
  return FALSE;
}

void ShowPicturePopup(int32_t picture, int32_t title, uint32_t duration) {
  GdkPixmap* pixmap = LoadPixmapResource(nullptr, picture);
  if (!pixmap) {
    g_print("Failed to create pixmap.\n");
    return;
  }
  GtkWidget* dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_type_hint(GTK_WINDOW(dialog), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  // Kept over the main window when that window exists.
  if (gMainWindow && gMainWindow->window)
    gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(gtk_widget_get_toplevel(gMainWindow->window)));
  gtk_window_set_title(GTK_WINDOW(dialog), TitleText(title));

  GtkWidget* eventBox = gtk_event_box_new();
  gtk_widget_set_events(eventBox, GDK_BUTTON_RELEASE_MASK | GDK_KEY_RELEASE_MASK);
  gtk_container_add(GTK_CONTAINER(dialog), eventBox);
  g_signal_connect(eventBox, "button_release_event", G_CALLBACK(PopupButtonRelease), nullptr);
  // Reset before the key handlers are connected, so a Return already held down from an earlier key
  // press cannot close this pop-up.
  gReturnDownInPopup = false;
  g_signal_connect(dialog, "key_press_event", G_CALLBACK(PicturePopupKeyPress), nullptr);
  g_signal_connect(dialog, "key_release_event", G_CALLBACK(PicturePopupKeyRelease), nullptr);
  // duration is in milliseconds; 0 means the pop-up stays until the user closes it.
  if (duration != 0) gPopupTimeout = g_timeout_add(duration, PicturePopupTimeout, nullptr);

  gtk_widget_show(eventBox);
  GtkWidget* image = gtk_image_new_from_pixmap(pixmap, nullptr);
  // The image holds its own reference to the pixmap, so ours is dropped here.
  g_object_unref(pixmap);
  gtk_container_add(GTK_CONTAINER(eventBox), image);
  gtk_widget_show(image);

  const guint idleTag = RunModalDialog(dialog);
  // Closed before its time: a late time-out would end whatever loop runs
  // then, even the main loop.
  if (gPopupTimeout != 0) {
    g_source_remove(gPopupTimeout);
    gPopupTimeout = 0;
  }
  EndModalDialog(dialog, idleTag);
}

void ShowAboutBox() { ShowPicturePopup(kTitlePicture, kProgramTitleString, 0); }

// The normal cursor is set before the pop-up blocks.
void ShowPictureWithSound(int16_t n) {
  if (gEventSoundsOn) PlaySound(kPopupSound);
  SetNormalCursor();
  ShowPicturePopup(kPopupPictures + n, kProgramTitleString, 0);
}

void ShowPictureAfterTenGames() {
  if (!gCurrentPlayer) return;
  // Played counts 6 and 5 give 11 and show the picture; 5 and 5 give 10 and don't. Nothing records
  // that it was shown, so every later call shows it again.
  const uint32_t played = gCurrentPlayer->stats.played[0] + gCurrentPlayer->stats.played[1];
  if (played > 10) ShowPictureWithSound(2);
}

// Writes a, b, c and d to rect[0] through rect[3].
void SetRectFields(int32_t* rect, int32_t a, int32_t b, int32_t c, int32_t d) {
  rect[0] = a;
  rect[1] = b;
  rect[2] = c;
  rect[3] = d;
}
