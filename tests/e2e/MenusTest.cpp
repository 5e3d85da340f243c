// The menu bar of the real program, used with the real pointer and keyboard:
// the Games menu changes the game type (asking first once a move was made,
// and showing the mark back on the kept type when the player declines), the
// Edit menu takes a move back and makes it again, the statistics show what
// the player's record holds, the Game menu deals anew, replays and quits,
// the Options menu flips an option that the record keeps, and the Help
// menu shows its pictures.
//
// A menu is opened by a click on its title; the keyboard then walks its
// items (Down moves to the next item that can be chosen, skipping the ones
// that cannot) and Return chooses one.  The titles' places come from a menu
// bar with the same labels built in this process with the same toolkit.
// What the program shows is photographed and compared with the same menu,
// dialog or picture built here by the same code from the same data.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "E2eSession.h"
#include "engine/CFreeCell.h"
#include "engine/CKlondike.h"
#include "engine/CPile.h"
#include "engine/NewGame.h"
#include "engine/table/DrawCommand.h"
#include "framework/StringResources.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/Statistics.h"
#include "shell/dialogs/PicturePopup.h"
#include "support/PrefsFiles.h"
#include "support/GamesMenuShot.h"
#include "support/ProgramUnderX.h"
#include "support/TestHome.h"
#include "support/WindowShots.h"

using namespace e2e;
using qeltest::GamesMenuMarking;
using qeltest::Shot;

namespace {

enum MenuTitle { kGameMenu, kEditMenu, kOptionsMenu, kGamesMenu, kRecordsMenu, kHelpMenu };

constexpr int kTimeoutMs = 60000;
constexpr int32_t kCreditsPicture = 3000;
constexpr int32_t kProgramNameString = 102;

std::string MenuText(int id) {
  const char* text = nullptr;
  return GetMenuText(id, &text) && text ? text : "";
}

std::string StringText(int id) {
  const char* text = nullptr;
  return GetIndString(id, &text) && text ? text : "";
}

void Xdo(const std::string& args) { qeltest::RunTool("xdotool " + args + " >/dev/null 2>&1"); }

WIBPoint Centre(const WIBRect& r) {
  return WIBPoint{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
}

// The numbers qel_records prints on the player record's line `field` (one
// per game type for the statistics, one for an option).
std::vector<long> PlayerField(const std::string& records, const std::string& field) {
  std::vector<long> numbers;
  const size_t player = records.find("'plyr'");
  std::istringstream lines(player == std::string::npos ? "" : records.substr(player));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name;
    if (!(words >> name) || name != field) continue;
    long number = 0;
    while (words >> number) numbers.push_back(number);
    break;
  }
  return numbers;
}

// Looks every few milliseconds until done() holds or timeoutMs pass.
bool Within(int timeoutMs, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// True once the process has ended (a child of the session not yet waited
// for stays as a zombie).
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  const size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

std::string Records() {
  return qeltest::CommandOutput(std::string(QEL_TOOLS_DIR) + "/qel_records '" + qeltest::PrefsFilePath() + "'");
}

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    if (!qeltest::RunTool("xdotool version >/dev/null 2>&1")) GTEST_SKIP() << "no xdotool";
    session.reset(new Session);
    ASSERT_TRUE(session->ok());
    main = qeltest::WaitForWindowTitled(" deal of ", kTimeoutMs, qeltest::TitleMatch::kPart);
    ASSERT_NE(main, 0u);
    pid = std::atoi(qeltest::CommandOutput("xdotool getwindowpid " + std::to_string(main)).c_str());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(qeltest::WaitForPopupWindow(0), 0u) << "a pop-up window before any menu opened";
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
      titleCentres.push_back(static_cast<int16_t>(item->allocation.x + item->allocation.width / 2));
    barHeight = static_cast<int16_t>(bar->allocation.height);
    gtk_widget_destroy(window);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }

  void Idle() { EXPECT_TRUE(qeltest::WaitUntilIdle(main)) << "the program did not get to its events"; }

  // Opens a menu and answers its window, up and drawn.
  unsigned long Open(MenuTitle menu) {
    session->Click(titleCentres[menu], static_cast<int16_t>(-barHeight / 2));
    const unsigned long popup = qeltest::WaitForPopupWindow(kTimeoutMs);
    EXPECT_NE(popup, 0u) << "the menu did not open";
    Idle();
    return popup;
  }

  // Opens a menu and chooses its n-th item that can be chosen (1 = first);
  // waits until the menu is gone and, unless the program is quitting, until
  // it has done what the item asks (or shows the question it asks first).
  void Choose(MenuTitle menu, int n, bool quitting = false) {
    Open(menu);
    std::string keys;
    for (int i = 0; i < n; ++i) keys += " Down";
    Xdo("key --delay 60" + keys + " Return");
    EXPECT_TRUE(qeltest::WaitUntilNoPopupWindow(kTimeoutMs)) << "menu " << menu << " stayed open";
    if (!quitting) Idle();
  }

