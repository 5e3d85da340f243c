// The main window on a real X display: the start-up sequence, the content
// size of every size code, the copies from the table buffers to the screen,
// the cursors and the delete event.  Pixels are read back from the window.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>

#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/StringResources.h"
#include "framework/Toplevel.h"
#include "framework/SystemServices.h"
#include "framework/WIBCursor.h"
#include "platform/tarn.h"
#include "shell/QELWindow.h"
#include "support/GdkTestEnv.h"
#include "support/ProgramUnderX.h"
#include "support/ToolkitTest.h"


namespace {

// The toolkit's events until done() holds, for at most 30 seconds.
bool PumpUntil(const std::function<bool()>& done) { return qeltest::PumpUntil(done, 30); }
using qeltest::Pump;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb PixelOf(GdkImage* image, int x, int y) {
  guint32 pixel = gdk_image_get_pixel(image, x, y);
  GdkColor color;
  gdk_colormap_query_color(gdk_image_get_colormap(image), pixel, &color);
  return {color.red >> 8, color.green >> 8, color.blue >> 8};
}

// Counts the pixels of the drawing area inside and outside rect that have
// the given colour.
struct Count {
  int inside = 0, outside = 0, insideTotal = 0;
};

Count CountColour(const WIBRect& rect, Rgb colour) {
  GdkWindow* window = gMainWindow->drawingArea->window;
  GdkImage* image = gdk_drawable_get_image(window, 0, 0, gWindowWidth, gWindowHeight);
  Count count;
  for (int y = 0; y < gWindowHeight; y += 2)
    for (int x = 0; x < gWindowWidth; x += 2) {
      const bool in = y >= rect.top && y < rect.bottom && x >= rect.left && x < rect.right;
      const bool match = PixelOf(image, x, y) == colour;
      if (in) ++count.insideTotal;
      if (match) ++(in ? count.inside : count.outside);
    }
  g_object_unref(image);
  return count;
}

// The drawing area shows what gOffscreen1 holds (every other pixel).
bool ScreenShowsTableBuffer() {
  GdkImage* screen = gdk_drawable_get_image(gMainWindow->drawingArea->window, 0, 0, gWindowWidth, gWindowHeight);
  GdkImage* table = gdk_drawable_get_image(gOffscreen1->image.pixmap, 0, 0, gWindowWidth, gWindowHeight);
  bool same = screen && table;
  for (int y = 0; same && y < gWindowHeight; y += 2)
    for (int x = 0; same && x < gWindowWidth; x += 2)
      same = PixelOf(screen, x, y) == PixelOf(table, x, y);
  if (screen) g_object_unref(screen);
  if (table) g_object_unref(table);
  return same;
}

void Fill(QELOffscreen* buffer, const WIBRect& rect, Rgb colour) {
  GdkColor color = {0, static_cast<guint16>(colour.r * 257), static_cast<guint16>(colour.g * 257),
                    static_cast<guint16>(colour.b * 257)};
  GdkGC* gc = gdk_gc_new(buffer->image.pixmap);
  gdk_gc_set_rgb_fg_color(gc, &color);
  gdk_draw_rectangle(buffer->image.pixmap, gc, TRUE, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top);
  g_object_unref(gc);
}

const Rgb kBlack = {0, 0, 0};
const Rgb kRed = {255, 0, 0};
const Rgb kBlue = {0, 0, 255};

// The real main window, drawing the project's own pictures.
class MainWindowTest : public qeltest::ToolkitTest {
 protected:
  void SetUp() override {
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
    ASSERT_TRUE(qeltest::StartMainWindow());
    // Shown; the first expose has copied the table and event handling began.
    ASSERT_TRUE(PumpUntil([] { return gtk_grab_get_current() == gMainWindow->window; }));
    Pump();
    // Settled: the window can reach its own size after the deal, and the
    // expose of that size repaints the table.
    ASSERT_TRUE(PumpUntil(ScreenShowsTableBuffer));
  }

  void TearDown() override { qeltest::CloseMainWindow(); }

  // Asks the main window to copy rect from a table buffer (mode 1 or 2).
  static void CopyToScreen(int16_t mode, const WIBRect& rect) {
    gDrawCommand.mode = mode;
    gDrawCommand.src = rect;
    gDrawCommand.dst = rect;
    gMainWindow->Update();
  }
};

// The window started up but not yet exposed: nothing can reach the screen.
class UnexposedMainWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    if (!qeltest::StartToolkit()) GTEST_SKIP() << "no X display";
    ASSERT_TRUE(qeltest::StartMainWindow());
  }
};

