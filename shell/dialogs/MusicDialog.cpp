// The music dialog: the player's playlist (made from the list of known
// songs, reordered by dragging, rows removed), the music volume, the external
// player's command line and whether the music goes on while the window has
// no focus.  Songs of either list can be heard before they are chosen.
//
// A playlist row remembers where its song is kept: row data k > 0 is the
// player's stored path k - 1, k < 0 the known song -k - 1.  Previews and the
// storing find the song by that index, never by its shown name.
#include "shell/dialogs/MusicDialog.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtk/gtk.h>

#include <cstring>
#include <initializer_list>

#include "framework/Random.h"
#include "framework/WIBSound.h"
#include "platform/tarn.h"
#include "shell/Music.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/dialogs/DialogKit.h"

// Set to 1 only for the duration of the nested loop in ShowMusicDialog, and back to 0 before the
// chosen settings are applied.
uint8_t gMusicDialogOpen = 0;

// The preview playing now, or null.
Mix_Music* gPreviewMusic = nullptr;
// The two lists while the dialog runs.
GtkWidget* gSourceSongList = nullptr;
// Set by BuildLists and reset to null only after the dialog is destroyed. Every handler and
// StorePlaylist read these globals, so they may run only while the dialog exists.
GtkWidget* gPlaylistSongList = nullptr;
// The shown names of the known songs while the dialog runs.
char** gSourceSongNames = nullptr;

namespace {

// String resources read through StringText and pixmap resources passed to CreatePixmapWidget.
enum : int32_t {
  kMusicTitleString = 3100,
  kExternalPlayerString = 3101,
  kCommandLineString = 3102,
  kNoPauseString = 3103,
  kVolumeString = 3104,
  kKnownSongsString = 3105,
  kPlaylistTitleString = 3106,
  kPlayString = 3107,
  kStopString = 3108,
  kMusicPicture = 23000,
  kMusicBannerPicture = 9603,
};

// Volumes are stored on a 0..256 scale while the slider shows 0..100. Integer division can lose a
// step on the way back: slider 33 gives 33*256/100 = 84, and 84 reopens as 84*100/256 = 32.
constexpr int16_t kFullVolume = 256;
constexpr int kFullScale = 100;

// The shown name of a song: a song on the CD by its stored name, any other
// by the part after the last '/'; cut at the first ".mid".
char* ShownSongName(const char* path, bool fromCD) {
  const char* name = path;
  if (!fromCD) {
    const char* slash = std::strrchr(path, '/');
    if (slash) name = slash + 1;
  }
  const char* mid = std::strstr(name, ".mid");
  return g_strndup(name, mid ? size_t(mid - name) : std::strlen(name));
}

// A stored path of the player, always ended within its slot.
const char* StoredPath(int index) {
  // Writes a terminator into the last byte of the slot in the player record, so string calls on
  // the result stop inside the slot. Callers check index against StoredSongCount first.
  char* path = gCurrentPlayer->songPaths[index];
  path[kSongPathSize - 1] = '\0';
  return path;
}

// playlistCount is the number of distinct stored paths, clamped to 0..kMaxSongs; a negative count
// gives 0.
int StoredSongCount() {
  if (!gCurrentPlayer) return 0;
  const int count = gCurrentPlayer->playlistCount;
  return count < 0 ? 0 : count > kMaxSongs ? kMaxSongs : count;
}

// songCount is the length of the play order, which can be longer than the path count when a path
// repeats. It is clamped to 0..kMaxSongs the same way.
int PlayOrderLength() {
  if (!gCurrentPlayer) return 0;
  const int count = gCurrentPlayer->songCount;
  return count < 0 ? 0 : count > kMaxSongs ? kMaxSongs : count;
}

// gMusicListCount clamped to 0..kMusicListSize.
int KnownSongCount() { return gMusicListCount < 0 ? 0 : gMusicListCount > kMusicListSize ? kMusicListSize : gMusicListCount; }

// Row data of a stored path and of a known song.
gpointer StoredRow(int index) { return GINT_TO_POINTER(index + 1); }
// Known index 2 gives -3. Zero is never produced, so a row with no data (0) matches neither kind
// and plays nothing.
gpointer KnownRow(int index) { return GINT_TO_POINTER(-index - 1); }

// Null when nothing was stored under key.
GtkWidget* Widget(GtkWidget* dialog, const char* key) {
  return static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(dialog), key));
}

