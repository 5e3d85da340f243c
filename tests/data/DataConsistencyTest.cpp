// Checks the project's own data folder: every resource number the code asks
// for exists, every named file exists and loads, and the text of QEL.txt says
// exactly what its author meant.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <glib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ResourceScan.h"
#include "framework/ResourceUse.h"
#include "framework/StringResources.h"

namespace {

namespace fs = std::filesystem;
using resourcescan::KindName;
using resourcescan::StoredText;

// The folder's path is fixed at build time by the QEL_DATA_DIR macro, and every test here reads
// the files in it.
const std::string kDataDir = QEL_DATA_DIR;
const std::string kResourceFile = kDataDir + "/QEL.txt";

// Every (number, text) of a table, in number order.
std::vector<std::pair<int32_t, std::string>> Entries(GTree* table) {
  std::vector<std::pair<int32_t, std::string>> out;
  // g_tree_foreach walks the tree in key order and stops early only when the callback returns
  // TRUE, so returning FALSE visits every entry; each key is an int packed into the pointer, and
  // each value is copied into a std::string.
  g_tree_foreach(
      table,
      [](gpointer key, gpointer value, gpointer data) -> gboolean {
        static_cast<std::vector<std::pair<int32_t, std::string>>*>(data)->emplace_back(
            GPOINTER_TO_INT(key), static_cast<const char*>(value));
        return FALSE;
      },
      &out);
  return out;
}

class LoadedResources : public ::testing::Test {
 protected:
  // Each test loads QEL.txt afresh and frees it afterwards, so gPixmapTable, gSoundTable and the
  // lookups behind StoredText are filled only while a test runs.
  void SetUp() override { LoadStringResources(kResourceFile.c_str()); }
  void TearDown() override { FreeStringResources(); }
};

TEST_F(LoadedResources, EveryNumberTheCodeAsksForExists) {
  for (const ResourceRange& range : kResourceUses) {
    // Ranges include both ends: a range from 8100 to 8103 checks four numbers, and each must give
    // non-null, non-empty text of its kind.
    for (int32_t id = range.first; id <= range.last; ++id) {
      const char* text = StoredText(range.kind, id);
      EXPECT_TRUE(text && *text) << KindName(range.kind) << " " << id << " (" << range.usedBy
                                 << ") is missing or empty";
    }
  }
}

TEST_F(LoadedResources, GamesMenuNamesTheTwoRuleSetsExactly) {
  std::set<std::string> seen;
  // Game types 0 to 22 sit at menu numbers 303 to 325. The set catches any label used twice, and
  // only type 10 may read FreeCell and only type 12 Klondike.
  for (int type = 0; type <= 22; ++type) {
    const char* label = StoredText(ResourceKind::kMenu, 303 + type);
    ASSERT_NE(label, nullptr) << "game type " << type;
    std::string text = label;
    EXPECT_FALSE(text.empty()) << "game type " << type;
    EXPECT_TRUE(seen.insert(text).second) << "label used twice: " << text;
    if (type == 10) EXPECT_EQ(text, "FreeCell");
    else if (type == 12) EXPECT_EQ(text, "Klondike");
    else EXPECT_TRUE(text != "FreeCell" && text != "Klondike") << "game type " << type;
  }
}

TEST_F(LoadedResources, EveryNamedPictureAndSoundFileExists) {
  // Each table's names are file names relative to its own subfolder of the data folder.
  const std::pair<GTree*, std::string> folders[] = {{gPixmapTable, "pixmaps"}, {gSoundTable, "sounds"}};
  for (const auto& [table, folder] : folders) {
    for (const auto& [id, name] : Entries(table)) {
      fs::path path = fs::path(kDataDir) / folder / name;
      EXPECT_TRUE(fs::is_regular_file(path)) << folder << " entry " << id << ": " << path;
    }
  }
}

TEST_F(LoadedResources, EverySoundLoadsIntoTheMixer) {
  // The dummy driver lets the mixer open without sound hardware; the format asked for is 22050 Hz,
  // signed 16-bit big-endian, stereo, with 1024-sample chunks.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 1024), 0) << SDL_GetError();
  for (const auto& [id, name] : Entries(gSoundTable)) {
    std::string path = kDataDir + "/sounds/" + name;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    EXPECT_NE(chunk, nullptr) << "sound " << id << " " << path << ": " << Mix_GetError();
    if (chunk) {
      // A positive alen means the file decoded to some audio bytes rather than to an empty chunk.
      EXPECT_GT(chunk->alen, 0u);
      Mix_FreeChunk(chunk);
    }
  }
  // Closing the mixer and then the audio subsystem undoes the opening above.
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The grammar of one line of our file, strict: blank, a comment, or an entry
// whose kind word (if any) stands right after the number.  Text of an entry
// may continue on following lines when it ends in a backslash.
struct Line {
  // kContinued marks an entry whose quoted text ends in a backslash and goes on over later lines;
  // kBad is anything that fits no form.
  enum Kind { kBlank, kComment, kEntry, kContinued, kBad } kind = kBad;
  int32_t id = 0;
  std::string keyword;  // "", "PIXMAP", "SOUND" or "MENU"
  std::string text;     // the quoted text (entries on one line only)
  std::string rest;     // everything after the kind word
};

// An entry is a number, possibly negative, then exactly one space or tab, then optionally a kind
// word and exactly one space. For 8102 PIXMAP "face.xpm" this gives 8102, PIXMAP and "face.xpm"
// with its quotes; with two spaces after the number, the kind word falls into the rest instead.
const std::regex kEntryLine(R"re(^[ \t]*(-?[0-9]+)[ \t](?:(PIXMAP|SOUND|MENU) )?(.*)$)re");
// The rest of a one-line entry is a quoted text with no quote inside it, optionally followed by a
// // comment.
const std::regex kOneLineText(R"re(^[ \t]*"([^"]*)"[ \t]*(//.*)?$)re");
// An opened text has no closing quote and ends in a backslash.
const std::regex kOpenText(R"re(^[ \t]*"[^"]*\\$)re");

Line Classify(const std::string& raw) {
  Line line;
  std::string s = raw;
  // A trailing carriage return is dropped, so files with CRLF endings classify the same.
  if (!s.empty() && s.back() == '\r') s.pop_back();
  std::string trimmed = s;
  trimmed.erase(0, trimmed.find_first_not_of(" \t"));
  std::smatch m;
  if (trimmed.empty()) {
    line.kind = Line::kBlank;
    return line;
  }
  // rfind at position 0 tests whether the trimmed line starts with //.
  if (trimmed.rfind("//", 0) == 0) {
    line.kind = Line::kComment;
    return line;
  }
  if (!std::regex_match(s, m, kEntryLine)) {
    line.kind = Line::kBad;
    return line;
  }
  line.id = std::stoi(m[1]);
  line.keyword = m[2];
  line.rest = m[3];
  std::smatch t;
  if (std::regex_match(line.rest, t, kOneLineText)) {
    line.kind = Line::kEntry;
    line.text = t[1];
  } else if (std::regex_match(line.rest, kOpenText)) {
    line.kind = Line::kContinued;
  } else {
    line.kind = Line::kBad;
  }
  return line;
}

// A substring search, so longer words such as SOUNDS or MENUS also count.
bool HasKindWord(const std::string& s) {
  return s.find("PIXMAP") != std::string::npos || s.find("SOUND") != std::string::npos ||
         s.find("MENU") != std::string::npos;
}

std::string Unescape(std::string text) {
  // Only the two-character escape backslash-n becomes a newline; other backslashes stay. Each
  // search starts over from the front, which ends because the newline put in holds no backslash.
  for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
  return text;
}

ResourceKind KindOf(const std::string& keyword) {
  if (keyword == "PIXMAP") return ResourceKind::kPixmap;
  if (keyword == "SOUND") return ResourceKind::kSound;
  if (keyword == "MENU") return ResourceKind::kMenu;
  // A line without a kind word is a plain string.
  return ResourceKind::kString;
}

TEST_F(LoadedResources, FileSaysWhatItsAuthorMeant) {
  std::ifstream in(kResourceFile, std::ios::binary);
  ASSERT_TRUE(in) << kResourceFile;
  // Keyed by kind and number, since one number may serve several kinds; the value is the line of
  // the first definition, and 0, which operator[] inserts for an unseen key, means none yet.
  std::map<std::pair<ResourceKind, int32_t>, int> definedAt;
  std::string raw;
  bool continuing = false;
  // number counts from 1, so the traces name lines as an editor shows them.
  for (int number = 1; std::getline(in, raw); ++number) {
    SCOPED_TRACE("QEL.txt line " + std::to_string(number) + ": " + raw);
    if (continuing) {
      EXPECT_FALSE(HasKindWord(raw)) << "a kind word inside a text";
      // A continued text ends on the first later line that holds a quote; such texts are not
      // compared with what was stored.
      continuing = raw.find('"') == std::string::npos;
      continue;
    }
    Line line = Classify(raw);
    if (line.kind == Line::kBlank || line.kind == Line::kComment) continue;
    // ASSERT ends the test at the first line that fits no form.
    ASSERT_NE(line.kind, Line::kBad) << "not a blank line, a comment or an entry";

    // Only the kind word itself may spell PIXMAP, SOUND or MENU: the reader
    // finds them anywhere in a line and would change the entry's kind.
    EXPECT_FALSE(HasKindWord(line.rest)) << "a kind word inside a text or comment";

    ResourceKind kind = KindOf(line.keyword);
    int& first = definedAt[{kind, line.id}];
    EXPECT_EQ(first, 0) << KindName(kind) << " " << line.id << " already defined on line " << first;
    // Only the first line is kept, so every later duplicate names that same line.
    if (!first) first = number;

    if (line.kind == Line::kContinued) {
      continuing = true;
      continue;
    }
    // What the reader stored is exactly the text between the quotes.
    std::string expected = Unescape(line.text);
    // Pixmap, sound and menu texts are expected without spaces or tabs at either end, while
    // strings keep theirs: PIXMAP "  face.xpm " is expected as face.xpm. An all-blank text ends up
    // empty, because both erase calls then start at 0.
    if (kind != ResourceKind::kString) {
      expected.erase(0, expected.find_first_not_of(" \t"));
      expected.erase(expected.find_last_not_of(" \t") + 1);
    }
    const char* stored = StoredText(kind, line.id);
    if (!stored) {
      ADD_FAILURE() << KindName(kind) << " " << line.id << " was not stored";
      continue;
    }
    EXPECT_EQ(stored, expected);
  }
  // True here means the file ends inside a continued text.
  EXPECT_FALSE(continuing) << "the last text never ends";
}

TEST(DataFiles, ResourceFileIsUtf8) {
  gchar* contents = nullptr;
  gsize length = 0;
  // The whole file is read at once; bad points at the first byte that is not valid UTF-8, and its
  // distance from contents is the offset reported.
  ASSERT_TRUE(g_file_get_contents(kResourceFile.c_str(), &contents, &length, nullptr));
  const gchar* bad = nullptr;
  EXPECT_TRUE(g_utf8_validate(contents, length, &bad))
      << "invalid UTF-8 at byte " << (bad - contents);
  g_free(contents);
}

}  // namespace