TEST_F(UnexposedMainWindowTest, ACommandAskedForBeforeTheFirstExposeIsDrawnByIt) {
  // From the second buffer: an expose with nothing pending would show the
  // first one, black here.
  ASSERT_NE(gOffscreen2, nullptr);
  const WIBRect rect = {40, 60, 140, 260};
  Fill(gOffscreen2, rect, kRed);
  CopyToScreen(kCopyOffscreen2, rect);
  EXPECT_EQ(gDrawCommand.mode, kCopyOffscreen2) << "pending until the window can draw";

  // The first expose draws it: the red rectangle reaches the screen.  The
  // window may be mapped at a passing size first, its first expose showing
  // only a corner: the command stays pending until the exposes that follow
  // have shown all of it.  (It is looked at before the first deal, which
  // the first expose starts, covers it: the expose of the window's own size
  // is queued by then, and it comes before any idle work.)
  ASSERT_TRUE(PumpUntil([] { return gFirstExpose == 0; }));
  gdk_flush();
  ASSERT_TRUE(PumpUntil([] { return gDrawCommand.mode == kNoDrawMode; }));
  gdk_flush();
  const Count red = CountColour(rect, kRed);
  EXPECT_EQ(red.inside, red.insideTotal);
  EXPECT_EQ(red.outside, 0);
  // On as the other tests start: the deal made and events handled.
  ASSERT_TRUE(PumpUntil([] { return gtk_grab_get_current() == gMainWindow->window; }));
  Pump();
}

TEST_F(MainWindowTest, StartUpShowsTheBlackTableAtTheSizeThatFitsTheScreen) {
  EXPECT_EQ(gWindowSize, 7);  // on the 1600 x 1200 test screen
  EXPECT_EQ(gMainWindow->visible, 1);
  EXPECT_EQ(gToplevelWidget, gMainWindow->window);
  EXPECT_EQ(gMainWindow->drawable, gMainWindow->drawingArea->window);
  ASSERT_NE(gOffscreen1, nullptr);
  ASSERT_NE(gOffscreen2, nullptr);
  EXPECT_EQ(gDrawCommand.mode, kNoDrawMode);
  // The black table the start-up composed is covered by the first deal; the
  // screen shows the table buffer.
  EXPECT_TRUE(ScreenShowsTableBuffer());
}

TEST_F(MainWindowTest, ContentSizeFollowsEverySizeCode) {
  for (int16_t code = kLastWindowSize; code >= kFirstWindowSize; --code) {
    ApplyWindowSize(code);
    const WindowSizeInfo& size = kWindowSizes[code - 1];
    ASSERT_TRUE(PumpUntil([&] {
      gint width = 0, height = 0;
      gdk_drawable_get_size(gMainWindow->drawingArea->window, &width, &height);
      return width == size.width && height == size.height;
    })) << "code " << code;
    EXPECT_EQ(gWindowWidth, size.width);
    EXPECT_EQ(gWindowHeight, size.height);
    EXPECT_EQ(gCardWidth, size.cardWidth);
    EXPECT_EQ(gCardHeight, size.cardHeight);
    EXPECT_EQ(gMainWindow->frame.right - gMainWindow->frame.left, size.width);
    EXPECT_EQ(gMainWindow->frame.bottom - gMainWindow->frame.top, size.height);
    // The window has no room of its own around the table.
    EXPECT_EQ(gMainWindow->window->allocation.width, size.width) << "code " << code;
  }
}

TEST_F(MainWindowTest, CopiesLandAtOnceAndOnlyWhereAsked) {
  const WIBRect all = {0, 0, gWindowHeight, gWindowWidth};
  Fill(gOffscreen1, all, kRed);
  Fill(gOffscreen2, all, kBlue);
  const WIBRect card = {100, 200, 250, 308};
  CopyToScreen(kCopyOffscreen1, card);  // no main-loop turn: it is on the screen already
  EXPECT_EQ(gDrawCommand.mode, kNoDrawMode);
  Count red = CountColour(card, kRed);
  EXPECT_EQ(red.inside, red.insideTotal);
  EXPECT_EQ(red.outside, 0);

  const WIBRect other = {400, 600, 500, 700};
  CopyToScreen(kCopyOffscreen2, other);
  Count blue = CountColour(other, kBlue);
  EXPECT_EQ(blue.inside, blue.insideTotal);
  EXPECT_EQ(blue.outside, 0);
}

