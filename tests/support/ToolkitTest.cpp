/*
 * Opens the toolkit, loads the project data for a suite, and starts or closes the main window as
 * start-up does, pumping toolkit events until the first expose and deal arrive.
 */
#include "support/ToolkitTest.h"

#include <gtk/gtk.h>

#include "engine/CGame.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/OffViews.h"
#include "framework/Toplevel.h"
#include "shell/QELStartup.h"
#include "shell/QELWindow.h"
#include "support/GdkTestEnv.h"
#include "support/ProgramUnderX.h"
#include "support/ProjectData.h"

namespace qeltest {

bool StartToolkit() {
  UsePrivateDisplay();  // else $DISPLAY
  return OpenToolkitDisplay();
}

void ToolkitTest::SetUpTestSuite() {
  StartToolkit();
  UseProjectData();
}

void ToolkitTest::TearDownTestSuite() { ReleaseProjectData(); }

bool StartMainWindow() {
  // Set before StartupMainWindow so that StartMainWindowWithDeal can wait until it is back at 0.
  gFirstExpose = 1;
  StartupMainWindow();
  return gMainWindow != nullptr;
}

bool StartMainWindowWithDeal() {
  if (!StartMainWindow()) return false;
  if (!PumpUntil([] { return gFirstExpose == 0 && gGame != nullptr; }, 60)) return false;
  Pump();
  return true;
}

void CloseMainWindow() {
  if (!gMainWindow) return;
  // A grab left by an open dialog is ended before the window goes.
  if (GtkWidget* grab = gtk_grab_get_current()) gtk_grab_remove(grab);
  FreeOffViews();
  gToplevelWidget = nullptr;
  delete gMainWindow;
  gDrawCommand.mode = kNoDrawMode;
  Pump();
}

}  // namespace qeltest
