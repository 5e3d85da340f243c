// Runs the real program as a child process for tests: its own environment,
// standard output and error captured in files, waits bounded by a time-out,
// and the child killed when a test ends early.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace processtest {

// Environment changes: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

class ProgramProcess {
 public:
  // Starts program with args (args[0] is the name the program sees) in the
  // current environment changed by env.  Output goes to files in outputDir.
  ProgramProcess(const std::string& program, const std::vector<std::string>& args,
                 const EnvChanges& env, const std::string& outputDir);
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }

  // Waits until the child ends; false when it is still running after
  // timeoutMs (it is then left running).
  bool Wait(int timeoutMs);
  bool Running();

  // After Wait: the exit status, or -1 when it was ended by a signal.
  int exitStatus() const { return exitStatus_; }
  int termSignal() const { return termSignal_; }

  std::string Stdout() const;
  std::string Stderr() const;

 private:
  void Reap(int status);

  pid_t pid_ = -1;
  bool ended_ = false;
  int exitStatus_ = -1;
  int termSignal_ = 0;
  std::string stdoutPath_;
  std::string stderrPath_;
};

// The path of the program under test.
std::string ProgramPath();

// Runs the program to its end (at most timeoutMs) and answers it.
struct RunResult {
  bool ended = false;
  int exitStatus = -1;
  std::string out;
  std::string err;
};
RunResult RunToEnd(const std::vector<std::string>& args, const EnvChanges& env,
                   const std::string& outputDir, int timeoutMs = 20000);

// Waits until the child has a mapped top-level window whose title begins
// with title; answers it, or 0 when none appeared in time or the child ended.
Window WaitForWindow(ProgramProcess& child, const std::string& title, int timeoutMs = 20000);

// Asks the window to close, as a window manager's close button does.
bool RequestClose(Window window);

// Asks the window to close and waits for the child to end, asking again every
// half second: until event handling has started (the first expose), the
// program refuses to close, as a player would find by clicking again.
bool CloseAndWait(ProgramProcess& child, Window window, int timeoutMs = 20000);

using qeltest::ReadFile;
using qeltest::WriteFile;

}  // namespace processtest
