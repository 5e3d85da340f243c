// Copies from the table buffer to the main window at size 7: the whole table,
// one card, and real exposes of one card's area and of the whole table (the
// expose handler copies only what was exposed).  Every iteration waits for
// the X server to finish (gdk_flush), so the figures include its work.
//
// Needs an X display of at least 1600 x 1200 (DISPLAY); the data folder is
// QEL_DEMO_DATA, else build/game beside this program's folder.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/StringResources.h"
#include "shell/QELStartup.h"
#include "shell/QELWindow.h"

namespace {

std::string DataFolder() {
  if (const char* data = std::getenv("QEL_DEMO_DATA")) return data;
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string folder = length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string(".");
  folder = folder.substr(0, folder.rfind('/'));
  return folder + "/../game";
}

// Opens the main window at size 7 once; false without a display.
bool WindowReady() {
  static const bool ready = [] {
    if (!gtk_init_check(nullptr, nullptr)) return false;
    const std::string data = DataFolder();
    setenv("QEL_DEMO_DATA", data.c_str(), 1);
    LoadStringResources((data + "/QEL.txt").c_str());
    StartupMainWindow();
    while (gFirstExpose || gtk_events_pending()) gtk_main_iteration_do(FALSE);
    return gWindowSize == 7 && gOffscreen1 != nullptr;
  }();
  return ready;
}

void CopyToScreen(const WIBRect& rect) {
  gDrawCommand.mode = kCopyOffscreen1;
  gDrawCommand.src = rect;
  gDrawCommand.dst = rect;
  gMainWindow->Update();
}

const WIBRect kCard = {100, 200, 250, 308};  // 108 x 150 at size 7

void BM_FullTableCopy(benchmark::State& state) {
  if (!WindowReady()) return state.SkipWithError("no X display of 1600 x 1200");
  const WIBRect all = {0, 0, gWindowHeight, gWindowWidth};
  for (auto _ : state) CopyToScreen(all);
  state.SetItemsProcessed(state.iterations() * gWindowWidth * gWindowHeight);
}
BENCHMARK(BM_FullTableCopy)->Unit(benchmark::kMicrosecond);

void BM_OneCardCopy(benchmark::State& state) {
  if (!WindowReady()) return state.SkipWithError("no X display of 1600 x 1200");
  for (auto _ : state) CopyToScreen(kCard);
  state.SetItemsProcessed(state.iterations() * kCard.Width() * kCard.Height());
}
BENCHMARK(BM_OneCardCopy)->Unit(benchmark::kMicrosecond);

void Expose(const WIBRect& rect) {
  GdkRectangle area = {rect.left, rect.top, rect.Width(), rect.Height()};
  GdkWindow* window = gMainWindow->drawingArea->window;
  gdk_window_invalidate_rect(window, &area, FALSE);
  gdk_window_process_updates(window, FALSE);
  gdk_flush();
}

void BM_ExposeOneCardArea(benchmark::State& state) {
  if (!WindowReady()) return state.SkipWithError("no X display of 1600 x 1200");
  for (auto _ : state) Expose(kCard);
  state.SetItemsProcessed(state.iterations() * kCard.Width() * kCard.Height());
}
BENCHMARK(BM_ExposeOneCardArea)->Unit(benchmark::kMicrosecond);

void BM_ExposeWholeTable(benchmark::State& state) {
  if (!WindowReady()) return state.SkipWithError("no X display of 1600 x 1200");
  const WIBRect all = {0, 0, gWindowHeight, gWindowWidth};
  for (auto _ : state) Expose(all);
  state.SetItemsProcessed(state.iterations() * gWindowWidth * gWindowHeight);
}
BENCHMARK(BM_ExposeWholeTable)->Unit(benchmark::kMicrosecond);

}  // namespace
