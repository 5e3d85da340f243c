// The sounds of game events, each played once through PlaySound while event
// sounds are on and never while they are off: a question, an alert, the
// About command's click, a won and a lost deal, the statistics shown on
// request, and the picture after more than ten deals.  Without an open mixer
// every sound asked for is kept in the sound cache with an empty sample, so
// the cache tells what was asked for.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>
#include <functional>

#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/NewGame.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/QELMenu.h"
#include "shell/SoundCache.h"
#include "shell/Statistics.h"
#include "shell/dialogs/DialogKit.h"
#include "support/DialogAnswer.h"
#include "support/HeadlessGame.h"
#include "support/ToolkitTest.h"

namespace {

// Closes the next dialog or picture pop-up that takes the input: OK where
// it has the button, else a click on the picture.
void CloseNextWindow(bool* shown) {
  qeltest::OnNextDialog([shown](GtkWidget* window) {
    *shown = true;
    if (qeltest::ClickButton(window, StringText(100))) return;
    GdkEvent* event = gdk_event_new(GDK_BUTTON_RELEASE);
    event->button.window = GDK_WINDOW(g_object_ref(gtk_bin_get_child(GTK_BIN(window))->window));
    event->button.button = 1;
    event->button.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
  });
}

class EventSounds : public qeltest::ToolkitTest {
 protected:
  void SetUp() override {
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
    table.Deal(kKlondikeGameType, 1234, false);
    gGameTimer.Stop();
    gSoundOn = 1;  // the mixer stays closed: sounds are noted, not heard
  }
  void TearDown() override {
    gSoundCache.Clear();
    gGameWon = 0;
    gEventSoundsOn = 1;
  }

  // With a blank current player, who is shown no results after a deal.
  qeltest::HeadlessGame table{4, qeltest::HeadlessGame::kNoBuffers};
};

TEST_F(EventSounds, EachEventPlaysItsSoundOnlyWithEventSoundsOn) {
  PlayerStatistics& s = gCurrentPlayer->stats;
  struct Row {
    const char* event;
    std::function<void()> act;
    bool window;          // a dialog or picture comes up (and is closed)
    int32_t first, count;  // the sound: first + a random 0 .. count - 1
    int16_t sounds;        // sounds asked for in all
  };
  const Row rows[] = {
      {"a question", [] { ConfirmAction(11000, 1); }, true, 10000, 2, 1},
      {"an alert", [] { ShowAlert(16); }, true, 14500, 1, 1},
      {"the About command", [] { gMenuBar.DoCommand(501); }, true, 14001, 5, 1},
      {"a won deal", [] { gGameWon = 1, FinishGame(); }, false, 12100, 4, 1},
      {"a lost deal", [] { gGameWon = 0, FinishGameNotWon(); }, false, 12200, 4, 1},
      {"the statistics on request", [] { ShowStatistics(kKlondikeGameType); }, true, 13700, 3, 1},
      // The won sound, then the picture's.
      {"a won deal after more than ten", [&] { s.played[0] = 6, s.played[1] = 5, gGameWon = 1, FinishGame(); },
       true, 14003, 1, 2},
  };
  for (uint8_t on : {1, 0}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.event) + (on ? ", event sounds on" : ", event sounds off"));
      std::memset(static_cast<void*>(&s), 0, sizeof s);
      gEventSoundsOn = on;
      gSoundCache.Clear();
      gLastSoundId = -1;
      bool shown = false;
      if (row.window) CloseNextWindow(&shown);
      row.act();
      EXPECT_EQ(shown, row.window);
      if (!on) {
        EXPECT_EQ(gSoundCache.Count(), 0);
        continue;
      }
      EXPECT_EQ(gSoundCache.Count(), row.sounds);
      EXPECT_GE(gLastSoundId, row.first);
      EXPECT_LT(gLastSoundId, row.first + row.count);
    }
  }
}

}  // namespace
