#include "engine/UndoServices.h"
#include "framework/Random.h"
#include "shell/dialogs/DialogKit.h"

namespace {
// Far more tries than a file of 32,767 possible ids per type ever needs;
// the loop ends even when every id is taken.
constexpr int kMaxTries = 100000;
}  // namespace

int16_t UniqueResourceID(int32_t type) {
  int16_t id = 0;
  for (int tries = 0; tries < kMaxTries; ++tries) {
    id = int16_t(Random(32767));
    // Anything but "exists" (not found, or a file that is not open) ends
    // the search.
    if (gPrefsFile.Exists(type, id) != 0) return id;
  }
  return id;
}
