/*
 * Builds a menu with one radio item per game type, labelled from MENU texts 303 onward, enables
 * only FreeCell and Klondike, and marks the requested type. It pops the menu up at a fixed place
 * through PlaceAtRight, photographs its toplevel, then pops it down, destroys it and syncs with
 * the display.
 */
#include "support/GamesMenuShot.h"

#include <gtk/gtk.h>

#include "engine/CGame.h"
#include "framework/StringResources.h"

namespace qeltest {

namespace {

enum : int32_t { kFirstGameLabel = 303 };

void PlaceAtRight(GtkMenu*, gint* x, gint* y, gboolean* pushIn, gpointer) {
  *x = 1300;
  *y = 20;
  *pushIn = FALSE;
}

}  // namespace

Shot GamesMenuMarking(int16_t type) {
  GtkWidget* menu = gtk_menu_new();
  GSList* group = nullptr;
  for (int t = 0; t < kNumGameTypes; ++t) {
    const char* label = nullptr;
    GetMenuText(kFirstGameLabel + t, &label);
    GtkWidget* item = gtk_radio_menu_item_new_with_label(group, label ? label : "");
    // The group is fetched after each item so that the next item joins the same radio group.
    group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(item));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    gtk_widget_set_sensitive(item, t == kFreeCellGameType || t == kKlondikeGameType);
    if (t == type) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
  }
  gtk_widget_show_all(menu);
  gtk_menu_popup(GTK_MENU(menu), nullptr, nullptr, PlaceAtRight, nullptr, 0, GDK_CURRENT_TIME);
  const Shot shot = ShootOwnWindow(gtk_widget_get_toplevel(menu));
  gtk_menu_popdown(GTK_MENU(menu));
  gtk_widget_destroy(menu);
  // The sync makes sure the menu has left the X server's screen before the caller takes another
  // shot.
  gdk_display_sync(gdk_display_get_default());  // gone from the screen, too
  return shot;
}

}  // namespace qeltest