TEST_F(MainWindowTest, ExposeCopiesOnlyTheExposedArea) {
  const WIBRect all = {0, 0, gWindowHeight, gWindowWidth};
  Fill(gOffscreen1, all, kRed);
  // Top 10, left 20, bottom 110, right 220: x 20, y 10, 200 x 100, redrawn
  // before InvalRect returns.
  const WIBRect exposed = {10, 20, 110, 220};
  gMainWindow->InvalRect(exposed);
  Count red = CountColour(exposed, kRed);
  EXPECT_EQ(red.inside, red.insideTotal);
  EXPECT_EQ(red.outside, 0);
}

TEST_F(MainWindowTest, UnsupportedModesDrawNothingAndAreCleared) {
  for (int16_t mode : {3, 26, 36, -1}) {
    gDrawCommand.mode = mode;
    gMainWindow->Update();
    EXPECT_EQ(gDrawCommand.mode, kNoDrawMode) << mode;
  }
  EXPECT_TRUE(ScreenShowsTableBuffer());
}

TEST_F(MainWindowTest, ClipModesKeepAndRestoreTheWindowClip) {
  gOffscreenRegion.Set(WIBRect{5, 6, 70, 80});
  gDrawCommand.mode = kSetOffscreenClip;
  gMainWindow->Update();
  EXPECT_EQ(gMainWindow->GetMask()->bounds.bottom, 70);
  EXPECT_EQ(gMainWindow->GetMask()->bounds.right, 80);
  EXPECT_TRUE(gSavedWindowClip.IsEmpty());  // the window had no clip before
  gDrawCommand.mode = kRestoreClip;
  gMainWindow->Update();
  EXPECT_TRUE(gMainWindow->GetMask()->IsEmpty());
}

// The drop of a card shows the un-highlighted target card with the clip set
// to that card minus the dropped card: copies from either table buffer
// stay out of the hole until the clip is restored.
TEST_F(MainWindowTest, CopiesHonourTheClipOfTheClipModes) {
  const WIBRect all = {0, 0, gWindowHeight, gWindowWidth};
  const WIBRect target = {100, 200, 250, 308};
  const WIBRect dropped = {140, 240, 210, 280};  // inside target
  for (int16_t mode : {kCopyOffscreen1, kCopyOffscreen2}) {
    Fill(gOffscreen1, all, kBlack);
    CopyToScreen(kCopyOffscreen1, all);
    Fill(mode == kCopyOffscreen1 ? gOffscreen1 : gOffscreen2, all, kRed);

    WIBRegion hole;
    hole.Set(dropped);
    gOffscreenRegion.Set(target);
    gOffscreenRegion.Diff(&hole);
    gDrawCommand.mode = kSetOffscreenClip;
    gMainWindow->Update();
    CopyToScreen(mode, target);
    gDrawCommand.mode = kRestoreClip;
    gMainWindow->Update();

    Count red = CountColour(target, kRed);
    Count black = CountColour(dropped, kBlack);
    EXPECT_EQ(black.inside, black.insideTotal) << "the hole was drawn over, mode " << mode;
    EXPECT_EQ(red.inside, red.insideTotal - black.insideTotal) << mode;
    EXPECT_EQ(red.outside, 0) << mode;

    // The clip is gone again: the same copy now reaches the hole.
    CopyToScreen(mode, target);
    red = CountColour(target, kRed);
    EXPECT_EQ(red.inside, red.insideTotal) << mode;
  }
}

