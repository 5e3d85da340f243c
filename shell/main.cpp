// Program entry: start-up, the main loop with the 50 ms tick, and the
// ordered shut-down.
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "framework/WIBFileSpec.h"
#include "platform/tarn.h"
#include "engine/WonSeedLists.h"
#include "shell/AppTimer.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/IdlePing.h"
#include "shell/PrefsFile.h"
#include "shell/QELApp.h"
#include "shell/QELStartup.h"
#include "shell/QuitSignals.h"
#include "shell/SoundCache.h"

namespace {

const char kShortName[] = "qel_demo";
const char kVersion[] = "1.0a Demo";
const char kTitle[] = "Quillmoor Solitaire";
const guint kTickMilliseconds = 50;

// The game makes the per-user ".tarn" folder before main, silently: a path
// record of the per-user folder built here makes it when it is missing.  The
// platform support then finds it and reports only the game's own folder.
// (The library's program-wide path records make nothing, so the tools and
// tests built on it leave the home alone.)
const WIBFileSpec gTarnFolderMadeBeforeMain;

// A string resource, or fallback while the resource is missing.
const char* StringOr(int id, const char* fallback) {
  const char* text = nullptr;
  return GetIndString(id, &text) && text ? text : fallback;
}

void StartToolkit(int* argc, char*** argv) {
  // Only the toolkit's own options are taken here; the display is opened
  // after ours are parsed, so that help and version work without one.
  gtk_parse_args(argc, argv);
}

void RegisterOptions() {
  tarn_register_option("help", 'h', "Display this help message", kTarnArgNone);
  tarn_register_option("version", 'v', "Display the game version", kTarnArgNone);
  tarn_register_option("nosound", 's', "Do not access the soundcard", kTarnArgNone);
  tarn_register_option("deleteprefs", 'd', "Delete the preferences file upon startup",
                       kTarnArgNone);
}

void ParseCommandLine(int argc, char** argv) {
  tarn_parse_args(argc, argv, nullptr);
  // From here on a missing key reads as no value: false.
  tarn_setconfigdefault(nullptr);
}

void OpenDisplay(int* argc, char*** argv) {
  // Ends the process with the toolkit's message when there is no display.
  gtk_init(argc, argv);
}

void LoadStrings() {
  gchar* path = g_strdup_printf("%s/QEL.txt", tarn_getdatapath());
  if (!path) g_error("Not enough memory to run QEL.");
  LoadStringResources(path);
  g_free(path);
}

// Makes sure the per-user folder holds a folder of this name.  Failing to
// make it is only a warning: the program goes on without it.
void MakePrefsSubfolder(const char* name) {
  // Without a per-user folder the path would name a folder at the root.
  if (tarn_getprefspath()[0] == '\0') return;
  gchar* path = g_strdup_printf("%s/%s", tarn_getprefspath(), name);
  if (!path) g_error("%s", StringOr(50, "Not enough memory to run QEL."));

  struct stat info;
  if (stat(path, &info) != 0 || !S_ISDIR(info.st_mode)) {
    if (mkdir(path, 0700) != 0) {
      gchar* text =
          g_strdup_printf("%s %s\n", StringOr(51, "Could not create the folder"), path);
      if (!text) g_error("%s", StringOr(52, "Not enough memory to run QEL."));
      g_warning("%s", text);
      g_free(text);
    }
  }
  g_free(path);
}

// The one application object.  It is made when main first asks for it,
// once the platform support has set up its folders, and lives until the
// program exits.
QELApp& Application() {
  static QELApp gQELApp;
  return gQELApp;
}

void ShutDownApplication() {
  SavePrefs();
  StopMusic();
  StopSound();
  gBackgroundCatalogue.Free();
  ClosePrefsFile();
  FreeWonSeedLists();
}

}  // namespace

int main(int argc, char** argv) {
  tarn_install_fatal_log_handler();
  StartToolkit(&argc, &argv);
  tarn_initialize(kShortName, kVersion, kTitle);
  RegisterOptions();
  ParseCommandLine(argc, argv);
  OpenDisplay(&argc, &argv);
  InstallIdlePing();
  InstallQuitSignals();
  LoadStrings();
  MakePrefsSubfolder("Backgrounds");
  MakePrefsSubfolder("Music");
  Application().Startup();

  gAppTimer = g_timeout_add(kTickMilliseconds, AppIdleTimer, nullptr);
  StartupIsThrough();
  gtk_main();
  if (gAppTimer) g_source_remove(gAppTimer);
  gAppTimer = 0;

  ShutDownApplication();
  FreeStringResources();
  return 0;
}
