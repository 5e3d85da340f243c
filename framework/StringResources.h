// The numbered string resources of "QEL.txt": plain strings, picture file
// names, menu texts and sound file names, each kind in its own table keyed by
// resource number.
#pragma once

#include <cstdint>

// Parses the resource file at path into the four tables.  When the file
// cannot be opened the program says so and ends.
void LoadStringResources(const char* path);

// Destroys the four tables; every text handed out before becomes invalid.
void FreeStringResources();

// Each lookup writes the text (owned by the table) or null to *text and
// answers 1 when the number exists, 0 otherwise.
int GetIndString(int32_t id, const char** text);
int GetPixmapName(int32_t id, const char** text);
int GetMenuText(int32_t id, const char** text);
int GetSoundName(int32_t id, const char** text);
