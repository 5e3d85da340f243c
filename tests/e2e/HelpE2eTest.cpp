// The help dialog in the real program, with the real keyboard and pointer:
// opened from the Help menu's "How to Play" and from the help button in the
// table's top-right corner, a topic chosen with the keyboard, and closed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "SessionTest.h"
#include "framework/StringResources.h"
#include "shell/QELWindow.h"
#include "support/ProgramUnderX.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using namespace e2e;

namespace {

using Clock = std::chrono::steady_clock;

std::string HelpTitle() {
  const char* text = nullptr;
  return GetIndString(9790, &text) && text ? text : "";
}

// Polls until condition holds or timeoutMs pass.
template <typename Condition>
bool Within(int timeoutMs, Condition condition) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < end);
  return false;
}

// The id of the visible help dialog, or "".
std::string HelpWindow() {
  const std::string ids =
      qeltest::CommandOutput("xdotool search --onlyvisible --name '^" + HelpTitle() + "$' 2>/dev/null");
  return ids.substr(0, ids.find('\n'));
}

// The window's height on the screen, or 0.
int Height(const std::string& window) {
  const std::string out = qeltest::CommandOutput("xdotool getwindowgeometry " + window + " 2>/dev/null");
  const size_t at = out.find("Geometry: ");
  if (at == std::string::npos) return 0;
  const size_t x = out.find('x', at);
  return x == std::string::npos ? 0 : std::atoi(out.c_str() + x + 1);
}

// Types keys into window: the pointer rests on it, so the keyboard goes to it.
void Keys(const std::string& window, const std::string& keys) {
  qeltest::RunTool("xdotool mousemove --window " + window + " 5 5 key --delay 100 " + keys);
}

class HelpE2e : public SessionTest {
 protected:
  std::string WaitForHelp() {
    std::string id;
    Within(10000, [&] { return !(id = HelpWindow()).empty(); });
    return id;
  }
};

TEST_F(HelpE2e, HowToPlayFromTheHelpMenuShowsTheTopics) {
  // A click on the Game menu's title (the bar's first, above the table)
  // opens it; Left wraps round to Help, whose second item is How to Play.
  session->Click(12, -10);
  // The keys queue behind the click, so the menu has them once it is up.
  qeltest::RunTool("xdotool key --delay 150 Left Down Down Return");
  const std::string help = WaitForHelp();
  ASSERT_FALSE(help.empty()) << "no help dialog from the Help menu";
  // OK has the focus: back to the topic list, two rows down, and choose it.
  // The third topic shows other pictures and hides the game's title below
  // its help screen; the dialog keeps its size.
  const std::string dir = qeltest::MakeTempDir("help-e2e");
  // The pictures right of the topic list (the list's own focus and
  // selection blacked out).
  auto shot = [&] {
    if (!qeltest::ShootWindow(help, dir + "/help.ppm")) return std::string();
    return qeltest::WithAreaBlackened(qeltest::ReadFile(dir + "/help.ppm"), 0, 0, 180, 2000);
  };
  const int height = Height(help);
  ASSERT_GT(height, 0);
  const std::string first = shot();
  ASSERT_FALSE(first.empty());
  Keys(help, "shift+Tab Down Down space");
  EXPECT_TRUE(Within(10000, [&] {
    const std::string now = shot();
    return !now.empty() && now != first;
  })) << "choosing a topic changed nothing";
  EXPECT_EQ(Height(help), height) << "the dialog changed its height";
  qeltest::RemoveTree(dir);

  Keys(help, "Escape");
  EXPECT_TRUE(Within(10000, [&] { return HelpWindow().empty(); })) << "Escape left the help open";
}

TEST_F(HelpE2e, TheTablesHelpButtonOpensItAndOkClosesIt) {
  // The help button lies in the top-right corner, rows 5 to 25.
  session->Click(static_cast<int16_t>(gWindowWidth - 40), 14);
  const std::string help = WaitForHelp();
  ASSERT_FALSE(help.empty()) << "no help dialog from the table's help button";
  Keys(help, "Return");
  EXPECT_TRUE(Within(10000, [&] { return HelpWindow().empty(); })) << "OK left the help open";
  // The table takes input again: a second click opens it again.
  session->Click(static_cast<int16_t>(gWindowWidth - 40), 14);
  const std::string again = WaitForHelp();
  ASSERT_FALSE(again.empty());
  Keys(again, "Escape");
  EXPECT_TRUE(Within(10000, [&] { return HelpWindow().empty(); }));
}

}  // namespace
