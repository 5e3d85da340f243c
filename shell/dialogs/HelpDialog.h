// The help dialog.
#pragma once

#include <gtk/gtk.h>

// Shows how to play the current game type.
void ShowHelp();
// "select_row" of the topic list (user data: the dialog): shows the chosen
// topic's pictures.
void HelpTopicSelected(GtkWidget* list, gint row, gint column, GdkEventButton* event, gpointer dialog);
