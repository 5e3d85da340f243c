/*
 * Keeps only the first non-zero error code until a caller clears gErrorCode, and prints debug
 * notes through GLib, formatting them only while gDebugFlag is non-zero.
 */
#include "framework/ErrorCode.h"

#include <glib.h>

#include <cstdarg>

int32_t gErrorCode = 0;
uint16_t gDebugFlag = 0;

void SetErrorCode(int32_t code) {
  if (gErrorCode != 0 || code == 0) return;
  gErrorCode = code;
  if (code < 0) DebugPrintf("ErrorCode %d set.", code);
}

void DebugPrintf(const char* format, ...) {
  if (gDebugFlag == 0) return;
  va_list args;
  va_start(args, format);
  gchar* text = g_strdup_vprintf(format, args);
  va_end(args);
  g_print("%s\n", text);
  g_free(text);
}
