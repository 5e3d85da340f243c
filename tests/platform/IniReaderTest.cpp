/*
 * Tests the two configuration-file readers. tarn_loadconfigfile copies the entries above the first
 * section into the store and rejects the whole file on a bad entry line. When a section name is
 * cut off by the end of the file, it keeps the entries read before it. Problems are reported on
 * standard error, and missing or unreadable files are passed over. tarn_ini_open reads a file that
 * must start with a section, lets each section be walked with an iterator, and creates the file
 * when it is absent.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>

#include "PlatformTestUtil.h"
#include "platform/tarn.h"
#include "platform/tarn_ini.h"
#include "support/TestHome.h"

namespace {

using platformtest::ConfigKeys;
using platformtest::WriteFile;

struct IniFileTest : ::testing::Test {
  void SetUp() override {
    dir = qeltest::MakeTempDir("ini");
    path = dir + "/userprofile.txt";
    // A null default makes any key the file did not store read as null.
    tarn_setconfigdefault(nullptr);
  }
  void TearDown() override { qeltest::RemoveTree(dir); }

  // Loads content into the store and answers what went to standard error.
  std::string Load(const std::string& content) {
    WriteFile(path, content);
    ::testing::internal::CaptureStderr();
    tarn_loadconfigfile(path.c_str());
    return ::testing::internal::GetCapturedStderr();
  }

  std::string dir;
  std::string path;
};

// What a file stores: each listed key with its value, or absent (nullopt).
struct LoadCase {
  const char* name;
  std::string content;
  std::map<std::string, std::optional<std::string>> expected;
};

TEST_F(IniFileTest, StoresTheEntriesBeforeTheFirstSection) {
  // Both strings are longer than kTarnIniMaxText, so only their first kTarnIniMaxText characters
  // are stored.
  const std::string longValue(5000, 'x');
  const std::string longKey(3000, 'k');
  // Keys are trimmed on both sides. Values keep their leading blanks but lose trailing ones.
  // Anything after the first =, including #, ; or [, belongs to the value. In the last case the
  // value stops at the zero byte.
  const LoadCase cases[] = {
      {"only the top section counts",
       "nosound=1\n[video]\nfullscreen=1\n",
       {{"nosound", "1"}, {"fullscreen", std::nullopt}}},
      {"empty value", "key=\n", {{"key", ""}}},
      {"leading blank of a value stays", "key = 0\n", {{"key", " 0"}}},
      {"trailing blanks are cut", "key=1  \t\n", {{"key", "1"}}},
      {"blank-only value stays", "key=   \n", {{"key", "   "}}},
      {"blanks around the key", "   key  =yes\n", {{"key", "yes"}}},
      {"CRLF line ends", "a=1\r\nb = two words \r\n", {{"a", "1"}, {"b", " two words"}}},
      {"comments and blank lines", "# one\n; two\n\n  \nkey=on\n", {{"key", "on"}}},
      {"no comment after a value", "key=a=b #c ;d [e]\n", {{"key", "a=b #c ;d [e]"}}},
      {"last line without line end", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
      {"key cut off by the end of the file", "a=1\nunfinished", {{"a", "1"}, {"unfinished", std::nullopt}}},
      {"later line wins", "key=1\nKEY=2\n", {{"key", "2"}}},
      {"over-long value is cut", "k=" + longValue + "\nnext=1\n",
       {{"k", std::string(kTarnIniMaxText, 'x')}, {"next", "1"}}},
      {"over-long key is cut", longKey + "=v\n", {{std::string(kTarnIniMaxText, 'k'), "v"}}},
      {"bytes of any value", std::string("\x01\x02=\xfe\xff\0z\n", 8), {{"\x01\x02", "\xfe\xff"}}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // names points into the keys of c.expected, which live as long as c, so the pointers stay
    // valid for both removal loops.
    std::vector<const char*> names;
    for (const auto& [key, value] : c.expected) names.push_back(key.c_str());
    ConfigKeys keys{};
    // Keys are removed before and after each case so one case's entries cannot satisfy or spoil
    // another's checks.
    for (const char* key : names) tarn_removeconfig(key);

    EXPECT_EQ(Load(c.content), "");
    for (const auto& [key, value] : c.expected) {
      const char* stored = tarn_getconfig(key.c_str());
      if (value) {
        // Only the first 20 characters go into the message, since one key is 3000 long.
        ASSERT_NE(stored, nullptr) << key.substr(0, 20);
        EXPECT_EQ(std::string(stored), *value);
      } else {
        EXPECT_EQ(stored, nullptr) << key;
      }
    }
    for (const char* key : names) tarn_removeconfig(key);
  }
}

TEST_F(IniFileTest, ParseErrorsRejectTheWholeFile) {
  ConfigKeys keys{"good", "after"};
  // The fourth line of the file has no = sign. The error rejects the file as a whole, so even good
  // from its first line is not stored.
  EXPECT_EQ(Load("good=1\n\n# note\nbad line\nafter=1\n"),
            "Parse error in " + path + " on line 4: end of line before rvalue\n");
  EXPECT_EQ(tarn_getconfig("good"), nullptr);
  EXPECT_EQ(tarn_getconfig("after"), nullptr);

  // Binary junk: a zero byte starts a key that a line end then cuts short.
  std::string junk;
  for (int i = 0; i < 512; i++) junk += static_cast<char>(i & 0xff);
  EXPECT_EQ(Load(junk), "Parse error in " + path + " on line 1: end of line before rvalue\n");
}

TEST_F(IniFileTest, UnterminatedSectionNameKeepsWhatWasRead) {
  ConfigKeys keys{"a", "b"};
  // Loading stops at the cut-off section name but keeps a, which was read before it. This message
  // carries no line number.
  EXPECT_EQ(Load("a=1\r\n[video\nb=2\n"),
            "Parse error in " + path + ": end of file reached while in section name.\n");
  EXPECT_STREQ(tarn_getconfig("a"), "1");
  EXPECT_EQ(tarn_getconfig("b"), nullptr);
}

TEST_F(IniFileTest, MissingAndUnreadableFilesAreSkippedSilently) {
  ConfigKeys keys{"a"};
  ::testing::internal::CaptureStderr();
  tarn_loadconfigfile((dir + "/missing.txt").c_str());
  // A folder where the file should be cannot be read as a file, and it must also produce no
  // message.
  mkdir(path.c_str(), 0700);  // a folder in place of the file
  tarn_loadconfigfile(path.c_str());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(access((dir + "/missing.txt").c_str(), F_OK), -1) << "a missing file must not be made";
}

TEST_F(IniFileTest, StrictFileNeedsSectionsAndIsCreatedWhenMissing) {
  WriteFile(path, "[Video]\nmode = 2\n; note\ndepth=24\n[Sound]\nmode=off\n");
  TarnIniFile* file = tarn_ini_open(path.c_str(), 0);
  ASSERT_NE(file, nullptr);
  // Section names match in any case, so video finds [Video]. The value " 2" keeps its leading
  // blank, the comment line is skipped, and iteration stops at the next section, so the Sound
  // entries are never reached.
  TarnIniIterator it = tarn_ini_iterator(file, "video");
  const char* key = nullptr;
  const char* value = nullptr;
  ASSERT_EQ(tarn_ini_iterget(&it, &key, &value), 1);
  EXPECT_STREQ(key, "mode");
  EXPECT_STREQ(value, " 2");
  ASSERT_EQ(tarn_ini_iternext(&it), 1);
  ASSERT_EQ(tarn_ini_iterget(&it, &key, &value), 1);
  EXPECT_STREQ(key, "depth");
  EXPECT_EQ(tarn_ini_iternext(&it), 0);
  EXPECT_EQ(tarn_ini_iterget(&it, &key, &value), 0);
  TarnIniIterator none = tarn_ini_iterator(file, "network");
  EXPECT_EQ(tarn_ini_iterget(&none, &key, &value), 0);
  tarn_ini_close(file);

  // An entry before any section makes the file fail to open. The leading blank line makes that
  // entry the file's second line.
  WriteFile(path, "\ntop=1\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(tarn_ini_open(path.c_str(), 0), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Parse error at beginning of " + path + " INI file (line 2)!\n");

  const std::string fresh = dir + "/fresh.ini";
  // Unlike tarn_loadconfigfile, opening creates an absent file, but only when its folder exists.
  file = tarn_ini_open(fresh.c_str(), 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(access(fresh.c_str(), F_OK), 0);
  tarn_ini_close(file);
  EXPECT_EQ(tarn_ini_open((dir + "/no/such/folder.ini").c_str(), 0), nullptr);
}

}  // namespace
