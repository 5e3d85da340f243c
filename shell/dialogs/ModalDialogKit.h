// The dialog kit's modal loop and picture loading, as the picture pop-ups and
// the splash window use them.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// Shows the dialog with the grab and runs a nested main loop until a handler
// ends it; answers the tag of the dialog's idle callback.
guint RunModalDialog(GtkWidget* dialog);
// Hides and destroys the dialog and removes its idle callback.
void EndModalDialog(GtkWidget* dialog, guint tag);
// Ends the nested loop of the dialog being run.
void DialogCancelClicked(GtkWidget* widget, gpointer data);
// Pixmap resource number loaded for the main window (no mask); null when it
// has no file or cannot be read.
GdkPixmap* LoadPixmapResource(GtkWidget* widget, int32_t number);
