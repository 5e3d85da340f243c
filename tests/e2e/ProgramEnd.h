// Ending the real program as a player ends it, and waiting for the end.
#pragma once

#include <sys/types.h>

namespace e2e {

// Waits until process pid has ended (at most timeoutMs, a minute unless
// told otherwise), reaps it and sets pid to -1.  True when it ended with
// exit status 0; pid stays as it was when the process did not end in time.
bool WaitForCleanExit(pid_t& pid, int timeoutMs = 60000);

// Closes the program's main window through its close box, once the program
// has handled everything sent to it before, clicks the quit picture away and
// waits for a clean exit.
bool CloseAndWaitForExit(pid_t& pid, unsigned long window);

}  // namespace e2e
