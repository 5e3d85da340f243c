// Picture pop-ups on a display: closing by time, by a click or by Return
// (never by Escape, nor by the release of a Return pressed before it
// showed), the title with its fallback, a picture that cannot be
// loaded, and a time-out that must not outlive its pop-up.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include <functional>
#include <string>

#include "framework/StringResources.h"
#include "shell/dialogs/PicturePopup.h"
#include "support/GdkTestEnv.h"
#include "support/ProjectData.h"

namespace {

// The pop-up window on the screen (the newest visible top-level window that
// has a title), or null.
GtkWindow* FindPopup() {
  GtkWindow* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    if (GTK_WIDGET_VISIBLE(GTK_WIDGET(window)) && gtk_window_get_title(window)) found = window;
  }
  g_list_free(windows);
  return found;
}

void SendKey(GtkWindow* window, GdkEventType type, guint keyval) {
  GdkEvent* event = gdk_event_new(type);
  event->key.window = GDK_WINDOW(g_object_ref(GTK_WIDGET(window)->window));
  event->key.keyval = keyval;
  event->key.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

void SendClick(GtkWindow* window) {
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
  GdkEvent* event = gdk_event_new(GDK_BUTTON_RELEASE);
  event->button.window = GDK_WINDOW(g_object_ref(box->window));
  event->button.button = 1;
  event->button.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// Runs `step` from the pop-up's loop, every 20 ms until it answers true.
struct Script {
  std::function<bool(GtkWindow*)> step;
  guint source = 0;
};

gboolean RunScript(gpointer data) {
  auto* script = static_cast<Script*>(data);
  GtkWindow* popup = FindPopup();
  if (!popup) return TRUE;
  if (script->step(popup)) {
    script->source = 0;
    return FALSE;
  }
  return TRUE;
}

class Popup : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    qeltest::UseProjectData();
  }
  void TearDown() override {
    if (script_.source) g_source_remove(script_.source);
    qeltest::ReleaseProjectData();
  }
  // Shows the pop-up with a script acting on it; answers the milliseconds
  // until it returned.
  gint64 Show(int32_t picture, int32_t title, uint32_t duration, std::function<bool(GtkWindow*)> step) {
    script_.step = std::move(step);
    script_.source = g_timeout_add(20, RunScript, &script_);
    const gint64 start = g_get_monotonic_time();
    ShowPicturePopup(picture, title, duration);
    return (g_get_monotonic_time() - start) / 1000;
  }
  Script script_;
};

TEST_F(Popup, ClosesByItselfWhenItsTimeIsUp) {
  std::string title;
  const gint64 ms = Show(3000, 102, 300, [&](GtkWindow* popup) {
    title = gtk_window_get_title(popup);
    return true;
  });
  EXPECT_GE(ms, 290);
  EXPECT_LT(ms, 20000);
  EXPECT_EQ(title, "Quillmoor Solitaire");
}

TEST_F(Popup, ReturnClosesItEscapeDoesNot) {
  int steps = 0;
  Show(3000, 102, 0, [&](GtkWindow* popup) {
    if (++steps == 1) {
      SendKey(popup, GDK_KEY_PRESS, GDK_Escape);
      SendKey(popup, GDK_KEY_RELEASE, GDK_Escape);
      return false;  // still open at the next step
    }
    SendKey(popup, GDK_KEY_PRESS, GDK_Return);
    SendKey(popup, GDK_KEY_RELEASE, GDK_Return);
    return true;
  });
  EXPECT_EQ(steps, 2);
}

TEST_F(Popup, TheReleaseOfTheReturnThatChoseItLeavesItOpen) {
  // Chosen from a menu with Return: the key went down before the pop-up
  // showed, and comes up over it.
  int steps = 0;
  Show(32100, 102, 0, [&](GtkWindow* popup) {
    if (++steps == 1) {
      SendKey(popup, GDK_KEY_RELEASE, GDK_Return);
      return false;  // still open at the next step
    }
    SendKey(popup, GDK_KEY_PRESS, GDK_Return);
    SendKey(popup, GDK_KEY_RELEASE, GDK_Return);
    return true;
  });
  EXPECT_EQ(steps, 2);
}

TEST_F(Popup, AClickClosesItAndAMissingTitleFallsBackToTheProgramsName) {
  std::string title;
  Show(32100, 99999, 0, [&](GtkWindow* popup) {
    title = gtk_window_get_title(popup);
    SendClick(popup);
    return true;
  });
  EXPECT_EQ(title, "Quillmoor Solitaire");
}

gboolean NoteGuard(gpointer data) {
  *static_cast<bool*>(data) = true;
  gtk_main_quit();
  return FALSE;
}

TEST_F(Popup, ClosedEarlyItsTimeOutEndsNoLaterLoop) {
  Show(3000, 102, 200, [&](GtkWindow* popup) {
    SendKey(popup, GDK_KEY_PRESS, GDK_Return);
    SendKey(popup, GDK_KEY_RELEASE, GDK_Return);
    return true;
  });
  // A loop that only its own guard may end: a time-out left behind by the
  // pop-up would end it first.
  bool guardEnded = false;
  g_timeout_add(600, NoteGuard, &guardEnded);
  gtk_main();
  EXPECT_TRUE(guardEnded);
}

TEST_F(Popup, APictureThatCannotBeLoadedShowsNothing) {
  ::testing::internal::CaptureStdout();
  ShowPicturePopup(4999, 102, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to create pixmap.\n");
}

}  // namespace
