#include "support/ProgramUnderX.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/TestSteps.h"

namespace qeltest {

namespace {

// The longest wait for Xvfb to take a display: a busy machine makes it
// take seconds; one that takes a minute is broken.
constexpr int kXvfbStartSeconds = 60;

// How the private display started: its name, or why there is none.
struct PrivateDisplay {
  std::string name;     // ":N", once Xvfb has taken display N
  std::string problem;  // why an installed Xvfb gave no display
};

PrivateDisplay StartXvfb() {
  const Step step("starting the test's own Xvfb");
  PrivateDisplay result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    result.problem = "no pipe for Xvfb's display number";
    return result;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    result.problem = "Xvfb could not be started (fork)";
    return result;
  }
  if (pid == 0) {
    // The server ends when the test process does; a terminated server
    // removes its own lock file and socket.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(pipeFds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    const std::string fd = std::to_string(pipeFds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  // Xvfb writes the number of the display it took once it takes clients,
  // or ends: that is waited for, not a time a busy machine may exceed.
  std::string number;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kXvfbStartSeconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wait = {pipeFds[0], POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char c = 0;
    const ssize_t got = read(pipeFds[0], &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended = got == 0;
      break;
    }
    if (c == '\n') break;
    number += c;
  }
  close(pipeFds[0]);
  if (!number.empty() && !ended) {
    result.name = ":" + number;
    setenv("DISPLAY", result.name.c_str(), 1);
    return result;
  }
  int status = 0;
  if (!ended) kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 127) return result;  // no Xvfb here
  result.problem = ended ? "Xvfb ended without taking a display (status " + std::to_string(status) + ")"
                         : "Xvfb took no display within " + std::to_string(kXvfbStartSeconds) + " s";
  return result;
}

// The _NET_WM_PID of a window, or 0.
pid_t WindowPid(Display* display, Window window) {
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return 0;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data && count == 1 && format == 32) {
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return pid;
}

// The first viewable top-level window of process pid that `accept` takes,
// or 0.
Window FirstShownWindow(Display* display, pid_t pid,
                        const std::function<bool(Window, const XWindowAttributes&)>& accept) {
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; i++) {
    if (WindowPid(display, children[i]) != pid) continue;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        accept(children[i], attributes))
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

Window FindVisibleWindow(Display* display, pid_t pid, const std::string& titlePrefix) {
  return FirstShownWindow(display, pid, [&](Window window, const XWindowAttributes&) {
    if (titlePrefix.empty()) return true;
    char* name = nullptr;
    bool named = false;
    if (XFetchName(display, window, &name) && name) {
      named = std::string(name).rfind(titlePrefix, 0) == 0;
      XFree(name);
    }
    return named;
  });
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool UsePrivateDisplay() {
  static const PrivateDisplay display = StartXvfb();
  if (!display.problem.empty()) {
    // Never the display every other test shares instead.
    ADD_FAILURE() << display.problem;
    unsetenv("DISPLAY");
  }
  return !display.name.empty();
}

std::string MissingXdotoolDisplay() {
  if (!UsePrivateDisplay() && !HaveDisplay()) return "no X display";
  if (!RunTool("xdotool version >/dev/null 2>&1")) return "no xdotool";
  return "";
}

namespace {

// One connection for the pointer, kept for the process (the display is the
// process's own, or $DISPLAY, and does not change once chosen).
Display* PointerDisplay() {
  static Display* display = [] {
    Display* opened = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (opened && !XTestQueryExtension(opened, &event, &error, &major, &minor)) {
      XCloseDisplay(opened);
      opened = nullptr;
    }
    return opened;
  }();
  return display;
}

bool Sent(Display* display, int status) {
  XSync(display, False);
  return status != 0;
}

}  // namespace

bool MovePointer(int x, int y) {
  Display* display = PointerDisplay();
  return display && Sent(display, XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime));
}

bool PressPointerButton(int button) {
  Display* display = PointerDisplay();
  return display && Sent(display, XTestFakeButtonEvent(display, unsigned(button), True, CurrentTime));
}

bool ReleasePointerButton(int button) {
  Display* display = PointerDisplay();
  return display && Sent(display, XTestFakeButtonEvent(display, unsigned(button), False, CurrentTime));
}

bool ClickOtherWindow(pid_t pid, unsigned long besides, int timeoutMs) {
  const Step step("waiting for a window of process " + std::to_string(pid) + " to click");
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XErrorHandler previous = XSetErrorHandler(IgnoreXErrors);  // windows may vanish meanwhile
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int x = 0, y = 0;
  Window found = 0;
  // Whether the process has ended, leaving it to be reaped by its waiter.
  auto ended = [pid] {
    siginfo_t info = {};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
  };
  auto other = [&](Window window, const XWindowAttributes& attributes) {
    if (window == besides) return false;
    x = attributes.x + attributes.width / 2;
    y = attributes.y + attributes.height / 2;
    return true;
  };
  while (!(found = FirstShownWindow(display, pid, other)) &&
         std::chrono::steady_clock::now() < deadline && !ended())
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return found && MovePointer(x, y) && PressPointerButton(1) && ReleasePointerButton(1);
}

namespace {

// The command line with its tool stopped after kToolSeconds: TERM first,
// KILL five seconds later.
std::string Limited(const std::string& command) {
  return "timeout -k 5 " + std::to_string(kToolSeconds) + " " + command;
}

}  // namespace

::testing::AssertionResult RunTool(const std::string& command) {
  const Step step("running '" + command + "'");
  const int status = std::system(Limited(command).c_str());
  if (status == 0) return ::testing::AssertionSuccess();
  // timeout answers 124 when it stopped the tool, 137 when it had to kill it.
  if (WIFEXITED(status) && (WEXITSTATUS(status) == 124 || WEXITSTATUS(status) == 137))
    return ::testing::AssertionFailure() << "'" << command << "' ran out of time (" << kToolSeconds << " s)";
  return ::testing::AssertionFailure() << "'" << command << "' failed (status " << status << ")";
}

std::string CommandOutput(const std::string& command) {
  const Step step("running '" + command + "'");
  std::string text;
  if (FILE* pipe = popen(Limited(command).c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  return text;
}

namespace {

// In a child just forked: it is killed when the test process ends, so that
// a test stopped by a time-out leaves no program running.
void DieWithParent(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(126);  // the parent ended before that took hold
}

}  // namespace

pid_t StartProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(QEL_DEMO_BIN)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    DieWithParent(parent);
    // The program finds its data folder beside itself.
    if (chdir(QEL_GAME_DIR) != 0) _exit(126);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(QEL_DEMO_BIN, argv.data());
    _exit(127);
  }
  return pid;
}

pid_t StartProgramUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args) {
  std::vector<std::string> words = wrapper;
  words.push_back(QEL_DEMO_BIN);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    DieWithParent(parent);
    // A group of its own: the program under the wrapper can be reached
    // through it (kill(-pid, ...)).
    setpgid(0, 0);
    if (chdir(QEL_GAME_DIR) != 0) _exit(126);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

namespace {
int IgnoreCloseErrors(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool RequestWindowClose(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // The window may be gone by the time a repeated request arrives.
  XErrorHandler previous = XSetErrorHandler(IgnoreCloseErrors);
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return sent != 0;
}

bool StopProgram(pid_t pid) {
  if (pid <= 0) return true;
  const Step step("stopping process " + std::to_string(pid));
  // A program under a wrapper is asked through its group: strace, say,
  // passes no signal on.  The group is gone once its last process is.
  const bool group = getpgid(pid) == pid;
  const pid_t whom = group ? -pid : pid;
  kill(whom, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool reaped = false;
  while (std::chrono::steady_clock::now() < deadline) {
    reaped = reaped || waitpid(pid, nullptr, WNOHANG) == pid;
    if (reaped && (!group || kill(whom, 0) != 0)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(whom, SIGKILL);
  if (!reaped) waitpid(pid, nullptr, 0);
  return false;
}

unsigned long WaitForVisibleWindow(pid_t pid, const std::string& titlePrefix, int timeoutMs,
                                   const std::function<bool()>& keepWaiting) {
  const Step step("waiting for a window of process " + std::to_string(pid) +
                  (titlePrefix.empty() ? "" : " titled '" + titlePrefix + "...'"));
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  XErrorHandler previous = XSetErrorHandler(IgnoreXErrors);  // windows may vanish meanwhile
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  Window found = 0;
  while (!keepWaiting || keepWaiting()) {
    found = FindVisibleWindow(display, pid, titlePrefix);
    if (found || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return found;
}

namespace {

// True when the window is there and does not ask to be treated as a
// dialog (the splash window and the pop-ups do).  A window gone by now is
// not the main window: the splash lives only a moment.
bool IsMainWindow(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XErrorHandler previous = XSetErrorHandler(IgnoreXErrors);
  const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialogAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool main = false;
  if (XGetWindowProperty(display, window, typeAtom, 0, 8, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 32) {
    main = true;
    for (unsigned long i = 0; i < count; i++)
      if (reinterpret_cast<Atom*>(data)[i] == dialogAtom) main = false;
  }
  if (data) XFree(data);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return main;
}

}  // namespace

unsigned long WaitForMainWindow(pid_t pid, const std::string& titlePrefix, int timeoutMs,
                                const std::function<bool()>& keepWaiting) {
  const Step step("waiting for the main window of process " + std::to_string(pid));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    const unsigned long window = WaitForVisibleWindow(pid, titlePrefix, 100, keepWaiting);
    if (window && IsMainWindow(window)) return window;
    if (keepWaiting && !keepWaiting()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

bool WaitUntilIdle(unsigned long window, int timeoutMs) {
  // The program sends the message back to the root window once it has
  // handled every event that arrived before it and finished the redraws
  // they caused; the server carries out that drawing before the answer.
  const Step step("waiting for window " + std::to_string(window) + " to handle its events and draw");
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XErrorHandler previous = XSetErrorHandler(IgnoreXErrors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  const Atom ping = XInternAtom(display, "_QEL_IDLE_PING", False);
  static long stamp = 1;
  const long mine = ++stamp;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = ping;
  event.xclient.format = 32;
  event.xclient.data.l[0] = mine;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);

  bool answered = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!answered) {
    while (!answered && XPending(display)) {
      XEvent reply;
      XNextEvent(display, &reply);
      answered = reply.type == ClientMessage && reply.xclient.message_type == ping &&
                 reply.xclient.data.l[0] == mine;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()).count();
    if (answered || left <= 0) break;
    pollfd wait = {ConnectionNumber(display), POLLIN, 0};
    poll(&wait, 1, static_cast<int>(std::min<long long>(left, 100)));
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return answered;
}

std::string WindowTitle(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return "";
  XErrorHandler previous = XSetErrorHandler(IgnoreXErrors);
  std::string title;
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    title = name;
    XFree(name);
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return title;
}

bool WaitForTitle(unsigned long window, const std::string& part, int timeoutMs) {
  const Step step("waiting for the title of window " + std::to_string(window) + " to hold '" + part + "'");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (WindowTitle(window).find(part) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool WaitForFirstDeal(unsigned long window) {
  // Half a minute in all, so that a test whose program never deals fails
  // well within a minute.
  const Step step("waiting for the first deal");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  if (!WaitForTitle(window, " deal of ", 30000)) return false;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return WaitUntilIdle(window, static_cast<int>(std::max<long long>(left, 0)));
}

bool ShootWindow(const std::string& window, const std::string& path) {
  if (window.empty() || window == "0") return false;
  return RunTool("import -window " + window + " -depth 8 'ppm:" + path + "' 2>/dev/null");
}

std::string ShootTableWithoutToolbar(const std::string& window, const std::string& path) {
  if (!ShootWindow(window, path)) return "";
  std::string pixels = ReadFile(path);
  int width = 0, height = 0;
  if (std::sscanf(pixels.c_str(), "P6 %d %d", &width, &height) != 2) return pixels;
  // 100 rows: room for the menu bar above the table.
  return WithAreaBlackened(pixels, width - 64, 0, 64, 100);
}

std::string WithAreaBlackened(std::string pixels, int left, int top, int width, int height) {
  int columns = 0, rows = 0, offset = 0;
  if (std::sscanf(pixels.c_str(), "P6 %d %d 255%n", &columns, &rows, &offset) != 2) return pixels;
  const size_t start = static_cast<size_t>(offset) + 1;
  for (int y = std::max(top, 0); y < top + height && y < rows; ++y)
    for (int x = std::max(left, 0); x < left + width && x < columns; ++x)
      if (start + 3 * size_t(y * columns + x) + 2 < pixels.size())
        pixels.replace(start + 3 * size_t(y * columns + x), 3, 3, '\0');
  return pixels;
}

}  // namespace qeltest
