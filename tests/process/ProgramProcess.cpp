// Before any X header: GoogleTest, which it brings, uses names Xlib defines
// as macros.
#include "support/ProgramUnderX.h"

#include "ProgramProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "support/TestSteps.h"

// The process environment as POSIX defines it, declared here because standard headers need not
// declare it.
extern char** environ;

namespace processtest {

namespace {

using Clock = std::chrono::steady_clock;

// Wait's polling interval: the child's state is checked every 10 ms.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

// Every current variable not named in env is kept as it is. A named variable is dropped, then
// added back with its new value only when that value is set. Example: {HOME:"/h", DISPLAY:nullopt}
// keeps everything except HOME and DISPLAY, then appends "HOME=/h".
std::vector<std::string> BuildEnvironment(const EnvChanges& env) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; entry++) {
    std::string text = *entry;
    std::string name = text.substr(0, text.find('='));
    if (env.count(name) == 0) result.push_back(text);
  }
  for (const auto& [name, value] : env) {
    if (value) result.push_back(name + "=" + *value);
  }
  return result;
}

// The pointers point into texts' buffers, so texts must stay alive and unchanged while they are
// used. The final nullptr ends the array, as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string ProgramPath() { return QEL_DEMO_BIN; }

ProgramProcess::ProgramProcess(const std::string& program, const std::vector<std::string>& args,
                               const EnvChanges& env, const std::string& outputDir)
    : stdoutPath_(outputDir + "/stdout.txt"), stderrPath_(outputDir + "/stderr.txt") {
  // The arguments are copied into a non-const vector because execve's argv takes char*, not const
  // char*.
  std::vector<std::string> argTexts = args;
  std::vector<std::string> envTexts = BuildEnvironment(env);
  std::vector<char*> argv = Pointers(argTexts);
  std::vector<char*> envp = Pointers(envTexts);
  // Truncation makes each run start with empty output files; a later process using the same
  // outputDir overwrites them.
  int out = open(stdoutPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int in = open("/dev/null", O_RDONLY);
  // If any file fails to open, the ones that did open are closed and no child starts. pid_ stays
  // -1, so started() is false and Wait returns false.
  if (out < 0 || err < 0 || in < 0) {
    for (int fd : {out, err, in}) {
      if (fd >= 0) close(fd);
    }
    return;
  }

  pid_ = fork();
  // In the child, standard input comes from /dev/null and output and error go to the files. If
  // execve fails, _exit(127) ends the child without running the parent's destructors or atexit
  // handlers.
  if (pid_ == 0) {
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // The parent closes its copies; the child keeps its own duplicates on descriptors 0, 1 and 2.
  close(in);
  close(out);
  close(err);
}

ProgramProcess::~ProgramProcess() {
  // A child still running when its test ends early is killed and reaped, so it neither outlives
  // the test nor stays a zombie.
  if (started() && !ended_) {
    kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, 0);
  }
}

void ProgramProcess::Reap(int status) {
  ended_ = true;
  // A normal exit sets exitStatus_. A signal sets termSignal_ and leaves exitStatus_ at -1.
  if (WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) termSignal_ = WTERMSIG(status);
}

bool ProgramProcess::Running() {
  if (!started() || ended_) return false;
  int status;
  // WNOHANG makes this a check that does not block. Once the child is reaped, ended_ stays true
  // and waitpid is not called again.
  if (waitpid(pid_, &status, WNOHANG) == pid_) Reap(status);
  return !ended_;
}

bool ProgramProcess::Wait(int timeoutMs) {
  const qeltest::Step step("waiting for process " + std::to_string(pid_) + " to end");
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Running()) {
    if (Clock::now() >= deadline) return false;
    Pause();
  }
  // A child that never started makes Running false at once, so this returns false for it.
  return started();
}

std::string ProgramProcess::Stdout() const { return ReadFile(stdoutPath_); }
std::string ProgramProcess::Stderr() const { return ReadFile(stderrPath_); }

RunResult RunToEnd(const std::vector<std::string>& args, const EnvChanges& env,
                   const std::string& outputDir, int timeoutMs) {
  ProgramProcess child(ProgramPath(), args, env, outputDir);
  RunResult result;
  result.ended = child.Wait(timeoutMs);
  result.exitStatus = child.exitStatus();
  result.out = child.Stdout();
  result.err = child.Stderr();
  return result;
}

Window WaitForWindow(ProgramProcess& child, const std::string& title, int timeoutMs) {
  return qeltest::WaitForMainWindow(child.pid(), title, timeoutMs, [&child] { return child.Running(); });
}

bool RequestClose(Window window) { return qeltest::RequestWindowClose(window); }

bool CloseAndWait(ProgramProcess& child, Window window, int timeoutMs) {
  const qeltest::Step step("closing the program's window and waiting for it to end");
  const int kRetryMs = 500;
  if (!RequestClose(window)) return false;
  // The first request must succeed. After that, the child gets 500 ms slices, with the request
  // repeated after each slice. Example: 20000 ms gives 40 slices. If the child is still running
  // after that, it is left for the destructor to kill.
  for (int waited = 0; waited < timeoutMs; waited += kRetryMs) {
    if (child.Wait(kRetryMs)) return true;
    RequestClose(window);
  }
  return false;
}

}  // namespace processtest
