// The Games menu after the program ended without saving its preferences:
// a FreeCell deal chosen from the menu, the program killed, started again:
// it resumes the FreeCell deal, its Games menu marks FreeCell, and choosing
// Klondike deals Klondike.  The menus are used with the keyboard (F10, then
// the arrow keys and Return).
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "engine/CGame.h"
#include "framework/StringResources.h"
#include "support/GamesMenuShot.h"
#include "support/GdkTestEnv.h"
#include "support/PrefsFiles.h"
#include "support/ProgramUnderX.h"
#include "support/WindowShots.h"

namespace {

constexpr int kTimeoutMs = 60000;

// The keys that open the Games menu (the fourth title); Down then walks its
// items that can be chosen: FreeCell, then Klondike.
const char kOpenGamesMenu[] = "F10 Right Right Right";

class ResumeMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = qeltest::MissingXdotoolDisplay();
    if (!missing.empty()) GTEST_SKIP() << missing;
    // The menu built here is read with the program's own texts.
    ASSERT_TRUE(qeltest::InitGdkWithToplevel());
    LoadStringResources(QEL_DATA_DIR "/QEL.txt");
    ASSERT_TRUE(qeltest::WritePlayerOnlyPrefs(qeltest::NewPlayer()));
  }
  void TearDown() override { qeltest::StopProgram(pid_); }

  void Start() {
    pid_ = qeltest::StartProgram();
    ASSERT_GT(pid_, 0);
    window_ = qeltest::WaitForMainWindow(pid_, "", kTimeoutMs);
    ASSERT_NE(window_, 0u) << "the program showed no window";
    ASSERT_TRUE(qeltest::WaitForFirstDeal(window_)) << "no deal: " << qeltest::WindowTitle(window_);
  }

  // Types keys (xdotool key names) into the window and waits until the
  // program has handled them.
  void Keys(const std::string& keys) {
    const std::string id = std::to_string(window_);
    ASSERT_TRUE(qeltest::RunTool("xdotool windowfocus --sync " + id + " key --delay 60 " + keys));
    EXPECT_TRUE(qeltest::WaitUntilIdle(window_));
  }
  // Chooses the n-th game type that can be chosen (1 FreeCell, 2 Klondike).
  void ChooseGame(int n) {
    std::string keys = kOpenGamesMenu;
    for (int i = 0; i < n; ++i) keys += " Down";
    Keys(keys + " Return");
    EXPECT_TRUE(qeltest::WaitUntilNoPopupWindow(kTimeoutMs)) << "the Games menu stayed open";
  }

  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

TEST_F(ResumeMenu, AfterAKillTheResumedGameIsMarkedAndKlondikeCanBeChosen) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ChooseGame(1);
  ASSERT_TRUE(qeltest::WaitForTitle(window_, "FreeCell")) << qeltest::WindowTitle(window_);

  // Ended without a word: the preferences keep the game type they had
  // (Klondike); the player's saved deal is the FreeCell deal.
  kill(pid_, SIGKILL);
  qeltest::StopProgram(pid_);  // waits for it

  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_NE(qeltest::WindowTitle(window_).find("FreeCell"), std::string::npos) << "not resumed";
  Keys(kOpenGamesMenu);
  const unsigned long menu = qeltest::WaitForPopupWindow(kTimeoutMs);
  ASSERT_NE(menu, 0u) << "the Games menu did not open";
  EXPECT_TRUE(qeltest::WaitUntilIdle(window_));
  const qeltest::Shot shown = qeltest::ShotOf(menu);
  Keys("Escape");
  ASSERT_TRUE(qeltest::WaitUntilNoPopupWindow(kTimeoutMs));
  EXPECT_EQ(qeltest::ShotDifference(shown, qeltest::GamesMenuMarking(kFreeCellGameType)), "")
      << "the mark is not on FreeCell";

  ChooseGame(2);
  EXPECT_TRUE(qeltest::WaitForTitle(window_, "Klondike", 20000))
      << "choosing Klondike left " << qeltest::WindowTitle(window_);
}

}  // namespace
