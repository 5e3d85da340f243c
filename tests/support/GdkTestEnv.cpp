/*
 * GTK test helpers. They pump events until a condition holds or a time limit passes, and open the
 * display and a realized toplevel once, caching the outcome in statics. They read pixels and turn
 * bitmap areas into text rows, allocate colours in the reference colormap, and write small XPM
 * files.
 */
#include "support/GdkTestEnv.h"

#include <gtk/gtk.h>

#include <chrono>
#include <fstream>

#include "framework/Toplevel.h"
#include "support/TestHome.h"

namespace qeltest {

bool PumpUntil(const std::function<bool()>& done, int timeoutSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  // The condition is checked before the deadline, so one already true answers true at once. An
  // idle loop sleeps 1 ms instead of spinning.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (gtk_events_pending())
      gtk_main_iteration_do(FALSE);
    else
      g_usleep(1000);
  }
  return true;
}

void Pump() {
  // Flushing first sends queued requests to the server so their replies and events can show up as
  // pending.
  gdk_flush();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

bool OpenToolkitDisplay() {
  // The static lambda runs once. When gtk_init_check fails, it retries opening the default display
  // up to 20 times at 50 ms apart, about one second in all.
  static const bool opened = [] {
    if (!HaveDisplay()) return false;
    bool open = gtk_init_check(nullptr, nullptr);
    for (int attempt = 0; !open && attempt < 20; ++attempt) {
      g_usleep(50 * 1000);
      open = gdk_display_open_default_libgtk_only() != nullptr;
    }
    return open;
  }();
  return opened;
}

bool InitGdkWithToplevel() {
  static int state = -1;  // -1 not tried, 0 no display, 1 ready
  if (state >= 0) return state == 1;
  // The state is set to 0 before trying, so a failure is remembered and never retried.
  state = 0;
  if (!OpenToolkitDisplay()) return false;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // The window is realized so that it has a GDK window before it becomes gToplevelWidget.
  gtk_widget_realize(window);
  gToplevelWidget = window;
  state = 1;
  return true;
}

uint32_t PixelAt(GdkDrawable* drawable, int x, int y) {
  GdkImage* image = gdk_drawable_get_image(drawable, x, y, 1, 1);
  if (!image) return 0xDEADBEEF;
  const uint32_t pixel = gdk_image_get_pixel(image, 0, 0);
  g_object_unref(image);
  return pixel;
}

std::vector<std::string> BitmapRows(GdkDrawable* bitmap, int x, int y, int width, int height) {
  std::vector<std::string> rows;
  GdkImage* image = gdk_drawable_get_image(bitmap, x, y, width, height);
  if (!image) return rows;
  for (int row = 0; row < height; ++row) {
    std::string text;
    // Any nonzero pixel prints '#', zero prints '.'; a 3-wide row of pixels 1, 0, 1 gives "#.#".
    for (int column = 0; column < width; ++column) text += gdk_image_get_pixel(image, column, row) ? '#' : '.';
    rows.push_back(text);
  }
  g_object_unref(image);
  return rows;
}

uint32_t PixelOf(uint16_t red, uint16_t green, uint16_t blue) {
  GdkColor colour = {0, red, green, blue};
  // Not writeable, best match allowed: the pixel may be the nearest colour the colormap has.
  gdk_colormap_alloc_color(GetReferenceColormap(), &colour, FALSE, TRUE);
  return colour.pixel;
}

std::string WriteXpm(const std::string& folder, const std::string& name,
                     const std::vector<std::pair<char, std::string>>& colours,
                     const std::vector<std::string>& rows) {
  const std::string path = folder + "/" + name;
  std::ofstream out(path);
  out << "/* XPM */\nstatic char * picture[] = {\n";
  // Header: width (the first row's length), height, number of colours and one character per pixel;
  // with no rows, width and height are 0.
  out << '"' << (rows.empty() ? 0 : rows[0].size()) << ' ' << rows.size() << ' ' << colours.size() << " 1\",\n";
  for (const auto& entry : colours) out << '"' << entry.first << ' ' << entry.second << "\",\n";
  // Rows are comma-separated, and the last one closes the array.
  for (size_t i = 0; i < rows.size(); ++i) out << '"' << rows[i] << '"' << (i + 1 < rows.size() ? ",\n" : "};\n");
  return path;
}

}  // namespace qeltest
