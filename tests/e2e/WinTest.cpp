// A FreeCell deal won in the real program by dragging its cards with the
// real pointer, as a player does: the stored winning moves of a seed, each
// made where the same deal in this process (with the same automatic play)
// shows the card, and the screen compared with that copy after every move.
// At the win the results dialog comes up, and the player's statistics in
// the preferences file count the one win.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "E2eSession.h"
#include "engine/CGame.h"
#include "shell/PlayerRecord.h"
#include "support/HeadlessGame.h"
#include "support/PrefsFiles.h"
#include "support/ProgramUnderX.h"
#include "support/StoredWins.h"
#include "support/TestHome.h"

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
}

}  // namespace
