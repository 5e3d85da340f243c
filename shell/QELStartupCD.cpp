// Where the pictures and sounds come from: the data folder, or a mounted
// game CD holding "QEL.txt" when the data folder lacks them (or when the
// player asks for the CD).
#include <SDL/SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/tarn.h"
#include "shell/QELStartup.h"
#include "shell/dialogs/DialogKit.h"

namespace {

enum : int32_t { kCDTitleString = 3300, kCDNeededString = 3301, kInsertCDString = 3302 };

// Asks the CD question with the given message, without an icon: 1 for yes.
int AskForCD(int32_t message) {
  const int32_t noIcon = 0;
  return ShowQuestionDialog(noIcon, StringText(kCDTitleString), StringText(message));
}

bool IsFolder(const std::string &path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Readable(const std::string &path) {
  FILE *file = fopen(path.c_str(), "r");
  if (!file) return false;
  fclose(file);
  return true;
}

// Looks through the CD drives for a mounted disc holding "QEL.txt"; the
// first one becomes the CD folder.  Without one the CD-ROM subsystem is
// shut down again.
void SearchCDDrives() {
  if (SDL_Init(SDL_INIT_CDROM) < 0) {
    fprintf(stderr, "Couldn't init CDROM: %s\n", SDL_GetError());
    exit(-1);
  }
  for (int i = 0; i < SDL_CDNumDrives(); ++i) {
    const char *device = SDL_CDName(i);
    char mountPoint[1024];
    if (!device || tarn_getmountpoint(device, mountPoint, sizeof mountPoint) != 1) continue;
    if (Readable(std::string(mountPoint) + "/QEL.txt")) {
      tarn_setcdrompath(mountPoint);
      break;
    }
  }
  if (!tarn_hascdrom()) SDL_QuitSubSystem(SDL_INIT_CDROM);
}

}  // namespace

bool LocalDataMissing() {
  const std::string data = tarn_getdatapath();
  return !IsFolder(data + "/sounds/") || !IsFolder(data + "/pixmaps/");
}

void FindGameCD() {
  const bool missing = LocalDataMissing();
  bool noCD = tarn_getconfigbool("nocdrom") != 0;
  if (noCD && missing) {
    if (!AskForCD(kCDNeededString)) exit(0);
    noCD = false;
  }
  if (noCD) return;

  SearchCDDrives();
  while (missing && !tarn_hascdrom()) {
    if (!AskForCD(kInsertCDString)) break;
    SearchCDDrives();
  }
  if (missing && !tarn_hascdrom()) exit(0);
}