// An unset key reads as 0.
int IntData(GtkWidget* widget, const char* key) {
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), key));
}

void SetIntData(GtkWidget* widget, const char* key, int value) {
  g_object_set_data(G_OBJECT(widget), key, GINT_TO_POINTER(value));
}

// Halts the mixer's music and frees the preview, but only one loaded here; the play buttons'
// labels are left as they are.
void StopAnyPreview() {
  if (!gPreviewMusic) return;
  Mix_HaltMusic();
  Mix_FreeMusic(gPreviewMusic);
  gPreviewMusic = nullptr;
}

// Plays path (on the CD: below the CD folder) as the preview.
void PreviewPath(const char* path, bool fromCD) {
  // The old preview stops even when the new one then fails to load, so at most one preview exists.
  StopAnyPreview();
  if (!gSoundOpen) return;
  Mix_Music* music;
  if (fromCD) {
    // A CD song's stored path is relative to the CD music folder and is joined to it with '/'.
    gchar* onCD = g_strdup_printf("%s/%s", CDMusicFolderSpec().path, path);
    music = Mix_LoadMUS(onCD);
    g_free(onCD);
  } else {
    music = Mix_LoadMUS(path);
  }
  // On a load failure gPreviewMusic stays null, so the next StopAnyPreview does nothing.
  if (!music) {
    g_print("SDL_error %s\n", SDL_GetError());
    return;
  }
  // A loop count of 0 plays the song once.
  if (Mix_PlayMusic(music, 0) == -1) {
    Mix_FreeMusic(music);
    g_print("Bad Music Chunk\n");
    return;
  }
  gPreviewMusic = music;
  // Halving maps the 0..256 volume onto SDL_mixer's 0..128 music volume.
  Mix_VolumeMusic((gCurrentPlayer ? gCurrentPlayer->musicVolume : gMusicVolume) / 2);
}

void PreviewSourceSong(int index) {
  if (index < 0 || index >= KnownSongCount()) return;
  PreviewPath(MusicList[index].path, MusicList[index].fromCD == 1);
}

// index is a stored-path index taken from row data, not a row number.
void PreviewPlaylistSong(int index) {
  if (!gCurrentPlayer || index < 0 || index >= StoredSongCount()) return;
  const bool fromCD = gCurrentPlayer->songFromCD[index] == 1;
  // A CD song with no CD drive stops any preview and plays nothing.
  if (fromCD && !tarn_hascdrom()) {
    StopAnyPreview();
    return;
  }
  PreviewPath(StoredPath(index), fromCD);
}

// A playlist row's song is on the CD while no CD folder is set: it cannot
// be heard.
bool RowUnplayable(int row) {
  // Only stored rows (data > 0) can be unplayable; known-song rows give false even when their song
  // is on the CD.
  const int data = GPOINTER_TO_INT(gtk_clist_get_row_data(GTK_CLIST(gPlaylistSongList), row));
  return data > 0 && gCurrentPlayer && gCurrentPlayer->songFromCD[data - 1] == 1 && !tarn_hascdrom();
}

// Previews row of list.
void PreviewRow(GtkWidget* list, int row) {
  // Source rows are never removed or reordered, so their row number is the known-song index.
  // Playlist rows go by their row data instead.
  if (list == gSourceSongList) {
    PreviewSourceSong(row);
    return;
  }
  const int data = GPOINTER_TO_INT(gtk_clist_get_row_data(GTK_CLIST(list), row));
  if (data > 0)
    PreviewPlaylistSong(data - 1);
  else if (data < 0)
    PreviewSourceSong(-data - 1);
  else
    g_print("Only god can play the selected song.\n");
}

// The same button shows the Play text while idle and the Stop text while previewing.
void SetPlayButtonLabel(GtkWidget* button, bool playing) {
  gtk_button_set_label(GTK_BUTTON(button), StringText(playing ? kStopString : kPlayString));
}

// Resets only the button's state; the caller halts the sound, or the next PreviewPath replaces it.
void StopPreview(GtkWidget* button) {
  SetPlayButtonLabel(button, false);
  SetIntData(button, "isplaying", 0);
  SetIntData(button, "playingsong", -1);
}

