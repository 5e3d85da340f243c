// Picture pop-ups: a modal window showing one picture until it is clicked,
// Return is pressed or an optional time runs out.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// Shows pixmap `picture` titled with string `title` (string 102 when that
// does not exist); closes by itself after `duration` ms unless 0.
void ShowPicturePopup(int32_t picture, int32_t title, uint32_t duration);
// Return closes the pop-up when it is released after going down while the
// pop-up shows.
gboolean PicturePopupKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean PicturePopupKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean PicturePopupTimeout(gpointer data);

// The about box: the title picture until it is closed.
void ShowAboutBox();
// Picture 3000 + n after the pop-up sound (when event sounds are on).
void ShowPictureWithSound(int16_t n);
// Picture 3002 once the player has played more than ten deals of game types
// 0 and 1 together.
void ShowPictureAfterTenGames();

// Stores four values in order into a rectangle of four 32-bit integers.
void SetRectFields(int32_t* rect, int32_t a, int32_t b, int32_t c, int32_t d);
