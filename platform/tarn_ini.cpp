/*
 * Reads an INI file character by character into a list of sections, each holding a list of
 * entries, both linked both ways. Every file starts with one unnamed section, so entries before
 * the first header land there. Blank and comment lines become entries without a key, so the lists
 * follow the file line by line; the iterator skips those entries. A parse error or a failed
 * allocation makes tarn_ini_open free the partly built file and answer null.
 */
#include "platform/tarn_ini.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// LineStart looks at the first non-blank character of a line to choose the state for the rest of
// that line.
enum class IniState { LineStart, SectionName, Key, Value, AfterSection, Comment };

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

// The text of the token being read.  Characters past kTarnIniMaxText are
// dropped, so an over-long line is cut rather than overflowing.
struct CollectedText {
  char text[kTarnIniMaxText + 1] = {};
  int length = 0;

  void Clear() { length = 0; text[0] = '\0'; }
  void Add(int c) {
    // The buffer holds kTarnIniMaxText characters plus the terminator, so text[length] stays in
    // bounds even when the text is full.
    if (length >= kTarnIniMaxText) return;
    text[length++] = static_cast<char>(c);
    text[length] = '\0';
  }
  // Cuts the blanks after the last non-blank character; a text of blanks
  // only stays as it is.
  void TrimTrailingBlanks() {
    // A value read from "key =  " is two blanks; end falls to 0, so the value stays as the two
    // blanks rather than becoming empty.
    int end = length;
    while (end > 0 && IsBlank(text[end - 1])) end--;
    if (end == 0) return;
    length = end;
    text[length] = '\0';
  }
};

// A heap copy of the first length bytes of text (it may hold a zero byte
// read from a damaged file; the copy then ends there).
char* CopyText(const CollectedText& collected) {
  // length + 1 bytes also copy the terminator that Add and Clear always keep after the text.
  char* copy = static_cast<char*>(malloc(collected.length + 1));
  if (!copy) {
    perror("malloc");
    return nullptr;
  }
  memcpy(copy, collected.text, collected.length + 1);
  return copy;
}

TarnIniSection* AppendSection(TarnIniFile* file) {
  TarnIniSection* section = new (std::nothrow) TarnIniSection;
  if (!section) {
    perror("malloc");
    return nullptr;
  }
  // The new section goes at the end; an empty file gets it as both first and last.
  section->prev = file->last;
  if (file->last) file->last->next = section;
  else file->first = section;
  file->last = section;
  return section;
}

TarnIniEntry* AppendEntry(TarnIniSection* section) {
  TarnIniEntry* entry = new (std::nothrow) TarnIniEntry;
  if (!entry) {
    perror("malloc");
    return nullptr;
  }
  entry->prev = section->last;
  if (section->last) section->last->next = entry;
  else section->first = entry;
  section->last = entry;
  return entry;
}

TarnIniFile* NewFile(const char* path, int allowUnnamed) {
  TarnIniFile* file = new (std::nothrow) TarnIniFile;
  if (!file) {
    perror("malloc");
    return nullptr;
  }
  // A path longer than the buffer is cut, which only affects the name shown in parse messages.
  snprintf(file->path, sizeof file->path, "%s", path);
  file->allowUnnamed = allowUnnamed;
  // The unnamed section must exist before parsing, since the parser starts with section_ set to
  // file->first.
  if (!AppendSection(file)) {
    delete file;
    return nullptr;
  }
  return file;
}

// The character-by-character reader.  Answers false after a parse error or a
// failed allocation (the caller then drops the whole file).
class IniParser {
 public:
  IniParser(TarnIniFile* file, FILE* in) : file_(file), in_(in), section_(file->first) {}

  bool Run() {
    int c;
    while ((c = getc(in_)) != EOF) {
      if (!Step(c)) return false;
    }
    return Finish();
  }

 private:
  bool Step(int c) {
    switch (state_) {
      case IniState::LineStart: return AtLineStart(c);
      case IniState::SectionName:
        // The name is everything up to ']', blanks included; the rest of the header line is
        // ignored apart from a comment.
        if (c == ']') {
          section_->name = CopyText(text_);
          if (!section_->name) return false;
          state_ = IniState::AfterSection;
        } else {
          text_.Add(c);
        }
        return true;
      case IniState::Key:
        if (c == '=') {
          // For "volume = 3" the key is "volume" after trimming, while the value keeps its leading
          // blank as " 3".
          text_.TrimTrailingBlanks();
          entry_->key = CopyText(text_);
          if (!entry_->key) return false;
          text_.Clear();
          state_ = IniState::Value;
        } else if (c == '\n') {
          fprintf(stderr, "Parse error in %s on line %d: end of line before rvalue\n",
                  file_->path, line_);
          return false;
        } else if (c != '\r') {
          text_.Add(c);
        }
        return true;
      case IniState::Value:
        if (c == '\n') {
          if (!StoreValue()) return false;
          line_++;
          state_ = IniState::LineStart;
        } else if (c != '\r') {
          text_.Add(c);
        }
        return true;
      case IniState::AfterSection:
        // entry_ is null after a header, so StoreComment gives this comment its own keyless entry.
        if (c == '#' || c == ';') {
          text_.Clear();
          state_ = IniState::Comment;
        } else if (c == '\n') {
          line_++;
          state_ = IniState::LineStart;
        }
        return true;
      case IniState::Comment:
        if (c == '\n') {
          if (!StoreComment()) return false;
          line_++;
          state_ = IniState::LineStart;
        } else if (c != '\r') {
          text_.Add(c);
        }
        return true;
    }
    return true;
  }

