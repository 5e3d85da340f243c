// The display and backgrounds dialogs of the real program, opened from its
// Options menu and used with the real pointer and keyboard: a new window
// size is taken back by Cancel and kept by OK; a gradient chosen and
// confirmed (even while another page shows) paints the table, and Cancel
// leaves it.
//
// Where the dialogs' widgets lie is read from the same dialogs built in
// this process from the same data, with the same toolkit; the Options menu
// is walked from its end (Up selects its last item that can be chosen:
// Display, then Backgrounds).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "framework/StringResources.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/PlayerRecord.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/BackgroundsDialog.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/dialogs/DisplayDialog.h"
#include "support/ProgramUnderX.h"
#include "support/ProjectData.h"
#include "support/TestHome.h"

// Last: Xlib defines names (FocusIn, FocusOut) that the window classes use.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

Geometry GeometryOf(const std::string& id) {
  Geometry g;
  const std::string text = qeltest::CommandOutput("xdotool getwindowgeometry --shell " + id + " 2>/dev/null");
  auto value = [&](const char* key) {
    const size_t at = text.find(std::string("\n") + key);
    const size_t start = at == std::string::npos ? text.find(key) : at + 1;
    return start == std::string::npos ? -1 : std::atoi(text.c_str() + start + std::strlen(key));
  };
  g.x = value("X=");
  g.y = value("Y=");
  g.width = value("WIDTH=");
  g.height = value("HEIGHT=");
  return g;
}

void Xdo(const std::string& args) { std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()); }

// The visible window titled exactly title, waiting up to 30 s; "" if none.
std::string WaitForDialog(const std::string& title) {
  const auto end = Clock::now() + std::chrono::seconds(30);
  do {
    const std::string ids =
        qeltest::CommandOutput("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null");
    if (!ids.empty()) return ids.substr(0, ids.find('\n'));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < end);
  return "";
}

