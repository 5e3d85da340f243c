// The menu bar of the real main window: its items as built, the program's
// own changes of check and radio items, and the commands chosen through the
// items (the toolkit's "activate", as a click on the item gives it).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CUndoManager.h"
#include "engine/NewGame.h"
#include "framework/StringResources.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/QELMenu.h"
#include "shell/QELWindow.h"
#include "shell/SoundCache.h"
#include "shell/Statistics.h"
#include "support/GdkTestEnv.h"
#include "support/DialogAnswer.h"
#include "support/HeadlessGame.h"
#include "support/PrefsFiles.h"
#include "support/ToolkitTest.h"

using qeltest::Answer;
using qeltest::AnswerNextDialog;
using qeltest::SeenDialog;

namespace {

// The statistics item is entered under its label's number.
constexpr int32_t kStatisticsKey = 208;

// The toolkit's events until done() holds, for at most 5 seconds.
bool PumpUntil(const std::function<bool()>& done) { return qeltest::PumpUntil(done, 5); }
using qeltest::Pump;

// Looks up the menu text numbered id. It gives an empty string when the lookup fails or yields a
// null pointer, so no std::string is ever built from null and a missing text fails the comparison
// instead.
std::string Menu(int id) {
  const char* text = nullptr;
  return GetMenuText(id, &text) && text ? text : "";
}

// Looks up the indexed string numbered id the same way: an empty string when the lookup fails or
// gives no text.
std::string String(int id) {
  const char* text = nullptr;
  return GetIndString(id, &text) && text ? text : "";
}

// Reads an item's text through its single child. Items with no child, or a child that is not a
// GtkLabel, give an empty string. Both the bar's titles and the items below them are compared
// through this.
std::string Label(GtkWidget* item) {
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
  return child && GTK_IS_LABEL(child) ? gtk_label_get_text(GTK_LABEL(child)) : "";
}

// Works for radio items as well as check items, because GtkRadioMenuItem derives from
// GtkCheckMenuItem. The Games menu's marks are read through it too.
bool Active(int32_t key) {
  return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(gMenuBar.Item(key))) != 0;
}

bool Sensitive(int32_t key) { return GTK_WIDGET_SENSITIVE(gMenuBar.Item(key)); }

// The player's choice of an item.
void Choose(int32_t key) {
  // gtk_menu_item_activate emits the same "activate" signal a click would. The Pump afterwards
  // runs whatever the command queued before the test looks at the result.
  gtk_menu_item_activate(GTK_MENU_ITEM(gMenuBar.Item(key)));
  Pump();
}

// Each test gets a freshly started main window with a zeroed player, fixed options and the window
// holding the grab. TearDown closes the window and unloads the player data again.
class MenuBar : public qeltest::ToolkitTest {
 protected:
  void SetUp() override {
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
    // Every test starts on a new Klondike deal, not on the deal the test
    // before left in progress.
    std::remove(qeltest::PrefsFilePath().c_str());
    ASSERT_TRUE(qeltest::StartMainWindow());
    // Start-up made a new player (the test's HOME has no preferences file);
    // the tests play as "Tester" with these options.
    ASSERT_NE(gCurrentPlayer, nullptr);
    // "Tester" is the name the statistics and results titles begin with. Zeroing the stats means
    // every count a test checks comes from that test alone; for example, recorded[Klondike] is
    // exactly 1 after one switch.
    std::strcpy(gCurrentPlayer->name, "Tester");
    std::memset(&gCurrentPlayer->stats, 0, sizeof gCurrentPlayer->stats);
    // Animation and the results dialog are turned off so that no deal or win stops to animate or
    // ask. Confirm-abandon is turned on so the tests that make a move meet the question.
    gAnimationOption = 0;
    gResultsDialogOption = 0;
    gConfirmAbandonOption = 1;
    gRandomGameTypeOption = 0;
    gInvertShiftHilite = 0;
    // Brings the check items into line with the option values just set; without it the marks would
    // still show what start-up set.
    UpdateMenuChecks();
    // Fails set-up if, within 5 seconds, there is no deal yet or the main window does not hold the
    // grab. The Pump after it drains any events still pending.
    ASSERT_TRUE(PumpUntil([] { return gGame != nullptr && gtk_grab_get_current() == gMainWindow->window; }));
    Pump();
  }

  // Clears the player pointer and puts the animation and results options back to 1 before the
  // window closes and the player data is unloaded.
  void TearDown() override {
    gCurrentPlayer = nullptr;
    gAnimationOption = 1;
    gResultsDialogOption = 1;
    qeltest::CloseMainWindow();
    qeltest::UnloadPlayerData();
  }

