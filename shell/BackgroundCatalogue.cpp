#include "shell/BackgroundCatalogue.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "engine/PlayerServices.h"
#include "engine/UndoServices.h"  // gPrefsFile
#include "framework/ErrorCode.h"
#include "framework/Random.h"
#include "framework/StringResources.h"
#include "framework/SystemServices.h"
#include "framework/WIBKeyFile.h"
#include "platform/tarn.h"
#include "shell/BackgroundCatalogueCodec.h"
#include "shell/PlayerRecord.h"  // kBackgroundNameSize

BackgroundCatalogue gBackgroundCatalogue;
uint8_t gRandomBackgroundChosen = 0;

namespace {

// Strings: the four random choices' names, the gradient count and the
// gradient definitions (gradient n at kGradientStrings + 1 + n).
enum : int32_t { kRandomNameStrings = 9780, kGradientStrings = 10000 };
enum : int32_t { kFirstBuiltIn = 6001, kLastBuiltIn = 6006, kCloudsPixmap = 6006 };
// The `which` of a random setting: the position of its name.
enum : int16_t { kRandomGradient = 0, kRandomPattern = 1, kRandomPicture = 2, kRandomAnyKind = 3 };

// The names the built-in pixmaps take as patterns (id - 6001).
const char* const kBuiltInPatternNames[] = {"Vorle #37", "Clubs & Spades", "Granite de Vorle",
                                            "Hearts & Diamonds", "Woody Woodpickle", "Clouds"};

void SeedFromClock() { SeedRandom(GetMilliseconds() & 0xFFFF); }

void CopyName(char* to, const char* from) { g_strlcpy(to, from ? from : "", kBackgroundNameSize); }

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder the built-in pixmaps are read from, with its trailing slash:
// the game CD's when it has one, else the data folder's.
std::string BuiltInFolder() {
  if (tarn_hascdrom()) {
    std::string cd = std::string(tarn_getcdrompath()) + "/pixmaps/";
    if (IsDirectory(cd)) return cd;
  }
  return std::string(tarn_getdatapath()) + "/pixmaps/";
}

// The entry name of a file: its base name without its extension.
std::string EntryNameOfPath(const char* path) {
  const char* slash = std::strrchr(path, '/');
  std::string name = slash ? slash + 1 : path;
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

bool ReadXpmSize(const char* path, int16_t* width, int16_t* height) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), std::fclose);
  if (!file) return false;
  int c;
  while ((c = std::fgetc(file.get())) != EOF && c != '"') {
  }
  if (c == EOF) return false;
  return std::fscanf(file.get(), "%hd %hd", width, height) == 2;
}

BGInfo** BackgroundCatalogue::ListOf(int16_t kind) {
  switch (kind) {
    case kBGPattern: return patterns;
    case kBGGradient: return gradients;
    case kBGPicture: return pictures;
    default: return nullptr;
  }
}

int32_t BackgroundCatalogue::Count(int16_t kind) {
  int16_t count;
  switch (kind) {
    case kBGPattern: count = patternCount; break;
    case kBGGradient: count = gradientCount; break;
    case kBGPicture: count = pictureCount; break;
    default:
      DebugPrintf("Invalid Background Type!");
      return -1;
  }
  return count > 0 ? count : -1;
}

void BackgroundCatalogue::AppendEntry(int16_t kind, int16_t fileIndex, int16_t resID, const char* name,
                                      int16_t infoKind) {
  int16_t* count = kind == kBGPattern ? &patternCount : kind == kBGGradient ? &gradientCount : &pictureCount;
  if (*count >= kMaxEntries) return;
  auto* info = new (std::nothrow) BGInfo();
  if (!info) g_error("Failed to allocate memory.");
  info->fileIndex = fileIndex;
  info->resID = resID;
  CopyName(info->name, name);
  info->kind = infoKind;
  ListOf(kind)[(*count)++] = info;
}

// Appends a path to the file list; -1 when the list is full or the path does
// not fit in a preferences name slot.
int16_t BackgroundCatalogue::AppendFile(const char* path) {
  const size_t length = std::strlen(path);
  if (fileCount >= kMaxFiles) return -1;
  if (length >= static_cast<size_t>(kPathSize)) {
    g_warning("Background path too long: %s\n", path);
    return -1;
  }
  char* copy = new (std::nothrow) char[length + 1];
  if (!copy) g_error("Failed to allocate memory.");
  std::memcpy(copy, path, length + 1);
  files[fileCount] = copy;
  return fileCount++;
}

