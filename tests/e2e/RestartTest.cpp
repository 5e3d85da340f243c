// The deal survives the end of the program: stock turns made with real keys
// (through the stock and the turn of the waste back into it), the program
// closed through its window's close box, started again: the same table is
// shown, and Backspace takes the turns back one by one, each showing exactly
// the table shown before that turn.  The file read with qel_records holds
// the deal's seed, cards and history.  Started with "deleteprefs", the
// program begins afresh, without an alert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramEnd.h"
#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/CPile.h"
#include "shell/PlayerRecord.h"
#include "support/HeadlessGame.h"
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
    // The pictures show only the cards, on the same table at every start (a
    // random background is drawn anew at each start).
    ASSERT_TRUE(qeltest::WritePlayerOnlyPrefs(qeltest::PlainTablePlayer()));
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
    ASSERT_TRUE(qeltest::RunTool("xdotool windowfocus --sync " + std::to_string(window_)));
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
    EXPECT_TRUE(qeltest::RunTool(std::string("xdotool key ") + key));
    return Shoot();
  }
  // The preferences file, as a person reads it.
  static std::string Records() {
    return qeltest::CommandOutput(std::string(QEL_TOOLS_DIR) + "/qel_records '" + qeltest::PrefsFilePath() + "'");
  }
  // The lines of the 'undh' and 'undm' records in Records() (after the
  // index, which names them too); empty when there are none.
  static std::string UndoHistory(const std::string& records) {
    const size_t from = records.rfind("\n'undh'");
    const size_t moves = records.rfind("\n'undm'");
    if (from == std::string::npos || moves == std::string::npos || moves < from) return "";
    return records.substr(from, records.find("\n'", moves + 1) - from);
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
  ASSERT_NO_FATAL_FAILURE(Start());
  std::vector<std::string> tables{Shoot()};
  ASSERT_FALSE(tables[0].empty());
  // Eight turns of three use up the stock of 24; the ninth press turns the
  // waste back, the tenth turns again.
  constexpr int kTurns = 10;
  for (int turn = 1; turn <= kTurns; ++turn) {
    tables.push_back(PressAndShoot("space"));
    ASSERT_TRUE(tables[turn] != tables[turn - 1]) << "turn " << turn << " changed nothing";
  }
  CloseAndWait();

  // The file, as a person reads it: the deal, its stock and waste as the
  // same turns leave them on the deal of its seed made here, and the
  // history from the first turn on (with any moves automatic play made).
  const std::string records = Records();
  EXPECT_NE(records.find("  title \"Klondike\"\n"), std::string::npos) << records;
  const size_t seedAt = records.find("  seed ");
  ASSERT_NE(seedAt, std::string::npos) << records;
  qeltest::HeadlessGame mirror;
  mirror.Deal(kKlondikeGameType, uint32_t(std::stoul(records.substr(seedAt + 7))), true);
  for (int turn = 1; turn <= kTurns; ++turn) qeltest::MakeMove({1, 1, 1});
  for (int16_t pile : {CKlondike::kStock, CKlondike::kWaste}) {
    const std::string counted = "  pile " + std::to_string(pile) + " (" +
                                std::to_string(gGame->GetPile(pile)->GetNumCards()) + "):";
    EXPECT_NE(records.find(counted), std::string::npos) << counted << "\n" << records;
  }
  const std::string history = UndoHistory(records);
  EXPECT_NE(history.find("  moveMade 1\n"), std::string::npos) << records;
  EXPECT_NE(history.find("1: from pile 1 index 24 to pile 9"), std::string::npos) << records;

  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_TRUE(Shoot() == tables[kTurns]) << "the table after the restart";
  for (int turn = kTurns; turn >= 1; --turn)
    EXPECT_TRUE(PressAndShoot("BackSpace") == tables[turn - 1]) << "undoing turn " << turn;
  // Nothing is left to undo: Backspace changes nothing.
  EXPECT_TRUE(PressAndShoot("BackSpace") == tables[0]);
  CloseAndWait();
}

TEST_F(Restart, DeletePrefsStartsAfreshWithoutAnAlert) {
  ASSERT_NO_FATAL_FAILURE(Start());
  for (int turn = 1; turn <= 2; ++turn) PressAndShoot("space");
  CloseAndWait();
  ASSERT_NE(UndoHistory(Records()).find("  moveMade 1\n"), std::string::npos) << Records();

  ASSERT_NO_FATAL_FAILURE(Start({"--deleteprefs"}));
  EXPECT_TRUE(qeltest::WaitUntilIdle(window_));
  EXPECT_EQ(VisibleWindows(), 1) << "only the main window: no alert";
  CloseAndWait();
  // The stored history is that of a new deal with nothing to take back,
  // where the old deal's would have been loaded and stored again.  (The
  // table is not compared here: a new player marks the playable cards at
  // the program's next tick.)
  EXPECT_NE(UndoHistory(Records()).find("  moveMade 0\n  count 0\n"), std::string::npos) << Records();
}

}  // namespace
