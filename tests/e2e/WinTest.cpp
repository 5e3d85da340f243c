// A FreeCell deal won in the real program by dragging its cards with the
// real pointer, as a player does: the stored winning moves of a seed, each
// made where the same deal in this process (with the same automatic play)
// shows the card, and the screen compared with that copy after every move.
// The player's statistics in the preferences file are then what the rules
// of recording a first win make of a new player's, and the results dialog
// that came up at the win shows them with the pictures those rules choose:
// it looks as the dialog built here from the statistics and pictures
// worked out in this test.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "E2eSession.h"
#include "engine/CGame.h"
#include "engine/NewGame.h"
#include "engine/UndoServices.h"
#include "framework/WIBKeyFile.h"
#include "shell/PlayerCodec.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/Statistics.h"
#include "support/TestFiles.h"
#include "support/HeadlessGame.h"
#include "support/PrefsFiles.h"
#include "support/ProgramUnderX.h"
#include "support/StoredWins.h"
#include "support/TestHome.h"

// Last: the X headers define names (None) that others use.
#include <gdk/gdkx.h>

using namespace e2e;

namespace {

constexpr int16_t kFreeCell = 10;

// The stored player record of the preferences file (id 1).
bool ReadStoredPlayer(PlayerRecord* player) {
  WIBKeyFile file;
  if (file.Open(qeltest::PrefsFilePath().c_str(), kKeyFileNoCreate, 0, 0) != 0) return false;
  static uint8_t bytes[kPlayerRecordSize];
  const bool read = file.Read(FourCharCode("plyr"), 1, bytes) == 0;
  file.Close();
  if (read) PlayerCodec::Decode(bytes, player);
  return read;
}

struct Shot {
  std::string path;
  int ticksLeft = 3000;  // a minute of 20 ms ticks
  bool done = false;
  bool taken = false;
  GdkRectangle button{};  // the OK button, in the dialog
};

// Once the results dialog is up and drawn: its picture, then its OK.
gboolean ShootResults(gpointer data) {
  auto* shot = static_cast<Shot*>(data);
  GtkWidget* grab = gtk_grab_get_current();
  const bool up = grab && GTK_IS_WINDOW(grab) && GTK_WIDGET_MAPPED(grab);
  if (!up && --shot->ticksLeft > 0) return TRUE;
  shot->done = true;
  if (!up) return FALSE;
  gdk_window_process_all_updates();
  gdk_flush();
  shot->taken = qeltest::ShootWindow(std::to_string(GDK_WINDOW_XID(grab->window)), shot->path);
  if (GtkWidget* ok = gtk_window_get_default_widget(GTK_WINDOW(grab))) {
    shot->button = ok->allocation;
    gtk_widget_activate(ok);
  }
  return FALSE;
}

// The results dialog as the program shows it after a won deal (gGame) for a
// player with these statistics, its message picture `message`, as pixels,
// and where its OK button lies.
std::string ResultsDialogPixels(const PlayerStatistics& stats, uint16_t message, uint32_t seconds,
                                const std::string& path, GdkRectangle* button) {
  gPlayerTable[0] = qeltest::NewPlayer();
  gPlayerTable[0].stats = stats;
  gCurrentPlayer = &gPlayerTable[0];
  // As the end of a won deal leaves them.
  gGameWon = 1;
  gStatsGameType = static_cast<int16_t>(gGameType);
  gResultCode = 1;
  gEndMessageID = message;
  gLastGameTime = seconds;
  Shot shot;
  shot.path = path;
  const guint watch = g_timeout_add(20, ShootResults, &shot);
  ShowResultsDialog();
  if (!shot.done) g_source_remove(watch);
  gGameWon = 0;
  *button = shot.button;
  return shot.taken ? qeltest::ReadFile(path) : "";
}

// Where two statistics blocks differ, a line per entry; empty when equal.
std::string Differences(const PlayerStatistics& expected, const PlayerStatistics& stored) {
  std::ostringstream out;
  auto compare = [&](const char* name, const auto& want, const auto& have) {
    for (int t = 0; t < kNumGameTypes; t++)
      if (want[t] != have[t])
        out << name << "[" << t << "] is " << long(have[t]) << ", not " << long(want[t]) << "\n";
  };
  compare("won", expected.won, stored.won);
  compare("played", expected.played, stored.played);
  compare("recorded", expected.recorded, stored.recorded);
  compare("scoreSum", expected.scoreSum, stored.scoreSum);
  compare("timeSum", expected.timeSum, stored.timeSum);
  compare("streak", expected.streak, stored.streak);
  compare("bestStreak", expected.bestStreak, stored.bestStreak);
  compare("worstStreak", expected.worstStreak, stored.worstStreak);
  compare("bestStreakMarked", expected.bestStreakMarked, stored.bestStreakMarked);
  compare("quickest", expected.quickest, stored.quickest);
  compare("wonListPlayed", expected.wonListPlayed, stored.wonListPlayed);
  compare("wonListWon", expected.wonListWon, stored.wonListWon);
  compare("undoSum", expected.undoSum, stored.undoSum);
  compare("helpWins", expected.helpWins, stored.helpWins);
  compare("helpCount", expected.helpCount, stored.helpCount);
  return out.str();
}

class Win : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    if (!qeltest::RunTool("xdotool version >/dev/null 2>&1")) GTEST_SKIP() << "no xdotool";
  }
};

