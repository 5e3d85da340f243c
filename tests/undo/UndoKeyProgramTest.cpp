// The real program on a display of its own: stock turns made with the Space
// key are taken back one by one with Backspace, and after each undo the
// window shows exactly the table it showed before that turn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/TestHome.h"

namespace {

// Starts an Xvfb of this test program's own (it ends with the process), so
// that no other test's window covers the program's; DISPLAY points at it.
bool UseOwnDisplay() {
  static const bool started = [] {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd wait = {fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }();
  return started;
}

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  return text;
}

class UndoKeyProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!UseOwnDisplay()) GTEST_SKIP() << "no Xvfb";
    dir_ = qeltest::MakeTempDir("undokey");
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    qeltest::RemoveTree(dir_);
  }

  void StartProgram() {
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      if (chdir(QEL_GAME_DIR) != 0) _exit(126);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl(QEL_DEMO_BIN, QEL_DEMO_BIN, static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  std::string FindWindow() {
    const std::string command =
        "xdotool search --onlyvisible --pid " + std::to_string(pid_) + " 2>/dev/null";
    for (int tries = 0; tries < 100; ++tries) {
      std::string id = Output(command);
      if (!id.empty()) return id.substr(0, id.find('\n'));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
  }

  // The window's pixels as import writes them.
  std::string Shoot() {
    const std::string path = dir_ + "/window.ppm";
    const std::string command =
        "import -window " + window_ + " -depth 8 ppm:" + path + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return "";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Presses a key and waits until the window's pixels stop changing.
  std::string PressAndShoot(const char* key) {
    EXPECT_EQ(std::system((std::string("xdotool key ") + key).c_str()), 0);
    std::string last = Shoot();
    for (int tries = 0; tries < 20; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      std::string now = Shoot();
      if (now == last) break;
      last = now;
    }
    return last;
  }

  pid_t pid_ = -1;
  std::string dir_;
  std::string window_;
};

TEST_F(UndoKeyProgram, BackspaceTakesBackEachTurnAndShowsTheTableBeforeIt) {
  StartProgram();
  window_ = FindWindow();
  ASSERT_FALSE(window_.empty()) << "the program showed no window";
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window_).c_str()), 0);

  // Wait for the dealt table to settle.
  std::string shown = Shoot();
  for (int tries = 0; tries < 50; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string now = Shoot();
    if (now == shown && !now.empty()) break;
    shown = now;
  }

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
