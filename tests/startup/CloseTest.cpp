// Closing the main window stops the 50 ms tick before the table buffers are
// freed: no idle work may run on freed buffers afterwards.
#include <gtest/gtest.h>

#include <glib.h>

#include "shell/QELStartup.h"
#include "shell/QELWindow.h"

namespace {

bool gTickRan = false;

gboolean Tick(gpointer) {
  gTickRan = true;
  return TRUE;
}

TEST(MainWindowClose, RemovesTheTickSoThatItNeverRunsAgain) {
  gTickRan = false;
  gAppTimer = g_timeout_add(0, Tick, nullptr);
  const guint tick = gAppTimer;
  QELWindow window;
  window.Close();
  EXPECT_EQ(gAppTimer, 0u);
  EXPECT_EQ(g_main_context_find_source_by_id(nullptr, tick), nullptr);
  for (int i = 0; i < 10; ++i) g_main_context_iteration(nullptr, FALSE);
  EXPECT_FALSE(gTickRan);

  // A second close finds no tick and removes nothing.
  window.Close();
  EXPECT_EQ(gAppTimer, 0u);
}

}  // namespace
