// The backgrounds dialog built on a display from the project's own data,
// without its modal run: the lists and their progress, the pre-selection of
// the player's background, the kind an OK applies, and the gradient samples;
// and the whole dialog closed while it is being built.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/StringResources.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/PlayerRecord.h"
#include "shell/dialogs/BackgroundsDialog.h"
#include "shell/dialogs/DialogKit.h"
#include "support/DialogAnswer.h"
#include "support/GdkTestEnv.h"
#include "support/ProgramUnderX.h"
#include "support/ProjectData.h"
#include "support/TestHome.h"

namespace {

// All tests read the project's own data, set up once for the suite. Each test rebuilds the
// catalogue from it and needs at least two gradients, one pattern and one picture.
class BackgroundsDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without a display the project data is not set up; SetUp then fails to start GDK and skips
    // the test.
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) return;
    qeltest::UseProjectData();
  }
  static void TearDownTestSuite() { qeltest::ReleaseProjectData(); }

  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    gBackgroundCatalogue.Free();
    gBackgroundCatalogue.Init();
    ASSERT_GT(gBackgroundCatalogue.gradientCount, 1);
    ASSERT_GT(gBackgroundCatalogue.patternCount, 0);
    ASSERT_GT(gBackgroundCatalogue.pictureCount, 0);
    player_ = PlayerRecord();
    gCurrentPlayer = &player_;
    gRandomBackgroundChosen = 0;
  }
  void TearDown() override {
    if (dialog_) gtk_widget_destroy(dialog_);
    gCurrentPlayer = nullptr;
    gBackgroundCatalogue.Free();
  }

  // The dialog as its run builds it, for the player's setting.
  void Open(int16_t kind, const char* name) {
    player_.backgroundKind = kind;
    std::strcpy(player_.backgroundName, name);
    // Selecting first makes the catalogue's current entry the player's, and the dialog pre-selects
    // from that entry.
    gBackgroundCatalogue.Select(kind, name);
    dialog_ = CreateDialogWindow("backgrounds");
    GtkWidget* table = CBackgroundDlg::MakeContents(dialog_, &result_);
    // The table's floating reference is sunk so that the table stays alive while the progress box
    // fills the dialog. It is added once the box is removed, and the extra reference is then
    // dropped.
    g_object_ref_sink(table);
    table_ = table;
    GtkWidget* vbox = nullptr;
    CBackgroundDlg::MakeProgressBox(dialog_, &vbox, &progress_);
    // The dialog's list handlers write the chosen name into this zeroed 256-byte buffer, which is
    // freed with the dialog.
    g_object_set_data_full(G_OBJECT(dialog_), "selection", g_malloc0(256), g_free);
    // Every change of the fraction is one progress step. A step taken while the dialog does not
    // hold the grab is counted as one in which the main window could take input.
    g_signal_connect(progress_, "notify::fraction", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer data) {
                       auto* self = static_cast<BackgroundsDialog*>(data);
                       if (gtk_grab_get_current() != self->dialog_) ++self->ungrabbed_;
                     }),
                     this);
    CBackgroundDlg::FillLists(dialog_, progress_);
    // FillLists keeps its counts on the progress bar, and they are read here before the bar is
    // removed.
    built_ = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(progress_), "currentcount"));
    total_ = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(progress_), "totalcount"));
    fraction_ = gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(progress_));
    // The progress box is swapped for the finished table, as the dialog's run does once building
    // ends.
    gtk_container_remove(GTK_CONTAINER(dialog_), vbox);
    gtk_container_add(GTK_CONTAINER(dialog_), table_);
    g_object_unref(table_);
  }

  GtkList* List(const char* key) { return GTK_LIST(g_object_get_data(G_OBJECT(dialog_), key)); }
  std::string Selection() { return static_cast<char*>(g_object_get_data(G_OBJECT(dialog_), "selection")); }
  // The notebook's page is that of kind.
  void ShowPage(int kind) {
    GtkWidget* notebook = gtk_widget_get_ancestor(GTK_WIDGET(List("patt_list")), GTK_TYPE_NOTEBOOK);
    // The notebook pages follow the kinds from kind 1 upward, so the page for a kind is kind - 1.
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), kind - 1);
  }

  PlayerRecord player_;
  GtkWidget* dialog_ = nullptr;
  GtkWidget* table_ = nullptr;
  GtkWidget* progress_ = nullptr;
  int result_ = 0;
  int ungrabbed_ = 0;          // progress steps made while the main window could take input
  int built_ = 0, total_ = 0;  // the progress bar's counts when the lists were full
  double fraction_ = 0;
};