// GtkCList keeps its selection in the order rows were chosen, not by row, so the list is scanned
// for the smallest row. Gives -1 when nothing is selected.
int FirstSelectedRow(GtkWidget* list) {
  GList* selection = GTK_CLIST(list)->selection;
  if (!selection) return -1;
  int first = GPOINTER_TO_INT(selection->data);
  for (GList* item = selection; item; item = item->next)
    if (GPOINTER_TO_INT(item->data) < first) first = GPOINTER_TO_INT(item->data);
  return first;
}

// A linear search of the selection for row.
bool RowSelected(GtkWidget* list, int row) {
  return g_list_find(GTK_CLIST(list)->selection, GINT_TO_POINTER(row)) != nullptr;
}

// Shared by both play buttons: stop when playing; else preview the list's
// first selected row, after halting the game's music and the other preview.
void PlayClicked(GtkWidget* button, GtkWidget* list, GtkWidget* other) {
  // The button's isplaying data makes it a toggle: a second click stops the preview.
  if (IntData(button, "isplaying")) {
    StopAnyPreview();
    StopPreview(button);
    return;
  }
  const int row = FirstSelectedRow(list);
  // With no selected row the click does nothing, and the button stays idle.
  if (row < 0) return;
  // This points at ShowMusicDialog's local int, shared by both buttons. The first preview halts
  // the game's music once and sets it to 0, so the dialog restarts the game song when it closes.
  int* gameMusic = static_cast<int*>(g_object_get_data(G_OBJECT(button), "globalmusicplaying"));
  if (*gameMusic == 1) {
    StopMusic();
    if (gSoundOpen) Mix_HaltMusic();
    *gameMusic = 0;
  }
  // Only the other button's state is reset here; its sound is replaced when PreviewRow reaches
  // PreviewPath.
  if (IntData(other, "isplaying")) StopPreview(other);
  PreviewRow(list, row);
  SetIntData(button, "playingsong", row);
  SetIntData(button, "isplaying", 1);
  // For a CD row that cannot be heard, the button is still marked playing but keeps its Play
  // label, so the next click takes the stop branch.
  if (!(list == gPlaylistSongList && RowUnplayable(row))) SetPlayButtonLabel(button, true);
}

// GtkCList copies the text, so FillLists can free name right after appending.
void AppendRow(GtkWidget* list, char* name, gpointer data) {
  gchar* text[1] = {name};
  const int row = gtk_clist_append(GTK_CLIST(list), text);
  gtk_clist_set_row_data(GTK_CLIST(list), row, data);
}

GtkWidget* MakeArrowButton(GtkArrowType direction) {
  GtkWidget* button = gtk_button_new();
  GtkWidget* arrow = gtk_arrow_new(direction, GTK_SHADOW_OUT);
  gtk_container_add(GTK_CONTAINER(button), arrow);
  gtk_widget_show(arrow);
  gtk_widget_show(button);
  return button;
}

// A titled column of one list above its play button; answers the list.
GtkWidget* MakeSongList(GtkWidget* dialog, GtkWidget* box, const char* title, bool isSource, int* gameMusic) {
  GtkWidget* column = gtk_vbox_new(FALSE, 5);
  gtk_box_pack_start(GTK_BOX(box), column, TRUE, TRUE, 0);
  gtk_widget_show(column);
  GtkWidget* label = gtk_label_new(title);
  gtk_box_pack_start(GTK_BOX(column), label, FALSE, FALSE, 0);
  gtk_widget_show(label);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_widget_set_size_request(scroller, 200, 150);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_box_pack_start(GTK_BOX(column), scroller, TRUE, TRUE, 0);
  gtk_widget_show(scroller);
  GtkWidget* list = gtk_clist_new(1);
  gtk_clist_set_selection_mode(GTK_CLIST(list), GTK_SELECTION_EXTENDED);
  gtk_container_add(GTK_CONTAINER(scroller), list);
  gtk_widget_show(list);

  GtkWidget* buttons = gtk_hbutton_box_new();
  gtk_box_pack_start(GTK_BOX(column), buttons, FALSE, FALSE, 0);
  gtk_widget_show(buttons);
  GtkWidget* play = gtk_button_new_with_label(StringText(kPlayString));
  gtk_box_pack_start(GTK_BOX(buttons), play, FALSE, FALSE, 0);
  gtk_widget_show(play);
  SetIntData(play, "isplaying", 0);
  SetIntData(play, "playingsong", -1);
  g_object_set_data(G_OBJECT(play), "globalmusicplaying", gameMusic);
  g_object_set_data(G_OBJECT(dialog), isSource ? "srcplaybutton" : "plyrplaybutton", play);
  g_signal_connect(play, "clicked", G_CALLBACK(isSource ? MusicSourcePlayClicked : MusicPlaylistPlayClicked), dialog);
  g_signal_connect(list, "select_row", G_CALLBACK(MusicRowSelected), play);
  return list;
}

