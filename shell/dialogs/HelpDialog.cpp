// The help dialog: the help topics on the left; on the right the chosen
// topic's picture above its help screen.  The first topic is the current game
// type's own: its help screen and its title picture belong to that type.
#include "shell/dialogs/HelpDialog.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "engine/CGame.h"
#include "shell/dialogs/CursorChoice.h"
#include "shell/dialogs/DialogKit.h"

namespace {

// Resource numbers; r is a topic row, T the game type.
enum : int32_t {
  kHelpTitleString = 9790,
  kTopicCountString = 9500,  // the number of topics, in decimal
  kFirstTopicString = 9501,  // + r: the topic's text
  kTopicsHeadingPixmap = 24502,
  kFirstTopicPixmap = 9601,      // + r: the topic's picture
  kFirstGameHelpPixmap = 9001,   // + T: row 0's help screen
  kTopicHelpPixmapBase = 9500,   // + r: the help screen of row r above 0
  kFirstGameTitlePixmap = 12000, // + T: shown with row 0 only
};

// The topic list while the dialog runs.
GtkWidget* gHelpTopicList = nullptr;

// The number of topics; a missing or unreadable count means none.
int TopicCount() {
  int n = 0;
  if (std::sscanf(StringText(kTopicCountString), "%d", &n) != 1 || n < 0) return 0;
  return n;
}

int32_t HelpScreenOf(int row) {
  return row == 0 ? kFirstGameHelpPixmap + gGameType : kTopicHelpPixmapBase + row;
}

// The picture number loaded, with its mask (the pages have round corners),
// or the program ends: a help screen that is not there cannot be shown in
// its place.
void SetPicture(GtkWidget* dialog, const char* key, int32_t number) {
  GdkPixmap* pixmap = nullptr;
  GdkBitmap* mask = nullptr;
  LoadPixmapResourceMasked(dialog, number, &pixmap, &mask);
  if (!pixmap) g_error("Couldn't create pixmap");
  gtk_image_set_from_pixmap(GTK_IMAGE(g_object_get_data(G_OBJECT(dialog), key)), pixmap, mask);
  g_object_unref(pixmap);
  if (mask) g_object_unref(mask);
}

}  // namespace

void HelpTopicSelected(GtkWidget*, gint, gint, GdkEventButton*, gpointer data) {
  GtkWidget* dialog = static_cast<GtkWidget*>(data);
  GList* selection = gHelpTopicList ? GTK_CLIST(gHelpTopicList)->selection : nullptr;
  if (!selection) return;
  const int row = GPOINTER_TO_INT(selection->data);
  GtkWidget* title = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(dialog), "gametitle"));
  if (row == 0)
    gtk_widget_show(title);
  else
    gtk_widget_hide(title);
  SetPicture(dialog, "mainhelpscreen", HelpScreenOf(row));
  SetPicture(dialog, "helptopic", kFirstTopicPixmap + row);
}

