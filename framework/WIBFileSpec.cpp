// The game's folder in the home and the folder it was started in, each
// built so that it never overflows the fixed path buffer.
#include "framework/WIBFileSpec.h"

#include <errno.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/tarn.h"

namespace {

const char kTarnFolder[] = "./.tarn/";
const char kProductFolder[] = "qel_demo/";

}  // namespace

WIBFileSpec::WIBFileSpec() { SetPerUserFolder(true); }

WIBFileSpec::WIBFileSpec(PathOnly) { SetPerUserFolder(false); }

// The game's folder in the home; with makeTarn, ".tarn" above it is made
// when it is missing.
void WIBFileSpec::SetPerUserFolder(bool makeTarn) {
  path[0] = '\0';
  // The home as every other file of the player's finds it: HOME, else the
  // password database, else the working folder.
  const char* home = tarn_gethome();

  // Compose in a buffer of the same size as the path and refuse what does
  // not fit: a cut HOME would name (and create) some other folder.
  char tarn[kPathSize];
  int tarnLength = std::snprintf(tarn, sizeof tarn, "%s/%s", home, kTarnFolder);
  if (tarnLength < 0 || size_t(tarnLength) + std::strlen(kProductFolder) >= kPathSize) {
    g_warning("HOME is too long for the per-user folder path");
    return;
  }
  if (makeTarn && IsNotDirectory(tarn) && mkdir(tarn, 0700) != 0) g_warning("Could not create .tarn directory");
  std::strcpy(path, tarn);
  std::strcat(path, kProductFolder);  // fits: checked above
}

WIBFileSpec::~WIBFileSpec() = default;

int WIBFileSpec::SetPath(const char* newPath) {
  if (newPath == nullptr || std::strlen(newPath) >= kPathSize) return 1;
  std::strcpy(path, newPath);
  return 0;
}

int WIBFileSpec::SetToWorkingDirectory() {
  size_t size = kPathSize;
  char* buffer = static_cast<char*>(std::malloc(size));
  while (buffer != nullptr && getcwd(buffer, size) == nullptr) {
    // Only a name too long for the buffer is worth a larger one; any other
    // failure (a removed working folder, no permission) would never end.
    if (errno != ERANGE) {
      std::free(buffer);
      return 1;
    }
    size *= 2;
    char* larger = static_cast<char*>(std::realloc(buffer, size));
    if (larger == nullptr) std::free(buffer);
    buffer = larger;
  }
  if (buffer == nullptr) return 1;

  size_t length = std::strlen(buffer);
  if (length > kPathSize - 1) length = kPathSize - 1;
  std::memcpy(path, buffer, length);
  path[length] = '\0';
  if (length <= kPathSize - 2) std::strcat(path, "/");
  std::free(buffer);
  return 0;
}

int IsNotDirectory(const char* path) {
  struct stat info;
  if (path == nullptr || stat(path, &info) != 0) return 1;
  return S_ISDIR(info.st_mode) ? 0 : 1;
}

int DeleteFileOrDir(const char* path) {
  struct stat info;
  if (path == nullptr || stat(path, &info) != 0) return 1;
  if (S_ISDIR(info.st_mode)) return rmdir(path) == 0 ? 0 : 1;
  if (S_ISREG(info.st_mode)) return unlink(path) == 0 ? 0 : 1;
  return 1;
}