// The known songs and the player's play order.
void FillLists() {
  const int known = KnownSongCount();
  // g_new0 with one extra slot leaves a null terminator for g_strfreev. The names are kept because
  // MusicAddSongsClicked reuses them as row text.
  gSourceSongNames = g_new0(char*, known + 1);
  for (int i = 0; i < known; ++i) {
    gSourceSongNames[i] = ShownSongName(MusicList[i].path, MusicList[i].fromCD == 1);
    AppendRow(gSourceSongList, gSourceSongNames[i], KnownRow(i));
  }
  const int stored = StoredSongCount();
  // Each play-order entry indexes a stored path, and a path can appear at several positions. Each
  // entry becomes its own row.
  for (int n = 0; n < PlayOrderLength(); ++n) {
    const int index = gCurrentPlayer->songOrder[n];
    if (index < 0 || index >= stored) continue;  // a damaged order entry plays nothing
    char* name = ShownSongName(StoredPath(index), gCurrentPlayer->songFromCD[index] == 1);
    AppendRow(gPlaylistSongList, name, StoredRow(index));
    g_free(name);
    // A CD song without a CD drive is shown in full red.
    if (gCurrentPlayer->songFromCD[index] == 1 && !tarn_hascdrom()) {
      GdkColor red = {0, 65535, 0, 0};
      gtk_clist_set_foreground(GTK_CLIST(gPlaylistSongList), GTK_CLIST(gPlaylistSongList)->rows - 1, &red);
    }
  }
}

// A song's path and flag.
struct Song {
  const char* path;
  uint8_t fromCD;
};

// Turns row data into a path and flag, with the known-song flag normalised to 0 or 1. Gives false
// for 0 and for indices beyond the current counts.
bool RowSong(int data, Song* song) {
  if (data > 0 && data - 1 < StoredSongCount()) {
    *song = {StoredPath(data - 1), gCurrentPlayer->songFromCD[data - 1]};
    return true;
  }
  if (data < 0 && -data - 1 < KnownSongCount()) {
    *song = {MusicList[-data - 1].path, static_cast<uint8_t>(MusicList[-data - 1].fromCD == 1)};
    return true;
  }
  return false;
}

}  // namespace