TEST_F(Win, StoredFreeCellMovesWinInTheWindowAndCountInTheStatistics) {
  const qeltest::StoredWin* win = qeltest::FirstStoredWin(kFreeCell);
  ASSERT_NE(win, nullptr);
  SCOPED_TRACE("seed " + std::to_string(win->seed));
  const auto started = std::chrono::steady_clock::now();
  Start start;
  start.gameType = kFreeCell;
  start.seed = win->seed;
  start.resultsDialog = true;
  start.animation = false;  // the flights are not what this test is about
  Session session(start);
  ASSERT_TRUE(session.ok());
  qeltest::HeadlessGame mirror(session.SizeCode());
  mirror.Deal(kFreeCell, win->seed, true);
  ASSERT_EQ(session.Mismatch(), "");

  const std::vector<qeltest::PlayerMove> moves = qeltest::ParseMoves(win->moves);
  int step = 0;
  for (const qeltest::PlayerMove& move : moves) {
    step++;
    session.Play(move);
    qeltest::MakeMove(move);
    // Once the last card is home the program goes on to the results.
    if (gGame->CountFoundationCards() == 52) break;
    ASSERT_EQ(session.Mismatch(), "") << "after move " << step << " of " << moves.size() << ", "
                                      << move.from << "." << move.index << ">" << move.to;
  }
  ASSERT_EQ(step, int(moves.size()));
  ASSERT_EQ(gGame->CountFoundationCards(), 52);

  const unsigned long dialog =
      qeltest::WaitForVisibleWindow(session.pid(), "Sample Player's statistics for FreeCell", 60000);
  ASSERT_NE(dialog, 0u) << "no results dialog after the win";
  // The deal was played within this many whole seconds.
  const long most = long(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                           started).count()) + 1;
  session.Settle();
  const std::string dir = qeltest::MakeTempDir("win");
  ASSERT_TRUE(qeltest::ShootWindow(std::to_string(dialog), dir + "/program.ppm"));
  std::string shown = qeltest::ReadFile(dir + "/program.ppm");
  // The dialog's OK button has the focus: Return closes it.
  qeltest::RunTool("xdotool windowfocus --sync " + std::to_string(dialog) + " key Return");
  session.Settle();
  ASSERT_TRUE(session.Close());

  // A new player's first FreeCell deal, won without help and without an
  // undo: one played, won and recorded deal of 52 cards home, in the
  // seconds the program measured (quickest, being the first win); a
  // winning streak of one that is the best so far.
  PlayerRecord player;
  ASSERT_TRUE(ReadStoredPlayer(&player));
  const uint32_t seconds = player.stats.timeSum[kFreeCell];
  EXPECT_LE(long(seconds), most);
  PlayerStatistics expected{};
  expected.won[kFreeCell] = 1;
  expected.played[kFreeCell] = 1;
  expected.recorded[kFreeCell] = 1;
  expected.scoreSum[kFreeCell] = 52;
  expected.timeSum[kFreeCell] = seconds;
  expected.streak[kFreeCell] = 1;
  expected.bestStreak[kFreeCell] = 1;
  expected.bestStreakMarked[kFreeCell] = 1;
  expected.quickest[kFreeCell] = seconds;
  EXPECT_EQ(Differences(expected, player.stats), "");

  // The dialog showed those statistics beside the message of a record (a
  // first win always sets the quickest time) over the picture of a won deal.
  // (The OK button is left out: its look follows the keyboard focus, which
  // the program's dialog has and the one here need not.)
  GdkRectangle button{};
  std::string built = ResultsDialogPixels(expected, kWonRecordMessage, seconds, dir + "/built.ppm", &button);
  ASSERT_FALSE(built.empty());
  built = qeltest::WithAreaBlackened(built, button.x, button.y, button.width, button.height);
  shown = qeltest::WithAreaBlackened(shown, button.x, button.y, button.width, button.height);
  EXPECT_TRUE(built == shown) << "the results dialog differs from the one built here (" << dir << ")";
  if (built == shown) qeltest::RemoveTree(dir);
}

}  // namespace