TEST_F(BackgroundsDialog, FillsEveryListUnderTheGrabAndEndsTheProgressAtTheLastDie) {
  Open(kBGPattern, gBackgroundCatalogue.patterns[0]->name);
  const BackgroundCatalogue& c = gBackgroundCatalogue;
  // The total is every list entry plus the four random dice, and both counts must reach it for the
  // bar to end at 1.0.
  const int total = c.patternCount + c.gradientCount + c.pictureCount + 4;
  EXPECT_EQ(total_, total);
  EXPECT_EQ(built_, total);
  EXPECT_DOUBLE_EQ(fraction_, 1.0);
  EXPECT_EQ(ungrabbed_, 0) << "the main window took input while the samples were made";
  EXPECT_EQ(gtk_grab_get_current(), nullptr) << "the grab outlived the building";
  EXPECT_EQ(g_list_length(List("patt_list")->children), static_cast<guint>(c.patternCount));
  EXPECT_EQ(g_list_length(List("grad_list")->children), static_cast<guint>(c.gradientCount));
  EXPECT_EQ(g_list_length(List("pic_list")->children), static_cast<guint>(c.pictureCount));
  EXPECT_EQ(g_list_length(List("rand_list")->children), 4u);
  // gBackgroundDlgKind follows the page shown, which starts as the page of the player's kind.
  EXPECT_EQ(gBackgroundDlgKind, static_cast<uint32_t>(kBGPattern));
  EXPECT_EQ(Selection(), c.patterns[0]->name) << "the player's pattern is selected";
}

TEST_F(BackgroundsDialog, OkAppliesTheKindOfTheListTheChoiceCameFrom) {
  const std::string second = gBackgroundCatalogue.gradients[1]->name;
  Open(kBGPattern, gBackgroundCatalogue.patterns[0]->name);
  ShowPage(kBGGradient);
  gtk_list_select_item(List("grad_list"), 1);
  // The shown page changes gBackgroundDlgKind to picture. Apply must still store the gradient,
  // because that is the list the choice came from, at index 1.
  ShowPage(kBGPicture);  // OK pressed while another page shows
  EXPECT_EQ(gBackgroundDlgKind, static_cast<uint32_t>(kBGPicture));
  CBackgroundDlg::Apply(dialog_);
  EXPECT_EQ(player_.backgroundKind, kBGGradient);
  EXPECT_EQ(std::string(player_.backgroundName), second);
  EXPECT_EQ(gBackgroundCatalogue.currentKind, kBGGradient);
  EXPECT_EQ(gBackgroundCatalogue.currentIndex, 1);
}

TEST_F(BackgroundsDialog, OkWithNothingChosenOnAListPageKeepsTheDefaultsName) {
  Open(kBGPicture, gBackgroundCatalogue.pictures[0]->name);
  // Unselecting empties the selection buffer. Apply then stores the default, the first pattern, so
  // the setting names what the table shows.
  gtk_list_unselect_all(List("pic_list"));
  EXPECT_EQ(Selection(), "");
  CBackgroundDlg::Apply(dialog_);
  EXPECT_EQ(player_.backgroundKind, kBGPattern);
  EXPECT_EQ(std::string(player_.backgroundName), gBackgroundCatalogue.patterns[0]->name)
      << "the stored setting names the background shown";
}

TEST_F(BackgroundsDialog, ARandomSettingOpensOnItsDieAndOkDrawsAnew) {
  Open(kBGRandom, gBackgroundCatalogue.randomNames[1]);  // a random pattern
  EXPECT_EQ(gBackgroundDlgKind, static_cast<uint32_t>(kBGRandom));
  EXPECT_EQ(Selection(), gBackgroundCatalogue.randomNames[1]);
  // The flag is set and randomKind is made stale, so Apply passes only if it forces a new draw;
  // the draw must be a pattern, as the name asks.
  gRandomBackgroundChosen = 1;
  gBackgroundCatalogue.randomKind = kBGGradient;  // a stale choice that must not be reinstated
  CBackgroundDlg::Apply(dialog_);
  EXPECT_EQ(player_.backgroundKind, kBGRandom);
  EXPECT_EQ(std::string(player_.backgroundName), gBackgroundCatalogue.randomNames[1]);
  EXPECT_EQ(gBackgroundCatalogue.currentKind, kBGPattern) << "a new random pattern";
}

TEST_F(BackgroundsDialog, ARandomNameThatIsNoneOfTheFourSelectsNothing) {
  // No die carries this name, so nothing is selected. Apply keeps the random kind and stores the
  // empty name.
  Open(kBGRandom, "Random Nothing");
  EXPECT_EQ(Selection(), "");
  CBackgroundDlg::Apply(dialog_);
  EXPECT_EQ(player_.backgroundKind, kBGRandom);
  EXPECT_EQ(std::string(player_.backgroundName), "");
}