void BackgroundCatalogue::Init() {
  for (char*& file : files) file = nullptr;
  fileCount = pictureCount = patternCount = gradientCount = 0;
  for (int16_t i = 0; i < 4; ++i) {
    const char* text = nullptr;
    randomNames[i] = GetIndString(kRandomNameStrings + i, &text) ? text : nullptr;
  }
  LoadBuiltIns();
  ClassifyFiles();
  SaveBGInfos();
}

void BackgroundCatalogue::LoadBuiltIns() {
  // Gradients: a count, then one definition per string; a missing string
  // ends the list.
  const char* countText = nullptr;
  long count = 0;
  if (GetIndString(kGradientStrings, &countText) && countText) std::sscanf(countText, "%ld", &count);
  for (long n = 0; n < count && gradientCount < kMaxEntries; ++n) {
    const char* definition = nullptr;
    const auto resID = static_cast<int16_t>(kGradientStrings + 1 + n);
    if (!GetIndString(resID, &definition) || !definition) break;
    char name[kPathSize] = "";
    if (std::sscanf(definition, "%255s", name) != 1) break;
    AppendEntry(kBGGradient, 0, resID, name, kBGInfoGradient);
  }

  const std::string folder = BuiltInFolder();
  for (int32_t id = kFirstBuiltIn; id <= kLastBuiltIn; ++id) {
    const char* fileName = nullptr;
    if (!GetPixmapName(id, &fileName) || !fileName) continue;
    const std::string path = folder + fileName;
    int16_t width = 0, height = 0;
    if (!ReadXpmSize(path.c_str(), &width, &height)) {
      g_warning("Failed to open %s\n", path.c_str());
      continue;
    }
    const int16_t position = AppendFile(path.c_str());
    if (position < 0) continue;
    if (width > height) {
      char name[kPathSize];
      if (id == kCloudsPixmap)
        g_strlcpy(name, "Clouds", sizeof name);
      else
        std::snprintf(name, sizeof name, "Built-in Pattern %d", id - 6000);
      AppendEntry(kBGPicture, position, static_cast<int16_t>(id), name, kBGInfoFile);
    } else {
      AppendEntry(kBGPattern, position, static_cast<int16_t>(id), kBuiltInPatternNames[id - kFirstBuiltIn],
                  kBGInfoFile);
    }
  }
}

void BackgroundCatalogue::ClassifyFiles() {
  for (int16_t position = static_cast<int16_t>(pictureCount + patternCount); position < fileCount; ++position)
    ClassifyFile(position);
}

void BackgroundCatalogue::ClassifyFile(int16_t position) {
  if (position < 0 || position >= fileCount || !files[position]) return;
  int16_t width = 0, height = 0;
  if (!ReadXpmSize(files[position], &width, &height)) {
    g_warning("Failed to open %s\n", files[position]);
    return;
  }
  const std::string name = EntryNameOfPath(files[position]);
  AppendEntry(width > height ? kBGPicture : kBGPattern, position, 0, name.c_str(), kBGInfoFile);
}

void BackgroundCatalogue::SaveBGInfos() {
  // The lists and the counts of them in 'pref' are saved together.
  PlayerSave save;
  SetPrefsBackgroundFiles(fileCount, files);
  SetPrefsBackgroundCounts(pictureCount, patternCount, gradientCount);
  const struct {
    int32_t type;
    BGInfo** list;
    int16_t count;
  } lists[] = {{FourCharCode("bgPt"), pictures, pictureCount},
               {FourCharCode("bgPP"), patterns, patternCount},
               {FourCharCode("bgGr"), gradients, gradientCount}};
  for (const auto& each : lists) {
    const int32_t size = each.count * BGInfoCodec::kSize;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size > 0 ? size : 1]);
    if (!block) g_error("Failed to allocate memory.");
    for (int16_t i = 0; i < each.count; ++i) BGInfoCodec::Encode(*each.list[i], block.get() + i * BGInfoCodec::kSize);
    // An empty list is refused by the file (a record of size 0): noted, and
    // the count 0 of the preferences record is what holds.
    const int32_t result = gPrefsFile.Write(each.type, 0, size, block.get());
    if (result != 0) DebugPrintf("Assertion failed. result was %d", result);
  }
  const int32_t result = WritePrefsData();
  if (result != 0) DebugPrintf("Assertion failed. result was %d", result);
}

