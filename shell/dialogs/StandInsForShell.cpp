// Stand-ins for what the background catalogue uses from the preferences
// record, which is not built yet.  Each does the least that keeps the
// program honest; each goes when its owner's code arrives.
#include "shell/BackgroundCatalogue.h"

// --- preferences record --------------------------------------------------------------

// Replaced by the preferences file's record: until then the background
// fields are not kept and nothing is written.
void SetPrefsBackgroundFiles(int16_t, char* const*) {}
void SetPrefsBackgroundCounts(int16_t, int16_t, int16_t) {}
int32_t WritePrefsData() { return 0; }
