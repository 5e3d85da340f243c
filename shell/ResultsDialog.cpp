// The results dialog: the game type's picture, the end-of-game message and
// the player's statistics for one game type, after a deal or on request.
#include <gtk/gtk.h>

#include <string>

#include "engine/CGame.h"
#include "engine/CTimer.h"
#include "engine/NewGame.h"
#include "framework/WIBDate.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/SoundCache.h"
#include "shell/WindowOperations.h"
#include "shell/Statistics.h"
#include "shell/dialogs/DialogKit.h"

namespace {

// Numbers of the texts fetched through StringText for the title, the row labels and the footer,
// and the first number and count that RandomSoundID is given for the statistics sound.
enum : int32_t {
  kTitleJoinString = 701,
  kAverageScoreLabel = 705,
  kStreakLabel = 707,
  kBestStreakLabel = 708,
  kWorstStreakLabel = 709,
  kQuickestLabel = 711,
  kAverageTimeLabel = 713,
  kTotalTimeLabel = 716,
  kBestScoreLabel = 723,
  kFooterString = 3400,
  kStatisticsSound = 13700,
  kStatisticsSoundCount = 3,
};
// Ten rows by two columns: the row names go in column 0 and their values in column 1, each row at
// the index its Row entry gives.
enum : guint { kStatsRows = 10, kStatsColumns = 2 };

// Whole seconds on the same clock as gGame->clockStart, so the two can be subtracted to get the
// time of a deal.
uint32_t NowInSeconds() {
  WIBDate now;
  now.SetNow();
  return now.seconds;
}

// Returns the label already shown, because every widget of this dialog is shown one by one as it
// is made.
GtkWidget* ShownLabel(const char* text) {
  GtkWidget* label = gtk_label_new(text);
  gtk_widget_show(label);
  return label;
}

// A label from a new[] text, which it frees.
GtkWidget* LabelTaking(char* text) {
  // GTK copies the text into the label, so the buffer can be freed right away; it must come from
  // new[], as every Format text does.
  GtkWidget* label = ShownLabel(text);
  delete[] text;
  return label;
}

void PackPicture(GtkWidget* box, int32_t number) {
  // A picture that cannot be loaded is left out.
  if (GtkWidget* picture = CreatePixmapWidgetIfPresent(number))
    gtk_box_pack_start(GTK_BOX(box), picture, FALSE, FALSE, 0);
}

// The message pictures: the message alone on request; after a deal, the
// message over the result.
GtkWidget* MessagePictures() {
  // gResultCode picks the pictures: 0 (a showing on request) gives the message alone, 1 adds the
  // won picture, and -1 adds one of the two not-won pictures.
  GtkWidget* column = gtk_vbox_new(FALSE, 5);
  gtk_widget_show(column);
  PackPicture(column, gEndMessageID);
  if (gResultCode == 1) {
    PackPicture(column, kWonPicture);
  } else if (gResultCode == -1) {
    // A deal that reaches gGameWon == 1 after help was used still ends through the not-won path,
    // and gets its own picture here.
    const bool wonWithHelp = gGame && gGame->helpUsed && gGameWon == 1;
    PackPicture(column, wonWithHelp ? kWonWithHelpPicture : kNotWonPicture);
  }
  return column;
}

}  // namespace

// Stopping the clock and copying dealSeconds into gLastGameTime means ShowResultsDialog takes that
// time instead of working it out from the clock; result code 0 also lets FormatTotalTime add this
// time.
void ShowStatistics(int16_t gameType) {
  PlayerRecord* player = gCurrentPlayer;
  if (!player) return;
  gGameTimer.Stop();
  gLastGameTime = player->dealSeconds;
  ClearRecordFlags();
  gStatsGameType = gameType;
  gEndMessageID = kStatisticsMessage;
  gResultCode = 0;
  // The sound is chosen only with event sounds on; PlaySound still checks that sound is on.
  if (gEventSoundsOn == 1) PlaySound(RandomSoundID(kStatisticsSound, kStatisticsSoundCount));
  ShowResults();
}

void ShowStatisticsOfCurrentGame() {
  if (gGame) ShowStatistics(static_cast<int16_t>(gGameType));
}

// gLastGameTime is reset afterwards so the next showing starts from kNoGameTime, whichever path
// set it.
void ShowResults() {
  SetNormalCursor();
  CheckMemError();
  ShowResultsDialog();
  CheckMemError();
  gLastGameTime = kNoGameTime;
}

