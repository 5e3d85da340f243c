#include "framework/StringResources.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

GTree* gStringTable = nullptr;
GTree* gPixmapTable = nullptr;
GTree* gMenuTable = nullptr;
GTree* gSoundTable = nullptr;

namespace {

GStringChunk* gStringChunk = nullptr;
GStringChunk* gPixmapChunk = nullptr;
GStringChunk* gMenuChunk = nullptr;
GStringChunk* gSoundChunk = nullptr;

// The line buffer holds up to 4097 characters and the terminating NUL.
constexpr int kLineBufferSize = 4098;
constexpr size_t kMaxLineLength = kLineBufferSize - 1;

enum EntryKind { kPlainString, kPixmapEntry, kSoundEntry, kMenuEntry };

struct Keyword {
  const char* word;
  EntryKind kind;
};

// Searched in this order; the first one found anywhere in the line decides.
constexpr Keyword kKeywords[] = {
    {"PIXMAP", kPixmapEntry},
    {"SOUND", kSoundEntry},
    {"MENU", kMenuEntry},
};

void StoreEntry(GTree* table, GStringChunk* chunk, int32_t id, const char* text) {
  // g_tree_insert keeps the existing key and replaces its value; the older
  // copy of the text simply stays in the chunk until the table goes.
  gchar* copy = g_string_chunk_insert(chunk, text);
  g_tree_insert(table, GINT_TO_POINTER(id), copy);
}

void Store(EntryKind kind, int32_t id, const char* text) {
  switch (kind) {
    case kPlainString: StoreEntry(gStringTable, gStringChunk, id, text); break;
    case kPixmapEntry: StoreEntry(gPixmapTable, gPixmapChunk, id, text); break;
    case kSoundEntry: StoreEntry(gSoundTable, gSoundChunk, id, text); break;
    case kMenuEntry: StoreEntry(gMenuTable, gMenuChunk, id, text); break;
  }
}

// Replaces the buffer's contents with the text that starts at from (which
// points into the same buffer).
void ShiftToFront(char* buffer, const char* from) {
  memmove(buffer, from, strlen(from) + 1);
}

// Reads and drops the rest of the current line (however long it is).
void SkipRestOfLine(FILE* file, char* buffer) {
  while (fgets(buffer, kLineBufferSize, file)) {
    size_t length = strlen(buffer);
    if (length > 0 && buffer[length - 1] == '\n') return;
  }
}

bool WantsContinuation(const char* buffer, size_t length) {
  if (length == 0 || length >= kMaxLineLength) return false;
  if (buffer[length - 1] == '\\') return true;
  return length >= 2 && buffer[length - 2] == '\\';
}

// A text that ends in (or just before) a backslash goes on with the next raw
// line of the file, which overwrites the text's last character.
void ReadContinuations(FILE* file, char* buffer) {
  size_t length = strlen(buffer);
  while (WantsContinuation(buffer, length)) {
    char* at = buffer + length - 1;
    char saved = *at;
    if (!fgets(at, static_cast<int>(kLineBufferSize - length), file)) {
      *at = saved;  // the file ended: the text ends as it stands
      return;
    }
    g_strstrip(buffer);
    length = strlen(buffer);
  }
}

// Turns every backslash-n pair into a line feed.  One left-to-right pass
// gives the same result as restarting the search after each replacement,
// since a line feed can never start or end a new pair.
void ReplaceLineFeedEscapes(char* text) {
  char* out = text;
  for (const char* in = text; *in; ++in) {
    if (in[0] == '\\' && in[1] == 'n') {
      *out++ = '\n';
      ++in;
    } else {
      *out++ = *in;
    }
  }
  *out = '\0';
}

// Parses the text part of one entry line (already in buffer) and stores it
// under id.  Lines without an opening quote are not entries and are dropped.
void ParseEntry(FILE* file, char* buffer, int32_t id) {
  g_strstrip(buffer);
  if (buffer[0] == '/' && buffer[1] == '/') return;

  EntryKind kind = kPlainString;
  for (const Keyword& keyword : kKeywords) {
    char* found = strstr(buffer, keyword.word);
    if (!found) continue;
    // The keyword is followed by one separator character; a keyword at the
    // very end of the line leaves nothing.
    char* rest = found + strlen(keyword.word);
    if (*rest) ++rest;
    ShiftToFront(buffer, rest);
    kind = keyword.kind;
    break;
  }

  char* quote = strchr(buffer, '"');
  if (!quote) return;
  ShiftToFront(buffer, quote + 1);
  g_strchomp(buffer);

  ReadContinuations(file, buffer);

  char* closing = strchr(buffer, '"');
  if (closing) *closing = '\0';
  ReplaceLineFeedEscapes(buffer);
  if (kind != kPlainString) g_strstrip(buffer);

  Store(kind, id, buffer);
}

void ParseFile(FILE* file) {
  char buffer[kLineBufferSize];
  memset(buffer, 0, sizeof buffer);
  for (;;) {
    int id = 0;
    int scanned = fscanf(file, "%d%*c", &id);
    if (scanned == EOF) return;
    if (scanned == 0) {
      // Not an entry line (no number at its start): drop it whole.
      SkipRestOfLine(file, buffer);
      continue;
    }
    // A number at the very end of the file has no text to go with it.
    if (!fgets(buffer, kLineBufferSize, file)) return;
    ParseEntry(file, buffer, id);
  }
}

void DestroyTable(GTree*& table, GStringChunk*& chunk) {
  if (table) g_tree_destroy(table);
  if (chunk) g_string_chunk_free(chunk);
  table = nullptr;
  chunk = nullptr;
}

int Lookup(GTree* table, int32_t id, const char** text) {
  const char* found = nullptr;
  if (table) found = static_cast<const char*>(g_tree_lookup(table, GINT_TO_POINTER(id)));
  if (text) *text = found;
  return found ? 1 : 0;
}

}  // namespace

