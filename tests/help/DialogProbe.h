// Works a modal dialog from inside its nested main loop: the next dialog
// that takes the grab is handed to a function that reads and changes it and
// then closes it (a button click or Escape), as a player would.
#pragma once

#include <gtk/gtk.h>

#include <cstring>
#include <functional>
#include <string>

namespace probe {

struct Probe {
  std::function<void(GtkWidget*)> act;
  int triesLeft;
};

inline gboolean Watch(gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  GtkWidget* grab = gtk_grab_get_current();
  if (grab && GTK_IS_WINDOW(grab) && GTK_WIDGET_VISIBLE(grab)) {
    probe->act(grab);
    delete probe;
    return FALSE;
  }
  if (--probe->triesLeft > 0) return TRUE;
  delete probe;
  return FALSE;
}

// Arms the watcher for the next dialog (it gives up after about ten seconds).
inline void OnNextDialog(std::function<void(GtkWidget*)> act) {
  g_timeout_add(20, Watch, new Probe{std::move(act), 500});
}

struct Search {
  std::string label;
  GtkWidget* found;
};

inline void FindButton(GtkWidget* widget, gpointer data) {
  auto* search = static_cast<Search*>(data);
  if (search->found) return;
  if (GTK_IS_BUTTON(widget)) {
    const char* label = gtk_button_get_label(GTK_BUTTON(widget));
    if (label && search->label == label) {
      search->found = widget;
      return;
    }
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), FindButton, data);
}

// Clicks the button labelled label in dialog; false when there is none.
inline bool Click(GtkWidget* dialog, const char* label) {
  Search search{label, nullptr};
  FindButton(dialog, &search);
  if (!search.found) return false;
  gtk_button_clicked(GTK_BUTTON(search.found));
  return true;
}

}  // namespace probe
