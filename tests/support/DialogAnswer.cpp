/*
 * Answers modal dialogs from a GLib timeout. Watch allocates a Watcher and registers LookForDialog
 * every 20 ms. Each tick checks whether a visible window other than the main window holds the GTK
 * grab; if so it runs the action once, otherwise it counts down. The Watcher deletes itself when
 * its timeout stops. Answers click the button whose label matches a loaded string, or send an
 * Escape key release or a delete event to the dialog's window.
 */
#include "support/DialogAnswer.h"

#include <gdk/gdkkeysyms.h>

#include "framework/StringResources.h"
#include "shell/QELWindow.h"

namespace qeltest {

namespace {

struct Watcher {
  std::function<void(GtkWidget*)> act;
  int ticksLeft;
};

// A missing resource gives an empty label instead of a null pointer.
const char* String(int id) {
  const char* text = nullptr;
  return GetIndString(id, &text) && text ? text : "";
}

// Depth-first over every child, internal ones included, so texts come in widget order.
void Collect(GtkWidget* widget, gpointer data) {
  auto* texts = static_cast<std::vector<std::string>*>(data);
  if (GTK_IS_LABEL(widget)) texts->push_back(gtk_label_get_text(GTK_LABEL(widget)));
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), Collect, data);
}

struct ButtonSearch {
  std::string label;
  GtkWidget* found = nullptr;
};

void FindButton(GtkWidget* widget, gpointer data) {
  auto* search = static_cast<ButtonSearch*>(data);
  // forall keeps visiting siblings after a match; this early return makes the first match win.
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

void Send(GtkWidget* dialog, GdkEventType type) {
  GdkEvent* event = gdk_event_new(type);
  // gdk_event_free drops the event's reference to its window, so one is taken here first.
  event->any.window = GDK_WINDOW(g_object_ref(dialog->window));
  event->any.send_event = TRUE;
  // Only the key release carries Escape; GDK_DELETE stands for the close box.
  if (type == GDK_KEY_RELEASE) event->key.keyval = GDK_Escape;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

gboolean LookForDialog(gpointer data) {
  auto* watcher = static_cast<Watcher*>(data);
  GtkWidget* grab = gtk_grab_get_current();
  // The main window is excluded so its own grab is not taken for a dialog; a hidden grab window is
  // not answered.
  const bool dialogUp = grab && GTK_IS_WINDOW(grab) && (!gMainWindow || grab != gMainWindow->window) &&
                        GTK_WIDGET_VISIBLE(grab);
  if (!dialogUp) {
    // TRUE keeps the timeout running. When the ticks run out, FALSE removes it, and the Watcher is
    // freed here because nothing else holds it.
    if (--watcher->ticksLeft > 0) return TRUE;
    delete watcher;
    return FALSE;
  }
  watcher->act(grab);
  delete watcher;
  return FALSE;
}

// Looks for the dialog every 20 ms, ticks times at the most.
void Watch(std::function<void(GtkWidget*)> act, int ticks) {
  g_timeout_add(20, LookForDialog, new Watcher{std::move(act), ticks});
}

}  // namespace

void AnswerNextDialog(Answer answer, SeenDialog* seen) {
  // For about five seconds.
  Watch(
      [answer, seen](GtkWidget* dialog) {
        if (seen) {
          seen->shown = true;
          const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
          seen->title = title ? title : "";
          Collect(dialog, &seen->texts);
        }
        AnswerDialog(dialog, answer);
      },
      250);
}

void OnNextDialog(std::function<void(GtkWidget*)> act) { Watch(std::move(act), 500); }

void AnswerDialog(GtkWidget* dialog, Answer answer) {
  switch (answer) {
    case Answer::kOk:
    case Answer::kCancel:
      // A label that matches no button leaves ClickButton's false unchecked, and the dialog stays
      // open.
      ClickButton(dialog, String(answer == Answer::kOk ? 100 : 101));
      break;
    case Answer::kEscape:
      Send(dialog, GDK_KEY_RELEASE);
      break;
    case Answer::kCloseBox:
      Send(dialog, GDK_DELETE);
      break;
  }
}

bool ClickButton(GtkWidget* dialog, const std::string& label) {
  ButtonSearch search;
  search.label = label;
  FindButton(dialog, &search);
  if (!search.found) return false;
  gtk_button_clicked(GTK_BUTTON(search.found));
  return true;
}

}  // namespace qeltest
