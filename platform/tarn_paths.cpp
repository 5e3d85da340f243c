// The program's identity and folders, the CD-ROM mount-point lookup and the
// launchers of the support and update tools.
#include <mntent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/tarn.h"

namespace {

constexpr size_t kPathSize = 4096;
constexpr size_t kNameSize = 100;
constexpr size_t kCdromPathMax = 4094;  // characters kept of a CD-ROM folder

char gShortName[kNameSize];
char gVersion[kNameSize];
char gDescription[2 * kNameSize + 64];
int gDemo = 0;

char gDataPath[kPathSize];
char gPrefsPath[kPathSize];
char gCdromPath[kPathSize];
char gPasswdHome[kPathSize];

const char* const kDefaultMountTable = "/etc/mtab";
char gMountTablePath[kPathSize] = "/etc/mtab";

// snprintf into a fixed buffer that refuses to cut: answers false (and an
// empty buffer) when the text would not fit.
template <typename... Args>
bool FormatPath(char* buffer, size_t size, const char* format, Args... args) {
  int length = snprintf(buffer, size, format, args...);
  if (length < 0 || static_cast<size_t>(length) >= size) {
    buffer[0] = '\0';
    return false;
  }
  return true;
}

bool EndsWith(const char* text, const char* suffix) {
  size_t textLength = strlen(text);
  size_t suffixLength = strlen(suffix);
  return textLength >= suffixLength && strcmp(text + textLength - suffixLength, suffix) == 0;
}

// The candidate program path for one element of PATH (length bytes at
// element): "~" stands for the home folder, and an element shorter than two
// characters ("." or empty) means the current folder.
void BuildCandidate(char* candidate, const char* home, const char* element, size_t length,
                    const char* argv0) {
  const char* prefix = "";
  if (length > 0 && element[0] == '~') {
    prefix = home;
    element++;
    length--;
  }
  if (length < 2) length = 0;
  int written = snprintf(candidate, kPathSize, "%s%.*s%s./%s", prefix, static_cast<int>(length),
                         element, length ? "/" : "", argv0);
  if (written < 0 || static_cast<size_t>(written) >= kPathSize) candidate[0] = '\0';
}

// The program's path as given, or as found through PATH for a bare name.
// An unset PATH is read as an empty one: the current folder.
void FindProgram(char* candidate, const char* home, const char* argv0) {
  if (strchr(argv0, '/')) {
    FormatPath(candidate, kPathSize, "%s", argv0);
    return;
  }
  const char* path = getenv("PATH");
  if (!path) path = "";
  const char* element = path;
  for (;;) {
    const char* end = strchrnul(element, ':');
    BuildCandidate(candidate, home, element, static_cast<size_t>(end - element), argv0);
    if (candidate[0] != '\0' && access(candidate, X_OK) == 0) return;
    if (*end == '\0') return;  // none found: the last element's candidate stays
    element = end + 1;
  }
}

void FindDataFolder(const char* home, const char* argv0) {
  char candidate[kPathSize];
  FindProgram(candidate, home, argv0);

  char resolved[PATH_MAX];
  gDataPath[0] = '\0';
  if (candidate[0] != '\0' && realpath(candidate, resolved) &&
      FormatPath(gDataPath, kPathSize, "%s", resolved)) {
    char* slash = strrchr(gDataPath, '/');
    if (slash) *slash = '\0';
  }

  // The data-folder variable, e.g. QEL_DEMO_DATA.  A value too long to be a
  // path is ignored.
  char variable[kNameSize + 8];
  size_t n = 0;
  for (const char* c = gShortName; *c && n < kNameSize; c++) {
    variable[n++] = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
  }
  strcpy(variable + n, "_DATA");
  const char* value = getenv(variable);
  if (value && strlen(value) < kPathSize) strcpy(gDataPath, value);
}

void MakePrefsFolders(const char* home) {
  char base[kPathSize];
  gPrefsPath[0] = '\0';
  if (!FormatPath(base, sizeof base, "%s/.tarn/", home)) return;
  if (access(base, W_OK) != 0) {
    printf("Creating Tarn preferences directory: %s\n", base);
    mkdir(base, 0700);
  }
  if (!FormatPath(gPrefsPath, kPathSize, "%s%s", base, gShortName)) return;
  if (access(gPrefsPath, W_OK) != 0) {
    printf("Creating %s preferences directory: %s\n", gShortName, gPrefsPath);
    mkdir(gPrefsPath, 0700);
  }
}

// The argument pairs that tell a tool which product it serves.
constexpr int kProductArgCount = 12;

void GetProductArgs(const char* args[kProductArgCount]) {
  const char* const pairs[kProductArgCount] = {
      "--product_name",  gShortName,   "--product_version", gVersion,
      "--product_desc",  gDescription, "--product_path",    gDataPath,
      "--product_prefs", gPrefsPath,   "--product_cdrom",   gCdromPath,
  };
  for (int i = 0; i < kProductArgCount; i++) args[i] = pairs[i];
}

[[noreturn]] void ExecOrDie(const char* tool, const char* const* args, const char* failure) {
  execvp(tool, const_cast<char* const*>(args));
  // Plain descriptor output: this also runs inside the crash handler.
  ssize_t ignored = write(STDERR_FILENO, failure, strlen(failure));
  (void)ignored;
  _exit(-1);
}

}  // namespace

