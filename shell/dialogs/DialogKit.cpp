/*
 * Provides the building blocks of the shell's modal dialogs, along with the loading of numbered
 * pictures. A dialog is a centred window, transient for the main window, whose OK/Cancel row
 * stores 1 through the caller's int on OK. RunModalDialog grabs input and nests gtk_main until OK,
 * Cancel, Escape or the close box quits it, then returns the tag of a music tick. EndModalDialog
 * removes that tick and hides, ungrabs and destroys the window, so the caller reads its result
 * between the two calls. Pictures are looked up by number and loaded from XPM files into pixmaps
 * for the reference window.
 */
#include "shell/dialogs/DialogKit.h"

#include <gdk/gdkkeysyms.h>

#include <string>

#include "framework/ResourcePath.h"
#include "framework/Toplevel.h"
#include "shell/QELWindow.h"
#include "shell/QuitSignals.h"
#include "shell/SoundCache.h"
#include "shell/WindowOperations.h"

namespace {

// The window dialogs are transient for: the main window made at start-up
// (it exists before anything can ask a question).
GtkWindow* DialogParent() {
  // Falls back to the top-level widget; with neither, the dialog gets no parent.
  if (gMainWindow && gMainWindow->window) return GTK_WINDOW(gMainWindow->window);
  if (gToplevelWidget) return GTK_WINDOW(gToplevelWidget);
  return nullptr;
}

}  // namespace

// --- the kit ---------------------------------------------------------------------

GtkWidget* CreateDialogWindow(const char* title) {
  GtkWidget* dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_type_hint(GTK_WINDOW(dialog), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_container_set_border_width(GTK_CONTAINER(dialog), 10);
  gtk_window_set_title(GTK_WINDOW(dialog), title ? title : "");
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  if (GtkWindow* parent = DialogParent()) gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
  return dialog;
}

GtkWidget* CreateOkCancelButtons(GtkWidget* dialog, int* result) {
  GtkWidget* box = gtk_hbutton_box_new();
  gtk_button_box_set_layout(GTK_BUTTON_BOX(box), GTK_BUTTONBOX_SPREAD);
  gtk_widget_show(box);

  GtkWidget* ok = gtk_button_new_with_label(StringText(kOkString));
  gtk_box_pack_start(GTK_BOX(box), ok, TRUE, TRUE, 5);
  GTK_WIDGET_SET_FLAGS(ok, GTK_CAN_DEFAULT | GTK_CAN_FOCUS);
  g_signal_connect(ok, "clicked", G_CALLBACK(DialogOkClicked), result);
  gtk_widget_show(ok);
  // OK starts with the focus, so it is the button the keyboard acts on first.
  gtk_window_set_focus(GTK_WINDOW(dialog), ok);

  GtkWidget* cancel = gtk_button_new_with_label(StringText(kCancelString));
  gtk_box_pack_start(GTK_BOX(box), cancel, TRUE, TRUE, 5);
  g_signal_connect(cancel, "clicked", G_CALLBACK(DialogCancelClicked), nullptr);
  gtk_widget_show(cancel);
  return box;
}

guint RunModalDialog(GtkWidget* dialog) {
  g_signal_connect(dialog, "focus_in_event", G_CALLBACK(DialogFocusIn), nullptr);
  g_signal_connect(dialog, "focus_out_event", G_CALLBACK(DialogFocusOut), nullptr);
  g_signal_connect(dialog, "delete_event", G_CALLBACK(DialogDeleteEvent), nullptr);
  // A short timeout rather than an idle callback: an idle callback that
  // stays installed would run without pause and keep a core busy.
  const guint tag = g_timeout_add(kDialogMusicTickMs, DialogIdle, nullptr);

  // A grab held before, such as another dialog's, is lifted for this run and given back
  // afterwards, so input returns to that window when this dialog ends.
  GtkWidget* former = gtk_grab_get_current();
  if (former) gtk_grab_remove(former);
  gtk_grab_add(dialog);
  gtk_widget_show(dialog);

  // Once the program is asked to end, nothing waits for the player.
  if (!QuitRequested()) gtk_main();

  if (former) gtk_grab_add(former);
  // The tick's tag goes to EndModalDialog, which removes it.
  return tag;
}

void EndModalDialog(GtkWidget* dialog, guint tag) {
  gtk_widget_hide(dialog);
  gtk_grab_remove(dialog);
  g_source_remove(tag);
  gtk_widget_destroy(dialog);
  // Handle what the dialog left pending, without waiting for new events:
  // a bounded number of passes, since the 50 ms tick may keep adding work.
  for (int pass = 0; pass < 100 && gtk_events_pending(); ++pass) gtk_main_iteration_do(FALSE);
}

gboolean DialogDeleteEvent(GtkWidget* widget, GdkEvent*, gpointer) {
  // Only the dialog that holds the grab ends the nested loop, and the window itself is kept.
  if (gtk_grab_get_current() == widget) gtk_main_quit();
  return TRUE;  // the window goes only through EndModalDialog
}

void DialogOkClicked(GtkWidget*, gpointer result) {
  // result may be null, in which case only the loop ends.
  if (result) *static_cast<int*>(result) = 1;
  gtk_main_quit();
}

void DialogCancelClicked(GtkWidget*, gpointer) { gtk_main_quit(); }

gboolean DialogKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer data) {
  // Escape does the same as Cancel; other keys pass on to further handlers.
  if (event->keyval == GDK_Escape) {
    DialogCancelClicked(widget, data);
    return TRUE;
  }
  return FALSE;
}

