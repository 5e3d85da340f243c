// A FreeCell deal won in the real program by dragging its cards with the
// real pointer, as a player does: the stored winning moves of a seed, each
// made where the same deal in this process (with the same automatic play)
// shows the card, and the screen compared with that copy after every move.
// At the win the results dialog comes up, showing what the same dialog
// built in this process from the player's record shows, and the player's
// statistics in the preferences file count the one win.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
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

// One statistics line of qel_records ("  won  0 0 ..."), entry per game
// type; empty when the line is missing.
std::vector<long> StatisticsLine(const std::string& records, const std::string& name) {
  std::istringstream in(records);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first != name) continue;
    std::vector<long> values;
    long value = 0;
    while (words >> value) values.push_back(value);
    if (values.size() == size_t(kNumGameTypes)) return values;
  }
  return {};
}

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

// The results dialog the program shows after a first win of the deal on
// the table (gGame), for a player whose statistics are then `stats`, as
// pixels, and where its OK button lies.  The message is chosen by recording
// that win for a new player.
std::string ResultsDialogPixels(const PlayerStatistics& stats, const std::string& path,
                                GdkRectangle* button) {
  gPlayerTable[0] = qeltest::NewPlayer();
  gCurrentPlayer = &gPlayerTable[0];
  gGameInProgress = 1;
  gMoveMade = 1;
  gGameWon = 1;
  gResultsDialogOption = 0;
  gWinnableOnlyOption = 1;  // no won-seed list upkeep
  RecordGameResult(1);
  gCurrentPlayer->stats = stats;
  // As the end of a won deal sets them.
  gStatsGameType = static_cast<int16_t>(gGameType);
  gResultCode = 1;
  Shot shot;
  shot.path = path;
  const guint watch = g_timeout_add(20, ShootResults, &shot);
  ShowResultsDialog();
  if (!shot.done) g_source_remove(watch);
  gWinnableOnlyOption = 0;
  gMoveMade = 0;
  *button = shot.button;
  return shot.taken ? qeltest::ReadFile(path) : "";
}

class Win : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    if (std::system("xdotool version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  }
};

TEST_F(Win, StoredFreeCellMovesWinInTheWindowAndCountInTheStatistics) {
  const qeltest::StoredWin* win = qeltest::FirstStoredWin(kFreeCell);
  ASSERT_NE(win, nullptr);
  SCOPED_TRACE("seed " + std::to_string(win->seed));
  Start start;
  start.gameType = kFreeCell;
  start.seed = win->seed;
  start.resultsDialog = true;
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
  session.Settle();
  const std::string dir = qeltest::MakeTempDir("win");
  ASSERT_TRUE(qeltest::ShootWindow(std::to_string(dialog), dir + "/program.ppm"));
  std::string shown = qeltest::ReadFile(dir + "/program.ppm");
  // The dialog's OK button has the focus: Return closes it.
  std::system(("xdotool windowfocus --sync " + std::to_string(dialog) + " key Return").c_str());
  session.Settle();
  ASSERT_TRUE(session.Close());

  const std::string records =
      qeltest::CommandOutput(std::string(QEL_TOOLS_DIR) + "/qel_records '" + qeltest::PrefsFilePath() + "'");
  const std::vector<long> won = StatisticsLine(records, "won");
  const std::vector<long> played = StatisticsLine(records, "played");
  ASSERT_FALSE(won.empty()) << records;
  ASSERT_FALSE(played.empty()) << records;
  EXPECT_EQ(won[kFreeCell], 1) << records;
  EXPECT_EQ(played[kFreeCell], 1) << records;
  for (int type = 0; type < kNumGameTypes; type++) {
    if (type != kFreeCell) {
      EXPECT_EQ(won[type], 0) << "game type " << type;
    }
  }

  // The dialog showed these statistics as the program's own dialog shows
  // them.  (The OK button is left out: its look follows the keyboard focus,
  // which the program's dialog has and the one here need not.)
  PlayerRecord player;
  ASSERT_TRUE(ReadStoredPlayer(&player));
  GdkRectangle button{};
  std::string built = ResultsDialogPixels(player.stats, dir + "/built.ppm", &button);
  ASSERT_FALSE(built.empty());
  built = qeltest::WithAreaBlackened(built, button.x, button.y, button.width, button.height);
  shown = qeltest::WithAreaBlackened(shown, button.x, button.y, button.width, button.height);
  EXPECT_TRUE(built == shown) << "the results dialog differs from the one built here (" << dir << ")";
  if (built == shown) qeltest::RemoveTree(dir);
}

}  // namespace
