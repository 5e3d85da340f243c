#include "bench/support/BenchSupport.h"

#include <gdk/gdk.h>
#include <glib.h>

#include "engine/table/DrawCommand.h"

namespace qelbench {

std::string DataFolder() {
  gchar* here = g_path_get_dirname(__FILE__);
  std::string data = std::string(here) + "/../../data";
  g_free(here);
  return data;
}

void Sync() { gdk_display_sync(gdk_display_get_default()); }

void SilentOffscreen::DoDraw() {
  gDrawCommand.mode = 0;
  gDrawCommand.variant = 2;
}

void SilentWindow::DoDraw() { gDrawCommand.mode = 0; }

}  // namespace qelbench
