// The deal survives the end of the program: stock turns made with real keys,
// the program closed through its window's close box, started again: the same
// table is shown, and Backspace takes the turns back one by one.  The file
// read with qel_records holds the deal's seed and cards.  Started with
// "deleteprefs", the program begins afresh, without an alert.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProgramEnd.h"
#include "shell/PlayerRecord.h"
#include "support/PrefsFiles.h"
#include "support/ProgramUnderX.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace {

class Restart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay()) GTEST_SKIP() << "no Xvfb";
    dir_ = qeltest::MakeTempDir("restart");
    // A player who keeps the playable cards unmarked, on the "Baize"
    // gradient: the pictures then show only the cards, on the same table at
    // every start (a random background is drawn anew at each start).
    PlayerRecord player = qeltest::NewPlayer();
    player.optInvertShift = 0;
    player.backgroundKind = 2;
    std::snprintf(player.backgroundName, sizeof player.backgroundName, "Baize");
    ASSERT_TRUE(qeltest::WritePlayerOnlyPrefs(player));
  }
  void TearDown() override {
    qeltest::StopProgram(pid_);
    qeltest::RemoveTree(dir_);
  }

  // Starts the program and waits until its deal is on the table.
  void Start(const std::vector<std::string>& args = {}) {
    pid_ = qeltest::StartProgram(args);
    ASSERT_GT(pid_, 0);
    window_ = qeltest::WaitForMainWindow(pid_, "", 60000);
    ASSERT_NE(window_, 0u) << "the program showed no window";
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + std::to_string(window_)).c_str()), 0);
    ASSERT_TRUE(qeltest::WaitForFirstDeal(window_)) << "no deal: " << qeltest::WindowTitle(window_);
  }

  // Closes the window as its close box does and waits for the program to end.
  void CloseAndWait() {
    EXPECT_TRUE(e2e::CloseAndWaitForExit(pid_, window_)) << "the program did not end cleanly";
  }

  // The table without the toolbar corner (see ShootTableWithoutToolbar),
  // once the program has handled everything sent to it and drawn it.
  std::string Shoot() {
    EXPECT_TRUE(qeltest::WaitUntilIdle(window_)) << "the program did not get to its events";
    return qeltest::ShootTableWithoutToolbar(std::to_string(window_), dir_ + "/window.ppm");
  }
  std::string PressAndShoot(const char* key) {
    EXPECT_EQ(std::system((std::string("xdotool key ") + key).c_str()), 0);
    return Shoot();
  }
  int VisibleWindows() {
    const std::string out =
        qeltest::CommandOutput("xdotool search --onlyvisible --pid " + std::to_string(pid_) + " 2>/dev/null");
    int lines = 0;
    for (char c : out) lines += c == '\n';
    return lines;
  }

  pid_t pid_ = -1;
  unsigned long window_ = 0;
  std::string dir_;
};

TEST_F(Restart, TheDealAndItsTurnsComeBackAfterTheWindowIsClosed) {
  Start();
  std::vector<std::string> tables{Shoot()};
  ASSERT_FALSE(tables[0].empty());
  for (int turn = 1; turn <= 4; ++turn) {
    tables.push_back(PressAndShoot("space"));
    ASSERT_TRUE(tables[turn] != tables[turn - 1]) << "turn " << turn << " changed nothing";
  }
  CloseAndWait();

  // The file, as a person reads it.
  const std::string records =
      qeltest::CommandOutput(std::string(QEL_TOOLS_DIR) + "/qel_records '" + qeltest::PrefsFilePath() + "'");
  EXPECT_NE(records.find("  title \"Klondike\"\n"), std::string::npos) << records;
  EXPECT_NE(records.find("  seed "), std::string::npos);
  // The stock has 24 - 4 x 3 cards left, face down; the waste shows cards
  // face up (automatic play may have taken some of them).
  EXPECT_NE(records.find("  pile 1 (12): "), std::string::npos) << records;
  const size_t waste = records.find("  pile 9 (");
  ASSERT_NE(waste, std::string::npos) << records;
  EXPECT_NE(records.find("+", waste), std::string::npos);
  // The history holds the four turns (and any moves automatic play made).
  const size_t history = records.find("\n'undh'");
  ASSERT_NE(history, std::string::npos) << records;
  EXPECT_NE(records.find("  moveMade 1\n", history), std::string::npos) << records;
  EXPECT_NE(records.find("1: from pile 1 index 24 to pile 9", history), std::string::npos) << records;

  Start();
  EXPECT_TRUE(Shoot() == tables[4]) << "the table after the restart";
  for (int turn = 4; turn >= 1; --turn)
    EXPECT_TRUE(PressAndShoot("BackSpace") == tables[turn - 1]) << "undoing turn " << turn;
  CloseAndWait();
}

TEST_F(Restart, DeletePrefsStartsAfreshWithoutAnAlert) {
  Start();
  for (int turn = 1; turn <= 2; ++turn) PressAndShoot("space");
  CloseAndWait();

  Start({"--deleteprefs"});
  const std::string fresh = Shoot();
  EXPECT_EQ(VisibleWindows(), 1) << "only the main window: no alert";
  // A new deal with nothing to take back.
  EXPECT_TRUE(PressAndShoot("BackSpace") == fresh);
  CloseAndWait();
  const std::string records =
      qeltest::CommandOutput(std::string(QEL_TOOLS_DIR) + "/qel_records '" + qeltest::PrefsFilePath() + "'");
  EXPECT_NE(records.find("'undh'"), std::string::npos) << records;
  EXPECT_NE(records.find("  count 0\n"), std::string::npos) << records;
}

}  // namespace
