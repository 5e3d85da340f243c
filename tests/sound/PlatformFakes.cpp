// Weak stand-ins for the platform support's configuration store and folders.
#include "PlatformFakes.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// Orders keys by strcasecmp, so keys differing only in letter case, such as "NoSound" and
// "nosound", name the same entry.
struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

// The map is a function-local static, built on first use, so it exists even for calls made before
// main starts.
std::map<std::string, std::string, NoCase>& Store() {
  static std::map<std::string, std::string, NoCase> store;
  return store;
}

std::string gDataPath;
std::string gCdromPath;

}  // namespace

// A null value is stored as the empty string, which tarn_getconfigbool reads as false.
__attribute__((weak)) void tarn_insertconfig(const char* key, const char* value) {
  Store()[key] = value ? value : "";
}

__attribute__((weak)) void tarn_removeconfig(const char* key) { Store().erase(key); }

__attribute__((weak)) int tarn_getconfigbool(const char* key) {
  auto it = Store().find(key);
  if (it == Store().end()) return 0;
  const char* v = it->second.c_str();
  // False for an empty value, "false", "no" or "off" in any case, or exactly "0"; any other value,
  // e.g. "1" or "yes", is true.
  if (!*v || !strcasecmp(v, "false") || !strcasecmp(v, "no") || !strcasecmp(v, "off") ||
      !strcmp(v, "0"))
    return 0;
  return 1;
}

// argv0 is ignored; the data path comes only from QEL_DEMO_DATA and is empty when that is unset.
__attribute__((weak)) void tarn_setuppaths(const char* argv0) {
  const char* data = getenv("QEL_DEMO_DATA");
  gDataPath = data ? data : "";
}

__attribute__((weak)) const char* tarn_getdatapath() { return gDataPath.c_str(); }

__attribute__((weak)) const char* tarn_getcdrompath() { return gCdromPath.c_str(); }

// Reports a CD-ROM only after tarn_setcdrompath has been given a non-empty path.
__attribute__((weak)) int tarn_hascdrom() { return gCdromPath.empty() ? 0 : 1; }

__attribute__((weak)) void tarn_setcdrompath(const char* path) { gCdromPath = path; }
