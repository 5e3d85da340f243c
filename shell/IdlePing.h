// An answer to "have you done everything?" for programs that drive this one
// from outside (the end-to-end tests): a client message of type
// _QEL_IDLE_PING sent to the main window comes back, unchanged but for its
// window, to the root window once the program has handled every event that
// arrived before it and finished every redraw they caused.
#pragma once

// Starts answering; the display must be open.
void InstallIdlePing();
