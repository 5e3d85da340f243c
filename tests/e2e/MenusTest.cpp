// The menu bar of the real program, used with the real pointer and keyboard:
// the Games menu changes the game type (asking first once a move was made),
// the Edit menu takes a move back and makes it again, and the Game menu's
// Quit ends the program.
//
// A menu is opened by a click on its title; the keyboard then walks its
// items (Down moves to the next item that can be chosen, skipping the ones
// that cannot) and Return chooses one.  The titles' places come from a menu
// bar with the same labels built in this process with the same toolkit.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "E2eSession.h"
#include "engine/CFreeCell.h"
#include "engine/CKlondike.h"
#include "engine/CPile.h"
#include "engine/table/DrawCommand.h"
#include "framework/StringResources.h"
#include "shell/Players.h"
#include "support/ProgramUnderX.h"
#include "support/TestHome.h"

using namespace e2e;

namespace {

using Clock = std::chrono::steady_clock;

enum MenuTitle { kGameMenu, kEditMenu, kOptionsMenu, kGamesMenu, kRecordsMenu, kHelpMenu };

struct TitlePlace {
  int16_t centre;  // x of the title's middle, in table coordinates
};

std::string MenuText(int id) {
  const char* text = nullptr;
  return GetMenuText(id, &text) && text ? text : "";
}

std::string StringText(int id) {
  const char* text = nullptr;
  return GetIndString(id, &text) && text ? text : "";
}

void Keys(const std::string& keys) { std::system(("xdotool key --delay 60 " + keys).c_str()); }

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The title of the first window whose name contains text, waiting up to
// timeoutMs; empty when none shows.
std::string WaitForWindowNamed(const std::string& text, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    const std::string ids = qeltest::CommandOutput("xdotool search --name '" + text + "' 2>/dev/null");
    if (!ids.empty()) return ids.substr(0, ids.find('\n'));
    SleepMs(50);
  } while (Clock::now() < end);
  return "";
}

bool WaitUntilGone(const std::string& text, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < end) {
    if (qeltest::CommandOutput("xdotool search --onlyvisible --name '" + text + "' 2>/dev/null").empty())
      return true;
    SleepMs(50);
  }
  return false;
}

WIBPoint Centre(const WIBRect& r) {
  return WIBPoint{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
}

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    if (std::system("xdotool version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
    session.reset(new Session);
    ASSERT_TRUE(session->ok());
    MeasureTitles();
  }

  // Builds a menu bar with the program's titles and reads where they lie.
  void MeasureTitles() {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(window), 2000, 2000);  // off the screen
    GtkWidget* bar = gtk_menu_bar_new();
    gtk_container_add(GTK_CONTAINER(window), bar);
    std::vector<GtkWidget*> items;
    for (int base = 0; base <= 500; base += 100) {
      GtkWidget* item = gtk_menu_item_new_with_label(MenuText(base).c_str());
      gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
      items.push_back(item);
    }
    gtk_widget_show_all(window);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    for (GtkWidget* item : items)
      titles.push_back({static_cast<int16_t>(item->allocation.x + item->allocation.width / 2)});
    barHeight = static_cast<int16_t>(bar->allocation.height);
    gtk_widget_destroy(window);
  }

  // Opens a menu and chooses its n-th item that can be chosen (1 = first).
  void Choose(MenuTitle menu, int n) {
    session->Click(titles[menu].centre, static_cast<int16_t>(-barHeight / 2));
    SleepMs(300);
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "Down ";
    Keys(keys + "Return");
    SleepMs(300);
  }

  // Answers the confirmation with a key while the pointer is over it.
  void AnswerQuestion(const std::string& key) {
    const std::string title = StringText(9710);
    const std::string id = WaitForWindowNamed(title, 5000);
    ASSERT_FALSE(id.empty()) << "no question \"" << title << "\"";
    std::system(("xdotool mousemove --window " + id + " 20 20").c_str());
    SleepMs(200);
    Keys(key);
    EXPECT_TRUE(WaitUntilGone(title, 5000));
  }

  std::unique_ptr<Session> session;
  std::vector<TitlePlace> titles;
  int16_t barHeight = 0;
};

TEST_F(Menus, GamesEditAndQuit) {
  // Games: FreeCell is the first item that can be chosen, Klondike the second.
  ASSERT_FALSE(WaitForWindowNamed("Klondike", 5000).empty());
  Choose(kGamesMenu, 1);
  ASSERT_FALSE(WaitForWindowNamed("FreeCell", 5000).empty()) << "no FreeCell deal";
  session->Settle();

  // A move: a click on the first column's top card sends it somewhere (a
  // free cell at least).
  gAutoPlayOption = 0;
  gDrawCommand.view = nullptr;
  CFreeCell layout;
  layout.ITheGame(0);
  gAutoPlayOption = 1;
  CPile* column = layout.GetPile(2);
  ASSERT_NE(column, nullptr);
  WIBRect top{};
  column->GetCardRect(column->GetNumCards(), &top);
  const WIBPoint at = Centre(top);
  session->Click(at.h, at.v);
  session->Settle();

  // Klondike, declined: the FreeCell deal stays.
  Choose(kGamesMenu, 2);
  AnswerQuestion("Escape");
  session->Settle();
  EXPECT_FALSE(WaitForWindowNamed("FreeCell", 1000).empty());
  EXPECT_TRUE(WaitForWindowNamed("Klondike", 300).empty());

  // Klondike again, confirmed.  (After the declined choice the Games menu's
  // mark is back on FreeCell, so Klondike is still the second item.)
  Choose(kGamesMenu, 2);
  AnswerQuestion("Return");
  ASSERT_FALSE(WaitForWindowNamed("Klondike", 5000).empty()) << "no Klondike deal";
  session->Settle();

  // A stock click, then Edit: Undo (the only item that can be chosen), then
  // Redo (the only one after the undo).
  const Table before = session->Read();
  const WIBPoint stock = Centre(session->SlotRect(CKlondike::kStock, 1));
  session->Click(stock.h, stock.v);
  session->Settle();
  const Table after = session->Read();
  ASSERT_TRUE(after.top[CKlondike::kWaste].Known());

  Choose(kEditMenu, 1);
  session->Settle();
  EXPECT_FALSE(session->Read().top[CKlondike::kWaste].Known()) << "Undo left the waste";
  EXPECT_EQ(CardName(session->Read().top[2]), CardName(before.top[2]));

  Choose(kEditMenu, 1);
  session->Settle();
  EXPECT_EQ(CardName(session->Read().top[CKlondike::kWaste]), CardName(after.top[CKlondike::kWaste]));

  // Game: New Deal, Replay, Quit can be chosen; Quit is the third.
  Choose(kGameMenu, 3);
  EXPECT_TRUE(WaitUntilGone("Quillmoor Solitaire", 10000)) << "the window stayed after Quit";
}

}  // namespace
