// The splash window on a display of the test's own, with and without a
// window manager: once SplashWindow returns, start-up goes on without
// handling events for a while, so the title picture must be on the screen
// by then (a window manager shows the window only after it has framed it).
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "shell/dialogs/SplashWindow.h"
#include "support/GdkTestEnv.h"
#include "support/ProgramUnderX.h"
#include "support/ProjectData.h"

namespace {

using Clock = std::chrono::steady_clock;

// True once a window manager frames new windows on the display: a probe
// window, mapped again while the manager may still be starting, gets a
// parent other than the root window.
bool WindowManagerFrames() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  const Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
  bool framed = false;
  for (int attempt = 0; attempt < 100 && !framed; ++attempt) {
    XMapWindow(display, probe);
    XSync(display, False);
    for (int look = 0; look < 10 && !framed; ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Window rootReturn = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      if (XQueryTree(display, probe, &rootReturn, &parent, &children, &count)) framed = parent != root;
      if (children) XFree(children);
    }
    if (!framed) XUnmapWindow(display, probe);
  }
  XDestroyWindow(display, probe);
  XCloseDisplay(display);
  return framed;
}

// Starts openbox on $DISPLAY and waits until it frames windows; answers its
// process id, or -1.
pid_t StartOpenbox() {
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execlp("openbox", "openbox", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return -1;
  if (!WindowManagerFrames()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

bool Viewable(GdkWindow* window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &attributes) &&
         attributes.map_state == IsViewable;
}

// The pixels of a drawable's top-left width x height area, read back from the
// server.
GdkPixbuf* Pixels(GdkDrawable* drawable, int width, int height) {
  return gdk_pixbuf_get_from_drawable(nullptr, drawable, gdk_drawable_get_colormap(drawable), 0, 0, 0,
                                      0, width, height);
}

int DifferingPixels(GdkPixbuf* a, GdkPixbuf* b) {
  const int width = gdk_pixbuf_get_width(a), height = gdk_pixbuf_get_height(a);
  const int channels = gdk_pixbuf_get_n_channels(a);
  int count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const guchar* p = gdk_pixbuf_get_pixels(a) + y * gdk_pixbuf_get_rowstride(a) + x * channels;
      const guchar* q = gdk_pixbuf_get_pixels(b) + y * gdk_pixbuf_get_rowstride(b) + x * channels;
      count += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
    }
  return count;
}

class Splash : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay()) GTEST_SKIP() << "no Xvfb";
    if (GetParam()) {
      if (std::system("command -v openbox >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openbox";
      windowManager_ = StartOpenbox();
      ASSERT_GT(windowManager_, 0) << "openbox did not start";
    }
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    qeltest::UseProjectData();
  }
  void TearDown() override {
    qeltest::ReleaseProjectData();
    if (windowManager_ > 0) {
      kill(windowManager_, SIGTERM);
      waitpid(windowManager_, nullptr, 0);
    }
  }
  pid_t windowManager_ = -1;
};

TEST_P(Splash, ShowsTheTitlePictureWhenItReturns) {
  auto* splash = new SplashObject{1, nullptr, nullptr};
  SplashWindow(splash);
  ASSERT_NE(splash->window, nullptr);
  GdkWindow* window = splash->window->window;

  // From here on no event is handled, as while the program starts.
  const auto end = Clock::now() + std::chrono::seconds(30);
  while (!Viewable(window) && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(Viewable(window)) << "the splash never showed";
  GdkPixbuf* shown = Pixels(window, 640, 480);
  GdkPixbuf* picture = Pixels(splash->pixmap, 640, 480);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(DifferingPixels(shown, picture), 0) << "the splash window does not show its picture";
  g_object_unref(shown);
  g_object_unref(picture);
  DestroySplash(splash, 3);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, Splash, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "UnderOpenbox" : "WithoutWindowManager";
                         });

}  // namespace
