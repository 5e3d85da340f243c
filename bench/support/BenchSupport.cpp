/*
 * Shared helpers for the benchmarks: a temporary folder made on first use and removed at exit, the
 * data folder fixed at build time, a wait on the X server, and a one-time start of the whole
 * program. TempFolder and StartedProgram keep their outcome in statics, so later calls return what
 * the first call found. StartedProgram pumps GTK events until the first game exists, then drains
 * any events left.
 */
#include "bench/support/BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gdk/gdk.h>
#include <glib.h>
#include <gtk/gtk.h>

#include "engine/CGame.h"
#include "framework/StringResources.h"
#include "platform/tarn.h"
#include "shell/QELStartup.h"
#include "shell/QELWindow.h"

namespace qelbench {

namespace {

// Held in a plain array so that it is still there when the exit handler
// runs.
char gTempFolder[64];

}  // namespace

std::string TempFolder() {
  // An empty first character means the folder has not been made yet; mkdtemp replaces the XXXXXX
  // in the buffer itself.
  if (gTempFolder[0] == '\0') {
    std::snprintf(gTempFolder, sizeof gTempFolder, "/tmp/qel-bench-XXXXXX");
    if (!mkdtemp(gTempFolder)) std::abort();
    // The error_code overload of remove_all reports a failure instead of throwing it, and the
    // handler ignores it.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(gTempFolder, ignored);
    });
  }
  return gTempFolder;
}

std::string DataFolder() { return QEL_DATA_DIR; }

void Sync() { gdk_display_sync(gdk_display_get_default()); }

QELApp* StartedProgram() {
  static QELApp* app = nullptr;
  static int state = -1;
  if (state >= 0) return state == 1 ? app : nullptr;
  state = 0;
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  const std::string data = DataFolder();
  LoadStringResources((data + "/QEL.txt").c_str());
  tarn_setcdrompath(data.c_str());
  app = new QELApp;
  CreateMainWindow();
  InitApplication();
  // This makes up to 2000 rounds of pending events, each followed by a 1 ms sleep, waiting for
  // gGame to appear.
  for (int i = 0; i < 2000 && !gGame; i++) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(1000);
  }
  // State stays 0 here, so every later call returns null without starting the program again.
  if (!gGame || gWindowSize != 7) return nullptr;
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  state = 1;
  return app;
}

}  // namespace qelbench
