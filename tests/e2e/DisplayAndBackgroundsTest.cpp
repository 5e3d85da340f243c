// The display and backgrounds dialogs of the real program, opened from its
// Options menu and used with the real pointer and keyboard: a new window
// size is taken back by Cancel and kept by OK; a gradient chosen and
// confirmed (even while another page shows) paints the table, and Cancel
// leaves it.  What was confirmed outlives Quit: the preferences file keeps
// it and the next run shows it (window size and place, gradient, cursor);
// what was cancelled is not kept.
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

#include "ProgramEnd.h"
#include "framework/StringResources.h"
#include "framework/WIBCursor.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/PlayerRecord.h"
#include "shell/QELWindow.h"
#include "shell/dialogs/BackgroundsDialog.h"
#include "shell/dialogs/CursorChoice.h"
#include "shell/dialogs/DialogKit.h"
#include "shell/dialogs/DisplayDialog.h"
#include "support/PrefsFiles.h"
#include "support/ProgramUnderX.h"
#include "support/GdkTestEnv.h"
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

void Xdo(const std::string& args) { qeltest::RunTool("xdotool " + args + " >/dev/null 2>&1"); }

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

bool Near(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= 16 && std::abs(a.g - b.g) <= 16 && std::abs(a.b - b.b) <= 16;
}

std::string Text(const Rgb& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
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

// Where the pointer is and the top-level window it is over, for a failure's
// message.
std::string PointerPlace() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return "no display";
  Window root = 0, child = 0;
  int x = 0, y = 0, windowX = 0, windowY = 0;
  unsigned mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY, &mask);
  XCloseDisplay(display);
  return "the pointer at " + std::to_string(x) + "," + std::to_string(y) + " over window " + std::to_string(child);
}

// The image the server shows for cursor number of the program's cursor
// set: made here and shown over a small window of this process's own.
std::vector<unsigned long> ImageOfCursor(int16_t number) {
  if (!FindCursor(number)) InitCursors();
  const WIBCursor* cursor = FindCursor(number);
  if (!cursor) return {};
  GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  gtk_widget_set_size_request(window, 64, 64);
  gtk_widget_show(window);
  gdk_window_set_cursor(window->window, cursor->cursor);
  Pump();
  gdk_display_warp_pointer(gdk_display_get_default(), gdk_screen_get_default(), 32, 32);
  Pump();
  std::vector<unsigned long> image = CursorImage();
  gtk_widget_destroy(window);
  Pump();
  return image;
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

// The labels of two of the display dialog's switches.
constexpr int32_t kAnimationCheckString = 9728;
constexpr int32_t kAutoPlayCheckString = 9730;

// Where the display dialog's widgets lie: the same dialog, built here at
// the program's start-up size.
struct DisplaySpots {
  Spot sizes, hand, arrow, animation, autoPlay, ok, cancel;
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
  spots.animation = Middle(Find(model, ButtonLabelled, StringText(kAnimationCheckString)));
  spots.autoPlay = Middle(Find(model, ButtonLabelled, StringText(kAutoPlayCheckString)));
  spots.ok = Middle(Find(model, ButtonLabelled, StringText(kOkString)));
  spots.cancel = Middle(Find(model, ButtonLabelled, StringText(kCancelString)));
  gtk_widget_destroy(model);
  Pump();  // its window goes from the screen before the program's is looked for
  return spots;
}

// Where the backgrounds dialog's widgets lie once its lists are filled: the
// same dialog built here for a new player (the random page shows first).
// Leaves the background catalogue loaded.
struct BackgroundSpots {
  Spot gradientTab, pictureTab, firstGradient, secondGradient, ok, cancel;
  int width = 0;  // the dialog's width once built
};

BackgroundSpots MeasureBackgroundsDialog() {
  gBackgroundCatalogue.Free();
  gBackgroundCatalogue.Init();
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
  GtkNotebook* notebook = GTK_NOTEBOOK(gtk_widget_get_ancestor(gradients, GTK_TYPE_NOTEBOOK));
  BackgroundSpots spots;
  spots.gradientTab = Middle(gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, 1)));
  spots.pictureTab = Middle(gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, 2)));
  gtk_notebook_set_current_page(notebook, 1);
  Pump();
  GList* items = GTK_LIST(gradients)->children;
  spots.firstGradient = Middle(GTK_WIDGET(g_list_nth_data(items, 0)));
  spots.secondGradient = Middle(GTK_WIDGET(g_list_nth_data(items, 1)));
  spots.ok = Middle(Find(model, ButtonLabelled, StringText(kOkString)));
  spots.cancel = Middle(Find(model, ButtonLabelled, StringText(kCancelString)));
  spots.width = model->allocation.width;
  gtk_widget_destroy(model);
  Pump();  // its window goes from the screen before the program's is looked for
  return spots;
}