  // Answers the confirmation with a key while the pointer rests on it.
  void AnswerQuestion(const std::string& key) {
    const std::string title = StringText(9710);
    const unsigned long question = qeltest::WaitForWindowTitled(title, kTimeoutMs);
    ASSERT_NE(question, 0u) << "no question \"" << title << "\"";
    qeltest::RestPointerOn(question);
    Idle();
    Xdo("key " + key);
    EXPECT_TRUE(qeltest::WaitUntilNoWindowTitled(title, kTimeoutMs));
    Idle();
  }

  // A picture pop-up of the Help menu (its n-th item) against the same
  // pop-up shown here.
  void ExpectHelpPicture(int n, const std::function<void()>& showHere) {
    const std::string title = StringText(kProgramNameString);
    Choose(kHelpMenu, n);
    const unsigned long popup = qeltest::WaitForWindowTitled(title, kTimeoutMs);
    ASSERT_NE(popup, 0u) << "no picture from Help item " << n;
    qeltest::RestPointerOn(popup);
    Idle();
    const Shot shown = qeltest::ShotOf(popup);
    Xdo("click 1");  // a click closes it
    EXPECT_TRUE(qeltest::WaitUntilNoWindowTitled(title, kTimeoutMs));
    Idle();
    EXPECT_EQ(qeltest::ShotDifference(shown, qeltest::ShootOwnDialog(showHere)), "") << "Help item " << n;
  }

  // Quits from the Game menu, clicks the quit picture away and waits until
  // the program has ended (its files written).
  void Quit() {
    Choose(kGameMenu, 3, true);  // New Deal, Replay, Quit can be chosen
    qeltest::ClickOtherWindow(pid, main, kTimeoutMs);
    EXPECT_TRUE(Within(kTimeoutMs, [&] { return Ended(pid); })) << "the program went on after Quit";
  }

  std::string Title() { return qeltest::WindowTitle(main); }

  std::unique_ptr<Session> session;
  unsigned long main = 0;
  pid_t pid = -1;
  std::vector<int16_t> titleCentres;
  int16_t barHeight = 0;
};

