// The music dialog.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// 1 while the music dialog is open (it keeps the music going itself).
extern uint8_t gMusicDialogOpen;

// Lets the player edit the playlist and the music settings.
void ShowMusicDialog();

// The dialog's signal handlers (user data: the dialog, except where noted).
void MusicExternalCommandToggled(GtkWidget* button, gpointer dialog);
gboolean MusicVolumeChanged(GtkAdjustment* adjustment, gpointer unused);
void MusicAddSongsClicked(GtkWidget* button, gpointer unused);
void MusicRemoveSongsClicked(GtkWidget* button, gpointer unused);
void MusicSourcePlayClicked(GtkWidget* button, gpointer dialog);
void MusicPlaylistPlayClicked(GtkWidget* button, gpointer dialog);
// "select_row" of either list; user data: that list's play button.
void MusicRowSelected(GtkWidget* list, gint row, gint column, GdkEvent* event, gpointer button);
// Makes the playlist rows the current player's playlist (at most 100 rows)
// and keeps the current song when it is still listed.
void StorePlaylist();
