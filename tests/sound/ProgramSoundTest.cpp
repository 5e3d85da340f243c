// The real program's sound: heard through SDL's disk audio driver, silent
// with "nosound", and running the same without any sound device.  Needs an
// X display (DISPLAY); skipped without one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "DiskAudio.h"
#include "support/ProgramUnderX.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace {

using soundtest::HasSound;
using soundtest::OutputSize;
using soundtest::WaitFor;

const char kTitle[] = "Quillmoor Solitaire";

class ProgramSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    dir_ = qeltest::MakeTempDir("progsound");
    output_ = dir_ + "/mixed.raw";
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    qeltest::RemoveTree(dir_);
  }

  // Starts the program from its game folder with these audio settings and
  // arguments, its standard error going to a file.
  void Start(const std::map<std::string, std::string>& env, const std::vector<std::string>& args = {}) {
    const std::string errPath = dir_ + "/stderr.txt";
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      if (chdir(QEL_GAME_DIR) != 0) _exit(126);
      if (!freopen(errPath.c_str(), "w", stderr)) _exit(126);
      unsetenv("SDL_DISKAUDIOFILE");
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(QEL_DEMO_BIN)};
      for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(QEL_DEMO_BIN, argv.data());
      _exit(127);
    }
    window_ = qeltest::WaitForMainWindow(pid_, kTitle, 20000);
    ASSERT_NE(window_, 0u) << "no window; stderr: " << Stderr();
  }

  // Closes the window and answers the program's exit status (-1 when it did
  // not end).  Until event handling has started the program refuses to
  // close, so the request is repeated as a player would click again.
  int CloseAndWait() {
    int status = 0;
    const bool ended = WaitFor(
        [&] {
          qeltest::RequestWindowClose(window_);
          return WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 500);
        },
        20000);
    if (!ended) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Stderr() const { return qeltest::ReadFile(dir_ + "/stderr.txt"); }

  std::string dir_, output_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

TEST_F(ProgramSoundTest, TheDealAndAFlyingCardAreHeard) {
  Start({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", output_}, {"SDL_DISKAUDIODELAY", "5"}});
  ASSERT_TRUE(WaitFor([this] { return HasSound(output_); })) << "the shuffle of the deal was not mixed";

  if (qeltest::RunTool("xdotool version >/dev/null 2>&1")) {
    // After the deal's sounds (the start's click, the shuffle, the flights
    // of automatic play) the table falls quiet: the last 64 KB written
    // (more than a third of a second at 88200 bytes a second) are silence ...
    const long kQuietStretch = 64 * 1024;
    long quiet = 0;
    ASSERT_TRUE(WaitFor([&] {
      const long size = OutputSize(output_);
      if (size < kQuietStretch || HasSound(output_, size - kQuietStretch)) return false;
      quiet = size;
      return true;
    })) << "the table never fell quiet";
    // ... until the space key deals a card from the stock.
    const std::string id = std::to_string(window_);
    ASSERT_TRUE(qeltest::RunTool("xdotool windowfocus --sync " + id + " key --window " + id + " space"));
    EXPECT_TRUE(WaitFor([&] { return HasSound(output_, quiet); })) << "the card flew silently";
  }
  EXPECT_EQ(CloseAndWait(), 0) << Stderr();
}

TEST_F(ProgramSoundTest, NosoundLeavesTheDeviceClosed) {
  Start({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", output_}}, {"--nosound"});
  EXPECT_EQ(CloseAndWait(), 0) << Stderr();
  EXPECT_EQ(OutputSize(output_), 0) << "the sound device was opened";
}

TEST_F(ProgramSoundTest, RunsTheSameWithoutASoundDevice) {
  Start({{"SDL_AUDIODRIVER", "no-such-driver"}});
  EXPECT_EQ(CloseAndWait(), 0) << Stderr();
  EXPECT_NE(Stderr().find("Couldn't open SDL mixer: "), std::string::npos) << Stderr();
}

}  // namespace
