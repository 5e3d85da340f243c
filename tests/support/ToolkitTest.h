// The toolkit in the test process, for the tests that show the program's
// own windows and dialogs there: a display of the process's own, the
// project's data, and the main window started and closed as start-up does.
#pragma once

#include <gtest/gtest.h>

namespace qeltest {

// Opens the toolkit on this process's own display (UsePrivateDisplay), or
// on $DISPLAY when none could be started; once per process.  False when no
// display could be opened: the tests then skip themselves.
bool StartToolkit();

// A suite of tests on the toolkit: before its first test the toolkit is
// opened and the project's data loaded (UseProjectData), after its last the
// data is freed.  Each test's SetUp skips it when StartToolkit answers false.
class ToolkitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
};

// Starts the main window as the program does (StartupMainWindow), with its
// first expose still to come; false when no window was made.
bool StartMainWindow();

// StartMainWindow, then the toolkit's events until the first expose has
// come and the first deal is on the table; false when that does not come.
bool StartMainWindowWithDeal();

// Closes what StartMainWindow made, nothing when there is no main window:
// ends any grab, frees the table buffers, deletes the window, leaves no
// copy pending and handles the events that follow.
void CloseMainWindow();

}  // namespace qeltest
