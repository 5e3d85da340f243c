/*
 * Keeps the current menu bar in gMenu and reads item labels through the command map.
 */
#include "framework/WIBMenu.h"

#include <gtk/gtk.h>

#include <cstring>

WIBMenu* gMenu = nullptr;

WIBMenu::WIBMenu() : items(nullptr) { gMenu = this; }

WIBMenu::~WIBMenu() {
  // A later menu may already have taken gMenu.
  if (gMenu == this) gMenu = nullptr;
}

void WIBMenu::Build() {}

void WIBMenu::DoCommand(int32_t) {}

void WIBMenu::GetItemText(int32_t commandID, char* text) {
  text[0] = '\0';
  if (!items) return;
  auto* slot = static_cast<GtkWidget**>(g_tree_lookup(items, GINT_TO_POINTER(commandID)));
  if (!slot || !*slot) return;
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(*slot));
  // Any child that is not a label leaves text empty.
  if (label && GTK_IS_LABEL(label)) std::strcpy(text, gtk_label_get_text(GTK_LABEL(label)));
}
