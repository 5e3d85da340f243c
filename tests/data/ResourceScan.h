// Finds the resource numbers the program's sources ask for, so that the
// data test need not trust a hand-kept list alone.
//
// The scan reads C++ as tokens (comments, strings and preprocessor lines
// dropped) and looks at every call of a lookup function: the four table
// lookups, the picture, sound and string helpers, and every function that
// hands one of its parameters on to a lookup (found by the scan itself, to
// any depth, with a constant offset such as "800 + n").  A call's number is
// worked out from literals and named constants (enum members and constants
// of any source file), through casts, sums, choices (a ? b : c), the first
// argument of a helper call (RandomSoundID(kWinSound, 4) asks for
// kWinSound), local variables and arrays assigned in the same file, and
// fields assigned anywhere (cmd.pictureID = ...).  A number it cannot work
// out (a player's choice, a loop counter) is left to the hand-kept list.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/ResourceUse.h"

namespace resourcescan {

struct SourceFile {
  std::string path;  // as shown in messages
  std::string text;
};

struct Use {
  ResourceKind kind;
  int32_t id;
  std::string where;  // path:line
  std::string call;   // the lookup's name
};

// Every number the sources ask for, in the order found.
std::vector<Use> ScanSources(const std::vector<SourceFile>& files);

// The program's sources: every .cpp and .h below the given folders.
std::vector<SourceFile> ReadSourceTree(const std::string& root, const std::vector<std::string>& folders);

// The kind as the string-resource file writes it ("string" for the plain
// strings).
const char* KindName(ResourceKind kind);

// The loaded string resources' text of that kind and number, or null.
const char* StoredText(ResourceKind kind, int32_t id);

}  // namespace resourcescan