TEST_F(Menus, GamesEditStatisticsAndQuit) {
  // Games: FreeCell is the first item that can be chosen, Klondike the second.
  ASSERT_NE(Title().find("Klondike"), std::string::npos);
  Choose(kGamesMenu, 1);
  ASSERT_TRUE(qeltest::WaitForTitle(main, "FreeCell")) << "no FreeCell deal";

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

  // Klondike, declined: the FreeCell deal stays, and so does the Games
  // menu's mark, as the same menu built here shows it.
  Choose(kGamesMenu, 2);
  AnswerQuestion("Escape");
  EXPECT_NE(Title().find("FreeCell"), std::string::npos);
  EXPECT_EQ(Title().find("Klondike"), std::string::npos);
  const Shot games = qeltest::ShotOf(Open(kGamesMenu));
  Xdo("key Escape");
  ASSERT_TRUE(qeltest::WaitUntilNoPopupWindow(kTimeoutMs));
  Idle();
  EXPECT_EQ(qeltest::ShotDifference(games, GamesMenuMarking(kFreeCellGameType)), "")
      << "the mark is not back on FreeCell";
  EXPECT_NE(qeltest::ShotDifference(games, GamesMenuMarking(kKlondikeGameType)), "")
      << "the shots cannot tell the marks apart";

  // Klondike again, confirmed: the FreeCell deal is abandoned.
  Choose(kGamesMenu, 2);
  AnswerQuestion("Return");
  ASSERT_TRUE(qeltest::WaitForTitle(main, "Klondike")) << "no Klondike deal";
  Idle();

  // A stock click, then Edit: Undo (the only item that can be chosen), then
  // Redo (the only one after the undo).
  const Table before = session->Read();
  const WIBPoint stock = Centre(session->SlotRect(CKlondike::kStock, 1));
  session->Click(stock.h, stock.v);
  const Table after = session->Read();
  ASSERT_TRUE(after.top[CKlondike::kWaste].Known());

  Choose(kEditMenu, 1);
  EXPECT_FALSE(session->Read().top[CKlondike::kWaste].Known()) << "Undo left the waste";
  EXPECT_EQ(CardName(session->Read().top[2]), CardName(before.top[2]));

  Choose(kEditMenu, 1);
  EXPECT_EQ(CardName(session->Read().top[CKlondike::kWaste]), CardName(after.top[CKlondike::kWaste]));

  // Back to FreeCell (the Klondike deal has a move: confirmed), and its
  // statistics from the Records menu (their only item that can be chosen).
  Choose(kGamesMenu, 1);
  AnswerQuestion("Return");
  ASSERT_TRUE(qeltest::WaitForTitle(main, "FreeCell"));
  Choose(kRecordsMenu, 1);
  const std::string statsTitle = qeltest::NewPlayer().name + StringText(701) + "FreeCell";
  const unsigned long stats = qeltest::WaitForWindowTitled(statsTitle, kTimeoutMs);
  ASSERT_NE(stats, 0u) << "no statistics \"" << statsTitle << "\"";
  qeltest::RestPointerOn(stats);
  Idle();
  const Shot shown = qeltest::ShotOf(stats);
  Xdo("key Return");  // OK has the focus
  EXPECT_TRUE(qeltest::WaitUntilNoWindowTitled(statsTitle, kTimeoutMs)) << "Return left the statistics open";
  Idle();

  Quit();

  // The record counts each abandoned deal (with a move: played and lost)
  // and each deal left without one (recorded only).
  const std::string records = Records();
  struct Expected {
    const char* field;
    long freeCell, klondike;
  };
  const Expected expected[] = {
      {"played", 1, 1}, {"won", 0, 0}, {"recorded", 1, 2}, {"streak", -1, -1}, {"worstStreak", 1, 1},
  };
  for (const Expected& e : expected) {
    const std::vector<long> values = PlayerField(records, e.field);
    ASSERT_EQ(values.size(), size_t(kNumGameTypes)) << e.field << "\n" << records;
    EXPECT_EQ(values[kFreeCellGameType], e.freeCell) << e.field;
    EXPECT_EQ(values[kKlondikeGameType], e.klondike) << e.field;
  }

  // The statistics shown are those the shell's own code shows for that
  // record.
  qeltest::LoadPlayerData();
  ASSERT_NE(gCurrentPlayer, nullptr);
  ASSERT_EQ(gCurrentPlayer->stats.played[kFreeCellGameType], 1u);
  std::snprintf(layout.name, sizeof layout.name, "FreeCell");
  gGame = &layout;
  gGameType = kFreeCellGameType;
  gGameWon = 0;
  gEventSoundsOn = 0;
  const Shot built = qeltest::ShootOwnDialog([] { ShowStatistics(kFreeCellGameType); });
  gGame = nullptr;
  EXPECT_EQ(qeltest::ShotDifference(qeltest::WithAreaBlack(shown, built.defaultButton),
                                    qeltest::WithAreaBlack(built, built.defaultButton)),
            "")
      << "the statistics differ from the record's";
  qeltest::UnloadPlayerData();
}

TEST_F(Menus, NewDealReplayOptionAndPictures) {
  // New Deal before any move: a new deal at once, without a question (the
  // title's number counts only deals played, so it stays).
  const Table first = session->Read();
  const std::string title = Title();
  Choose(kGameMenu, 1);
  const Table fresh = session->Read();
  EXPECT_EQ(qeltest::WaitForWindowTitled(StringText(9710), 0), 0u) << "New Deal asked before any move";
  EXPECT_EQ(Title(), title);
  int samePiles = 0;
  for (int16_t pile = CKlondike::kFirstTableau; pile <= CKlondike::kLastTableau; ++pile)
    samePiles += CardName(fresh.top[pile]) == CardName(first.top[pile]);
  EXPECT_LT(samePiles, 7) << "New Deal dealt nothing new";

  // A stock click, then Replay: the same deal again, as it was dealt.
  const WIBPoint stock = Centre(session->SlotRect(CKlondike::kStock, 1));
  session->Click(stock.h, stock.v);
  ASSERT_TRUE(session->Read().top[CKlondike::kWaste].Known());
  Choose(kGameMenu, 2);
  const Table replayed = session->Read();
  for (int16_t pile = 0; pile < 14; ++pile)
    EXPECT_EQ(CardName(replayed.top[pile]), CardName(fresh.top[pile])) << "pile " << pile;
  EXPECT_EQ(Title(), title);

  // Options: the Shift highlight's inversion (its first item that can be
  // chosen) flips on; the record keeps it.
  Choose(kOptionsMenu, 1);

  // Help: the about box (first) and the credits (third), each the picture
  // the shell shows for it.
  ExpectHelpPicture(1, [] { ShowAboutBox(); });
  ExpectHelpPicture(3, [] { ShowPicturePopup(kCreditsPicture, kProgramNameString, 0); });

  Quit();
  const std::vector<long> invert = PlayerField(Records(), "optInvertShift");
  ASSERT_EQ(invert.size(), 1u);
  EXPECT_EQ(invert[0], 1) << "the inversion chosen is not kept";
}

}  // namespace