  PlayerStatistics& S() { return gCurrentPlayer->stats; }
};

// Each row gives an item's key, the number of the menu text its label must show, and whether it
// starts enabled. Key and text number differ for some items, such as key 0 with text 1 and key 211
// with text 210.
TEST_F(MenuBar, ItemsAsBuilt) {
  struct Row {
    int32_t key;
    int label;
    bool sensitive;
  };
  const Row rows[] = {
      {0, 1, true},       {1, 2, false},      {2, 3, true},       {3, 4, false},      {5, 5, true},
      {100, 101, false},  {101, 102, false},  {200, 201, false},  {201, 202, false},  {203, 203, true},
      {205, 205, false},  {206, 206, false},  {207, 207, true},   {209, 209, true},   {211, 210, false},
      {313, 313, true},   {315, 315, true},   {303, 303, false},  {325, 325, false},  {400, 401, false},
      {402, 403, false},  {208, 208, true},   {501, 501, true},   {502, 502, true},   {503, 503, true},
  };
  // Streaming row.key names the failing item. ASSERT_NE stops the test before a missing item's
  // null pointer reaches Label.
  for (const Row& row : rows) {
    GtkWidget* item = gMenuBar.Item(row.key);
    ASSERT_NE(item, nullptr) << row.key;
    EXPECT_EQ(Label(item), Menu(row.label)) << row.key;
    EXPECT_EQ(Sensitive(row.key), row.sensitive) << row.key;
  }
  // The titles, in the bar's order.
  GList* titles = gtk_container_get_children(GTK_CONTAINER(gMenuBar.menuBar));
  // The six titles must come in bar order and carry menu texts 0, 100, 200, 300, 400 and 500.
  std::vector<std::string> labels;
  for (GList* l = titles; l; l = l->next) labels.push_back(Label(GTK_WIDGET(l->data)));
  g_list_free(titles);
  EXPECT_EQ(labels, (std::vector<std::string>{Menu(0), Menu(100), Menu(200), Menu(300), Menu(400), Menu(500)}));
  // The first deal's type carries the Games menu's mark.
  EXPECT_TRUE(Active(kCmdFirstGame + gGameType));
}

// Sets the option directly and then syncs the item. If setting the item's state ran its command,
// the option would be toggled back to 0; the next check shows it stays at 1.
TEST_F(MenuBar, ProgramsOwnCheckChangesRunNoCommand) {
  gInvertShiftHilite = 1;
  UpdateMenuChecks();
  EXPECT_TRUE(Active(kCmdInvertShift));
  EXPECT_EQ(gInvertShiftHilite, 1);  // not toggled back by the item's signal
  gInvertShiftHilite = 0;
  UpdateMenuChecks();
  EXPECT_FALSE(Active(kCmdInvertShift));
}

// A chosen item runs its command. Two choices toggle both the option and the check back to where
// they started.
TEST_F(MenuBar, ChoosingTheInvertItemTogglesTheOption) {
  Choose(kCmdInvertShift);
  EXPECT_EQ(gInvertShiftHilite, 1);
  EXPECT_TRUE(Active(kCmdInvertShift));
  Choose(kCmdInvertShift);
  EXPECT_EQ(gInvertShiftHilite, 0);
  EXPECT_FALSE(Active(kCmdInvertShift));
}

// With no move made, no question is asked and the switch happens at once. The left Klondike deal
// counts only as recorded, not as played.
TEST_F(MenuBar, ChoosingFreeCellDealsFreeCell) {
  ASSERT_EQ(gGameType, kKlondikeGameType);
  Choose(kCmdFirstGame + kFreeCellGameType);
  EXPECT_EQ(gGameType, kFreeCellGameType);
  EXPECT_STREQ(gGame->name, "FreeCell");
  EXPECT_TRUE(Active(kCmdFirstGame + kFreeCellGameType));
  EXPECT_FALSE(Active(kCmdFirstGame + kKlondikeGameType));
  // No move was made: no question, and only "recorded" counts the deal left.
  EXPECT_EQ(S().recorded[kKlondikeGameType], 1u);
  EXPECT_EQ(S().played[kKlondikeGameType], 0u);
}

// Choosing the radio item that is already on keeps both the same game object and its seed, so
// nothing is dealt again.
TEST_F(MenuBar, ChoosingTheCurrentTypeDoesNothing) {
  CGame* before = gGame;
  const uint32_t seed = gGame->seed;
  Choose(kCmdFirstGame + kKlondikeGameType);  // already on: a radio item stays on
  EXPECT_EQ(gGame, before);
  EXPECT_EQ(gGame->seed, seed);
}

