// The configuration store: string keys (compared without regard to case) and
// string values, in insertion order, filled from the "userprofile.txt" files
// and then from the command line.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/tarn.h"
#include "platform/tarn_ini.h"

namespace {

struct ConfigNode {
  char* key;
  char* value;  // may be null: a key without a value
  ConfigNode* next;
};

ConfigNode* gConfigHead = nullptr;
char* gConfigDefault = nullptr;

char* CopyOrNull(const char* text) { return text ? strdup(text) : nullptr; }

ConfigNode* FindNode(const char* key) {
  for (ConfigNode* node = gConfigHead; node; node = node->next) {
    if (strcasecmp(node->key, key) == 0) return node;
  }
  return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void tarn_removeconfig(const char* key) {
  if (!key) return;
  for (ConfigNode** link = &gConfigHead; *link; link = &(*link)->next) {
    ConfigNode* node = *link;
    if (strcasecmp(node->key, key) != 0) continue;
    *link = node->next;
    free(node->key);
    free(node->value);
    free(node);
    return;
  }
}

void tarn_insertconfig(const char* key, const char* value) {
  if (!key) return;
  // The two window modes exclude each other.
  if (strcasecmp(key, "fullscreen") == 0) tarn_removeconfig("windowed");
  if (strcasecmp(key, "windowed") == 0) tarn_removeconfig("fullscreen");

  ConfigNode* pip = FindNode(key);
  if (pip) {
    free(pip->value);
    pip->value = CopyOrNull(value);
    if (value && !pip->value) tarn_assert_fail("pip->value", __FILE__, __LINE__, __func__);
    return;
  }

  pip = static_cast<ConfigNode*>(malloc(sizeof(ConfigNode)));
  TARN_ASSERT(pip);
  pip->key = strdup(key);
  TARN_ASSERT(pip->key);
  pip->value = CopyOrNull(value);
  if (value && !pip->value) tarn_assert_fail("pip->value", __FILE__, __LINE__, __func__);
  pip->next = nullptr;

  ConfigNode** tail = &gConfigHead;
  while (*tail) tail = &(*tail)->next;
  *tail = pip;
}

const char* tarn_getconfig(const char* key) {
  ConfigNode* node = key ? FindNode(key) : nullptr;
  return node ? node->value : gConfigDefault;
}

int tarn_getconfigbool(const char* key) {
  const char* value = tarn_getconfig(key);
  if (!value) return 0;
  // A value read from "key = 0" keeps its leading blank; it still means 0.
  while (IsBlank(*value)) value++;
  if (*value == '\0') return 0;
  static const char* const kFalseWords[] = {"false", "no", "off", "0"};
  for (const char* word : kFalseWords) {
    if (strcasecmp(value, word) == 0) return 0;
  }
  return 1;
}

void tarn_setconfigdefault(const char* value) {
  free(gConfigDefault);
  gConfigDefault = CopyOrNull(value);
}

const char* tarn_getconfigdefault() { return gConfigDefault; }

void tarn_loadconfigfile(const char* path) {
  TarnIniFile* file = tarn_ini_open(path, 1);
  if (!file) return;
  const char* key = nullptr;
  const char* value = nullptr;
  for (TarnIniIterator it = tarn_ini_iterator(file, nullptr); tarn_ini_iterget(&it, &key, &value);
       tarn_ini_iternext(&it)) {
    tarn_insertconfig(key, value);
  }
  tarn_ini_close(file);
}

namespace {

// Loads folder/[subfolder/]userprofile.txt.  A folder that is not known yet
// (empty) is skipped rather than read as the root folder, and so is a path
// that does not fit the buffer.
void LoadProfileFrom(const char* folder, const char* subfolder) {
  if (!folder || folder[0] == '\0') return;
  char path[4096];
  int length = subfolder
                   ? snprintf(path, sizeof path, "%s/%s/%s", folder, subfolder, "userprofile.txt")
                   : snprintf(path, sizeof path, "%s/%s", folder, "userprofile.txt");
  if (length < 0 || length >= static_cast<int>(sizeof path)) return;
  tarn_loadconfigfile(path);
}

}  // namespace

void tarn_readconfig() {
  tarn_setconfigdefault("");
  LoadProfileFrom(tarn_gethome(), ".tarn");
  LoadProfileFrom(tarn_getdatapath(), nullptr);
  LoadProfileFrom(tarn_getprefspath(), nullptr);
}
