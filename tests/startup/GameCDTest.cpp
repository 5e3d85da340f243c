// The game CD search at start-up, run as the real program: a data folder
// without its sounds makes the program ask for the CD (no drive here, so
// the CD is never found), and each answer is given with real keys.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramUnderX.h"
#include "support/TestHome.h"

namespace {

const char kQuestionTitle[] = "Quillmoor Solitaire CD";

struct CDCase {
  const char *name;
  bool noCD;                         // the profile switches the CD off
  std::vector<std::string> answers;  // xdotool key names, one per dialog
};

class GameCD : public ::testing::TestWithParam<CDCase> {
 protected:
  void SetUp() override {
    const std::string missing = qeltest::MissingXdotoolDisplay();
    if (!missing.empty()) GTEST_SKIP() << missing;
    home_ = qeltest::MakeTempDir("cd-home");
    data_ = qeltest::MakeTempDir("cd-data");
    // Strings and pictures, but no sounds folder.
    ASSERT_EQ(symlink(QEL_DATA_DIR "/QEL.txt", (data_ + "/QEL.txt").c_str()), 0);
    ASSERT_EQ(symlink(QEL_DATA_DIR "/pixmaps", (data_ + "/pixmaps").c_str()), 0);
  }
  void TearDown() override {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (!home_.empty()) qeltest::RemoveTree(home_);
    if (!data_.empty()) qeltest::RemoveTree(data_);
  }

  void Start(bool noCD) {
    if (noCD) {
      FILE *profile = fopen((data_ + "/userprofile.txt").c_str(), "w");
      ASSERT_NE(profile, nullptr);
      fputs("nocdrom=1\n", profile);
      fclose(profile);
    }
    pid_ = fork();
    if (pid_ == 0) {
      setenv("HOME", home_.c_str(), 1);
      setenv("QEL_DEMO_DATA", data_.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl(QEL_DEMO_BIN, QEL_DEMO_BIN, static_cast<char *>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid_, 0);
  }

  bool Running() {
    if (exited_) return false;
    if (waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return !exited_;
  }

  // Waits (up to a minute) for the program to end.
  bool WaitForExit() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Running() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return exited_;
  }

  std::string home_, data_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

TEST_P(GameCD, EachAnswerIsHeardAndNoEndsTheProgramQuietly) {
  const CDCase &c = GetParam();
  Start(c.noCD);
  unsigned long previous = 0;
  for (const std::string &key : c.answers) {
    // A new question window each time (the last one is destroyed when
    // answered).
    unsigned long dialog = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!dialog && Running() && std::chrono::steady_clock::now() < end) {
      const unsigned long seen =
          qeltest::WaitForVisibleWindow(pid_, kQuestionTitle, 200, [this] { return Running(); });
      if (seen && seen != previous && qeltest::WindowTitle(seen) == kQuestionTitle) dialog = seen;
    }
    ASSERT_NE(dialog, 0u) << "no question window before the answer " << key
                          << (exited_ ? " (the program ended with status " +
                                            std::to_string(status_) + ")"
                                      : "");
    const std::string id = std::to_string(dialog);
    qeltest::RunTool("xdotool windowfocus --sync " + id + " key --window " + id + " " + key);
    previous = dialog;
  }
  ASSERT_TRUE(WaitForExit()) << "the program went on after the last no";
  ASSERT_TRUE(WIFEXITED(status_));
  EXPECT_EQ(WEXITSTATUS(status_), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GameCD,
    ::testing::Values(CDCase{"CDOffNo", true, {"Escape"}},
                      CDCase{"CDOffYesThenRetryOnceThenNo", true, {"Return", "Return", "Escape"}},
                      CDCase{"CDOnNotFoundNo", false, {"Escape"}}),
    [](const ::testing::TestParamInfo<CDCase> &info) { return std::string(info.param.name); });

}  // namespace