// Closed with its close box while the samples are still being made (as
// its first item is shown, under the dialog's grab), the dialog ends as
// after Cancel, and the main loop it was opened from goes on.
TEST_F(BackgroundsDialog, ClosingItWhileTheSamplesAreMadeCancelsItAndTheProgramGoesOn) {
  player_.backgroundKind = kBGPattern;
  std::strcpy(player_.backgroundName, gBackgroundCatalogue.patterns[0]->name);
  const PlayerRecord before = player_;
  struct Run {
    bool closed = false, modal = false, goesOn = false;
  } run;
  // The hook runs on every "show". On the first list item shown while a window holds the grab, it
  // presses the close box and returns FALSE, which removes the hook.
  g_signal_add_emission_hook(
      g_signal_lookup("show", GTK_TYPE_WIDGET), 0,
      [](GSignalInvocationHint*, guint, const GValue* values, gpointer data) -> gboolean {
        GtkWidget* dialog = gtk_grab_get_current();
        if (!GTK_IS_LIST_ITEM(g_value_get_object(&values[0])) || !dialog || !GTK_IS_WINDOW(dialog))
          return TRUE;
        static_cast<Run*>(data)->closed = true;
        qeltest::AnswerDialog(dialog, qeltest::Answer::kCloseBox);
        return FALSE;  // once
      },
      &run, nullptr);
  // Should the dialog run all the same, it is cancelled.
  const guint watchdog = g_timeout_add(
      50,
      [](gpointer data) -> gboolean {
        GtkWidget* dialog = gtk_grab_get_current();
        if (gtk_main_level() < 2 || !dialog) return TRUE;
        static_cast<Run*>(data)->modal = true;
        qeltest::AnswerDialog(dialog, qeltest::Answer::kCancel);
        return TRUE;
      },
      &run);
  g_idle_add(
      [](gpointer data) -> gboolean {
        // Run is started from an idle callback inside gtk_main, so the dialog opens from a running
        // main loop, as it does in the program.
        CBackgroundDlg::Run();
        // Runs only while the main loop goes on.
        g_idle_add(
            [](gpointer data) -> gboolean {
              static_cast<Run*>(data)->goesOn = true;
              gtk_main_quit();
              return FALSE;
            },
            data);
        return FALSE;
      },
      &run);
  gtk_main();
  // The watchdog always returns TRUE, so it has to be removed by hand.
  g_source_remove(watchdog);
  EXPECT_TRUE(run.closed) << "the dialog was not closed while it was built";
  EXPECT_FALSE(run.modal) << "the closed dialog ran all the same";
  EXPECT_TRUE(run.goesOn) << "closing the dialog ended the main loop";
  // Cancelling leaves the player's setting exactly as it was before the dialog.
  EXPECT_EQ(player_.backgroundKind, before.backgroundKind);
  EXPECT_STREQ(player_.backgroundName, before.backgroundName);
  EXPECT_EQ(gtk_grab_get_current(), nullptr);
}

TEST_F(BackgroundsDialog, AGradientSampleHasTheStartColourPlusRTimesTheStepInRowR) {
  // Gradient 1 of the data: "Dusk 3000 2400 6800 e800 7400 3000".
  const char* definition = nullptr;
  ASSERT_TRUE(GetIndString(gBackgroundCatalogue.gradients[1]->resID, &definition));
  unsigned start[3], end[3];
  char name[64];
  // The name is limited to 63 characters to fit the buffer. All seven fields must parse.
  ASSERT_EQ(std::sscanf(definition, "%63s %x %x %x %x %x %x", name, &start[0], &start[1], &start[2], &end[0],
                        &end[1], &end[2]),
            7);
  GdkPixmap* pixmap = gdk_pixmap_new(gdk_get_default_root_window(), 64, 64, -1);
  // The last argument picks the gradient whose definition was read above.
  CBackgroundDlg::DrawGradientSample(pixmap, 64, 64, 1);
  for (int r : {0, 1, 31, 63}) {
    uint16_t c[3];
    for (int k = 0; k < 3; ++k)
      c[k] = static_cast<uint16_t>(start[k] + r * static_cast<int16_t>((static_cast<int32_t>(end[k]) -
                                                                        static_cast<int32_t>(start[k])) / 64));
    const uint32_t expected = qeltest::PixelOf(c[0], c[1], c[2]);
    // The first and last columns must match, so the colour is the same across each row.
    EXPECT_EQ(qeltest::PixelAt(pixmap, 0, r), expected) << "row " << r;
    EXPECT_EQ(qeltest::PixelAt(pixmap, 63, r), expected) << "row " << r << ", right edge";
  }
  g_object_unref(pixmap);
}

}  // namespace
