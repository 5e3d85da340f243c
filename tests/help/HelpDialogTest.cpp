// The help dialog on a real display: the topics listed from the string
// resources without a title bar, the first topic showing the current game's
// help screen and title, another topic its own pictures without the title
// in a dialog of the same size, the pages drawn through their masks, and a
// missing topic count giving an empty list.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "framework/StringResources.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/dialogs/HelpDialog.h"
#include "support/DialogAnswer.h"
#include "support/ProjectData.h"
#include "support/TestHome.h"
#include "support/ToolkitTest.h"

namespace {

// The pixels of a drawable, row by row.
std::vector<guchar> Pixels(GdkPixmap* pixmap) {
  int width = 0, height = 0;
  gdk_drawable_get_size(pixmap, &width, &height);
  GdkPixbuf* pixbuf =
      gdk_pixbuf_get_from_drawable(nullptr, pixmap, gdk_drawable_get_colormap(pixmap), 0, 0, 0, 0, width, height);
  std::vector<guchar> bytes;
  if (!pixbuf) return bytes;
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const int rowBytes = width * gdk_pixbuf_get_n_channels(pixbuf);
  const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < height; ++y) bytes.insert(bytes.end(), data + y * stride, data + y * stride + rowBytes);
  g_object_unref(pixbuf);
  return bytes;
}

// The image widget stored under key shows picture number.
bool Shows(GtkWidget* dialog, const char* key, int32_t number) {
  GtkImage* image = GTK_IMAGE(g_object_get_data(G_OBJECT(dialog), key));
  GdkPixmap* shown = nullptr;
  gtk_image_get_pixmap(image, &shown, nullptr);
  GdkPixmap* expected = LoadPixmapResource(nullptr, number);
  if (!shown || !expected) return false;
  const bool same = Pixels(shown) == Pixels(expected);
  g_object_unref(expected);
  return same;
}

// The image widget stored under key shows its picture through a mask (the
// pages' round corners stay the dialog's own colour).
bool Masked(GtkWidget* dialog, const char* key) {
  GdkBitmap* mask = nullptr;
  gtk_image_get_pixmap(GTK_IMAGE(g_object_get_data(G_OBJECT(dialog), key)), nullptr, &mask);
  return mask != nullptr;
}

bool Visible(GtkWidget* dialog, const char* key) {
  return GTK_WIDGET_VISIBLE(static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(dialog), key)));
}

// The topic list: the one GtkCList in the dialog.
void FindList(GtkWidget* widget, gpointer data) {
  if (GTK_IS_CLIST(widget)) *static_cast<GtkWidget**>(data) = widget;
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), FindList, data);
}

GtkWidget* TopicList(GtkWidget* dialog) {
  GtkWidget* list = nullptr;
  FindList(dialog, &list);
  return list;
}

std::string CellText(GtkWidget* list, int row) {
  gchar* text = nullptr;
  gtk_clist_get_text(GTK_CLIST(list), row, 0, &text);
  return text ? text : "";
}

class HelpDialog : public qeltest::ToolkitTest {
 protected:
  void SetUp() override {
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
    gGameType = kKlondikeGameType;
  }
  void TearDown() override { gGameType = kKlondikeGameType; }
};

