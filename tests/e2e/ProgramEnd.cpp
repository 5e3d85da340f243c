#include "ProgramEnd.h"

#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/ProgramUnderX.h"
#include "support/TestSteps.h"

namespace e2e {

bool WaitForCleanExit(pid_t& pid, int timeoutMs) {
  const qeltest::Step step("waiting for process " + std::to_string(pid) + " to end");
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool CloseAndWaitForExit(pid_t& pid, unsigned long window) {
  const qeltest::Step step("closing the program's window and waiting for it to end");
  // The close box quits only while no dialog holds the input: the program
  // first gets to everything sent before.
  if (!qeltest::WaitUntilIdle(window) || !qeltest::RequestWindowClose(window)) return false;
  // The quit picture stays five seconds unless clicked.
  qeltest::ClickOtherWindow(pid, window, 10000);
  return WaitForCleanExit(pid);
}

}  // namespace e2e