// Kept rows: the playlist as distinct paths and a play order into them.
void StorePlaylist() {
  if (!gCurrentPlayer) return;
  // song.path can point into gCurrentPlayer->songPaths, so the new table is built in this separate
  // buffer and copied over the player's only after all rows are read. As a static its old contents
  // persist, but each slot is cleared before it is filled.
  static char paths[kMaxSongs][kSongPathSize];
  uint8_t flags[kMaxSongs] = {};
  int16_t order[kMaxSongs] = {};
  int pathCount = 0, rows = 0;
  const int listRows = GTK_CLIST(gPlaylistSongList)->rows;
  // At most kMaxSongs rows are kept; any rows beyond that are dropped.
  for (int row = 0; row < listRows && rows < kMaxSongs; ++row) {
    Song song;
    if (!RowSong(GPOINTER_TO_INT(gtk_clist_get_row_data(GTK_CLIST(gPlaylistSongList), row)), &song)) continue;
    int at = 0;
    while (at < pathCount && std::strncmp(paths[at], song.path, kSongPathSize) != 0) ++at;
    if (at == pathCount) {
      std::memset(paths[at], 0, kSongPathSize);
      // After the memset, copying at most kSongPathSize - 1 bytes leaves the slot terminated.
      std::strncpy(paths[at], song.path, kSongPathSize - 1);
      flags[at] = song.fromCD;
      ++pathCount;
    }
    order[rows++] = static_cast<int16_t>(at);
  }

  // The song that was playing stays current when it is still listed.
  int32_t current = -1;
  // gCurrentSong is a position in the old play order. Example: old order [1, 0] with gCurrentSong
  // 0 names stored path 1, say B; the new order A, B, A finds B at position 1, so current becomes
  // 1. An empty playlist leaves -1.
  if (rows > 0) {
    const int oldCount = PlayOrderLength();
    if (gCurrentSong >= 0 && gCurrentSong < oldCount) {
      const int oldIndex = gCurrentPlayer->songOrder[gCurrentSong];
      if (oldIndex >= 0 && oldIndex < StoredSongCount()) {
        const char* oldPath = StoredPath(oldIndex);
        for (int n = 0; n < rows && current < 0; ++n)
          if (std::strncmp(paths[order[n]], oldPath, kSongPathSize) == 0) current = n;
      }
    }
    // When the old song is no longer listed, a position is picked by Random(rows).
    if (current < 0) current = Random(rows);
  }
  gCurrentSong = current;

  // This must follow the current-song lookup above, which reads the old paths through StoredPath.
  std::memset(gCurrentPlayer->songPaths, 0, sizeof gCurrentPlayer->songPaths);
  std::memset(gCurrentPlayer->songFromCD, 0, sizeof gCurrentPlayer->songFromCD);
  std::memset(gCurrentPlayer->songOrder, 0, sizeof gCurrentPlayer->songOrder);
  for (int i = 0; i < pathCount; ++i) {
    std::memcpy(gCurrentPlayer->songPaths[i], paths[i], kSongPathSize);
    gCurrentPlayer->songFromCD[i] = flags[i];
  }
  // The whole array is copied, so entries past rows are zero.
  std::memcpy(gCurrentPlayer->songOrder, order, sizeof order);
  gCurrentPlayer->songCount = static_cast<int16_t>(rows);
  gCurrentPlayer->playlistCount = static_cast<int16_t>(pathCount);
}

// extmidistate starts equal to the check box (BuildOptions seeds both from gUseMusicCommand), so
// flipping it keeps them in step. The choice takes effect only when ShowMusicDialog reads it after
// OK.
void MusicExternalCommandToggled(GtkWidget*, gpointer data) {
  GtkWidget* dialog = static_cast<GtkWidget*>(data);
  const int on = !IntData(dialog, "extmidistate");
  SetIntData(dialog, "extmidistate", on);
  // External player on: the command line is editable, while the volume and no-pause controls are
  // disabled.
  for (const char* key : {"cmdlinelabel", "cmdlineentry"}) gtk_widget_set_sensitive(Widget(dialog, key), on);
  for (const char* key : {"volumelabel", "startvolume", "hscale", "endvolume", "usefocuscheck"})
    gtk_widget_set_sensitive(Widget(dialog, key), !on);
}

// Applied at once, not only on OK; Cancel restores the opening volume. Slider 50 gives 50*256/100
// = 128.
gboolean MusicVolumeChanged(GtkAdjustment* adjustment, gpointer) {
  int value = static_cast<int>(gtk_adjustment_get_value(adjustment));
  // The adjustment's upper bound is 102, so values are clamped to 0..100 before scaling.
  if (value > kFullScale) value = kFullScale;
  if (value < 0) value = 0;
  SetMusicVolume(static_cast<int16_t>(value * kFullVolume / kFullScale));
  return TRUE;
}

void MusicAddSongsClicked(GtkWidget*, gpointer) {
  // The chosen songs go in the order they have in the known list, before
  // the first chosen playlist row (at the end when none is chosen).
  int before = FirstSelectedRow(gPlaylistSongList);
  // Source row numbers equal known-song indices, so gSourceSongNames[row] and KnownRow(row) belong
  // to that row.
  const int known = GTK_CLIST(gSourceSongList)->rows;
  for (int row = 0; row < known; ++row) {
    if (!RowSelected(gSourceSongList, row)) continue;
    gchar* text[1] = {gSourceSongNames[row]};
    if (before < 0) {
      AppendRow(gPlaylistSongList, gSourceSongNames[row], KnownRow(row));
    } else {
      // Incrementing before keeps the chosen songs in order. With playlist row 2 selected and
      // known rows 0 and 3 chosen, they land at rows 2 and 3, and the old row 2 moves to 4.
      gtk_clist_insert(GTK_CLIST(gPlaylistSongList), before, text);
      gtk_clist_set_row_data(GTK_CLIST(gPlaylistSongList), before, KnownRow(row));
      ++before;
    }
  }
}

