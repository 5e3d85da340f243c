// The music dialog, opened directly (no menu reaches it): its two lists,
// adding, removing and storing songs, the volume scale, previews, and what
// OK keeps and Cancel gives back.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/WIBSound.h"
#include "platform/tarn.h"
#include "shell/Music.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/SoundCache.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/dialogs/MusicDialog.h"
#include "support/DialogAnswer.h"
#include "support/TestHome.h"
#include "support/ToolkitTest.h"

// These are the dialog's own globals, declared here so the tests can reach the preview music and
// the two song lists.
extern Mix_Music* gPreviewMusic;
extern GtkWidget* gSourceSongList;
extern GtkWidget* gPlaylistSongList;

namespace {

// Collects column 0 of every row, with a null cell taken as an empty string.
std::vector<std::string> Rows(GtkWidget* list) {
  std::vector<std::string> rows;
  for (int row = 0; row < GTK_CLIST(list)->rows; ++row) {
    gchar* text = nullptr;
    gtk_clist_get_text(GTK_CLIST(list), row, 0, &text);
    rows.push_back(text ? text : "");
  }
  return rows;
}

// Clears the list's selection, then selects each given row in the order listed.
void Select(GtkWidget* list, std::initializer_list<int> rows) {
  gtk_clist_unselect_all(GTK_CLIST(list));
  for (int row : rows) gtk_clist_select_row(GTK_CLIST(list), row, 0);
}

// Returns the widget stored on the dialog under key.
GtkWidget* Data(GtkWidget* dialog, const char* key) {
  return static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(dialog), key));
}

void Click(GtkWidget* dialog, const char* key) { gtk_button_clicked(GTK_BUTTON(Data(dialog, key))); }

std::string Label(GtkWidget* button) { return gtk_button_get_label(GTK_BUTTON(button)); }

// Songs are made once for the whole suite. Each test sets up player slot 0 with two stored songs
// played as three rows, plus a known list of three paths.
class MusicDialog : public qeltest::ToolkitTest {
 protected:
  // Runs the song script into a temporary folder with its error output discarded. Only a zero exit
  // status counts as having the songs; otherwise every test is skipped.
  static void SetUpTestSuite() {
    ToolkitTest::SetUpTestSuite();
    songs_ = qeltest::MakeTempDir("songs");
    const std::string command =
        "/usr/bin/python3 '" QEL_SOURCE_DIR "/tests/sound/make_songs.py' '" + songs_ + "' 2>/dev/null";
    haveSongs_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    qeltest::RemoveTree(songs_);
    ToolkitTest::TearDownTestSuite();
  }

  void SetUp() override {
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
    if (!haveSongs_) GTEST_SKIP() << "the test songs could not be made";
    // The SDL_AUDIODRIVER variable is set before StartSound so the mixer opens on SDL's dummy
    // driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    gSoundOn = 1;
    gMusicOn = 1;
    gMusicNoPause = 0;
    gUseMusicCommand = 0;
    gMusicCommandLine[0] = '\0';
    // Matches the player's musicVolume of 180; the volume tests expect 180 back after Cancel.
    gMusicVolume = 180;
    StartSound();

    player_ = &gPlayerTable[0];
    // Zeroing the record gives every stored path its terminator, which Store relies on.
    std::memset(player_, 0, sizeof *player_);
    std::strcpy(player_->name, "Ada");
    player_->musicVolume = 180;
    // Stored: falling then rising; played rising, falling, rising.
    Store(0, songs_ + "/falling.mid");
    Store(1, songs_ + "/rising.mid");
    player_->playlistCount = 2;
    const int16_t order[] = {1, 0, 1};
    std::memcpy(player_->songOrder, order, sizeof order);
    player_->songCount = 3;
    gCurrentPlayer = player_;
    gCurrentSong = 1;

    // The known songs: rising, falling and a song that is not there.
    for (const char* name : {"rising.mid", "falling.mid", "missing.mid"}) {
      known_.push_back(songs_ + "/" + name);
      known_.back().resize(kSongPathSize);
    }
    for (size_t i = 0; i < known_.size(); ++i) MusicList[i] = {&known_[i][0], 0};
    gMusicListCount = static_cast<int32_t>(known_.size());
  }