TEST_F(HelpDialog, TopicsSwapTheirPicturesAndTheGameTitle) {
  bool seen = false;
  qeltest::OnNextDialog([&](GtkWidget* dialog) {
    seen = true;
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), StringText(9790));
    GtkWidget* list = TopicList(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(GTK_CLIST(list)->rows, 5);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(CellText(list, row), StringText(9501 + row));
    ASSERT_NE(GTK_CLIST(list)->selection, nullptr);
    EXPECT_EQ(GPOINTER_TO_INT(GTK_CLIST(list)->selection->data), 0);
    EXPECT_FALSE(GTK_CLIST_SHOW_TITLES(GTK_CLIST(list))) << "an empty title bar above the topics";

    // The first topic: this game's own help screen and title.
    EXPECT_TRUE(Shows(dialog, "mainhelpscreen", 9001 + kKlondikeGameType));
    EXPECT_TRUE(Shows(dialog, "gametitle", 12000 + kKlondikeGameType));
    EXPECT_TRUE(Shows(dialog, "helptopic", 9601));
    EXPECT_TRUE(Visible(dialog, "gametitle"));
    EXPECT_TRUE(Masked(dialog, "mainhelpscreen"));
    EXPECT_TRUE(Masked(dialog, "helptopic"));

    // The third topic: its own pictures with their masks, no title, and
    // the dialog as large as before.
    GtkRequisition before;
    gtk_widget_size_request(dialog, &before);
    gtk_clist_select_row(GTK_CLIST(list), 2, 0);
    GtkRequisition after;
    gtk_widget_size_request(dialog, &after);
    EXPECT_EQ(after.height, before.height) << "the dialog changes its height with the topic";
    EXPECT_EQ(after.width, before.width);
    EXPECT_TRUE(Shows(dialog, "mainhelpscreen", 9502));
    EXPECT_TRUE(Shows(dialog, "helptopic", 9603));
    EXPECT_TRUE(Masked(dialog, "mainhelpscreen"));
    EXPECT_TRUE(Masked(dialog, "helptopic"));
    EXPECT_FALSE(Visible(dialog, "gametitle"));

    // And back: the title shows again.
    gtk_clist_select_row(GTK_CLIST(list), 0, 0);
    EXPECT_TRUE(Shows(dialog, "mainhelpscreen", 9001 + kKlondikeGameType));
    EXPECT_TRUE(Shows(dialog, "helptopic", 9601));
    EXPECT_TRUE(Visible(dialog, "gametitle"));
    EXPECT_TRUE(qeltest::ClickButton(dialog, StringText(kOkString)));
  });
  ShowHelp();
  EXPECT_TRUE(seen);
  EXPECT_EQ(gtk_grab_get_current(), nullptr);
}

TEST_F(HelpDialog, TheFirstTopicBelongsToTheCurrentGame) {
  gGameType = kFreeCellGameType;
  bool seen = false;
  qeltest::OnNextDialog([&](GtkWidget* dialog) {
    seen = true;
    EXPECT_TRUE(Shows(dialog, "mainhelpscreen", 9001 + kFreeCellGameType));
    EXPECT_TRUE(Shows(dialog, "gametitle", 12000 + kFreeCellGameType));
    // Escape closes it too.
    qeltest::AnswerDialog(dialog, qeltest::Answer::kEscape);
  });
  ShowHelp();
  EXPECT_TRUE(seen);
}

TEST_F(HelpDialog, AMissingTopicCountListsNoTopics) {
  // The resources without the count string.
  const std::string dir = qeltest::MakeTempDir("help-strings");
  const std::string path = dir + "/QEL.txt";
  {
    std::ifstream in(std::filesystem::path(QEL_DATA_DIR) / "QEL.txt");
    std::ofstream out(path);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("9500 ", 0) != 0) out << line << "\n";
  }
  FreeStringResources();
  LoadStringResources(path.c_str());
  bool seen = false;
  qeltest::OnNextDialog([&](GtkWidget* dialog) {
    seen = true;
    GtkWidget* list = TopicList(dialog);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GTK_CLIST(list)->rows, 0);
    EXPECT_TRUE(Shows(dialog, "mainhelpscreen", 9001 + kKlondikeGameType));
    EXPECT_TRUE(Shows(dialog, "helptopic", 9601));
    EXPECT_TRUE(qeltest::ClickButton(dialog, StringText(kOkString)));
  });
  ShowHelp();
  EXPECT_TRUE(seen);
  FreeStringResources();
  qeltest::ReleaseProjectData();
  qeltest::UseProjectData();
  qeltest::RemoveTree(dir);
}

}  // namespace