void MusicRemoveSongsClicked(GtkWidget*, gpointer) {
  // The first chosen row goes, with the chosen rows right below it.
  const int first = FirstSelectedRow(gPlaylistSongList);
  if (first < 0) return;
  // Freezing makes the list redraw once after all removals.
  gtk_clist_freeze(GTK_CLIST(gPlaylistSongList));
  // Each removal shifts the next row up to first, so the same index is tested again. With rows 2,
  // 3 and 5 selected, rows 2 and 3 go and the old row 5 stays.
  while (first < GTK_CLIST(gPlaylistSongList)->rows && RowSelected(gPlaylistSongList, first))
    gtk_clist_remove(GTK_CLIST(gPlaylistSongList), first);
  gtk_clist_thaw(GTK_CLIST(gPlaylistSongList));
}

// Each play handler passes its own list and the other list's button, so starting one preview
// resets the other button.
void MusicSourcePlayClicked(GtkWidget* button, gpointer data) {
  GtkWidget* dialog = static_cast<GtkWidget*>(data);
  PlayClicked(button, gSourceSongList, Widget(dialog, "plyrplaybutton"));
}

void MusicPlaylistPlayClicked(GtkWidget* button, gpointer data) {
  GtkWidget* dialog = static_cast<GtkWidget*>(data);
  PlayClicked(button, gPlaylistSongList, Widget(dialog, "srcplaybutton"));
}

// While this list's button is previewing, a newly selected row replaces the preview. When the
// button is idle, selecting a row plays nothing.
void MusicRowSelected(GtkWidget* list, gint row, gint, GdkEvent*, gpointer data) {
  GtkWidget* button = static_cast<GtkWidget*>(data);
  if (!IntData(button, "isplaying")) return;
  PreviewRow(list, row);
  SetIntData(button, "playingsong", row);
}

namespace {

// Kept on the dialog under key so the external-player toggle can change its sensitivity.
GtkWidget* AddLabel(GtkWidget* dialog, const char* key, const char* text, float xalign, float yalign) {
  GtkWidget* label = gtk_label_new(text);
  gtk_misc_set_alignment(GTK_MISC(label), xalign, yalign);
  g_object_set_data(G_OBJECT(dialog), key, label);
  gtk_widget_show(label);
  return label;
}

// The external player's row and the no-pause check.
void BuildOptions(GtkWidget* dialog, GtkWidget* column) {
  const bool external = gUseMusicCommand != 0;
  // Seeds the toggle state that MusicExternalCommandToggled flips and ShowMusicDialog reads after
  // OK.
  SetIntData(dialog, "extmidistate", external);
  GtkWidget* table = gtk_table_new(2, 3, FALSE);
  gtk_container_set_border_width(GTK_CONTAINER(table), 10);
  gtk_table_set_row_spacings(GTK_TABLE(table), 5);
  gtk_table_set_col_spacings(GTK_TABLE(table), 5);
  gtk_box_pack_start(GTK_BOX(column), table, FALSE, FALSE, 0);
  gtk_widget_show(table);

  GtkWidget* check = gtk_check_button_new_with_label(StringText(kExternalPlayerString));
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(check), external);
  g_signal_connect(check, "clicked", G_CALLBACK(MusicExternalCommandToggled), dialog);
  gtk_table_attach_defaults(GTK_TABLE(table), check, 0, 1, 0, 1);
  gtk_widget_show(check);
  GtkWidget* label = AddLabel(dialog, "cmdlinelabel", StringText(kCommandLineString), 1.0, 0.5);
  gtk_widget_set_sensitive(label, external);
  gtk_table_attach_defaults(GTK_TABLE(table), label, 1, 2, 0, 1);
  // Entry text is capped one byte below the size of gMusicCommandLine, leaving room for the
  // terminator.
  GtkWidget* entry = gtk_entry_new_with_max_length(sizeof gMusicCommandLine - 1);
  gtk_entry_set_text(GTK_ENTRY(entry), gMusicCommandLine);
  gtk_widget_set_sensitive(entry, external);
  g_object_set_data(G_OBJECT(dialog), "cmdlineentry", entry);
  gtk_table_attach_defaults(GTK_TABLE(table), entry, 2, 3, 0, 1);
  gtk_widget_show(entry);

