// The crash handler: on a hangup, quit, abort or segmentation fault it writes
// "stack-trace.txt" in the per-user folder and, line by line, on standard
// error; after an abort or a segmentation fault the support tool takes the
// process over with the report.
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/tarn.h"

namespace {

unsigned gInHandler = 0;     // set once the handler has started
unsigned gLaunchWisp = 0;    // set when the support tool is to run
char gReportPath[4096];

constexpr int kMaxFrames = 64;

void WriteAll(int fd, const char* text, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, text, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text += written;
    length -= static_cast<size_t>(written);
  }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, strlen(text)); }

void LogIdentity(int fd) {
  tarn_crashlog(fd, "%s\n", tarn_getdescription());
  tarn_crashlog(fd, "Built with glibc-%d.%d on %s\n", 2, 1, tarn_getarch());
}

void LogStackDump(int fd) {
  void* frames[kMaxFrames];
  int count = backtrace(frames, kMaxFrames);
  tarn_crashlog(fd, "Stack dump:\n");
  tarn_crashlog(fd, "{\n");
  // The first two frames are the report code's own.
  for (int i = 2; i < count; i++) tarn_crashlog(fd, "\t%p\n", frames[i]);
  tarn_crashlog(fd, "}\n");
}

void WriteReport(int fd, int sig) {
  tarn_crashlog(fd, "\n");
  switch (sig) {
    case SIGHUP:
      tarn_crashlog(fd, "Hangup signal caught, cleaning up.\n");
      break;
    case SIGQUIT:
      tarn_crashlog(fd, "Interrupt signal caught, cleaning up.\n");
      break;
    case SIGABRT:
      tarn_crashlog(fd, "BUG!  Exception triggered, cleaning up.\n");
      LogIdentity(fd);
      gLaunchWisp = 1;
      fprintf(stderr,
              "Please send the text of the failed assertion above, together with the\n"
              "contents of your autosave, to support@quillmoor.example\n");
      break;
    case SIGSEGV:
      tarn_crashlog(fd, "BUG! (Segmentation Fault)  Going down hard...\n");
      LogIdentity(fd);
      LogStackDump(fd);
      gLaunchWisp = 1;
      fprintf(stderr,
              "Please send a full report of what you were doing when the game failed,\n"
              "together with the contents of your autosave, to support@quillmoor.example\n");
      break;
    default:
      tarn_crashlog(fd, "Unknown signal (%d) caught, cleaning up.\n", sig);
      break;
  }
}

[[noreturn]] void EndProcess(int sig) {
  if (gLaunchWisp) tarn_launch_wisp(gReportPath);
  // Not exit(): the exit handlers free memory and take locks, and the signal
  // may have come in the middle of an allocation holding them (a hangup
  // then left the process hanging for good).
  _exit(sig);
}

}  // namespace

void tarn_install_signals() {
  // backtrace() loads the unwinder on its first call; do that now, so the
  // handler never has to load anything after a crash.
  void* frames[2];
  backtrace(frames, 2);

  signal(SIGHUP, tarn_signal_handler);
  signal(SIGQUIT, tarn_signal_handler);
  signal(SIGABRT, tarn_signal_handler);
  signal(SIGSEGV, tarn_signal_handler);
}

void tarn_crashlog(int fd, const char* format, ...) {
  char line[4096];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  size_t length = strlen(line);
  if (length == 0) return;
  if (fd >= 0) WriteAll(fd, line, length);
  WriteAll(STDERR_FILENO, line, length);
}

void tarn_signal_handler(int sig) {
  if (gInHandler) {
    // A signal while the report is being made: no second report.
    if (sig == SIGABRT) WriteText(STDERR_FILENO, "Failed assertion in cleanup -- aborting\n");
    else if (sig != SIGSEGV) WriteText(STDERR_FILENO, "Caught signal in cleanup -- aborting\n");
    EndProcess(sig);
  }
  gInHandler = 1;

  const char* prefs = tarn_getprefspath();
  if (prefs[0] != '\0') {
    int length = snprintf(gReportPath, sizeof gReportPath, "%s/stack-trace.txt", prefs);
    if (length < 0 || static_cast<size_t>(length) >= sizeof gReportPath) gReportPath[0] = '\0';
  }
  // The report never goes through a link someone left in its place, nor
  // waits on a pipe.
  int fd = gReportPath[0] != '\0'
               ? open(gReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644)
               : -1;
  WriteReport(fd, sig);
  if (fd >= 0) close(fd);
  EndProcess(sig);
}

void tarn_assert_fail(const char* expr, const char* file, unsigned line, const char* function) {
  const char* slash = strrchr(file, '/');
  fprintf(stderr, "%s: %s:%u: %s: Assertion `%s' failed.\n", program_invocation_short_name,
          slash ? slash + 1 : file, line, function, expr);
  abort();
}
