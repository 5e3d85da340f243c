// A small INI reader: sections, key = value entries, comments ('#' or ';' at
// the start of a line), blank lines.  Used by the configuration store, which
// takes the entries before the first section header.
#pragma once

struct TarnIniEntry {
  char* key = nullptr;      // null for blank and comment lines
  char* value = nullptr;
  char* comment = nullptr;  // without its '#' or ';'
  TarnIniEntry* next = nullptr;
  TarnIniEntry* prev = nullptr;
};

struct TarnIniSection {
  char* name = nullptr;     // null for the unnamed section at the top
  TarnIniEntry* first = nullptr;
  TarnIniEntry* last = nullptr;
  TarnIniSection* next = nullptr;
  TarnIniSection* prev = nullptr;
};

struct TarnIniFile {
  char path[4096] = {};
  int changed = 0;
  int allowUnnamed = 0;     // entries before the first section header allowed
  TarnIniSection* first = nullptr;
  TarnIniSection* last = nullptr;
};

struct TarnIniIterator {
  TarnIniFile* file = nullptr;
  TarnIniSection* section = nullptr;
  TarnIniEntry* entry = nullptr;  // the current entry with a key, or null
};

// Texts (section names, keys, values, comments) keep at most this many
// characters; the rest of an over-long text is dropped.
constexpr int kTarnIniMaxText = 1023;

// Reads the file.  Null when it exists but cannot be read, or on a parse
// error (reported on standard error).  A missing file gives null when
// allowUnnamed is set, else a new empty file.
TarnIniFile* tarn_ini_open(const char* path, int allowUnnamed);

// Creates the file empty on disk and answers an object with one unnamed
// section, or null when it cannot be created.
TarnIniFile* tarn_ini_create(const char* path, int allowUnnamed);

void tarn_ini_close(TarnIniFile* file);

// Iterates over the entries with a key of the named section (ignoring case),
// or of the first section when the file allows entries outside sections.
TarnIniIterator tarn_ini_iterator(TarnIniFile* file, const char* section);
int tarn_ini_iterget(const TarnIniIterator* it, const char** key, const char** value);
int tarn_ini_iternext(TarnIniIterator* it);