gint CompareIntKeys(gconstpointer a, gconstpointer b) {
  // Only the sign matters to the tree.  A plain a - b would overflow for
  // keys more than 2^31 apart and break the tree's order.
  int32_t first = GPOINTER_TO_INT(a);
  int32_t second = GPOINTER_TO_INT(b);
  return (first > second) - (first < second);
}

void LoadStringResources(const char* path) {
  if (gStringTable) FreeStringResources();

  gStringTable = g_tree_new(CompareIntKeys);
  gPixmapTable = g_tree_new(CompareIntKeys);
  gMenuTable = g_tree_new(CompareIntKeys);
  gSoundTable = g_tree_new(CompareIntKeys);
  gStringChunk = g_string_chunk_new(kLineBufferSize);
  gPixmapChunk = g_string_chunk_new(kLineBufferSize);
  gMenuChunk = g_string_chunk_new(kLineBufferSize);
  gSoundChunk = g_string_chunk_new(kLineBufferSize);

  FILE* file = fopen(path, "r");
  if (!file) {
    char message[kLineBufferSize];
    g_snprintf(message, sizeof message, "Could not open string resource file : %s\n", path);
    g_print("%s", message);
    g_print("Aborting program.\n");
    exit(1);
  }
  ParseFile(file);
  fclose(file);
}

void FreeStringResources() {
  DestroyTable(gStringTable, gStringChunk);
  DestroyTable(gPixmapTable, gPixmapChunk);
  DestroyTable(gMenuTable, gMenuChunk);
  DestroyTable(gSoundTable, gSoundChunk);
}

int GetIndString(int32_t id, const char** text) { return Lookup(gStringTable, id, text); }
int GetPixmapName(int32_t id, const char** text) { return Lookup(gPixmapTable, id, text); }
int GetMenuText(int32_t id, const char** text) { return Lookup(gMenuTable, id, text); }
int GetSoundName(int32_t id, const char** text) { return Lookup(gSoundTable, id, text); }