  // The known-list count is set to 0 before known_, which owns the strings MusicList points to, is
  // freed with the fixture.
  void TearDown() override {
    gMusicListCount = 0;
    gCurrentPlayer = nullptr;
    StopSound();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMusicNoPause = 1;
  }

  // Copies at most kSongPathSize - 1 bytes. The slot's terminator comes from the zeroed record.
  void Store(int index, const std::string& path) {
    std::strncpy(player_->songPaths[index], path.c_str(), kSongPathSize - 1);
  }

  // Opens the dialog, runs act inside it and closes it with the button
  // labelled answer (OK or Cancel).
  void Run(int32_t answer, const std::function<void(GtkWidget*)>& act) {
    // After the dialog's loop returns, the test checks that the open flag is cleared, no preview
    // is left loaded and no grab remains.
    bool seen = false;
    qeltest::OnNextDialog([&](GtkWidget* dialog) {
      seen = true;
      act(dialog);
      EXPECT_TRUE(qeltest::ClickButton(dialog, StringText(answer)));
    });
    ShowMusicDialog();
    EXPECT_TRUE(seen);
    EXPECT_EQ(gMusicDialogOpen, 0);
    EXPECT_EQ(gPreviewMusic, nullptr);
    EXPECT_EQ(gtk_grab_get_current(), nullptr);
  }

  std::string StoredPath(int index) const { return player_->songPaths[index]; }

  static std::string songs_;
  static bool haveSongs_;
  PlayerRecord* player_ = nullptr;
  std::vector<std::string> known_;
};

std::string MusicDialog::songs_;
bool MusicDialog::haveSongs_ = false;

// The lists show file names without folder or extension. OK renumbers the stored paths by first
// play, so rising moves to slot 0 and the order becomes {0, 1, 0}.
TEST_F(MusicDialog, ListsShowTheSongsByNameAndOkWithoutChangesKeepsThePlaylist) {
  Run(kOkString, [&](GtkWidget* dialog) {
    EXPECT_EQ(gMusicDialogOpen, 1);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), StringText(3100));
    EXPECT_EQ(Rows(gSourceSongList), (std::vector<std::string>{"rising", "falling", "missing"}));
    EXPECT_EQ(Rows(gPlaylistSongList), (std::vector<std::string>{"rising", "falling", "rising"}));
    EXPECT_EQ(Label(Data(dialog, "srcplaybutton")), StringText(3107));
  });
  // The distinct paths in order of first play; the order follows them, and
  // the current song (the second played, falling) stays current.
  EXPECT_EQ(player_->playlistCount, 2);
  EXPECT_EQ(player_->songCount, 3);
  EXPECT_EQ(StoredPath(0), songs_ + "/rising.mid");
  EXPECT_EQ(StoredPath(1), songs_ + "/falling.mid");
  EXPECT_EQ(player_->songOrder[0], 0);
  EXPECT_EQ(player_->songOrder[1], 1);
  EXPECT_EQ(player_->songOrder[2], 0);
  EXPECT_EQ(gCurrentSong, 1);
}

