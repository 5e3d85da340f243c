// The background catalogue: every table background the program knows (the
// tiled patterns and stretched pictures of the pixmaps folder, and the
// gradients defined in the string resources), and which of them the player's
// setting stands for now.  The table's background view paints the entry the
// catalogue marks as current; the backgrounds dialog lists the entries.
#pragma once

#include <cstdint>

// Background kinds, as a player's setting stores them.
enum : int16_t { kBGPattern = 1, kBGGradient = 2, kBGPicture = 3, kBGRandom = 4 };

// Values of BGInfo::kind.
enum : int16_t { kBGInfoGradient = 2, kBGInfoFile = 3 };

// One background entry (its stored form is in BackgroundCatalogueCodec.h).
struct BGInfo {
  int16_t fileIndex;  // position in the catalogue's files; -1: the picture is pixmap resID
  int16_t resID;      // 6001-6006 built-in, 10001 + i gradient i, 0 a classified file
  char name[256];     // NUL-terminated
  int16_t kind;       // kBGInfoGradient or kBGInfoFile (written, never consulted)
};

class BackgroundCatalogue {
 public:
  enum : int16_t { kMaxFiles = 200, kMaxEntries = 400, kPathSize = 256 };

  // Builds the lists from the built-in pixmaps and the gradient strings and
  // records them in the preferences file.
  void Init();
  void LoadBuiltIns();
  void ClassifyFiles();
  void ClassifyFile(int16_t position);
  void SaveBGInfos();
  // Makes the background of a setting current (currentKind, currentIndex);
  // 0 on success.  A setting naming no entry is replaced by the default.
  int32_t Select(int16_t kind, const char* name);
  // Overwrites a setting with the default: the first pattern (the first
  // gradient or picture when there is no pattern; an empty name when the
  // catalogue is empty).
  void SetDefault(int16_t* kind, char* name);
  // The random choice; kind 4 draws anew (`which` 0 gradient, 1 pattern,
  // 2 picture, 3 any kind), other kinds reinstate (kind, which).
  int32_t ChooseRandom(int16_t kind, int16_t which);
  // Entries of kind 1-3; -1 for an empty list or another kind.
  int32_t Count(int16_t kind);
  void EmptyHook();
  void Free();

  // The list of a kind 1-3 (null for others).
  BGInfo** ListOf(int16_t kind);

  int16_t fileCount = 0;
  int16_t pictureCount = 0;
  int16_t patternCount = 0;
  int16_t gradientCount = 0;
  char* files[kMaxFiles] = {};
  const char* randomNames[4] = {};
  int16_t currentIndex = -1;
  int16_t currentKind = 0;
  int16_t randomKind = 0;
  int16_t randomIndex = 0;
  BGInfo* pictures[kMaxEntries] = {};
  BGInfo* patterns[kMaxEntries] = {};
  BGInfo* gradients[kMaxEntries] = {};

 private:
  void AppendEntry(int16_t kind, int16_t fileIndex, int16_t resID, const char* name, int16_t infoKind);
  int16_t AppendFile(const char* path);
};

extern BackgroundCatalogue gBackgroundCatalogue;
// 1 while a random choice stays in force; 0 makes the next selection of a
// random setting draw anew.
extern uint8_t gRandomBackgroundChosen;

// The width and height on the values line of an XPM file (the first two
// numbers after its first double quote); false when the file ends first.
bool ReadXpmSize(const char* path, int16_t* width, int16_t* height);

// The current player's background setting, the new player's (kind 4,
// "Random Any Type") while no player is current.
void PlayerBackgroundSetting(int16_t** kind, char** name);

// --- what the catalogue keeps in the preferences -------------------------------

// The preferences record's background fields: the file count and names, and
// the three list counts (pictures, patterns, gradients).
void SetPrefsBackgroundFiles(int16_t count, char* const* files);
void SetPrefsBackgroundCounts(int16_t pictures, int16_t patterns, int16_t gradients);
// Writes the whole preferences record ('pref' 0); 0 or an error code.
int32_t WritePrefsData();