void tarn_initialize(const char* shortname, const char* version, const char* title) {
  if (!shortname) shortname = "";
  if (!version) version = "";
  if (!title) title = "";
  if (EndsWith(shortname, "_demo")) tarn_setdemo(1);
  snprintf(gShortName, sizeof gShortName, "%s", shortname);
  snprintf(gVersion, sizeof gVersion, "%s", version);
  snprintf(gDescription, sizeof gDescription, "%s %s", title, gVersion);
}

const char* tarn_getshortname() { return gShortName; }
const char* tarn_getversion() { return gVersion; }
const char* tarn_getdescription() { return gDescription; }

void tarn_setdemo(int demo) { gDemo = demo; }
int tarn_isdemo() { return gDemo; }

const char* tarn_gethome() {
  const char* home = getenv("HOME");
  if (home) return home;

  const char* found = nullptr;
  uid_t uid = getuid();
  setpwent();
  while (struct passwd* entry = getpwent()) {
    if (entry->pw_uid != uid) continue;
    if (entry->pw_dir && FormatPath(gPasswdHome, sizeof gPasswdHome, "%s", entry->pw_dir)) {
      found = gPasswdHome;
    }
    break;
  }
  endpwent();
  return found ? found : ".";
}

void tarn_setuppaths(const char* argv0) {
  if (!argv0) argv0 = "";
  const char* home = tarn_gethome();
  if (gShortName[0] == '\0') tarn_initialize(argv0, "0.1", "");
  FindDataFolder(home, argv0);
  MakePrefsFolders(home);
}

const char* tarn_getdatapath() { return gDataPath; }
const char* tarn_getprefspath() { return gPrefsPath; }
const char* tarn_getcdrompath() { return gCdromPath; }
int tarn_hascdrom() { return gCdromPath[0] != '\0' ? 1 : 0; }

void tarn_setcdrompath(const char* path) {
  snprintf(gCdromPath, kCdromPathMax + 1, "%s", path ? path : "");
}

void tarn_setmounttablepath(const char* path) {
  if (!path || !FormatPath(gMountTablePath, sizeof gMountTablePath, "%s", path)) {
    strcpy(gMountTablePath, kDefaultMountTable);
  }
}

int tarn_getmountpoint(const char* device, char* dir, size_t size) {
  if (!dir || size == 0) return -1;
  if (!device) {
    dir[0] = '\0';
    return -1;
  }
  char wanted[PATH_MAX];
  if (!realpath(device, wanted)) {
    perror("realpath() on your CD-ROM failed");
    return -1;
  }
  memset(dir, 0, size);
  FILE* table = setmntent(gMountTablePath, "r");
  if (!table) return -1;

  int result = 0;
  while (struct mntent* entry = getmntent(table)) {
    char candidate[kPathSize];
    const char* devOption = entry->mnt_opts ? strstr(entry->mnt_opts, "dev=") : nullptr;
    if (strcmp(entry->mnt_type, "supermount") == 0 && devOption) {
      // supermount names the real device in its options: dev=/dev/hdc,...
      const char* start = devOption + 4;
      size_t length = strcspn(start, ",");
      if (length >= sizeof candidate) continue;
      memcpy(candidate, start, length);
      candidate[length] = '\0';
    } else if (!FormatPath(candidate, sizeof candidate, "%s", entry->mnt_fsname)) {
      continue;
    }
    if (strncmp(candidate, "/dev", 4) != 0) continue;
    char resolved[PATH_MAX];
    if (!realpath(candidate, resolved) || strcmp(resolved, wanted) != 0) continue;

    // A mount folder that does not fit is refused, not cut into a wrong path.
    if (strlen(entry->mnt_dir) < size) {
      strcpy(dir, entry->mnt_dir);
      result = 1;
    } else {
      result = -1;
    }
    break;
  }
  endmntent(table);
  return result;
}

// Called from the crash handler: the argument vector lives on the stack, so
// nothing is allocated.
void tarn_launch_wisp(const char* stacktrace) {
  const char* args[1 + kProductArgCount + 2 + 1];
  int n = 0;
  args[n++] = "tarn_wisp";
  GetProductArgs(args + n);
  n += kProductArgCount;
  if (stacktrace && stacktrace[0] != '\0') {
    args[n++] = "--stack_trace";
    args[n++] = stacktrace;
  }
  args[n] = nullptr;
  ExecOrDie("tarn_wisp", args, "Unable to execute tarn_wisp - exiting\n");
}

void tarn_launch_update(int argc, char** argv) {
  std::vector<const char*> args(1 + kProductArgCount);
  args[0] = "tarn_update";
  GetProductArgs(args.data() + 1);
  args.push_back("--");
  for (int i = 0; i < argc && argv[i]; i++) {
    if (strcmp(argv[i], "-u") == 0 || strcmp(argv[i], "--update") == 0) continue;
    args.push_back(argv[i]);
  }
  args.push_back(nullptr);
  ExecOrDie("tarn_update", args.data(), "Unable to execute tarn_update - exiting\n");
}