// Choosing known rows 1 then 0 still adds rising and then falling. In the second step, falling
// goes before playlist row 1. Only two distinct paths are stored across the six rows.
TEST_F(MusicDialog, AddingGoesBeforeTheChosenRowOrAtTheEnd) {
  Run(kOkString, [&](GtkWidget* dialog) {
    // Nothing chosen in the playlist: the songs go at the end, in the known
    // list's order whatever order they were chosen in.
    gtk_clist_unselect_all(GTK_CLIST(gPlaylistSongList));
    Select(gSourceSongList, {1, 0});
    Click(dialog, "addbutton");
    EXPECT_EQ(Rows(gPlaylistSongList),
              (std::vector<std::string>{"rising", "falling", "rising", "rising", "falling"}));
    // A chosen row: they go before it.
    Select(gPlaylistSongList, {1});
    Select(gSourceSongList, {1});
    Click(dialog, "addbutton");
    EXPECT_EQ(Rows(gPlaylistSongList),
              (std::vector<std::string>{"rising", "falling", "falling", "rising", "rising", "falling"}));
  });
  // Songs added twice share their one stored path.
  EXPECT_EQ(player_->playlistCount, 2);
  EXPECT_EQ(player_->songCount, 6);
  const int16_t order[] = {0, 1, 1, 0, 0, 1};
  for (int n = 0; n < 6; ++n) EXPECT_EQ(player_->songOrder[n], order[n]) << n;
}

// Rows 1 and 2 form the first run of chosen rows and are removed; row 4 (missing) stays. The
// stored paths are then rising and missing.
TEST_F(MusicDialog, RemovingTakesTheFirstChosenRunOnly) {
  Run(kOkString, [&](GtkWidget* dialog) {
    gtk_clist_unselect_all(GTK_CLIST(gPlaylistSongList));
    Select(gSourceSongList, {0, 2});
    Click(dialog, "addbutton");  // rising, falling, rising, rising, missing
    Select(gPlaylistSongList, {1, 2, 4});
    Click(dialog, "removebutton");
    EXPECT_EQ(Rows(gPlaylistSongList), (std::vector<std::string>{"rising", "rising", "missing"}));
  });
  // The current song (falling) is gone: a row of the new list is current.
  EXPECT_EQ(player_->songCount, 3);
  EXPECT_EQ(player_->playlistCount, 2);
  EXPECT_EQ(StoredPath(1), songs_ + "/missing.mid");
  EXPECT_GE(gCurrentSong, 0);
  EXPECT_LT(gCurrentSong, 3);
}

// Removing every row also empties the first stored path and sets the current song to -1.
TEST_F(MusicDialog, AnEmptyPlaylistLeavesNoCurrentSong) {
  Run(kOkString, [&](GtkWidget* dialog) {
    gtk_clist_select_all(GTK_CLIST(gPlaylistSongList));
    Click(dialog, "removebutton");
    EXPECT_TRUE(Rows(gPlaylistSongList).empty());
  });
  EXPECT_EQ(player_->songCount, 0);
  EXPECT_EQ(player_->playlistCount, 0);
  EXPECT_EQ(player_->songPaths[0][0], '\0');
  EXPECT_EQ(gCurrentSong, -1);
}

// 3 rows + 50 × 2 = 103 rows are shown, but only kMaxSongs are stored. There are still just two
// distinct paths.
TEST_F(MusicDialog, AtMostAHundredRowsAreStored) {
  Run(kOkString, [&](GtkWidget* dialog) {
    Select(gSourceSongList, {0, 1});
    gtk_clist_unselect_all(GTK_CLIST(gPlaylistSongList));
    for (int i = 0; i < 50; ++i) Click(dialog, "addbutton");
    EXPECT_EQ(GTK_CLIST(gPlaylistSongList)->rows, 103);
  });
  EXPECT_EQ(player_->songCount, kMaxSongs);
  EXPECT_EQ(player_->playlistCount, 2);
}