  bool AtLineStart(int c) {
    if (c == '#' || c == ';') {
      entry_ = AppendEntry(section_);
      if (!entry_) return false;
      text_.Clear();
      state_ = IniState::Comment;
    } else if (c == '\n') {
      // The blank line is kept as an entry with no key, value or comment.
      if (!AppendEntry(section_)) return false;  // the blank line
      line_++;
    } else if (c == '[') {
      section_ = AppendSection(file_);
      if (!section_) return false;
      // Clearing entry_ stops a comment after the header from attaching to an entry of the
      // previous section.
      entry_ = nullptr;
      text_.Clear();
      state_ = IniState::SectionName;
    } else if (c == '\r' || IsBlank(c)) {
      // blanks before a key are skipped
    } else {
      // Keys before the first header are only accepted when the file allows the unnamed section.
      if (!section_->name && !file_->allowUnnamed) {
        fprintf(stderr, "Parse error at beginning of %s INI file (line %d)!\n", file_->path, line_);
        return false;
      }
      entry_ = AppendEntry(section_);
      if (!entry_) return false;
      text_.Clear();
      text_.Add(c);
      state_ = IniState::Key;
    }
    return true;
  }

  bool StoreValue() {
    text_.TrimTrailingBlanks();
    entry_->value = CopyText(text_);
    return entry_->value != nullptr;
  }

  bool StoreComment() {
    if (!entry_) {
      entry_ = AppendEntry(section_);
      if (!entry_) return false;
    }
    // Any earlier comment of this entry is freed before it is replaced.
    free(entry_->comment);
    entry_->comment = CopyText(text_);
    return entry_->comment != nullptr;
  }

  // A last line with no final newline still has its value or comment stored here.
  bool Finish() {
    switch (state_) {
      case IniState::Value: return StoreValue();
      case IniState::Comment: return StoreComment();
      case IniState::SectionName:
        // What was read so far is kept.
        fprintf(stderr, "Parse error in %s: end of file reached while in section name.\n",
                file_->path);
        return true;
      default:
        // A key still being read is dropped; its entry stays without a key.
        return true;
    }
  }

  TarnIniFile* file_;
  FILE* in_;
  TarnIniSection* section_;
  TarnIniEntry* entry_ = nullptr;
  IniState state_ = IniState::LineStart;
  int line_ = 1;
  CollectedText text_;
};

// Answers the first entry from here on that has a key, or null when none is left.
TarnIniEntry* FirstKeyedFrom(TarnIniEntry* entry) {
  while (entry && !entry->key) entry = entry->next;
  return entry;
}

}  // namespace

TarnIniFile* tarn_ini_create(const char* path, int allowUnnamed) {
  FILE* out = fopen(path, "wb");
  if (!out) return nullptr;
  fclose(out);
  return NewFile(path, allowUnnamed);
}

TarnIniFile* tarn_ini_open(const char* path, int allowUnnamed) {
  FILE* in = fopen(path, "rb");
  if (!in) {
    // The file exists but could not be opened: null, and no new file is created over it.
    if (access(path, F_OK) == 0) return nullptr;
    if (allowUnnamed) return nullptr;
    return tarn_ini_create(path, 0);
  }
  TarnIniFile* file = NewFile(path, allowUnnamed);
  if (!file) {
    fclose(in);
    return nullptr;
  }
  IniParser parser(file, in);
  bool ok = parser.Run();
  fclose(in);
  // Closing also frees the partly built sections and entries.
  if (!ok) {
    tarn_ini_close(file);
    return nullptr;
  }
  return file;
}

void tarn_ini_close(TarnIniFile* file) {
  if (!file) return;
  TarnIniSection* section = file->first;
  while (section) {
    TarnIniEntry* entry = section->first;
    while (entry) {
      TarnIniEntry* nextEntry = entry->next;
      free(entry->key);
      free(entry->value);
      free(entry->comment);
      delete entry;
      entry = nextEntry;
    }
    TarnIniSection* nextSection = section->next;
    free(section->name);
    delete section;
    section = nextSection;
  }
  delete file;
}

TarnIniIterator tarn_ini_iterator(TarnIniFile* file, const char* section) {
  TarnIniIterator it;
  it.file = file;
  if (!file) return it;
  // With the unnamed section allowed, the section argument is ignored and iteration runs over the
  // first section only; a null section name otherwise matches nothing.
  if (file->allowUnnamed) {
    it.section = file->first;
  } else {
    for (TarnIniSection* s = file->first; s; s = s->next) {
      if (s->name && section && strcasecmp(s->name, section) == 0) {
        it.section = s;
        break;
      }
    }
  }
  if (it.section) it.entry = FirstKeyedFrom(it.section->first);
  return it;
}

int tarn_ini_iterget(const TarnIniIterator* it, const char** key, const char** value) {
  if (!it || !it->entry) return 0;
  if (key) *key = it->entry->key;
  if (value) *value = it->entry->value;
  return 1;
}

int tarn_ini_iternext(TarnIniIterator* it) {
  if (!it || !it->entry) return 0;
  // Keyless entries are skipped, so a null entry means the section has no further keys.
  it->entry = FirstKeyedFrom(it->entry->next);
  return it->entry ? 1 : 0;
}
