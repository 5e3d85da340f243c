// The real program on a display of its own: stock turns made with the Space
// key are taken back one by one with Backspace, and after each undo the
// window shows exactly the table it showed before that turn.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/PrefsFiles.h"
#include "support/ProgramUnderX.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace {

class UndoKeyProgram : public qeltest::ProgramTest {
 protected:
  void SetUp() override {
    // A display of the test's own, so that no other test's window covers
    // the program's.
    if (!qeltest::UsePrivateDisplay()) GTEST_SKIP() << "no Xvfb";
    dir_ = qeltest::MakeTempDir("undokey");
  }

  // The window's pixels without the toolbar's corner: the give-up button
  // shown there tells a deal with moves made from a fresh one, and undoing
  // them does not make the deal fresh again.
  std::string Shoot() { return qeltest::ShootTableWithoutToolbar(window_, dir_ + "/window.ppm"); }

  // Presses a key and waits until the program has handled it (flights and
  // automatic play included) and drawn the result.
  std::string PressAndShoot(const char* key) {
    EXPECT_EQ(std::system((std::string("xdotool key ") + key).c_str()), 0);
    EXPECT_TRUE(qeltest::WaitUntilIdle(std::stoul(window_))) << "the program did not get to the key";
    return Shoot();
  }

  std::string window_;
};

TEST_F(UndoKeyProgram, BackspaceTakesBackEachTurnAndShowsTheTableBeforeIt) {
  ASSERT_TRUE(qeltest::WritePlayerOnlyPrefs(qeltest::PlainTablePlayer()));
  StartProgram();
  window_ = FindWindow();
  ASSERT_FALSE(window_.empty()) << "the program showed no window";
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window_).c_str()), 0);

  ASSERT_TRUE(qeltest::WaitForFirstDeal(std::stoul(window_))) << "no deal: " << qeltest::WindowTitle(std::stoul(window_));
  const std::string shown = Shoot();
  ASSERT_FALSE(shown.empty());

  // Eight turns of three use up the stock of 24; the ninth press turns the
  // waste back, the tenth turns again.
  std::vector<std::string> tables{shown};
  for (int press = 1; press <= 10; ++press) {
    tables.push_back(PressAndShoot("space"));
    ASSERT_NE(tables[press], tables[press - 1]) << "press " << press << " changed nothing";
  }
  for (int press = 10; press >= 1; --press) {
    EXPECT_EQ(PressAndShoot("BackSpace"), tables[press - 1]) << "undoing press " << press;
  }
  // Nothing is left to undo: Backspace changes nothing.
  EXPECT_EQ(PressAndShoot("BackSpace"), tables[0]);
  EXPECT_EQ(waitpid(pid_, nullptr, WNOHANG), 0) << "the program ended";
}

}  // namespace
