// Fatal GLib logs end in abort(), so that the crash handler reports them.
#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/tarn.h"

namespace {

const char* LevelName(GLogLevelFlags level) {
  if (level & G_LOG_LEVEL_ERROR) return "ERROR";
  if (level & G_LOG_LEVEL_CRITICAL) return "CRITICAL";
  if (level & G_LOG_LEVEL_WARNING) return "WARNING";
  if (level & G_LOG_LEVEL_MESSAGE) return "Message";
  if (level & G_LOG_LEVEL_INFO) return "INFO";
  return "DEBUG";
}

void LogHandler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (!(level & (G_LOG_FLAG_FATAL | G_LOG_LEVEL_ERROR))) {
    g_log_default_handler(domain, level, message, nullptr);
    return;
  }
  // GLib would end a fatal log with SIGTRAP, which leaves no crash report.
  const char* program = g_get_prgname();
  fprintf(stderr, "\n(%s:%d): %s%s%s **: %s\n", program ? program : "?", static_cast<int>(getpid()),
          domain ? domain : "", domain ? "-" : "", LevelName(level), message ? message : "");
  abort();
}

}  // namespace

void tarn_install_fatal_log_handler() { g_log_set_default_handler(LogHandler, nullptr); }