gboolean DialogFocusIn(GtkWidget*, GdkEventFocus*, gpointer) {
  PauseMusic(1);
  return FALSE;
}

gboolean DialogFocusOut(GtkWidget*, GdkEventFocus*, gpointer) {
  PauseMusic(0);
  return FALSE;
}

gboolean DialogIdle(gpointer) {
  MusicTick();
  // Returning TRUE keeps the timeout running until EndModalDialog removes it.
  return TRUE;
}

// --- pictures ----------------------------------------------------------------------

void LoadPixmapResourceMasked(GtkWidget*, int32_t number, GdkPixmap** pixmap, GdkBitmap** mask) {
  *pixmap = nullptr;
  // The outputs are cleared first, so every early return leaves a null pixmap and mask.
  if (mask) *mask = nullptr;
  std::string path;
  if (!GetPicturePath(number, &path)) return;
  GdkWindow* window = GetReferenceWindow();
  if (!window) return;
  *pixmap = gdk_pixmap_colormap_create_from_xpm(window, gdk_colormap_get_system(), mask, nullptr,
                                                path.c_str());
  if (!*pixmap && mask) *mask = nullptr;
}

GdkPixmap* LoadPixmapResource(GtkWidget* widget, int32_t number) {
  GdkPixmap* pixmap = nullptr;
  LoadPixmapResourceMasked(widget, number, &pixmap, nullptr);
  return pixmap;
}

GtkWidget* CreatePixmapWidgetIfPresent(int32_t number) {
  GdkPixmap* pixmap = nullptr;
  GdkBitmap* mask = nullptr;
  LoadPixmapResourceMasked(nullptr, number, &pixmap, &mask);
  if (!pixmap) return nullptr;
  GtkWidget* image = gtk_image_new_from_pixmap(pixmap, mask);
  // The image holds its own references, so the loader's references are released.
  g_object_unref(pixmap);
  if (mask) g_object_unref(mask);
  gtk_widget_show(image);
  return image;
}

GtkWidget* CreatePixmapWidget(GtkWidget*, int32_t number) {
  GtkWidget* image = CreatePixmapWidgetIfPresent(number);
  // g_error ends the program, so this function never returns null.
  if (!image) g_error("Couldn't create pixmap.");
  return image;
}