void ShowHelp() {
  SetNormalCursor();
  GtkWidget* dialog = CreateDialogWindow(StringText(kHelpTitleString));
  // Fixed in size, shrinking to what the chosen topic shows.
  gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
  gtk_widget_add_events(dialog, GDK_KEY_RELEASE_MASK);
  g_signal_connect(dialog, "key_release_event", G_CALLBACK(DialogKeyRelease), nullptr);

  GtkWidget* table = gtk_table_new(2, 2, FALSE);
  gtk_container_set_border_width(GTK_CONTAINER(table), 10);
  gtk_table_set_row_spacings(GTK_TABLE(table), 5);
  gtk_table_set_col_spacings(GTK_TABLE(table), 5);
  gtk_container_add(GTK_CONTAINER(dialog), table);
  gtk_widget_show(table);

  // Left: the heading above the topics.
  GtkWidget* left = gtk_vbox_new(FALSE, 0);
  gtk_table_attach(GTK_TABLE(table), left, 0, 1, 0, 1, GTK_FILL, GTK_FILL, 0, 0);
  gtk_widget_show(left);
  gtk_box_pack_start(GTK_BOX(left), CreatePixmapWidget(dialog, kTopicsHeadingPixmap), FALSE, FALSE, 0);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_NEVER);
  gtk_box_pack_start(GTK_BOX(left), scroller, TRUE, TRUE, 0);
  gtk_widget_show(scroller);
  // One column without a title (the heading above names the list), as wide
  // as its longest topic.
  gHelpTopicList = gtk_clist_new(1);
  gtk_clist_set_column_auto_resize(GTK_CLIST(gHelpTopicList), 0, TRUE);
  const int topics = TopicCount();
  for (int row = 0; row < topics; ++row) {
    gchar* text[1] = {const_cast<gchar*>(StringText(kFirstTopicString + row))};
    gtk_clist_append(GTK_CLIST(gHelpTopicList), text);
  }
  gtk_clist_select_row(GTK_CLIST(gHelpTopicList), 0, 0);
  g_signal_connect(gHelpTopicList, "select_row", G_CALLBACK(HelpTopicSelected), dialog);
  gtk_container_add(GTK_CONTAINER(scroller), gHelpTopicList);
  gtk_widget_show(gHelpTopicList);

  // Right: the topic's picture above its help screen.
  GtkWidget* right = gtk_vbox_new(FALSE, 0);
  gtk_table_attach(GTK_TABLE(table), right, 1, 2, 0, 1, GtkAttachOptions(GTK_EXPAND | GTK_FILL),
                   GtkAttachOptions(GTK_EXPAND | GTK_FILL), 0, 0);
  gtk_widget_show(right);
  GtkWidget* topic = CreatePixmapWidget(dialog, kFirstTopicPixmap);
  gtk_box_pack_start(GTK_BOX(right), topic, TRUE, TRUE, 0);
  g_object_set_data(G_OBJECT(dialog), "helptopic", topic);
  const int32_t firstScreen = HelpScreenOf(0);
  GtkWidget* screen = CreatePixmapWidget(dialog, firstScreen);
  gtk_box_pack_start(GTK_BOX(right), screen, FALSE, FALSE, 0);
  g_object_set_data(G_OBJECT(dialog), "mainhelpscreen", screen);

  // Below: the game's title beside OK.
  GtkWidget* bottom = gtk_hbox_new(FALSE, 10);
  gtk_table_attach(GTK_TABLE(table), bottom, 1, 2, 1, 2, GTK_FILL, GTK_FILL, 0, 0);
  gtk_widget_show(bottom);
  GtkWidget* title = CreatePixmapWidget(dialog, kFirstGameTitlePixmap + gGameType);
  gtk_box_pack_start(GTK_BOX(bottom), title, FALSE, FALSE, 0);
  g_object_set_data(G_OBJECT(dialog), "gametitle", title);
  // The row keeps the title's height while other topics hide it, so the
  // dialog keeps one size.
  GtkRequisition titleSize;
  gtk_widget_size_request(title, &titleSize);
  gtk_widget_set_size_request(bottom, -1, titleSize.height);
  GtkWidget* buttons = gtk_hbutton_box_new();
  gtk_button_box_set_child_size(GTK_BUTTON_BOX(buttons), 10, 20);
  // OK stays at the right whether the title shows or not.
  gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_END);
  gtk_box_pack_start(GTK_BOX(bottom), buttons, TRUE, TRUE, 0);
  gtk_widget_show(buttons);
  GtkWidget* ok = gtk_button_new_with_label(StringText(kOkString));
  gtk_widget_set_size_request(ok, 50, 25);
  GTK_WIDGET_SET_FLAGS(ok, GTK_CAN_DEFAULT | GTK_CAN_FOCUS);
  gtk_box_pack_start(GTK_BOX(buttons), ok, FALSE, FALSE, 0);
  g_signal_connect(ok, "clicked", G_CALLBACK(DialogCancelClicked), nullptr);
  gtk_widget_show(ok);
  gtk_window_set_focus(GTK_WINDOW(dialog), ok);

  EndModalDialog(dialog, RunModalDialog(dialog));
  gHelpTopicList = nullptr;
}
