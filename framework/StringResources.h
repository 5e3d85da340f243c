// The numbered string resources of "QEL.txt": plain strings, picture file
// names, menu texts and sound file names, each kind in its own table keyed by
// resource number.
#pragma once

#include <glib.h>

#include <cstdint>

// The four tables, keyed by resource number; null before loading and after
// freeing.
extern GTree* gStringTable;
extern GTree* gPixmapTable;
extern GTree* gMenuTable;
extern GTree* gSoundTable;

// Orders integer keys stored as tree keys (GINT_TO_POINTER): negative,
// zero or positive as a is below, equal to or above b.
gint CompareIntKeys(gconstpointer a, gconstpointer b);

// Parses the resource file at path into the four tables.  When the file
// cannot be opened the program says so and ends with status 1.
void LoadStringResources(const char* path);

// Destroys the four tables; every text handed out before becomes invalid.
void FreeStringResources();

// Each lookup writes the text (owned by the table) or null to *text and
// answers 1 when the number exists, 0 otherwise.
int GetIndString(int32_t id, const char** text);
int GetPixmapName(int32_t id, const char** text);
int GetMenuText(int32_t id, const char** text);
int GetSoundName(int32_t id, const char** text);
