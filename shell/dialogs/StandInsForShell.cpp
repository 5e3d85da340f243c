// Stand-ins for what the background catalogue, the table buttons and the
// picture pop-ups use from parts of the program that are not built yet:
// the dialog kit's modal loop, picture loading and pending alert, the change
// of game, the help dialog, and the preferences record.  Each does the least
// that keeps the program honest; each goes when its owner's code arrives.
#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "engine/NewGame.h"
#include "engine/table/BackgroundServices.h"
#include "engine/table/ButtonServices.h"
#include "framework/ResourcePath.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/ModalDialogKit.h"

// --- dialog kit -------------------------------------------------------------------

// Replaced by the dialog kit's pending alert, which ShowPendingAlert shows.
int16_t gPendingAlertID = 0;

namespace {

GtkWidget* gStandInDialogGrabHolder = nullptr;

gboolean StandInDialogDelete(GtkWidget* dialog, GdkEvent*, gpointer) {
  if (gtk_grab_get_current() == dialog) gtk_main_quit();
  return TRUE;
}

}  // namespace

// Replaced by the dialog kit's modal loop (focus and music handling, the
// music idle callback); this one has no idle callback and answers tag 0.
guint RunModalDialog(GtkWidget* dialog) {
  g_signal_connect(dialog, "delete_event", G_CALLBACK(StandInDialogDelete), nullptr);
  gStandInDialogGrabHolder = gtk_grab_get_current();
  if (gStandInDialogGrabHolder) gtk_grab_remove(gStandInDialogGrabHolder);
  gtk_grab_add(dialog);
  gtk_widget_show(dialog);
  gtk_main();
  if (gStandInDialogGrabHolder) gtk_grab_add(gStandInDialogGrabHolder);
  gStandInDialogGrabHolder = nullptr;
  return 0;
}

void EndModalDialog(GtkWidget* dialog, guint tag) {
  gtk_widget_hide(dialog);
  gtk_grab_remove(dialog);
  if (tag != 0) g_source_remove(tag);
  gtk_widget_destroy(dialog);
  gtk_main_iteration_do(FALSE);
}

void DialogCancelClicked(GtkWidget*, gpointer) { gtk_main_quit(); }

GdkPixmap* LoadPixmapResource(GtkWidget*, int32_t number) {
  std::string path;
  if (!GetPicturePath(number, &path)) return nullptr;
  GdkWindow* reference = gdk_get_default_root_window();
  if (gMainWindow && gMainWindow->window && gtk_widget_get_toplevel(gMainWindow->window)->window)
    reference = gtk_widget_get_toplevel(gMainWindow->window)->window;
  return gdk_pixmap_colormap_create_from_xpm(reference, gdk_colormap_get_system(), nullptr, nullptr,
                                             path.c_str());
}

// --- menus and help ------------------------------------------------------------------

// Replaced by the menu bar's ChangeGame: until then no confirmation is asked
// and no abandoned deal is recorded; the new deal is dealt at once.
int32_t ChangeGame(int16_t, int16_t) {
  gGameInProgress = 0;
  NewGame(0, 0);
  return 1;
}

// Replaced by the help dialog; until then help does not open.
void ShowHelp() {}

// --- preferences record --------------------------------------------------------------

// Replaced by the preferences file's record: until then the background
// fields are not kept and nothing is written.
void SetPrefsBackgroundFiles(int16_t, char* const*) {}
void SetPrefsBackgroundCounts(int16_t, int16_t, int16_t) {}
int32_t WritePrefsData() { return 0; }
