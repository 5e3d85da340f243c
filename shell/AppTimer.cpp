/*
 * Each tick runs the application's idle work, while an application exists.
 */
#include "shell/AppTimer.h"

#include "framework/WIBApp.h"

guint gAppTimer = 0;

gboolean AppIdleTimer(gpointer) {
  if (gApp) gApp->Idle();
  return TRUE;
}