bool WaitUntilGone(const std::string& title) {
  const auto end = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < end) {
    if (qeltest::CommandOutput("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null").empty())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

struct Rgb {
  int r = -1, g = -1, b = -1;
};

// One pixel of a window, read from the screen.
Rgb PixelOfWindow(const std::string& id, int x, int y) {
  const std::string text = qeltest::CommandOutput("import -window " + id + " -crop 1x1+" + std::to_string(x) +
                                                  "+" + std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
  Rgb rgb;
  // "# ImageMagick pixel enumeration: ...", then "0,0: (r,g,b)  #RRGGBB  ...".
  const size_t hash = text.find(" #");
  if (hash != std::string::npos) std::sscanf(text.c_str() + hash + 2, "%2x%2x%2x", &rgb.r, &rgb.g, &rgb.b);
  return rgb;
}

bool Near(const Rgb& a, int r, int g, int b) {
  return std::abs(a.r - r) <= 16 && std::abs(a.g - g) <= 16 && std::abs(a.b - b) <= 16;
}

void Pump() {
  gdk_flush();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// The first descendant of widget that matches.
GtkWidget* Find(GtkWidget* widget, bool (*matches)(GtkWidget*, const char*), const char* what) {
  if (matches(widget, what)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* c = children; c && !found; c = c->next) found = Find(GTK_WIDGET(c->data), matches, what);
  g_list_free(children);
  return found;
}

bool Named(GtkWidget* w, const char* name) { return std::strcmp(gtk_widget_get_name(w), name) == 0; }
bool ButtonLabelled(GtkWidget* w, const char* label) {
  return GTK_IS_BUTTON(w) && gtk_button_get_label(GTK_BUTTON(w)) &&
         std::strcmp(gtk_button_get_label(GTK_BUTTON(w)), label) == 0;
}

// The pointer's cursor image as the server shows it now: size, hot spot
// and pixels.
std::vector<unsigned long> CursorImage() {
  std::vector<unsigned long> image;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return image;
  int event = 0, error = 0;
  if (XFixesQueryExtension(display, &event, &error)) {
    if (XFixesCursorImage* cursor = XFixesGetCursorImage(display)) {
      image = {cursor->width, cursor->height, cursor->xhot, cursor->yhot};
      image.insert(image.end(), cursor->pixels, cursor->pixels + cursor->width * cursor->height);
      XFree(cursor);
    }
  }
  XCloseDisplay(display);
  return image;
}

// Waits until the cursor image differs from before (or, with same, equals
// it); false after 30 s.
bool WaitForCursor(const std::vector<unsigned long>& before, bool same) {
  const auto end = Clock::now() + std::chrono::seconds(30);
  do {
    if ((CursorImage() == before) == same) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < end);
  return false;
}

struct Spot {
  int x = -1, y = -1;
};

// The middle of widget in its toplevel's coordinates.
Spot Middle(GtkWidget* widget) {
  Spot s;
  if (!widget) return s;
  gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), widget->allocation.width / 2,
                                   widget->allocation.height / 2, &s.x, &s.y);
  return s;
}

// Where the display dialog's widgets lie: the same dialog, built here at
// the program's start-up size.
struct DisplaySpots {
  Spot sizes, hand, arrow, ok, cancel;
};

DisplaySpots MeasureDisplayDialog() {
  gWindowSize = 7;
  DisplaySettings local = CurrentDisplaySettings();
  int result = 0;
  GtkWidget* model = MakeDisplayDialog(&local, &result);
  gtk_widget_show(model);
  Pump();
  DisplaySpots spots;
  spots.sizes = Middle(Find(model, Named, kWindowSizeMenuName));
  spots.hand = Middle(Find(model, Named, kHandCursorButtonName));
  spots.arrow = Middle(Find(model, Named, kArrowCursorButtonName));
  spots.ok = Middle(Find(model, ButtonLabelled, StringText(kOkString)));
  spots.cancel = Middle(Find(model, ButtonLabelled, StringText(kCancelString)));
  gtk_widget_destroy(model);
  Pump();  // its window goes from the screen before the program's is looked for
  return spots;
}

class DialogsUnderX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    if (std::system("xdotool version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
    if (std::system("import -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ImageMagick import";
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    qeltest::UseProjectData();
    pid_ = qeltest::StartProgram();
    ASSERT_GT(pid_, 0);
    window_ = qeltest::WaitForMainWindow(pid_, "Quillmoor Solitaire", 60000);
    ASSERT_NE(window_, 0u);
    ASSERT_TRUE(qeltest::WaitForFirstDeal(window_));
    id_ = std::to_string(window_);
    MeasureOptionsTitle();
  }
  void TearDown() override {
    qeltest::StopProgram(pid_);
    qeltest::ReleaseProjectData();
  }

  // Where the Options title lies on a menu bar with the program's titles.
  void MeasureOptionsTitle() {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(window), 2000, 2000);
    GtkWidget* bar = gtk_menu_bar_new();
    gtk_container_add(GTK_CONTAINER(window), bar);
    GtkWidget* options = nullptr;
    for (int base = 0; base <= 500; base += 100) {
      const char* text = nullptr;
      GtkWidget* item = gtk_menu_item_new_with_label(GetMenuText(base, &text) && text ? text : "");
      gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
      if (base == 200) options = item;
    }
    gtk_widget_show_all(window);
    Pump();
    optionsX_ = options->allocation.x + options->allocation.width / 2;
    barMiddle_ = bar->allocation.height / 2;
    gtk_widget_destroy(window);
  }

  // Chooses the Options item `ups` places from the menu's end.
  void ChooseOption(int ups) {
    Xdo("mousemove --window " + id_ + " " + std::to_string(optionsX_) + " " + std::to_string(barMiddle_) +
        " click 1");
    ASSERT_TRUE(qeltest::WaitUntilIdle(window_));
    std::string keys;
    for (int i = 0; i < ups; ++i) keys += " Up";
    Xdo("key --delay 60" + keys + " Return");
  }

  void ClickIn(const std::string& dialog, const Spot& at, int button = 1) {
    ASSERT_GE(at.x, 0);
    Xdo("mousemove --window " + dialog + " " + std::to_string(at.x) + " " + std::to_string(at.y) + " click " +
        std::to_string(button));
    ASSERT_TRUE(qeltest::WaitUntilIdle(window_));
  }

  // The table's width: the main window's.
  int TableWidth() {
    qeltest::WaitUntilIdle(window_);
    return GeometryOf(id_).width;
  }

  // A table pixel near the bottom-left corner, where no card lies.
  Rgb BottomLeft() {
    qeltest::WaitUntilIdle(window_);
    return PixelOfWindow(id_, 4, GeometryOf(id_).height - 2);
  }

  pid_t pid_ = -1;
  unsigned long window_ = 0;
  std::string id_;
  int optionsX_ = 0, barMiddle_ = 0;
};

TEST_F(DialogsUnderX, DisplayDialogSizeIsTakenBackByCancelAndKeptByOk) {
  ASSERT_EQ(TableWidth(), kWindowSizes[6].width) << "the program starts at the largest size here";
  const DisplaySpots spots = MeasureDisplayDialog();
  const Spot &sizes = spots.sizes, &arrow = spots.arrow, &ok = spots.ok, &cancel = spots.cancel;
  const std::string title = StringText(9725);

  // Cancel: the smaller size chosen meanwhile goes back.
  ChooseOption(1);
  std::string dialog = WaitForDialog(title);
  ASSERT_FALSE(dialog.empty()) << "no display dialog";
  ClickIn(dialog, sizes, 4);  // the wheel steps the size menu to the item above
  EXPECT_EQ(TableWidth(), kWindowSizes[5].width) << "the size applies at once";
  ClickIn(dialog, cancel);
  ASSERT_TRUE(WaitUntilGone(title));
  EXPECT_EQ(TableWidth(), kWindowSizes[6].width) << "Cancel keeps the size the dialog opened with";

  // OK keeps it (with the arrow cursor chosen on the way).
  ChooseOption(1);
  dialog = WaitForDialog(title);
  ASSERT_FALSE(dialog.empty());
  ClickIn(dialog, sizes, 4);
  ClickIn(dialog, arrow);
  ClickIn(dialog, ok);
  ASSERT_TRUE(WaitUntilGone(title));
  EXPECT_EQ(TableWidth(), kWindowSizes[5].width);
}

TEST_F(DialogsUnderX, BackgroundsDialogPaintsTheChosenGradientAndCancelLeavesIt) {
  // The same dialog built here (a new player: the random page shows first).
  gBackgroundCatalogue.Free();
  gBackgroundCatalogue.Init();
  ASSERT_GE(gBackgroundCatalogue.gradientCount, 2);
  gCurrentPlayer = nullptr;
  int result = 0;
  GtkWidget* model = CreateDialogWindow("model");
  GtkWidget* table = CBackgroundDlg::MakeContents(model, &result);
  GtkWidget* vbox = nullptr;
  GtkWidget* progress = nullptr;
  g_object_ref_sink(table);
  CBackgroundDlg::MakeProgressBox(model, &vbox, &progress);
  g_object_set_data_full(G_OBJECT(model), "selection", g_malloc0(256), g_free);
  CBackgroundDlg::FillLists(model, progress);
  gtk_container_remove(GTK_CONTAINER(model), vbox);
  gtk_container_add(GTK_CONTAINER(model), table);
  g_object_unref(table);
  gtk_widget_show(model);
  Pump();
  GtkWidget* gradients = GTK_WIDGET(g_object_get_data(G_OBJECT(model), "grad_list"));
  GtkWidget* notebook = gtk_widget_get_ancestor(gradients, GTK_TYPE_NOTEBOOK);
  const Spot gradientTab = Middle(gtk_notebook_get_tab_label(GTK_NOTEBOOK(notebook),
                                                            gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), 1)));
  const Spot pictureTab = Middle(gtk_notebook_get_tab_label(GTK_NOTEBOOK(notebook),
                                                           gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), 2)));
  gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), 1);
  Pump();
  GList* items = GTK_LIST(gradients)->children;
  const Spot first = Middle(GTK_WIDGET(g_list_nth_data(items, 0)));
  const Spot second = Middle(GTK_WIDGET(g_list_nth_data(items, 1)));
  const Spot ok = Middle(Find(model, ButtonLabelled, StringText(kOkString)));
  const Spot cancel = Middle(Find(model, ButtonLabelled, StringText(kCancelString)));
  const Geometry modelSize = {0, 0, model->allocation.width, model->allocation.height};
  gtk_widget_destroy(model);
  Pump();  // its window goes from the screen before the program's is looked for

  // The bottom colour of gradient i.
  auto bottom = [](int i, int* r, int* g, int* b) {
    const char* definition = nullptr;
    GetIndString(gBackgroundCatalogue.gradients[i]->resID, &definition);
    char name[64];
    unsigned v[6] = {};
    std::sscanf(definition, "%63s %x %x %x %x %x %x", name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    *r = static_cast<int>(v[3] >> 8);
    *g = static_cast<int>(v[4] >> 8);
    *b = static_cast<int>(v[5] >> 8);
  };
  const std::string title = StringText(CBackgroundDlg::kTitleString);
  auto open = [&]() {
    ChooseOption(2);
    const std::string dialog = WaitForDialog(title);
    // Built once its samples are made: then it has its full size.
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (!dialog.empty() && GeometryOf(dialog).width != modelSize.width && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return dialog;
  };

  // The second gradient, confirmed while the pictures page shows.
  std::string dialog = open();
  ASSERT_FALSE(dialog.empty()) << "no backgrounds dialog";
  ClickIn(dialog, gradientTab);
  ClickIn(dialog, second);
  ClickIn(dialog, pictureTab);
  ClickIn(dialog, ok);
  ASSERT_TRUE(WaitUntilGone(title));
  int r, g, b;
  bottom(1, &r, &g, &b);
  const Rgb chosen = BottomLeft();
  EXPECT_TRUE(Near(chosen, r, g, b)) << chosen.r << "," << chosen.g << "," << chosen.b << " for " << r << ","
                                     << g << "," << b;

  // The first gradient, cancelled: the table stays.
  dialog = open();
  ASSERT_FALSE(dialog.empty());
  ClickIn(dialog, gradientTab);
  ClickIn(dialog, first);
  ClickIn(dialog, cancel);
  ASSERT_TRUE(WaitUntilGone(title));
  const Rgb after = BottomLeft();
  EXPECT_TRUE(after.r == chosen.r && after.g == chosen.g && after.b == chosen.b);

  // And confirmed: it shows.
  dialog = open();
  ASSERT_FALSE(dialog.empty());
  ClickIn(dialog, gradientTab);
  ClickIn(dialog, first);
  ClickIn(dialog, ok);
  ASSERT_TRUE(WaitUntilGone(title));
  bottom(0, &r, &g, &b);
  const Rgb last = BottomLeft();
  EXPECT_TRUE(Near(last, r, g, b)) << last.r << "," << last.g << "," << last.b << " for " << r << "," << g
                                   << "," << b;
  gBackgroundCatalogue.Free();
}

TEST_F(DialogsUnderX, TheCursorStyleChosenShowsOverTheTable) {
  const DisplaySpots spots = MeasureDisplayDialog();
  const Spot &hand = spots.hand, &arrow = spots.arrow, &ok = spots.ok;
  const std::string title = StringText(9725);
  // Over the empty table near its bottom-left corner.
  auto hover = [&]() {
    Xdo("mousemove --window " + id_ + " 6 " + std::to_string(GeometryOf(id_).height - 6));
    qeltest::WaitUntilIdle(window_);
  };
  auto choose = [&](const Spot& button) {
    ChooseOption(1);
    const std::string dialog = WaitForDialog(title);
    ASSERT_FALSE(dialog.empty()) << "no display dialog";
    ClickIn(dialog, button);
    ClickIn(dialog, ok);
    ASSERT_TRUE(WaitUntilGone(title));
  };

  choose(arrow);
  hover();
  const std::vector<unsigned long> arrowImage = CursorImage();
  ASSERT_FALSE(arrowImage.empty()) << "no cursor image";
  choose(hand);
  hover();
  EXPECT_TRUE(WaitForCursor(arrowImage, false)) << "the hand-cursor style shows no other cursor";
  choose(arrow);
  hover();
  EXPECT_TRUE(WaitForCursor(arrowImage, true)) << "the arrow came not back";
}

}  // namespace