  GtkWidget* noPause = gtk_check_button_new_with_label(StringText(kNoPauseString));
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(noPause), gMusicNoPause != 0);
  gtk_widget_set_sensitive(noPause, !external);
  g_object_set_data(G_OBJECT(dialog), "usefocuscheck", noPause);
  // Written to gMusicNoPause at once; Cancel restores the value from when the dialog opened.
  g_signal_connect(noPause, "toggled", G_CALLBACK(+[](GtkToggleButton* button, gpointer) {
                     gMusicNoPause = gtk_toggle_button_get_active(button) ? 1 : 0;
                   }), nullptr);
  gtk_table_attach_defaults(GTK_TABLE(table), noPause, 0, 1, 1, 2);
  gtk_widget_show(noPause);
}

void BuildVolume(GtkWidget* dialog, GtkWidget* column) {
  const bool external = gUseMusicCommand != 0;
  GtkWidget* box = gtk_vbox_new(FALSE, 5);
  gtk_box_pack_start(GTK_BOX(column), box, FALSE, FALSE, 0);
  gtk_widget_show(box);
  GtkWidget* title = AddLabel(dialog, "volumelabel", StringText(kVolumeString), 0.5, -1.0);
  gtk_box_pack_start(GTK_BOX(box), title, FALSE, FALSE, 0);
  GtkWidget* row = gtk_hbox_new(FALSE, 10);
  gtk_box_pack_start(GTK_BOX(box), row, FALSE, FALSE, 0);
  gtk_widget_show(row);
  GtkWidget* low = AddLabel(dialog, "startvolume", "0%", 0.5, 1.0);
  gtk_box_pack_start(GTK_BOX(row), low, FALSE, FALSE, 0);
  const int16_t volume = gCurrentPlayer ? gCurrentPlayer->musicVolume : gMusicVolume;
  // Up to 102 with a page of 2, so that 0-100 can be reached.
  GtkObject* adjustment = gtk_adjustment_new(volume * kFullScale / kFullVolume, 0, 102, 1, 20, 2);
  GtkWidget* scale = gtk_hscale_new(GTK_ADJUSTMENT(adjustment));
  gtk_scale_set_draw_value(GTK_SCALE(scale), TRUE);
  gtk_range_set_update_policy(GTK_RANGE(scale), GTK_UPDATE_CONTINUOUS);
  g_object_set_data(G_OBJECT(dialog), "hscale", scale);
  g_signal_connect(adjustment, "value_changed", G_CALLBACK(MusicVolumeChanged), nullptr);
  gtk_box_pack_start(GTK_BOX(row), scale, TRUE, TRUE, 0);
  gtk_widget_show(scale);
  GtkWidget* high = AddLabel(dialog, "endvolume", "100%", 0.5, 1.0);
  gtk_box_pack_start(GTK_BOX(row), high, FALSE, FALSE, 0);
  // With the external player on, the volume can't be changed here.
  for (GtkWidget* widget : {title, low, scale, high}) gtk_widget_set_sensitive(widget, !external);
}

void BuildLists(GtkWidget* dialog, GtkWidget* column, int* gameMusic) {
  GtkWidget* row = gtk_hbox_new(FALSE, 10);
  gtk_box_pack_start(GTK_BOX(column), row, TRUE, TRUE, 0);
  gtk_widget_show(row);
  // Must come first: MakeSongList for the playlist and FillLists read gSourceSongList.
  gSourceSongList = MakeSongList(dialog, row, StringText(kKnownSongsString), true, gameMusic);

  GtkWidget* arrows = gtk_vbutton_box_new();
  gtk_button_box_set_layout(GTK_BUTTON_BOX(arrows), GTK_BUTTONBOX_SPREAD);
  gtk_box_pack_start(GTK_BOX(row), arrows, FALSE, FALSE, 0);
  gtk_widget_show(arrows);
  GtkWidget* add = MakeArrowButton(GTK_ARROW_RIGHT);
  g_signal_connect(add, "clicked", G_CALLBACK(MusicAddSongsClicked), nullptr);
  gtk_container_add(GTK_CONTAINER(arrows), add);
  GtkWidget* remove = MakeArrowButton(GTK_ARROW_LEFT);
  g_signal_connect(remove, "clicked", G_CALLBACK(MusicRemoveSongsClicked), nullptr);
  gtk_container_add(GTK_CONTAINER(arrows), remove);
  g_object_set_data(G_OBJECT(dialog), "addbutton", add);
  g_object_set_data(G_OBJECT(dialog), "removebutton", remove);

  // The player's name, or an empty string with no player, followed by the playlist title string.
  gchar* title = g_strdup_printf("%s%s", gCurrentPlayer ? gCurrentPlayer->name : "", StringText(kPlaylistTitleString));
  gPlaylistSongList = MakeSongList(dialog, row, title, false, gameMusic);
  g_free(title);
  // Dragging a row moves its row data with it, so StorePlaylist saves the rows in their shown
  // order.
  gtk_clist_set_reorderable(GTK_CLIST(gPlaylistSongList), TRUE);
  // Runs last, because it fills both globals that the MakeSongList calls just set.
  FillLists();
}

}  // namespace