// gMoveMade makes the switch ask first. Answering Cancel must keep the FreeCell game object and
// put the radio mark back on FreeCell, even though the Klondike item was the one activated.
// Answering OK then deals Klondike and counts FreeCell as played and lost: its streak is -1 and
// gResultCode is -1.
TEST_F(MenuBar, DecliningTheQuestionKeepsTheDealAndTheMark) {
  Choose(kCmdFirstGame + kFreeCellGameType);
  gMoveMade = 1;
  CGame* freeCell = gGame;
  SeenDialog seen;
  AnswerNextDialog(Answer::kCancel, &seen);
  Choose(kCmdFirstGame + kKlondikeGameType);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, String(9710));
  EXPECT_EQ(gGame, freeCell);
  EXPECT_EQ(gGameType, kFreeCellGameType);
  EXPECT_TRUE(Active(kCmdFirstGame + kFreeCellGameType));
  EXPECT_FALSE(Active(kCmdFirstGame + kKlondikeGameType));
  EXPECT_EQ(S().played[kFreeCellGameType], 0u);

  AnswerNextDialog(Answer::kOk);
  Choose(kCmdFirstGame + kKlondikeGameType);
  EXPECT_EQ(gGameType, kKlondikeGameType);
  EXPECT_STREQ(gGame->name, "Klondike");
  EXPECT_EQ(S().played[kFreeCellGameType], 1u);  // abandoned after a move
  EXPECT_EQ(S().streak[kFreeCellGameType], -1);
  EXPECT_EQ(gResultCode, -1);
}

// With confirm-abandon off, a new deal after a move is counted as played straight away.
TEST_F(MenuBar, WithoutTheConfirmOptionNothingIsAsked) {
  gConfirmAbandonOption = 0;
  gMoveMade = 1;
  Choose(kCmdNewDeal);  // a question would wait here until the test times out
  EXPECT_EQ(S().played[kKlondikeGameType], 1u);
}

// Picking a type by hand turns the random-type option off.
TEST_F(MenuBar, ChoosingAGameTypeSwitchesTheRandomTypeOff) {
  gRandomGameTypeOption = 1;
  Choose(kCmdFirstGame + kFreeCellGameType);
  EXPECT_EQ(gRandomGameTypeOption, 0);
}

// Replay keeps the seed, and the table text matches card for card, so the same deal is laid out
// again.
TEST_F(MenuBar, ReplayDealsTheSameSeed) {
  const uint32_t seed = gGame->seed;
  const std::string table = qeltest::TableText();
  Choose(kCmdReplay);
  EXPECT_EQ(gGame->seed, seed);
  EXPECT_EQ(qeltest::TableText(), table);
}

// A fresh deal has no history, so both items start disabled. One legal move enables Undo. Undoing
// it restores the table and swaps which item is enabled. Redoing it brings back the after-move
// table and the state it had before.
TEST_F(MenuBar, UndoAndRedoItemsFollowTheHistory) {
  EXPECT_FALSE(Sensitive(kCmdUndo));
  EXPECT_FALSE(Sensitive(kCmdRedo));
  const std::string before = qeltest::TableText();
  const std::vector<qeltest::PlayerMove> moves = qeltest::LegalMoves();
  ASSERT_FALSE(moves.empty());
  qeltest::MakeMove(moves.front());
  Pump();
  const std::string after = qeltest::TableText();
  ASSERT_NE(after, before);
  EXPECT_TRUE(Sensitive(kCmdUndo));
  EXPECT_FALSE(Sensitive(kCmdRedo));

  Choose(kCmdUndo);
  EXPECT_EQ(qeltest::TableText(), before);
  EXPECT_FALSE(Sensitive(kCmdUndo));
  EXPECT_TRUE(Sensitive(kCmdRedo));

  Choose(kCmdRedo);
  EXPECT_EQ(qeltest::TableText(), after);
  EXPECT_TRUE(Sensitive(kCmdUndo));
  EXPECT_FALSE(Sensitive(kCmdRedo));
}

// The highlight number for 'k' must be nonzero for the check to mean anything. It must survive
// both Undo and Redo unchanged.
TEST_F(MenuBar, AKeyHighlightOutlivesUndoAndRedo) {
  const std::vector<qeltest::PlayerMove> moves = qeltest::LegalMoves();
  ASSERT_FALSE(moves.empty());
  qeltest::MakeMove(moves.front());
  Pump();
  const int16_t kings = CCardList::KeyToHiliteNumber('k');
  ASSERT_NE(kings, 0);
  gHiliteList.SetKey('k');
  gHiliteList.SetHiliteNumber(kings);

  Choose(kCmdUndo);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), kings);
  Choose(kCmdRedo);
  EXPECT_EQ(gHiliteList.GetHiliteNumber(), kings);

  // The highlight list is global and outlives the test, so it is reset here.
  gHiliteList.SetHiliteNumber(0);
  gHiliteList.SetKey(' ');
}

