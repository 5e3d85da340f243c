// The program's first start and its toolbar, played with real X input: the
// splash shows while the program starts on an empty HOME, the first deal
// follows, and closing the window shows the quit picture before the program
// ends; the give-up button asks before it abandons a deal and deals anew.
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

#include "SessionTest.h"
#include "engine/CKlondike.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/DialogKit.h"
#include "support/ProgramUnderX.h"
#include "support/TestHome.h"

// Last: Xlib's macros clash with the window's member names.
#include <X11/Xlib.h>

using namespace e2e;

namespace {

using Clock = std::chrono::steady_clock;

// A top-level window as the X server reported it: made at this size, and
// whether (and in which order) it was mapped.
struct Seen {
  Window window = 0;
  int width = 0, height = 0;
  int mapOrder = -1;
};

// Follows every top-level window made and mapped on the display.
class TopLevelWatch {
 public:
  TopLevelWatch() : display_(XOpenDisplay(nullptr)) {
    if (display_) XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    if (display_) XSync(display_, False);
  }
  ~TopLevelWatch() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }

  // Takes in what the server reported so far.
  void Poll() {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == CreateNotify) {
        seen_.push_back({event.xcreatewindow.window, event.xcreatewindow.width,
                         event.xcreatewindow.height, -1});
      } else if (event.type == MapNotify) {
        for (Seen& s : seen_)
          if (s.window == event.xmap.window && s.mapOrder < 0) s.mapOrder = maps_++;
      }
    }
  }
  const Seen* Find(Window window) const {
    for (const Seen& s : seen_)
      if (s.window == window) return &s;
    return nullptr;
  }
  const std::vector<Seen>& seen() const { return seen_; }
  int maps() const { return maps_; }

 private:
  Display* display_;
  std::vector<Seen> seen_;
  int maps_ = 0;
};

TEST(FirstStart, ShowsTheSplashDealsAndShowsTheQuitPictureAtTheEnd) {
  const std::string missing = qeltest::MissingXdotoolDisplay();
  if (!missing.empty()) GTEST_SKIP() << missing;
  TopLevelWatch watch;
  ASSERT_TRUE(watch.ok());

  const pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(QEL_DEMO_BIN, QEL_DEMO_BIN, static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  bool ended = false;
  auto running = [&] {
    if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
    return !ended;
  };

  const unsigned long main = qeltest::WaitForMainWindow(pid, "Quillmoor Solitaire", 60000, running);
  ASSERT_NE(main, 0u) << "no main window";
  EXPECT_TRUE(qeltest::WaitForFirstDeal(main)) << "no first deal";
  EXPECT_NE(qeltest::WindowTitle(main).find("deal of Klondike"), std::string::npos);

  // The splash: a 640 x 480 window shown before the main window.
  watch.Poll();
  const Seen* mainSeen = watch.Find(main);
  ASSERT_NE(mainSeen, nullptr);
  bool splash = false;
  for (const Seen& s : watch.seen())
    splash = splash || (s.width == 640 && s.height == 480 && s.mapOrder >= 0 &&
                        s.mapOrder < mainSeen->mapOrder);
  EXPECT_TRUE(splash) << "no splash window before the main window";

  // Closing: the quit picture shows, then the program ends by itself.
  const int mapsBefore = watch.maps();
  qeltest::RequestWindowClose(main);
  bool quitPicture = false;
  const auto end = Clock::now() + std::chrono::seconds(60);
  while (running() && Clock::now() < end) {
    watch.Poll();
    for (const Seen& s : watch.seen())
      quitPicture = quitPicture || (s.mapOrder >= mapsBefore && s.window != main);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  watch.Poll();
  for (const Seen& s : watch.seen())
    quitPicture = quitPicture || (s.mapOrder >= mapsBefore && s.window != main);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the program did not end after its window was closed";
  }
  EXPECT_TRUE(quitPicture) << "no quit picture";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                            : "signal " + std::to_string(WTERMSIG(status)));
}

// The main window's id while its title contains text (0 when none within
// timeoutMs).
std::string WindowNamed(const std::string& text, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    const std::string ids =
        qeltest::CommandOutput("xdotool search --onlyvisible --name '" + text + "' 2>/dev/null");
    if (!ids.empty()) return ids.substr(0, ids.find('\n'));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < end);
  return "";
}

class Toolbar : public SessionTest {
 protected:
  // Presses the give-up button and answers its question with a key.
  void GiveUp(const std::string& key) {
    int32_t title = 0, message = 0, icon = 0;
    ASSERT_TRUE(ConfirmationStrings(11000, &title, &message, &icon));
    const std::string question = StringText(title);
    session->Click(static_cast<int16_t>(gWindowWidth - 40), 42);
    const std::string id = WindowNamed(question, 10000);
    ASSERT_FALSE(id.empty()) << "the give-up button asked nothing";
    qeltest::RunTool("xdotool windowfocus --sync " + id + " key --window " + id + " " + key);
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!WindowNamed(question, 0).empty() && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    session->Settle();
  }
};

TEST_F(Toolbar, TheGiveUpButtonAsksAndDealsAnew) {
  // A move: a card turned from the stock shows the give-up button.
  const WIBRect stock = session->SlotRect(CKlondike::kStock, 1);
  session->Click(static_cast<int16_t>((stock.left + stock.right) / 2),
                 static_cast<int16_t>((stock.top + stock.bottom) / 2));
  session->Settle();
  const Table moved = session->Read();
  ASSERT_TRUE(moved.top[CKlondike::kWaste].Known());

  // Declined: the deal stays as it is.
  GiveUp("Escape");
  EXPECT_EQ(CardName(session->Read().top[CKlondike::kWaste]),
            CardName(moved.top[CKlondike::kWaste]));

  // Confirmed: a new deal is on the table, its stock untouched.
  GiveUp("Return");
  const Table after = session->Read();
  EXPECT_FALSE(after.top[CKlondike::kWaste].Known()) << "the old deal stayed";
  int same = 0;
  for (int16_t p = CKlondike::kFirstTableau; p <= CKlondike::kLastTableau; ++p)
    if (CardName(after.top[p]) == CardName(moved.top[p])) ++same;
  EXPECT_LT(same, 7) << "the tableau did not change";
}

}  // namespace
