/*
 * Starts a private Xvfb server at most once per process and points DISPLAY at it. The child hands
 * Xvfb the pipe's write end through -displayfd; the parent reads the display number up to the
 * newline, waiting at most ten seconds for each byte, and kills the child when no number arrives.
 */
#include "PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace windowtest {

namespace {

bool StartXvfb() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // The server ends when the test process does.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(pipeFds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    const std::string fd = std::to_string(pipeFds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Closing the parent's copy of the write end lets read see end-of-file if Xvfb dies before
  // writing.
  close(pipeFds[1]);
  std::string number;
  pollfd wait = {pipeFds[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  if (number.empty()) {
    kill(pid, SIGKILL);
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace

bool UsePrivateDisplay() {
  static const bool started = StartXvfb();
  return started;
}

}  // namespace windowtest