void ShowResultsDialog() {
  PlayerRecord* player = gCurrentPlayer;
  if (!player || !gGame) return;
  // Without a recorded time, the deal's time is counted from the clock: with clockStart 1000, now
  // 1090 and dealSeconds 30, this gives 120.
  if (gLastGameTime == kNoGameTime) gLastGameTime = NowInSeconds() - gGame->clockStart + player->dealSeconds;

  const std::string title = std::string(player->name) + StringText(kTitleJoinString) + gGame->name;
  GtkWidget* dialog = CreateDialogWindow(title.c_str());
  gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
  gtk_widget_add_events(dialog, GDK_KEY_RELEASE_MASK);
  g_signal_connect(dialog, "key_release_event", G_CALLBACK(DialogKeyRelease), nullptr);

  GtkWidget* column = gtk_vbox_new(FALSE, 10);
  gtk_container_add(GTK_CONTAINER(dialog), column);
  gtk_widget_show(column);
  PackPicture(column, kFirstGamePicture + gStatsGameType);

  GtkWidget* middle = gtk_hbox_new(FALSE, 10);
  gtk_box_pack_start(GTK_BOX(column), middle, FALSE, FALSE, 0);
  gtk_widget_show(middle);
  gtk_box_pack_start(GTK_BOX(middle), MessagePictures(), FALSE, FALSE, 0);
  GtkWidget* statsBox = gtk_hbox_new(FALSE, 0);
  g_object_set_data(G_OBJECT(dialog), "NormalHBox", statsBox);
  gtk_box_pack_start(GTK_BOX(middle), statsBox, TRUE, TRUE, 0);
  gtk_widget_show(statsBox);
  BuildStatsTable(statsBox, 0, player);

  GtkWidget* bottom = gtk_hbox_new(FALSE, 10);
  gtk_box_pack_start(GTK_BOX(column), bottom, FALSE, FALSE, 0);
  gtk_widget_show(bottom);
  gtk_box_pack_start(GTK_BOX(bottom), ShownLabel(StringText(kFooterString)), FALSE, FALSE, 0);
  // OK ends the dialog through the cancel handler; as the default it also answers Enter, and it
  // holds the focus.
  GtkWidget* ok = gtk_button_new_with_label(StringText(kOkString));
  gtk_widget_set_size_request(ok, 50, 25);
  GTK_WIDGET_SET_FLAGS(ok, GTK_CAN_DEFAULT | GTK_CAN_FOCUS);
  gtk_box_pack_end(GTK_BOX(bottom), ok, FALSE, FALSE, 0);
  g_signal_connect(ok, "clicked", G_CALLBACK(DialogCancelClicked), nullptr);
  gtk_widget_show(ok);
  gtk_widget_grab_default(ok);
  gtk_window_set_focus(GTK_WINDOW(dialog), ok);

  EndModalDialog(dialog, RunModalDialog(dialog));
}

void BuildStatsTable(GtkWidget* container, int32_t, PlayerRecord* player) {
  GtkWidget* column = gtk_vbox_new(FALSE, 5);
  gtk_container_add(GTK_CONTAINER(container), column);
  gtk_widget_show(column);
  gtk_box_pack_start(GTK_BOX(column), LabelTaking(FormatWonLost(player)), FALSE, FALSE, 0);

  GtkWidget* table = gtk_table_new(kStatsRows, kStatsColumns, TRUE);
  gtk_table_set_col_spacings(GTK_TABLE(table), 10);
  gtk_box_pack_start(GTK_BOX(column), table, FALSE, FALSE, 0);
  gtk_widget_show(table);

  // For the scoring game type, row 5 is labelled as the best score, and FormatQuickest then shows
  // a score instead of a time.
  const bool scoring = gStatsGameType == gScoringGameType;
  struct Row {
    guint row;
    int32_t label;
    char* value;
  };
  // Rows 0, 4 and 8 stay empty.
  const Row rows[] = {
      {1, kStreakLabel, FormatStreak(player)},
      {2, kBestStreakLabel, FormatBestStreak(player)},
      {3, kWorstStreakLabel, FormatWorstStreak(player)},
      {5, scoring ? kBestScoreLabel : kQuickestLabel, FormatQuickest(player)},
      {6, kAverageScoreLabel, FormatAverageScore(player)},
      {7, kAverageTimeLabel, FormatAverageTime(player)},
      {9, kTotalTimeLabel, FormatTotalTime(player, 1)},
  };
  // The names are right-aligned and the values left-aligned, so each pair meets at the 10-pixel
  // column gap.
  for (const Row& row : rows) {
    GtkWidget* name = ShownLabel(StringText(row.label));
    gtk_misc_set_alignment(GTK_MISC(name), 1.0f, 0.5f);
    gtk_table_attach_defaults(GTK_TABLE(table), name, 0, 1, row.row, row.row + 1);
    GtkWidget* value = LabelTaking(row.value);
    gtk_misc_set_alignment(GTK_MISC(value), 0.0f, 0.5f);
    gtk_table_attach_defaults(GTK_TABLE(table), value, 1, 2, row.row, row.row + 1);
  }
}