// The volume maps between 0-256 and percent: 180 × 100 / 256 = 70.3 shows as 70; 50 % gives 50 ×
// 256 / 100 = 128; 25 % gives 64. Cancel restores 180 for both the global and the player.
TEST_F(MusicDialog, TheVolumeIsHeardAtOnceAndCancelGivesItBack) {
  Run(kCancelString, [&](GtkWidget* dialog) {
    // The scale starts at the player's volume in percent: 180 * 100 / 256.
    GtkRange* scale = GTK_RANGE(Data(dialog, "hscale"));
    EXPECT_EQ(static_cast<int>(gtk_range_get_value(scale)), 70);
    gtk_range_set_value(scale, 50);
    EXPECT_EQ(gMusicVolume, 128);
    EXPECT_EQ(player_->musicVolume, 128);
    gtk_range_set_value(scale, 100);
    EXPECT_EQ(gMusicVolume, 256);
    gtk_range_set_value(scale, 1);
    EXPECT_EQ(gMusicVolume, 2) << "1 * 256 / 100, truncated";
  });
  EXPECT_EQ(gMusicVolume, 180);
  EXPECT_EQ(player_->musicVolume, 180);

  Run(kOkString, [&](GtkWidget* dialog) { gtk_range_set_value(GTK_RANGE(Data(dialog, "hscale")), 25); });
  EXPECT_EQ(player_->musicVolume, 64);
}

// The focus check changes gMusicNoPause at once. Cancel restores both it and the playlist that was
// emptied inside the dialog.
TEST_F(MusicDialog, CancelGivesBackTheOptionsAndTheCurrentSong) {
  gCurrentSong = 2;
  Run(kCancelString, [&](GtkWidget* dialog) {
    gtk_button_clicked(GTK_BUTTON(Data(dialog, "usefocuscheck")));
    EXPECT_EQ(gMusicNoPause, 1);
    gtk_clist_select_all(GTK_CLIST(gPlaylistSongList));
    Click(dialog, "removebutton");
  });
  EXPECT_EQ(gMusicNoPause, 0);
  EXPECT_EQ(gCurrentSong, 2);
  EXPECT_EQ(player_->songCount, 3);
}

// The start guard and the last start time are cleared so the song that was current at opening
// restarts straight after Cancel. StopMusic keeps it from playing on into the next test.
TEST_F(MusicDialog, AfterAPreviewCancelPlaysTheSongCurrentAtOpeningAgain) {
  gCurrentSong = 2;
  // The next song may start at once.
  gSongStartGuard = 0;
  gLastSongStart = {0, 0};
  Run(kCancelString, [&](GtkWidget* dialog) {
    Select(gSourceSongList, {1});
    gtk_button_clicked(GTK_BUTTON(Data(dialog, "srcplaybutton")));
    EXPECT_NE(gPreviewMusic, nullptr);
    EXPECT_EQ(gMusicPlaying, 0) << "the preview halts the game's music";
  });
  EXPECT_EQ(gCurrentSong, 2);
  EXPECT_EQ(gMusicPlaying, 1);
  EXPECT_NE(gCurrentMusic, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  StopMusic();
}

// The toggle handler is called directly with a null widget. It enables the command-line widgets
// and disables the volume and focus ones. OK then keeps both the flag and the text that was typed.
TEST_F(MusicDialog, TheExternalPlayerSwitchesWhichSettingsCanBeChanged) {
  Run(kOkString, [&](GtkWidget* dialog) {
    EXPECT_FALSE(GTK_WIDGET_SENSITIVE(Data(dialog, "cmdlineentry")));
    EXPECT_TRUE(GTK_WIDGET_SENSITIVE(Data(dialog, "hscale")));
    MusicExternalCommandToggled(nullptr, dialog);
    EXPECT_TRUE(GTK_WIDGET_SENSITIVE(Data(dialog, "cmdlineentry")));
    EXPECT_TRUE(GTK_WIDGET_SENSITIVE(Data(dialog, "cmdlinelabel")));
    for (const char* key : {"volumelabel", "startvolume", "hscale", "endvolume", "usefocuscheck"})
      EXPECT_FALSE(GTK_WIDGET_SENSITIVE(Data(dialog, key))) << key;
    gtk_entry_set_text(GTK_ENTRY(Data(dialog, "cmdlineentry")), "timidity -");
  });
  EXPECT_EQ(gUseMusicCommand, 1);
  EXPECT_STREQ(gMusicCommandLine, "timidity -");
  gUseMusicCommand = 0;
}

// Only one preview button plays at a time. While the playlist's preview runs, selecting another
// row replaces the loaded music. A song that fails to load leaves gPreviewMusic null while the
// button's "isplaying" flag stays 1.
TEST_F(MusicDialog, PreviewsPlayAndStopTheChosenSong) {
  Run(kOkString, [&](GtkWidget* dialog) {
    GtkWidget* source = Data(dialog, "srcplaybutton");
    GtkWidget* playlist = Data(dialog, "plyrplaybutton");
    // Nothing chosen: nothing plays.
    gtk_clist_unselect_all(GTK_CLIST(gSourceSongList));
    gtk_button_clicked(GTK_BUTTON(source));
    EXPECT_EQ(gPreviewMusic, nullptr);

    Select(gSourceSongList, {1});
    gtk_button_clicked(GTK_BUTTON(source));
    EXPECT_NE(gPreviewMusic, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Label(source), StringText(3108));

    // The playlist's button takes over: the known list's button stops.
    Select(gPlaylistSongList, {0});
    gtk_button_clicked(GTK_BUTTON(playlist));
    EXPECT_NE(gPreviewMusic, nullptr);
    EXPECT_EQ(Label(playlist), StringText(3108));
    EXPECT_EQ(Label(source), StringText(3107));
    // While it plays, choosing another row plays that one.
    Mix_Music* before = gPreviewMusic;
    gtk_clist_select_row(GTK_CLIST(gPlaylistSongList), 1, 0);
    EXPECT_NE(gPreviewMusic, before);

    gtk_button_clicked(GTK_BUTTON(playlist));
    EXPECT_EQ(gPreviewMusic, nullptr);
    EXPECT_EQ(Label(playlist), StringText(3107));

    // A song that cannot be loaded plays nothing; the button still counts
    // as playing until it is clicked again.
    Select(gSourceSongList, {2});
    gtk_button_clicked(GTK_BUTTON(source));
    EXPECT_EQ(gPreviewMusic, nullptr);
    EXPECT_EQ(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(source), "isplaying")), 1);
  });
}

