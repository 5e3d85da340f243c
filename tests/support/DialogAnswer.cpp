#include "support/DialogAnswer.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "framework/StringResources.h"
#include "shell/QELWindow.h"

namespace qeltest {

namespace {

struct Watcher {
  Answer answer;
  SeenDialog* seen;
  int ticksLeft;
};

const char* String(int id) {
  const char* text = nullptr;
  return GetIndString(id, &text) && text ? text : "";
}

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
  event->any.window = GDK_WINDOW(g_object_ref(dialog->window));
  event->any.send_event = TRUE;
  if (type == GDK_KEY_RELEASE) event->key.keyval = GDK_Escape;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

gboolean Watch(gpointer data) {
  auto* watcher = static_cast<Watcher*>(data);
  GtkWidget* grab = gtk_grab_get_current();
  const bool dialogUp = grab && GTK_IS_WINDOW(grab) && (!gMainWindow || grab != gMainWindow->window) &&
                        GTK_WIDGET_VISIBLE(grab);
  if (!dialogUp) {
    if (--watcher->ticksLeft > 0) return TRUE;
    delete watcher;
    return FALSE;
  }
  if (watcher->seen) {
    watcher->seen->shown = true;
    const char* title = gtk_window_get_title(GTK_WINDOW(grab));
    watcher->seen->title = title ? title : "";
    Collect(grab, &watcher->seen->texts);
  }
  switch (watcher->answer) {
    case Answer::kOk:
    case Answer::kCancel: {
      ButtonSearch search;
      search.label = String(watcher->answer == Answer::kOk ? 100 : 101);
      FindButton(grab, &search);
      if (search.found) gtk_button_clicked(GTK_BUTTON(search.found));
      break;
    }
    case Answer::kEscape:
      Send(grab, GDK_KEY_RELEASE);
      break;
    case Answer::kCloseBox:
      Send(grab, GDK_DELETE);
      break;
  }
  delete watcher;
  return FALSE;
}

}  // namespace

void AnswerNextDialog(Answer answer, SeenDialog* seen) {
  // Every 20 ms, for about five seconds.
  g_timeout_add(20, Watch, new Watcher{answer, seen, 250});
}

}  // namespace qeltest