TEST_F(MainWindowTest, TwentyCursorsAreMadeAndInstalledOnlyOnChange) {
  for (int16_t number = 0; number < 20; ++number) EXPECT_NE(FindCursor(number), nullptr) << number;
  EXPECT_EQ(FindCursor(20), nullptr);
  EXPECT_EQ(FindCursor(-1), nullptr);

  GdkWindow* window = gMainWindow->window->window;
  // The first deal has replaced the start-up watch with the table's cursor.
  EXPECT_NE(gdk_cursor_get_cursor_type(gdk_window_get_cursor(window)), GDK_WATCH);

  GdkCursor* foreign = gdk_cursor_new(GDK_CROSS);
  SetCursorID(10);
  EXPECT_EQ(gdk_window_get_cursor(window), FindCursor(10)->cursor);
  gdk_window_set_cursor(window, foreign);
  SetCursorID(10);  // already current: not installed again
  EXPECT_EQ(gdk_window_get_cursor(window), foreign);
  SetCursorID(11);
  EXPECT_EQ(gdk_window_get_cursor(window), FindCursor(11)->cursor);
  EXPECT_EQ(gArrowCursorSet, 0);

  SetArrowCursor();
  EXPECT_EQ(gdk_cursor_get_cursor_type(gdk_window_get_cursor(window)), GDK_LEFT_PTR);
  EXPECT_EQ(gCurrentCursor, nullptr);
  gdk_window_set_cursor(window, foreign);
  SetArrowCursor();  // the arrow is known to show: not installed again
  EXPECT_EQ(gdk_window_get_cursor(window), foreign);
  SetCursorID(12);
  SetArrowCursor();
  EXPECT_EQ(gdk_cursor_get_cursor_type(gdk_window_get_cursor(window)), GDK_LEFT_PTR);
  gdk_cursor_unref(foreign);
}

// Counts the presses of 'k' that X delivers.  After the second one (xdotool
// moves the focus away and back right after its first press, and a press
// after the focus came back is a new one) the main window's handler has run
// and gLastKey is marked, so that a repeat handled as a new press would set
// it to 'k' again.
int gRawPresses = 0;
void CountKeyPresses(GdkEvent* event, gpointer) {
  const bool press = event->type == GDK_KEY_PRESS && event->key.keyval == GDK_k;
  if (press) ++gRawPresses;
  gtk_main_do_event(event);
  if (press && gRawPresses == 2) gLastKey = 'x';
}

void DeliverEvent(GdkEvent* event, gpointer) { gtk_main_do_event(event); }

TEST_F(MainWindowTest, HoldingAKeyOnTheDisplayActsAsOnePress) {
  gdk_window_focus(gMainWindow->window->window, GDK_CURRENT_TIME);
  ASSERT_TRUE(PumpUntil([] { return gtk_window_has_toplevel_focus(GTK_WINDOW(gMainWindow->window)); }));
  gRawPresses = 0;
  gdk_event_handler_set(CountKeyPresses, nullptr, nullptr);
  ASSERT_TRUE(qeltest::RunTool("xdotool keydown k"));
  // The server's auto-repeat: waited for press by press, however slowly the
  // machine delivers them.
  const bool repeated = PumpUntil([] { return gRawPresses >= 5; });
  const uint8_t lastKey = gLastKey;
  ASSERT_TRUE(qeltest::RunTool("xdotool keyup k"));
  const bool released = PumpUntil([] { return gLastKey == ' '; });
  gdk_event_handler_set(DeliverEvent, nullptr, nullptr);
  ASSERT_TRUE(repeated) << "the display repeated the held key " << gRawPresses << " times";
  EXPECT_TRUE(released);
  EXPECT_EQ(lastKey, 'x');
  EXPECT_EQ(gLastKey, ' ');  // the one release came through
}

TEST_F(MainWindowTest, DialogWindowsBelongToTheMainWindow) {
  GtkWidget* dialog = NewDialogWindow();
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), GTK_WINDOW(gMainWindow->window));
  EXPECT_EQ(gtk_window_get_type_hint(GTK_WINDOW(dialog)), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_widget_destroy(dialog);
}

TEST_F(MainWindowTest, DeleteEventClosesOnlyWithoutAModalDialog) {
  GtkWidget* toplevel = gMainWindow->window;
  GtkWidget* dialog = NewDialogWindow();
  gtk_grab_add(dialog);
  EXPECT_TRUE(MainWindowDeleteEvent(toplevel, nullptr, nullptr));
  EXPECT_EQ(gMainWindow->visible, 1);
  EXPECT_NE(gOffscreen1, nullptr);
  gtk_grab_remove(dialog);
  gtk_widget_destroy(dialog);

  ASSERT_EQ(gtk_grab_get_current(), toplevel);
  // The toolkit must not destroy the window: the program closes it.
  EXPECT_TRUE(MainWindowDeleteEvent(toplevel, nullptr, nullptr));
  EXPECT_EQ(gMainWindow->visible, 0);
  EXPECT_EQ(gOffscreen1, nullptr);
  EXPECT_EQ(gMainWindow->window, toplevel);
}

}  // namespace