TEST_F(MusicDialog, APlaylistRowPlaysItsOwnStoredSong) {
  // Two stored songs with the same name in different folders: each row
  // plays its own file.
  const std::string other = songs_ + "/other";
  // Copies rising.mid into another folder under the name falling.mid, so two different paths share
  // the name "falling".
  ASSERT_EQ(std::system(("mkdir -p '" + other + "' && cp '" + songs_ + "/rising.mid' '" + other + "/falling.mid'").c_str()), 0);
  Store(1, other + "/falling.mid");  // rising.mid's slot now holds another falling
  Run(kOkString, [&](GtkWidget* dialog) {
    EXPECT_EQ(Rows(gPlaylistSongList), (std::vector<std::string>{"falling", "falling", "falling"}));
    Select(gPlaylistSongList, {0});
    gtk_button_clicked(GTK_BUTTON(Data(dialog, "plyrplaybutton")));
    EXPECT_NE(gPreviewMusic, nullptr);
  });
  // Each row kept its own path.
  EXPECT_EQ(player_->playlistCount, 2);
  // Row 0 now plays the copy first, so renumbering by first play puts the other folder's path in
  // slot 0.
  EXPECT_EQ(StoredPath(player_->songOrder[0]), other + "/falling.mid");
  EXPECT_EQ(StoredPath(player_->songOrder[1]), songs_ + "/falling.mid");
}

// Escape behaves like Cancel: the volume set to 10 % inside the dialog is given back, and
// musicVolume returns to 180.
TEST_F(MusicDialog, EscapeClosesItAsCancel) {
  bool seen = false;
  qeltest::OnNextDialog([&](GtkWidget* dialog) {
    seen = true;
    gtk_range_set_value(GTK_RANGE(Data(dialog, "hscale")), 10);
    qeltest::AnswerDialog(dialog, qeltest::Answer::kEscape);
  });
  ShowMusicDialog();
  EXPECT_TRUE(seen);
  EXPECT_EQ(player_->musicVolume, 180);
}

}  // namespace