void BackgroundCatalogue::SetDefault(int16_t* kind, char* name) {
  // The first pattern; a catalogue without patterns falls back on its first
  // gradient, then its first picture.
  for (int16_t each : {kBGPattern, kBGGradient, kBGPicture}) {
    if (Count(each) > 0) {
      *kind = each;
      CopyName(name, ListOf(each)[0]->name);
      return;
    }
  }
  *kind = kBGPattern;
  CopyName(name, "");
}

int32_t BackgroundCatalogue::Select(int16_t kind, const char* name) {
  if (kind == kBGRandom) {
    SeedFromClock();
    int16_t which = kRandomGradient;
    for (int16_t i = 0; i < 4; ++i)
      if (randomNames[i] && name && std::strcmp(randomNames[i], name) == 0) which = i;
    // A choice in force is shown again; without one (none made yet) a new
    // one is drawn.
    const bool reinstate = gRandomBackgroundChosen && randomKind >= kBGPattern && randomKind <= kBGPicture;
    const int32_t result = reinstate ? ChooseRandom(randomKind, randomIndex) : ChooseRandom(kBGRandom, which);
    gRandomBackgroundChosen = 1;
    return result;
  }
  currentIndex = -1;
  currentKind = kind;
  BGInfo** list = ListOf(kind);
  const int32_t count = list ? Count(kind) : -1;
  // Every equal entry is taken in turn, so the last one wins.
  for (int32_t i = 0; i < count; ++i)
    if (name && std::strcmp(list[i]->name, name) == 0) currentIndex = static_cast<int16_t>(i);
  if (currentIndex != -1) return 0;

  // The default is applied to the player's setting and selected; when even
  // that finds nothing (an empty catalogue) the selection fails.
  int16_t* playerKind;
  char* playerName;
  PlayerBackgroundSetting(&playerKind, &playerName);
  SetDefault(playerKind, playerName);
  currentKind = *playerKind;
  BGInfo** defaults = ListOf(currentKind);
  const int32_t defaultCount = Count(currentKind);
  for (int32_t i = 0; i < defaultCount; ++i)
    if (std::strcmp(defaults[i]->name, playerName) == 0) currentIndex = static_cast<int16_t>(i);
  return currentIndex != -1 ? 0 : -1;
}

int32_t BackgroundCatalogue::ChooseRandom(int16_t kind, int16_t which) {
  int16_t index = which;
  if (kind == kBGRandom) {
    SeedFromClock();
    const bool anyEntries = Count(kBGPattern) > 0 || Count(kBGGradient) > 0 || Count(kBGPicture) > 0;
    switch (which) {
      case kRandomGradient: kind = kBGGradient; break;
      case kRandomPattern: kind = kBGPattern; break;
      case kRandomPicture: kind = kBGPicture; break;
      default: kind = kBGRandom; break;
    }
    // A kind without entries is drawn among the kinds that have some.
    if (anyEntries && (kind == kBGRandom || Count(kind) <= 0)) {
      do {
        kind = static_cast<int16_t>(Random(3) + 1);
      } while (Count(kind) <= 0);
    }
    if (!anyEntries) {
      currentIndex = -1;
      currentKind = 0;
      return Select(kBGPattern, nullptr);
    }
    index = static_cast<int16_t>(Random(static_cast<uint32_t>(Count(kind))));
    randomKind = kind;
    randomIndex = index;
  }
  int32_t result = 0;
  if (kind < kBGPattern || kind > kBGPicture) {
    DebugPrintf("Invalid Pattern type");
    result = -3;
    index = -1;
  } else if (index < 0 || index >= Count(kind)) {
    index = -1;  // a choice the lists no longer hold
  }
  currentIndex = index;
  currentKind = kind;
  if (currentKind == kBGPattern && currentIndex > 25) DebugPrintf("Pattern #%d", currentIndex);
  if (currentIndex == -1) {
    const int32_t fallback = Select(kBGPattern, nullptr);
    return result != 0 ? result : fallback;
  }
  return result;
}

void BackgroundCatalogue::EmptyHook() {}

void BackgroundCatalogue::Free() {
  for (int16_t i = 0; i < fileCount; ++i) {
    delete[] files[i];
    files[i] = nullptr;
  }
  for (BGInfo** list : {pictures, patterns, gradients}) {
    for (int16_t i = 0; i < kMaxEntries; ++i) {
      delete list[i];
      list[i] = nullptr;
    }
  }
}
