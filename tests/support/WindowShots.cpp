/*
 * Finds, waits for and photographs X windows for tests. Each lookup opens its own Xlib connection,
 * with X errors ignored while it lives, and scans the root window's viewable children for a title
 * or an override-redirect pop-up; the Wait functions repeat such a lookup every 10 ms under a
 * named Step. ShotOf reads a window's pixels with XGetImage and scales each colour mask of the
 * visual to 8-bit RGB. Windows and dialogs of the test process are first shown and their pending
 * toolkit work flushed. Shots can then be compared, partly blacked out and saved as PPM.
 */
#include "support/WindowShots.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "support/GdkTestEnv.h"
#include "support/TestSteps.h"

namespace qeltest {

namespace {

using Clock = std::chrono::steady_clock;

// Xlib's default handler ends the process on an error; this one ignores it, so a window that
// vanishes mid-query only makes that call fail.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// A connection of its own for each question, so that nothing is left
// queued on the toolkit's; windows may come and go meanwhile.
class Connection {
 public:
  Connection() : display(XOpenDisplay(nullptr)) {
    // The previous handler is kept so that the destructor can put it back.
    if (display) previous = XSetErrorHandler(IgnoreXErrors);
  }
  ~Connection() {
    if (!display) return;
    XSetErrorHandler(previous);
    XCloseDisplay(display);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Display* display;

 private:
  XErrorHandler previous = nullptr;
};

// The first viewable child of the root window that wanted() accepts.
Window FindTopLevel(const std::function<bool(Display*, Window, const XWindowAttributes&)>& wanted) {
  Connection x;
  if (!x.display) return 0;
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  // XQueryTree lists the children in stacking order, bottom first, so the first match is the
  // lowest one stacked.
  if (!XQueryTree(x.display, DefaultRootWindow(x.display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  // Windows whose attributes cannot be read (gone meanwhile) are skipped; the loop stops at the
  // first match.
  for (unsigned i = 0; i < count && !found; i++) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x.display, children[i], &attributes) && attributes.map_state == IsViewable &&
        wanted(x.display, children[i], attributes))
      found = children[i];
  }
  // The child list is allocated by Xlib and must be released with XFree.
  if (children) XFree(children);
  return found;
}

bool TitleMatches(Display* display, Window window, const std::string& title, TitleMatch match) {
  char* name = nullptr;
  bool matches = false;
  // A window without a WM_NAME yields no name and never matches.
  if (XFetchName(display, window, &name) && name) {
    // kWhole compares the whole title; otherwise any substring matches, so "Deal" matches "Deal
    // 12", and an empty title matches every named window.
    matches = match == TitleMatch::kWhole ? title == name : std::string(name).find(title) != std::string::npos;
    XFree(name);
  }
  return matches;
}

// Looks every few milliseconds until found() answers true or timeoutMs pass
// (it looks at least once); `what` names the wait.
bool Within(const std::string& what, int timeoutMs, const std::function<bool()>& found) {
  const Step step(what);
  // The deadline is fixed before the first look, and found() runs before it is checked, so a
  // timeout of 0 still looks once.
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!found()) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

Window TitledWindow(const std::string& title, TitleMatch match) {
  return FindTopLevel([&](Display* display, Window window, const XWindowAttributes&) {
    return TitleMatches(display, window, title, match);
  });
}

Window PopupWindow(unsigned long except) {
  return FindTopLevel([&](Display*, Window window, const XWindowAttributes& attributes) {
    // Override-redirect windows bypass the window manager, as menus and pop-ups do; except is
    // passed over, and 0 excludes nothing.
    return attributes.override_redirect && window != except;
  });
}

// The position of the lowest set bit of a colour mask, and the mask's
// width from there.
void MaskShape(unsigned long mask, int* shift, int* bits) {
  *shift = 0;
  *bits = 0;
  if (!mask) return;
  // For a red mask 0xFF0000 this gives shift 16 and bits 8.
  while (!(mask & 1)) {
    mask >>= 1;
    ++*shift;
  }
  while (mask & 1) {
    mask >>= 1;
    ++*bits;
  }
}

uint8_t Channel(unsigned long pixel, unsigned long mask) {
  int shift = 0, bits = 0;
  MaskShape(mask, &shift, &bits);
  // A zero mask gives 0 for that channel.
  if (bits == 0) return 0;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long top = (1ul << bits) - 1;
  // Scales to 0..255: with 5 bits, top is 31, so a value of 31 gives 255 and 16 gives 131.
  return static_cast<uint8_t>(value * 255 / top);
}

// The own window under the toolkit's grab, once it is on the screen.
GtkWidget* GrabbedWindow() {
  GtkWidget* grab = gtk_grab_get_current();
  // Only a mapped GtkWindow that has its GdkWindow counts; a grab held by any other widget gives
  // null.
  if (!grab || !GTK_IS_WINDOW(grab) || !GTK_WIDGET_MAPPED(grab) || !grab->window) return nullptr;
  return gdk_window_is_viewable(grab->window) ? grab : nullptr;
}

struct DialogWatch {
  Shot* shot;
  GtkWidget* dialog = nullptr;
  int ticksLeft = 3000;  // a minute at 20 ms
  // At 20 ms a tick, 100 ticks allow two seconds for the dialog to become active before it is shot
  // anyway.
  int activeTicksLeft = 100;
};

gboolean WatchDialog(gpointer data) {
  auto* watch = static_cast<DialogWatch*>(data);
  // When time runs out, the watch frees itself and stops its timer; the shot stays empty.
  if (--watch->ticksLeft <= 0) {
    delete watch;
    return FALSE;
  }
  GtkWidget* dialog = GrabbedWindow();
  if (!dialog) return TRUE;
  // A newly grabbed dialog gets the pointer and focus first and is shot on a later tick, once it
  // has had time to react.
  if (dialog != watch->dialog) {
    watch->dialog = dialog;
    RestPointerOn(GDK_WINDOW_XID(dialog->window));
    return TRUE;
  }
  // The pointer's arrival makes it the active window (for a while at most:
  // with the keyboard held elsewhere it never comes).
  if (!gtk_window_is_active(GTK_WINDOW(dialog)) && --watch->activeTicksLeft > 0) return TRUE;
  // Everything the server has sent is handled (its exposures drawn) first.
  gdk_display_sync(gdk_display_get_default());
  // Pending events may bring more drawing, so the shot waits for a later tick.
  if (gtk_events_pending()) return TRUE;
  gdk_window_process_all_updates();
  gdk_display_sync(gdk_display_get_default());
  *watch->shot = ShotOf(GDK_WINDOW_XID(dialog->window));
  if (GtkWidget* button = gtk_window_get_default_widget(GTK_WINDOW(dialog)))
    watch->shot->defaultButton = button->allocation;
  delete watch;
  gtk_main_quit();
  return FALSE;
}

}  // namespace

unsigned long WaitForWindowTitled(const std::string& title, int timeoutMs, TitleMatch match) {
  Window found = 0;
  // The lambda keeps the last window it found, which is 0 when the wait times out.
  Within("waiting for a window titled '" + title + "'", timeoutMs,
         [&] { return (found = TitledWindow(title, match)) != 0; });
  return found;
}

bool WaitUntilNoWindowTitled(const std::string& title, int timeoutMs, TitleMatch match) {
  return Within("waiting until no window is titled '" + title + "'", timeoutMs,
                [&] { return TitledWindow(title, match) == 0; });
}

unsigned long WaitForPopupWindow(int timeoutMs, unsigned long except) {
  Window found = 0;
  Within("waiting for a pop-up window", timeoutMs, [&] { return (found = PopupWindow(except)) != 0; });
  return found;
}

bool WaitUntilNoPopupWindow(int timeoutMs) {
  return Within("waiting until no pop-up window shows", timeoutMs, [&] { return PopupWindow(0) == 0; });
}

void RestPointerOn(unsigned long window) {
  Connection x;
  if (!x.display) return;
  // Puts the pointer at (3, 3) inside the window and gives it focus; XSync makes both reach the
  // server before the connection closes.
  XWarpPointer(x.display, None, window, 0, 0, 0, 0, 3, 3);
  XSetInputFocus(x.display, window, RevertToPointerRoot, CurrentTime);
  XSync(x.display, False);
}

Shot ShotOf(unsigned long window) {
  Shot shot;
  Connection x;
  if (!x.display) return shot;
  XWindowAttributes attributes;
  // An unmapped or vanished window gives an empty shot; XGetImage needs a viewable window.
  if (!XGetWindowAttributes(x.display, window, &attributes) || attributes.map_state != IsViewable) return shot;
  XImage* image =
      XGetImage(x.display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return shot;
  const Visual* visual = attributes.visual;
  shot.width = attributes.width;
  shot.height = attributes.height;
  // Three bytes per pixel, rows from the top left, the order a binary PPM stores.
  shot.rgb.reserve(3u * shot.width * shot.height);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      // XGetPixel hides the image's depth and byte order; each channel is then cut out with the
      // visual's masks.
      const unsigned long pixel = XGetPixel(image, x, y);
      shot.rgb.push_back(Channel(pixel, visual->red_mask));
      shot.rgb.push_back(Channel(pixel, visual->green_mask));
      shot.rgb.push_back(Channel(pixel, visual->blue_mask));
    }
  }
  XDestroyImage(image);
  return shot;
}

Shot ShootOwnWindow(GtkWidget* window) {
  const Step step("photographing a window of the test process");
  gtk_widget_show_all(window);
  // Syncing inside the predicate lets the server's map and expose events arrive before each check;
  // the window counts as shown only when mapped, viewable and with no events waiting.
  const bool shown = PumpUntil(
      [&] {
        gdk_display_sync(gdk_display_get_default());
        return GTK_WIDGET_MAPPED(window) && window->window && gdk_window_is_viewable(window->window) &&
               !gtk_events_pending();
      },
      60);
  if (!shown) return Shot();
  // Pending redraws are painted and synced to the server before the pixels are read.
  gdk_window_process_all_updates();
  gdk_display_sync(gdk_display_get_default());
  return ShotOf(GDK_WINDOW_XID(window->window));
}

Shot ShootOwnDialog(const std::function<void()>& show) {
  const Step step("photographing a dialog of the test process");
  Shot shot;
  // The timer is added first: the shot is taken on its ticks, and shot is read only after show()
  // returns.
  g_timeout_add(20, WatchDialog, new DialogWatch{&shot});
  show();
  return shot;
}

std::string ShotDifference(const Shot& a, const Shot& b) {
  if (a.Empty() || b.Empty()) return "a shot is missing";
  if (a.width != b.width || a.height != b.height)
    return "sizes differ: " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  size_t differing = 0, first = 0;
  // Compares three bytes at a time; first is a pixel index, so with width 100 pixel 250 is
  // reported at (50, 2).
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    if (a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2]) continue;
    if (differing++ == 0) first = i / 3;
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % a.width) + ", " +
         std::to_string(first / a.width) + ")";
}

Shot WithAreaBlack(Shot shot, const GdkRectangle& area) {
  // Bounds are clipped to the shot, so an area partly or wholly outside blackens only the overlap,
  // or nothing.
  for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, shot.height); ++y)
    for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, shot.width); ++x)
      for (int c = 0; c < 3; ++c) shot.rgb[(size_t(y) * shot.width + x) * 3 + c] = 0;
  return shot;
}

bool SaveShot(const Shot& shot, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  // The P6 header gives the width, height and maximum value 255; the raw RGB bytes follow.
  std::fprintf(file, "P6\n%d %d\n255\n", shot.width, shot.height);
  const bool written = std::fwrite(shot.rgb.data(), 1, shot.rgb.size(), file) == shot.rgb.size();
  // fclose runs even when fwrite fell short, and a failing close also makes the save fail.
  return std::fclose(file) == 0 && written;
}

}  // namespace qeltest
