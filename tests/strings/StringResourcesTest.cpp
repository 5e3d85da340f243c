/*
 * Tests the string-resource loader. A text file of numbered, quoted entries is written to a
 * temporary folder, loaded into four tables (plain strings, PIXMAP, MENU and SOUND names) and read
 * back through the four getters. Most cases come from the grammar table; each loads one file,
 * checks the expected hits and misses, and frees the tables before the next case. Other tests
 * cover files holding only comments, lines longer than the reader keeps, lookups before load and
 * after free, pointer identity of results, key ordering, and the exit on a missing file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "framework/StringResources.h"
#include "support/TestHome.h"

namespace {

enum Table { kStr, kPix, kMenu, kSnd };

// Picks the getter for the table and passes on its found flag; the final return is reached only
// for values outside the enum.
int Lookup(Table table, int32_t id, const char** text) {
  switch (table) {
    case kStr: return GetIndString(id, text);
    case kPix: return GetPixmapName(id, text);
    case kMenu: return GetMenuText(id, text);
    case kSnd: return GetSoundName(id, text);
  }
  return 0;
}

class StringResourcesTest : public ::testing::Test {
 protected:
  // Each test gets its own folder. TearDown frees the tables before removing the folder, so the
  // next test starts with null tables.
  void SetUp() override { dir_ = qeltest::MakeTempDir("strings"); }
  void TearDown() override {
    FreeStringResources();
    qeltest::RemoveTree(dir_);
  }

  void LoadText(const std::string& contents) {
    std::string path = dir_ + "/QEL.txt";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the loader reads it. Binary mode writes "\r\n" exactly as given.
    std::ofstream(path, std::ios::binary) << contents;
    LoadStringResources(path.c_str());
  }

  // The text stored under id, or "<absent>".
  static std::string Text(Table table, int32_t id) {
    // The text starts as a non-null dummy pointer, so a miss that left it untouched would fail the
    // null check below.
    const char* text = reinterpret_cast<const char*>(1);
    int found = Lookup(table, id, &text);
    if (!found) {
      EXPECT_EQ(text, nullptr) << "a miss must write a null text";
      return "<absent>";
    }
    EXPECT_NE(text, nullptr);
    return text;
  }

  std::string dir_;
};

struct Expect {
  Table table;
  int32_t id;
  // kAbsent in text means the lookup must fail and write a null text.
  std::string text;  // "<absent>" when the number must not exist there
};

struct GrammarCase {
  const char* name;
  std::string file;
  std::vector<Expect> expects;
};

const std::string kAbsent = "<absent>";

// The file texts are C++ literals. "\\n" puts a backslash and an n in the file, which the loader
// turns into a line feed. "\\\n" puts a backslash before a real line end, which makes a
// continuation.
std::vector<GrammarCase> GrammarCases() {
  // Two notable cases: a keyword inside a quoted text moves the entry to that keyword's table, and
  // the MENU case 15 stores an empty text because nothing quoted follows MENU. In case 23, "\\\\n"
  // becomes backslash, backslash, n in the file, which reads back as one backslash and a line
  // feed.
  return {
      {"plain string", "1 \"Hello, player\"\n", {{kStr, 1, "Hello, player"}, {kMenu, 1, kAbsent}}},
      {"each keyword goes to its own table",
       "2 PIXMAP \"cards.xpm\"\n3 SOUND \"drop.wav\"\n4 MENU \"Quit\"\n",
       {{kPix, 2, "cards.xpm"}, {kSnd, 3, "drop.wav"}, {kMenu, 4, "Quit"}, {kStr, 2, kAbsent},
        {kStr, 3, kAbsent}, {kStr, 4, kAbsent}}},
      {"same number in every table is independent",
       "7 \"s\"\n7 PIXMAP \"p\"\n7 SOUND \"w\"\n7 MENU \"m\"\n",
       {{kStr, 7, "s"}, {kPix, 7, "p"}, {kSnd, 7, "w"}, {kMenu, 7, "m"}}},
      {"white space before the number, tab separator, negative number",
       "   \t5\t\"tabbed\"\n-12 \"negative\"\n",
       {{kStr, 5, "tabbed"}, {kStr, -12, "negative"}}},
      {"two blanks before the quote", "6  \"two\"\n", {{kStr, 6, "two"}}},
      {"blank lines anywhere", "\n\n8 \"a\"\n\n   \n9 \"b\"\n\n", {{kStr, 8, "a"}, {kStr, 9, "b"}}},
      {"comment lines and comment after the number",
       "// 10 \"not an entry\"\n11 // \"skipped\"\n12 \"kept // not a comment\"\n",
       {{kStr, 10, kAbsent}, {kStr, 11, kAbsent}, {kStr, 12, "kept // not a comment"}}},
      {"anything after the closing quote is ignored",
       "13 \"text\" // trailing note\n14 MENU \"item\"   more\n",
       {{kStr, 13, "text"}, {kMenu, 14, "item"}}},
      {"a keyword inside a plain string changes its kind",
       "15 \"Open the MENU bar\"\n16 \"A PIXMAP \"face.xpm\"\n",
       {{kStr, 15, kAbsent}, {kMenu, 15, ""}, {kStr, 16, kAbsent}, {kPix, 16, "face.xpm"}}},
      {"keywords are upper case only", "17 \"menu and Sound\"\n", {{kStr, 17, "menu and Sound"}}},
      {"PIXMAP is searched before SOUND and MENU",
       "18 SOUND \"a\" PIXMAP \"x\"\n",
       {{kSnd, 18, kAbsent}, {kPix, 18, "x"}}},
      {"plain strings keep padding, keyword entries lose it",
       "19 \"  padded  \"\n19 MENU \"  padded  \"\n",
       {{kStr, 19, "  padded  "}, {kMenu, 19, "padded"}}},
      {"the later line wins", "20 \"old\"\n20 \"new\"\n", {{kStr, 20, "new"}}},
      {"line-feed escape; other backslashes stay",
       "21 \"one\\ntwo\"\n22 \"tab\\there\"\n23 \"\\\\n\"\n",
       {{kStr, 21, "one\ntwo"}, {kStr, 22, "tab\\there"}, {kStr, 23, "\\\n"}}},
      {"continuation replaces the backslash with the next line",
       "24 \"first \\\nsecond\"\n25 \"x\"\n",
       {{kStr, 24, "first second"}, {kStr, 25, "x"}}},
      {"continuation trims white space after the opening quote",
       "26 \"   lead\\\ntail\"\n", {{kStr, 26, "leadtail"}}},
      {"continuation line keeps its own leading white space",
       "27 \"a\\\n   b\"\n", {{kStr, 27, "a   b"}}},
      {"continuation line is taken raw",
       "28 \"x\\\n// MENU 5 \"\n", {{kStr, 28, "x// MENU 5 "}, {kMenu, 28, kAbsent}}},
      {"several continuations",
       "29 \"a\\\nb\\\nc\"\n30 \"after\"\n", {{kStr, 29, "abc"}, {kStr, 30, "after"}}},
      {"backslash second to last keeps itself, the last character goes",
       "31 \"ab\\x\ncd\"\n", {{kStr, 31, "ab\\cd"}}},
      {"continuation of a keyword entry", "32 MENU \"New \\\nDeal\"\n", {{kMenu, 32, "New Deal"}}},
      {"continuation at the end of the file ends the text",
       "33 \"open\\", {{kStr, 33, "open\\"}}},
      {"carriage returns are trimmed", "34 \"dos\"\r\n35 MENU \"x\"\r\n",
       {{kStr, 34, "dos"}, {kMenu, 35, "x"}}},
      {"a line without a number is dropped",
       "36 \"one\"\nstray \"two\"\n\"three\"\n37 \"four\"\n",
       {{kStr, 36, "one"}, {kStr, 37, "four"}}},
      {"a line without an opening quote is dropped", "38 MENU\n39 nothing\n40 \"ok\"\n",
       {{kMenu, 38, kAbsent}, {kStr, 39, kAbsent}, {kStr, 40, "ok"}}},
      {"a number at the end of the file has no text", "41 \"x\"\n42", {{kStr, 41, "x"}, {kStr, 42, kAbsent}}},
      {"extreme numbers keep the tree in order",
       "-2147483648 \"min\"\n2147483647 \"max\"\n0 \"zero\"\n-1 \"m1\"\n1 \"p1\"\n",
       {{kStr, INT_MIN, "min"}, {kStr, INT_MAX, "max"}, {kStr, 0, "zero"}, {kStr, -1, "m1"}, {kStr, 1, "p1"}}},
      {"eight-bit text passes through", "43 \"Caf\xc3\xa9 \xe2\x80\xa6\"\n", {{kStr, 43, "Caf\xc3\xa9 \xe2\x80\xa6"}}},
  };
}

TEST_F(StringResourcesTest, GrammarTable) {
  for (const GrammarCase& c : GrammarCases()) {
    SCOPED_TRACE(c.name);
    LoadText(c.file);
    for (const Expect& e : c.expects) {
      EXPECT_EQ(Text(e.table, e.id), e.text) << "table " << e.table << " id " << e.id;
    }
    // Freeing between cases keeps one case's entries from satisfying or breaking the next case's
    // absent checks.
    FreeStringResources();
  }
}

TEST_F(StringResourcesTest, OnlyCommentsAndBlankLinesGiveEmptyTables) {
  LoadText("// nothing here\n\n   // indented comment\n\n");
  // The tables are GLib trees, and they exist with zero nodes even when the file has no entries.
  EXPECT_EQ(g_tree_nnodes(gStringTable), 0);
  EXPECT_EQ(g_tree_nnodes(gPixmapTable), 0);
  EXPECT_EQ(g_tree_nnodes(gMenuTable), 0);
  EXPECT_EQ(g_tree_nnodes(gSoundTable), 0);
  EXPECT_EQ(Text(kStr, 0), kAbsent);
}

TEST_F(StringResourcesTest, LongLines) {
  // Buffer arithmetic: an opening quote, 4095 characters and a closing quote make 4097 characters,
  // which are kept whole.
  const std::string fits(4095, 'a');  // quote + 4095 + quote = 4097 characters
  const std::string tooLong(5000, 'b');
  const std::string atLimit(4095, 'c');
  LoadText("1 \"" + fits + "\"\n" +
           "2 \"" + tooLong + "\"\n" +
           "3 \"after long\"\n" +
           // A backslash as the 4097th character: the continuation room is
           // one character, which takes only the rest of the same line.
           "4 \"" + atLimit + "\\\n" +
           "5 \"next\"\n");
  EXPECT_EQ(Text(kStr, 1), fits);
  // Only the first 4096 characters of the long text survive. The rest of that line is dropped, and
  // entry 3 is still read.
  EXPECT_EQ(Text(kStr, 2), std::string(4096, 'b'));
  EXPECT_EQ(Text(kStr, 3), "after long");
  // The backslash at the limit is lost along with the line end, so no continuation happens and
  // entry 5 is read as its own line.
  EXPECT_EQ(Text(kStr, 4), atLimit);
  EXPECT_EQ(Text(kStr, 5), "next");
}

TEST_F(StringResourcesTest, LookupsBeforeLoadAndAfterFreeFindNothing) {
  // Before any load the tables are null, and lookups still answer a miss.
  EXPECT_EQ(gStringTable, nullptr);
  EXPECT_EQ(Text(kStr, 1), kAbsent);
  LoadText("1 \"x\"\n1 MENU \"y\"\n");
  EXPECT_EQ(Text(kStr, 1), "x");
  FreeStringResources();
  EXPECT_EQ(gStringTable, nullptr);
  EXPECT_EQ(gPixmapTable, nullptr);
  EXPECT_EQ(gMenuTable, nullptr);
  EXPECT_EQ(gSoundTable, nullptr);
  EXPECT_EQ(Text(kStr, 1), kAbsent);
  EXPECT_EQ(Text(kMenu, 1), kAbsent);
}

TEST_F(StringResourcesTest, TextsStayPutWhileLoaded) {
  LoadText("1 \"first\"\n2 \"second\"\n");
  const char* before = nullptr;
  ASSERT_EQ(GetIndString(1, &before), 1);
  const char* again = nullptr;
  GetIndString(1, &again);
  EXPECT_EQ(before, again) << "lookups hand out the stored pointer, not a copy";
}

TEST_F(StringResourcesTest, CompareIntKeysOrdersBySign) {
  // GINT_TO_POINTER packs the int keys into pointers as the trees store them. The INT_MIN and
  // INT_MAX cases require the result's sign to follow the order even where the plain difference
  // overflows int32.
  auto cmp = [](int32_t a, int32_t b) { return CompareIntKeys(GINT_TO_POINTER(a), GINT_TO_POINTER(b)); };
  EXPECT_LT(cmp(3, 5), 0);
  EXPECT_GT(cmp(5, 3), 0);
  EXPECT_EQ(cmp(4, 4), 0);
  EXPECT_LT(cmp(INT_MIN, INT_MAX), 0);
  EXPECT_GT(cmp(INT_MAX, -1), 0);
}

TEST(StringResourcesDeathTest, MissingFileSaysSoAndEndsWithStatusOne) {
  // The threadsafe style runs the death test in a freshly started copy of the test program instead
  // of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The regex anchors require exactly these two lines and nothing else. Standard output is
  // redirected onto the error stream, which EXPECT_EXIT matches.
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the messages go to standard output
        LoadStringResources("/nonexistent-folder/QEL.txt");
      },
      ::testing::ExitedWithCode(1),
      "^Could not open string resource file : /nonexistent-folder/QEL.txt\nAborting program.\n$");
}

}  // namespace
