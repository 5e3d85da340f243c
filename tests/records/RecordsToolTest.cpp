// The record-dump command, run as a process on files written by WIBKeyFile.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "framework/WIBKeyFile.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/PrefsFile.h"
#include "shell/WindowOperations.h"
#include "support/HeadlessGame.h"
#include "support/PrefsFiles.h"
#include "support/ProjectData.h"
#include "RecordFileBytes.h"

using namespace recordtest;

namespace {

struct ToolRun {
  int status;
  std::string out;
};

// Runs qel_records with the given (shell-quoted) arguments, after the given
// variable settings; stderr is captured instead of stdout when asked.
ToolRun Tool(const std::string& arguments, bool captureErrors = false, const std::string& settings = "") {
  std::string command = settings + std::string(QEL_TOOLS_DIR) + "/qel_records " + arguments +
                        (captureErrors ? " 2>&1 >/dev/null" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  ToolRun run{-1, ""};
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct RecordsToolTest : ::testing::Test {
  std::string path = std::string(std::getenv("HOME")) + "/prefs file";
  std::string quoted = "'" + path + "'";

  void SetUp() override {
    WIBKeyFile file;
    ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
    Bytes pref = Pattern(10, 0x41), wins = Pattern(24, 0), odd = Pattern(3, 0xFD);
    ASSERT_EQ(file.Write(FourCharCode("pref"), 0, 10, pref.data()), 0);
    ASSERT_EQ(file.Write(FourCharCode("Wins"), -2, 24, wins.data()), 0);
    ASSERT_EQ(file.Write(FourCharCode("\x90" "ABC"), 300, 3, odd.data()), 0);
  }
};

TEST_F(RecordsToolTest, ListsTheIndexOneLinePerRecord) {
  ToolRun run = Tool(quoted);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, run.out.find("\n\n") + 1),
            "version 1, 3 records, data start 140\n"
            "type           id     offset       size\n"
            "0x90414243    300        180          3\n"
            "'Wins'         -2        156         24\n"
            "'pref'          0        140         10\n");
  // Then each record: whether it passes the check the game makes before it
  // takes it up, and its fields, as far as its size allows.  No list is
  // read under the id -2.
  EXPECT_NE(run.out.find("\n'pref' 0\n  check: fails: preferences record of the wrong size\n"
                         "  (10 bytes; a sound record has 51264)\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n'Wins' -2\n  check: passes\n  count 66051 (5 readable)\n  seeds 4050607 8090a0b"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n0x90414243 300\n  (not a record of the game)\n"), std::string::npos);
}

// A file as the game writes it: every record is one the game stores, and
// each passes its check; a list longer than its count is told.
TEST(RecordsTool, NamesEveryRecordOfAFileTheGameWroteAndItsCheck) {
  {
    qeltest::UseProjectData();  // the built-in backgrounds of every list
    qeltest::HeadlessGame game;
    qeltest::LoadPlayerData();
    InitBackgroundCatalogue();
    game.Deal(kKlondikeGameType, 9, false);
    std::mt19937 random(3);
    for (int move = 0; move < 6; ++move) qeltest::MakeRandomMove(&random);
    SavePrefs();
    qeltest::UnloadPlayerData();
    gBackgroundCatalogue.Free();
    gBackgroundCatalogue = BackgroundCatalogue();
    qeltest::ReleaseProjectData();
  }
  const std::string path = qeltest::PrefsFilePath();
  ToolRun run = Tool("'" + path + "'");
  EXPECT_EQ(run.status, 0);
  for (const char* type : {"pref", "Wins", "plyr", "save", "undh", "undm", "bgPt", "bgPP", "bgGr"})
    EXPECT_NE(run.out.find("\n'" + std::string(type) + "' "), std::string::npos) << type;
  EXPECT_EQ(run.out.find("not a record of the game"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("check: fails"), std::string::npos) << run.out;

  {
    WIBKeyFile file;
    ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0, 0), 0);
    const Bytes longer = Builder().U32(1).U32(0xAB).U32(0xCD).bytes;
    ASSERT_EQ(file.Write(FourCharCode("Wins"), 5, int32_t(longer.size()), longer.data()), 0);
  }
  run = Tool("'" + path + "'");
  EXPECT_NE(run.out.find("\n'Wins' 5\n  check: fails: won-deal list longer than its count\n  count 1\n  seeds ab\n"),
            std::string::npos)
      << run.out;
}

TEST_F(RecordsToolTest, PrintsOneRecordInHex) {
  ToolRun plain = Tool("-p " + quoted + " pref 0");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, "4142434445464748494a\n");
  EXPECT_EQ(Tool("-p " + quoted + " 0x90414243 300").out, "fdfeff\n");

  ToolRun dump = Tool(quoted + " Wins -2");
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out,
            "00000000  00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f  |................|\n"
            "00000010  10 11 12 13 14 15 16 17                          |........|\n");
}

TEST_F(RecordsToolTest, ErrorsExitNonZeroWithAMessage) {
  struct Case {
    std::string arguments;
    int status;
    const char* message;
  };
  std::string missing = "'" + std::string(std::getenv("HOME")) + "/none'";
  const Case cases[] = {
      {missing, 1, "cannot open the file"},
      {quoted + " pref 1", 1, "no such record"},
      {quoted + " plyr 0", 1, "no such record"},
      {"", 2, "usage"},
      {"-p " + quoted, 2, "usage"},
      {quoted + " prefs 0", 2, "bad record type"},
      {quoted + " pref 40000", 2, "bad record id"},
      {quoted + " pref x", 2, "bad record id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ToolRun run = Tool(c.arguments, true);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
  // Looking never creates a file.
  EXPECT_TRUE(ReadFile(std::string(std::getenv("HOME")) + "/none").empty());
}

TEST_F(RecordsToolTest, DamagedFileIsReportedAndLeftAlone) {
  Bytes bytes = ReadFile(path);
  bytes.resize(150);  // cuts the last slots off
  WriteFile(path, bytes);
  ToolRun run = Tool(quoted, true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("damaged"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile(path), bytes);
}

// A tool that only reads a file makes nothing in the home of whoever runs
// it: not even the game's per-user folder.
TEST_F(RecordsToolTest, LeavesTheHomeAsItWas) {
  const std::string home = std::string(std::getenv("HOME")) + "/someone else";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  ToolRun run = Tool(quoted, false, "HOME='" + home + "' ");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("3 records"), std::string::npos) << run.out;
  DIR* folder = opendir(home.c_str());
  ASSERT_NE(folder, nullptr);
  std::vector<std::string> made;
  while (const dirent* entry = readdir(folder))
    if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") made.push_back(entry->d_name);
  closedir(folder);
  EXPECT_TRUE(made.empty()) << made.front();
}

// Whatever lies in the index area past the entries in use is no damage:
// a file of either version with bytes there is listed whole.
TEST_F(RecordsToolTest, BytesPastTheCountAreNoDamage) {
  const Bytes junk = Pattern(48, 0xC3);
  const Bytes files[] = {
      Builder().Header(1, 1, 140).Entry(140, 10, "pref", 0).Raw(junk).At(140).Raw(Pattern(10, 1)).At(156).bytes,
      Builder().U16(0).U32(1).U32(140).Entry(140, 16, "pref", 0).Raw(junk).At(140).Raw(Pattern(16, 1)).bytes,
  };
  for (const Bytes& file : files) {
    WriteFile(path, file);
    ToolRun run = Tool(quoted);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("1 records"), std::string::npos) << run.out;
    EXPECT_EQ(ReadFile(path), file);
  }
}

}  // namespace