// The bottom colour of gradient i of the catalogue.
Rgb GradientBottom(int i) {
  const char* definition = nullptr;
  GetIndString(gBackgroundCatalogue.gradients[i]->resID, &definition);
  char name[64];
  unsigned v[6] = {};
  std::sscanf(definition, "%63s %x %x %x %x %x %x", name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  return Rgb{static_cast<int>(v[3] >> 8), static_cast<int>(v[4] >> 8), static_cast<int>(v[5] >> 8)};
}

class DialogsUnderX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    if (!qeltest::RunTool("xdotool version >/dev/null 2>&1")) GTEST_SKIP() << "no xdotool";
    if (!qeltest::RunTool("import -version >/dev/null 2>&1")) GTEST_SKIP() << "no ImageMagick import";
    ASSERT_TRUE(qeltest::OpenToolkitDisplay());
    qeltest::UseProjectData();
    MeasureMenuTitles();
    Start();
  }
  void TearDown() override {
    qeltest::StopProgram(pid_);
    qeltest::ReleaseProjectData();
  }

  // Starts the program and waits for its first deal.
  void Start() {
    pid_ = qeltest::StartProgram();
    ASSERT_GT(pid_, 0);
    window_ = qeltest::WaitForMainWindow(pid_, "Quillmoor Solitaire", 60000);
    ASSERT_NE(window_, 0u);
    ASSERT_TRUE(qeltest::WaitForFirstDeal(window_));
    id_ = std::to_string(window_);
  }

  // Where the Game and Options titles lie on a menu bar with the program's
  // titles.
  void MeasureMenuTitles() {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(window), 2000, 2000);
    GtkWidget* bar = gtk_menu_bar_new();
    gtk_container_add(GTK_CONTAINER(window), bar);
    GtkWidget* titles[6] = {};
    for (int base = 0; base <= 500; base += 100) {
      const char* text = nullptr;
      titles[base / 100] = gtk_menu_item_new_with_label(GetMenuText(base, &text) && text ? text : "");
      gtk_menu_shell_append(GTK_MENU_SHELL(bar), titles[base / 100]);
    }
    gtk_widget_show_all(window);
    Pump();
    gameX_ = titles[0]->allocation.x + titles[0]->allocation.width / 2;
    optionsX_ = titles[2]->allocation.x + titles[2]->allocation.width / 2;
    barMiddle_ = bar->allocation.height / 2;
    gtk_widget_destroy(window);
  }

  // Chooses the item `ups` places from the end of the menu whose title lies
  // at titleX.
  void ChooseFromEnd(int titleX, int ups) {
    Xdo("mousemove --window " + id_ + " " + std::to_string(titleX) + " " + std::to_string(barMiddle_) +
        " click 1");
    ASSERT_TRUE(qeltest::WaitUntilIdle(window_));
    std::string keys;
    for (int i = 0; i < ups; ++i) keys += " Up";
    Xdo("key --delay 60" + keys + " Return");
  }
  // Chooses the Options item `ups` places from the menu's end.
  void ChooseOption(int ups) { ChooseFromEnd(optionsX_, ups); }

  // Quit, the Game menu's last item: the program shows its quit picture and
  // ends.
  void Quit() {
    ChooseFromEnd(gameX_, 1);
    EXPECT_TRUE(e2e::WaitForCleanExit(pid_)) << "the program did not end cleanly after Quit";
  }

  // Opens the backgrounds dialog and waits until it is built (then it has
  // its full width); "" when it did not show.
  std::string OpenBackgroundsDialog(int builtWidth) {
    ChooseOption(2);
    const std::string dialog = WaitForDialog(StringText(CBackgroundDlg::kTitleString));
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (!dialog.empty() && GeometryOf(dialog).width != builtWidth && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return dialog;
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

  // Puts the pointer over the empty table near its bottom-left corner.
  void HoverOverTable() {
    const int height = GeometryOf(id_).height;
    ASSERT_GT(height, 6) << "the window's size is not known";
    Xdo("mousemove --window " + id_ + " 6 " + std::to_string(height - 6));
    EXPECT_TRUE(qeltest::WaitUntilIdle(window_)) << "the program did not get to its events";
  }

  // The preferences file as qel_records prints it.
  static std::string Records() {
    return qeltest::CommandOutput(std::string(QEL_TOOLS_DIR) + "/qel_records '" + qeltest::PrefsFilePath() +
                                  "'");
  }

  pid_t pid_ = -1;
  unsigned long window_ = 0;
  std::string id_;
  int gameX_ = 0, optionsX_ = 0, barMiddle_ = 0;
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
  const BackgroundSpots spots = MeasureBackgroundsDialog();
  ASSERT_GE(gBackgroundCatalogue.gradientCount, 2);
  const Spot &gradientTab = spots.gradientTab, &pictureTab = spots.pictureTab, &first = spots.firstGradient,
             &second = spots.secondGradient, &ok = spots.ok, &cancel = spots.cancel;
  const std::string title = StringText(CBackgroundDlg::kTitleString);
  auto open = [&]() { return OpenBackgroundsDialog(spots.width); };

  // The second gradient, confirmed while the pictures page shows.
  std::string dialog = open();
  ASSERT_FALSE(dialog.empty()) << "no backgrounds dialog";
  ClickIn(dialog, gradientTab);
  ClickIn(dialog, second);
  ClickIn(dialog, pictureTab);
  ClickIn(dialog, ok);
  ASSERT_TRUE(WaitUntilGone(title));
  const Rgb chosen = BottomLeft();
  EXPECT_TRUE(Near(chosen, GradientBottom(1))) << Text(chosen) << " for " << Text(GradientBottom(1));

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
  const Rgb last = BottomLeft();
  EXPECT_TRUE(Near(last, GradientBottom(0))) << Text(last) << " for " << Text(GradientBottom(0));
  gBackgroundCatalogue.Free();
}

TEST_F(DialogsUnderX, TheCursorStyleChosenShowsOverTheTable) {
  const DisplaySpots spots = MeasureDisplayDialog();
  const Spot &hand = spots.hand, &arrow = spots.arrow, &ok = spots.ok;
  const std::string title = StringText(9725);
  auto choose = [&](const Spot& button) {
    ChooseOption(1);
    const std::string dialog = WaitForDialog(title);
    ASSERT_FALSE(dialog.empty()) << "no display dialog";
    ClickIn(dialog, button);
    ClickIn(dialog, ok);
    ASSERT_TRUE(WaitUntilGone(title));
  };
  // Over the table: the open hand of each style (the cursor set's own).
  const std::vector<unsigned long> arrowStyle = ImageOfCursor(kCursorHand);
  const std::vector<unsigned long> handStyle = ImageOfCursor(kCursorHandOption);
  ASSERT_FALSE(arrowStyle.empty() || handStyle.empty()) << "no cursor image";
  ASSERT_TRUE(arrowStyle != handStyle);

  for (const Spot* button : {&arrow, &hand, &arrow}) {
    choose(*button);
    HoverOverTable();
    const bool handChosen = button == &hand;
    EXPECT_TRUE(WaitForCursor(handChosen ? handStyle : arrowStyle, true))
        << (handChosen ? "the hand-cursor style" : "the arrow style") << " does not show, " << PointerPlace()
        << ", the window " << id_;
  }
}

TEST_F(DialogsUnderX, ConfirmedSettingsOutliveARestartAndCancelledOnesDoNot) {
  const DisplaySpots display = MeasureDisplayDialog();
  const BackgroundSpots backgrounds = MeasureBackgroundsDialog();
  ASSERT_GE(gBackgroundCatalogue.gradientCount, 2);
  const std::string secondName = gBackgroundCatalogue.gradients[1]->name;
  const std::string displayTitle = StringText(9725);
  const std::string backgroundsTitle = StringText(CBackgroundDlg::kTitleString);
  // A new player has the arrow, animation and automatic play on, and a
  // random background.
  ASSERT_EQ(TableWidth(), kWindowSizes[6].width);

  // Both dialogs: the next smaller size, a cursor style and a switch; a
  // gradient; each closed with OK or Cancel.
  auto change = [&](const Spot& cursor, const Spot& check, const Spot& gradient, bool confirm) {
    ChooseOption(1);
    std::string dialog = WaitForDialog(displayTitle);
    ASSERT_FALSE(dialog.empty()) << "no display dialog";
    ClickIn(dialog, display.sizes, 4);
    ClickIn(dialog, cursor);
    ClickIn(dialog, check);
    ClickIn(dialog, confirm ? display.ok : display.cancel);
    ASSERT_TRUE(WaitUntilGone(displayTitle));
    dialog = OpenBackgroundsDialog(backgrounds.width);
    ASSERT_FALSE(dialog.empty()) << "no backgrounds dialog";
    ClickIn(dialog, backgrounds.gradientTab);
    ClickIn(dialog, gradient);
    ClickIn(dialog, confirm ? backgrounds.ok : backgrounds.cancel);
    ASSERT_TRUE(WaitUntilGone(backgroundsTitle));
  };

  // Confirmed: size 6, the hand cursor, no animation, the second gradient.
  change(display.hand, display.animation, backgrounds.secondGradient, true);
  const Geometry chosenGeometry = GeometryOf(id_);
  ASSERT_EQ(chosenGeometry.width, kWindowSizes[5].width);
  // Over the table the hand-cursor style shows its own open hand.
  const std::vector<unsigned long> handOfHandStyle = ImageOfCursor(kCursorHandOption);
  ASSERT_FALSE(handOfHandStyle.empty()) << "no cursor image";
  HoverOverTable();
  ASSERT_TRUE(WaitForCursor(handOfHandStyle, true))
      << "the hand-cursor style is not shown, " << PointerPlace() << ", the window " << id_;
  // Cancelled: size 5, the arrow, no automatic play, the first gradient.
  change(display.arrow, display.autoPlay, backgrounds.firstGradient, false);
  EXPECT_EQ(TableWidth(), kWindowSizes[5].width);

  // What the file keeps, after Quit and again after the close box of the
  // next run (which starts from it and saves what it took from it).
  auto expectKept = [&](const char* when) {
    const std::string records = Records();
    for (const std::string& line :
         {std::string("  window size code 6\n"), "  content width " + std::to_string(kWindowSizes[5].width) + "\n",
          std::string("  optHandCursor 1\n"), std::string("  optAnimation 0\n"), std::string("  optAutoPlay 1\n"),
          std::string("  displayOption 0\n"), std::string("  backgroundKind 2\n"),
          "  backgroundName \"" + secondName + "\"\n"})
      EXPECT_NE(records.find(line), std::string::npos) << when << ": no \"" << line << "\" in\n" << records;
  };
  Quit();
  expectKept("after Quit");
  // The pointer rests where the table will lie: the next run has to find it
  // there without any motion.
  Xdo("mousemove " + std::to_string(chosenGeometry.x + 6) + " " +
      std::to_string(chosenGeometry.y + chosenGeometry.height - 6));

  // The next run shows them: the window's size and place, the gradient,
  // the hand cursor.
  Start();
  const Geometry geometry = GeometryOf(id_);
  EXPECT_EQ(geometry.width, chosenGeometry.width);
  EXPECT_EQ(geometry.height, chosenGeometry.height);
  EXPECT_EQ(geometry.x, chosenGeometry.x);
  EXPECT_EQ(geometry.y, chosenGeometry.y);
  const Rgb table = BottomLeft();
  EXPECT_TRUE(Near(table, GradientBottom(1))) << Text(table) << " for " << Text(GradientBottom(1));
  EXPECT_TRUE(WaitForCursor(handOfHandStyle, true))
      << "the hand-cursor style is not shown after the restart, " << PointerPlace() << ", the window " << id_;
  EXPECT_TRUE(e2e::CloseAndWaitForExit(pid_, window_)) << "the program did not end cleanly";
  expectKept("after the next run");
  gBackgroundCatalogue.Free();
}

}  // namespace