// Played 4 with 3 won leaves 1 lost, and 3 / 4 gives the "75.0%" in the won/lost text. Opening the
// statistics from the menu leaves gLastGameTime at kNoGameTime.
TEST_F(MenuBar, StatisticsShowTheCurrentTypesCounts) {
  S().played[kKlondikeGameType] = 4;
  S().won[kKlondikeGameType] = 3;
  SeenDialog seen;
  AnswerNextDialog(Answer::kOk, &seen);
  Choose(kStatisticsKey);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, std::string("Tester") + String(701) + "Klondike");
  const std::string wonLost = String(703) + "3" + String(706) + "1 (75.0%)";
  bool found = false;
  for (const std::string& text : seen.texts) found = found || text == wonLost;
  EXPECT_TRUE(found) << wonLost;
  EXPECT_EQ(gLastGameTime, kNoGameTime);
}

// Fills each suit's foundation (firstFoundation + suit - 1) with ace to king, 4 × 13 = 52 cards,
// so CheckForWin sees a won deal. One win and no losses give "1", "0" and "100.0%".
TEST_F(MenuBar, AWinShowsTheResultsWithTheWinCounted) {
  gResultsDialogOption = 1;
  qeltest::ClearTable();
  for (int16_t suit = 1; suit <= 4; ++suit) {
    std::vector<qeltest::TestCard> run;
    for (int16_t rank = 1; rank <= 13; ++rank) run.push_back({rank, suit});
    const int16_t foundation = static_cast<int16_t>(gGame->firstFoundation + suit - 1);
    qeltest::SetPileCards(foundation, {run[0], run[1], run[2], run[3], run[4], run[5], run[6], run[7],
                                       run[8], run[9], run[10], run[11], run[12]});
  }
  gMoveMade = 1;
  gCurrentPlayer->dealSeconds = 75;
  SeenDialog seen;
  AnswerNextDialog(Answer::kOk, &seen);
  CheckForWin();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, std::string("Tester") + String(701) + "Klondike");
  const std::string wonLost = String(703) + "1" + String(706) + "0 (100.0%)";
  bool found = false;
  for (const std::string& text : seen.texts) found = found || text == wonLost;
  EXPECT_TRUE(found) << wonLost;
  EXPECT_EQ(S().won[kKlondikeGameType], 1u);
  EXPECT_EQ(gResultCode, 1);
  EXPECT_EQ(gGameWon, 0);  // the next deal is on the table
}

// Escape closes the statistics dialog, and the grab returns to the main window.
TEST_F(MenuBar, EscapeClosesTheStatistics) {
  SeenDialog seen;
  AnswerNextDialog(Answer::kEscape, &seen);
  Choose(kStatisticsKey);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(gtk_grab_get_current(), gMainWindow->window);
}

// The bar built while the mixer is open: the sound item is live.
class MenuBarWithSound : public MenuBar {
 protected:
  // Sound is started before MenuBar::SetUp so that the bar is built while the mixer is open. The
  // test is skipped when gSoundOpen stays 0.
  void SetUp() override {
    gSoundOn = 1;
    StartSound();
    if (!gSoundOpen) GTEST_SKIP() << "no audio driver";
    MenuBar::SetUp();
  }
  // StopSound runs only after the window is closed, and gSoundOn is left at 1 for later tests.
  void TearDown() override {
    MenuBar::TearDown();
    StopSound();
    gSoundOn = 1;
  }
};

// Each choice flips gSoundOn, the open mixer and the item's check together.
TEST_F(MenuBarWithSound, TheSoundItemClosesAndReopensTheMixer) {
  ASSERT_TRUE(Sensitive(kCmdSound));
  EXPECT_TRUE(Active(kCmdSound));
  Choose(kCmdSound);
  EXPECT_EQ(gSoundOn, 0);
  EXPECT_EQ(gSoundOpen, 0u);
  EXPECT_FALSE(Active(kCmdSound));
  Choose(kCmdSound);
  EXPECT_EQ(gSoundOn, 1);
  EXPECT_EQ(gSoundOpen, 1u);
  EXPECT_TRUE(Active(kCmdSound));
}

}  // namespace