void ShowMusicDialog() {
  GtkWidget* dialog = CreateDialogWindow(StringText(kMusicTitleString));
  gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
  gtk_widget_add_events(dialog, GDK_KEY_RELEASE_MASK);
  g_signal_connect(dialog, "key_release_event", G_CALLBACK(DialogKeyRelease), nullptr);

  // No-pause, current song and volume change while the dialog runs, so their opening values are
  // kept for Cancel.
  const int32_t openingNoPause = gMusicNoPause;
  const int32_t openingSong = gCurrentSong;
  const int16_t openingVolume = gCurrentPlayer ? gCurrentPlayer->musicVolume : gMusicVolume;
  const bool externalAtOpening = gUseMusicCommand != 0;
  // Shared through MakeSongList with both play buttons.
  int gameMusic = 1;  // 0 once a preview has halted the game's music
  // Filled through CreateOkCancelButtons; nonzero means the changes are kept.
  int result = 0;

  GtkWidget* column = gtk_vbox_new(FALSE, 20);
  gtk_container_add(GTK_CONTAINER(dialog), column);
  gtk_widget_show(column);
  GtkWidget* pictures = gtk_hbox_new(FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), pictures, FALSE, FALSE, 0);
  gtk_widget_show(pictures);
  gtk_box_pack_start(GTK_BOX(pictures), CreatePixmapWidget(dialog, kMusicPicture), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(pictures), CreatePixmapWidget(dialog, kMusicBannerPicture), TRUE, TRUE, 0);
  BuildOptions(dialog, column);
  BuildVolume(dialog, column);
  BuildLists(dialog, column, &gameMusic);
  gtk_box_pack_start(GTK_BOX(column), CreateOkCancelButtons(dialog, &result), FALSE, FALSE, 0);

  gMusicDialogOpen = 1;
  // Blocks in the nested loop until OK, Cancel or a key handler ends it.
  const guint tag = RunModalDialog(dialog);
  gMusicDialogOpen = 0;

  if (result) {
    gUseMusicCommand = IntData(dialog, "extmidistate");
    if (gUseMusicCommand) {
      // A nonzero answer from SetMusicCommand starts the next song.
      if (SetMusicCommand(gtk_entry_get_text(GTK_ENTRY(Widget(dialog, "cmdlineentry")))) != 0) PlayNextSong();
    } else if (externalAtOpening && gSoundOpen) {
      // SDL_mixer plays with its own player again once the command is cleared.
      Mix_SetMusicCMD(nullptr);
    }
    // Must run before the lists are destroyed, since it reads the playlist rows.
    StorePlaylist();
  } else {
    // Cancel undoes only the settings applied live; the playlist and external-player choice were
    // never stored.
    gMusicNoPause = openingNoPause;
    gCurrentSong = openingSong;
    SetMusicVolume(openingVolume);
  }
  StopAnyPreview();
  // Restarts the game's music only if a preview halted it, with gCurrentSong as StorePlaylist may
  // have changed it.
  if (gameMusic == 0) PlaySong(static_cast<int16_t>(gCurrentSong));
  g_strfreev(gSourceSongNames);
  gSourceSongNames = nullptr;
  EndModalDialog(dialog, tag);
  // Cleared after the widgets are gone, so no handler can still reach them.
  gSourceSongList = gPlaylistSongList = nullptr;
}
