// The record-dump command, run as a process on files written by WIBKeyFile.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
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
  EXPECT_EQ(run.status, 1);  // settings of the wrong size: the start finds the file damaged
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

// A file the game wrote through play, at the preferences file's path:
// every part of the player's data, a deal with moves.  Its bytes.
Bytes WriteGamesFile() {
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
  return ReadFile(qeltest::PrefsFilePath());
}

// A file as the game writes it: every record is one the game stores, and
// each passes its check; a list longer than its count is told.
TEST(RecordsTool, NamesEveryRecordOfAFileTheGameWroteAndItsCheck) {
  WriteGamesFile();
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

// The entry of the first record of a type in a file's index, and where it
// lies in the file.
size_t EntryAt(const Bytes& file, int32_t type) {
  const uint32_t count = KeyFileCodec::GetU32(&file[2]);
  for (uint32_t n = 0; n < count; ++n) {
    const size_t at = KeyFileCodec::kHeaderSize + n * KeyFileCodec::kEntrySize;
    if (KeyFileCodec::DecodeEntry(&file[at]).type == type) return at;
  }
  ADD_FAILURE() << "no entry of type " << std::hex << type;
  return 0;
}

// The bytes of the first record of a type.
Bytes RecordOf(const Bytes& file, int32_t type) {
  const KeyFileCodec::Entry entry = KeyFileCodec::DecodeEntry(&file[EntryAt(file, type)]);
  return Bytes(file.begin() + entry.offset, file.begin() + entry.offset + entry.size);
}

// The output's last line, without its newline.
std::string LastLine(std::string out) {
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out.substr(out.rfind('\n') + 1);  // npos + 1 is 0
}

// After its listing the tool says what the game's start would do with the
// file, and exits 0 only when the start takes it whole.  Each damaged file
// here holds records that pass their own checks (but for the player the
// start drops, and the moves whose deal is lost): only the last line tells
// what the start would drop.  The records a damaged index or count leaves
// out are listed as the salvage reads them.
TEST(RecordsTool, SaysWhatTheGamesStartWouldDoWithTheFile) {
  const int32_t kPref = FourCharCode("pref"), kPlyr = FourCharCode("plyr"), kSave = FourCharCode("save");
  const Bytes saved = WriteGamesFile();
  const std::string path = std::string(std::getenv("HOME")) + "/a file";
  const int16_t playerID = int16_t(KeyFileCodec::DecodeEntry(&saved[EntryAt(saved, kPlyr)]).id);

  const std::string settings = "the window's size and place", player = "your statistics and options",
                    deal = "the deal in progress", moves = "the moves of the deal in progress",
                    lists = "the lists of won deals", backgrounds = "the background lists";
  const std::string all = settings + ", " + player + ", " + deal + ", " + moves + ", " + lists + ", " + backgrounds;
  auto damaged = [](const std::string& kept, const std::string& lost) {
    return "the game's start finds the file damaged, keeps a copy of it and makes a new file. Kept: " + kept +
           ". Lost: " + lost + ".";
  };
  auto rewrite = [&](int32_t type, int16_t id, const Bytes& bytes) {
    WIBKeyFile file;
    ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0, 0), 0);
    ASSERT_EQ(file.Write(type, id, int32_t(bytes.size()), bytes.data()), 0);
  };
  auto setCount = [&](uint32_t count) {
    Bytes bytes = saved;
    KeyFileCodec::PutU32(&bytes[2], count);
    WriteFile(path, bytes);
  };
  const uint32_t count = KeyFileCodec::GetU32(&saved[2]);

  struct Row {
    const char* file;
    std::function<void()> damage;
    int status;
    std::string last;
    std::vector<std::string> listed;  // in the listing too
    int failing = 0;                  // records failing their own check
  };
  const Row rows[] = {
      {"as the game wrote it", [] {}, 0, "the game's start takes the file whole", {}},
      {"with a deal no player names", [&] { rewrite(kSave, 777, RecordOf(saved, kSave)); }, 1,
       damaged(all, "a deal no player names"), {"\n'save' 777\n  check: passes\n"}},
      {"with the player of the wrong size, naming the deal and its moves",
       [&] {
         Bytes cut = RecordOf(saved, kPlyr);
         cut.pop_back();
         rewrite(kPlyr, playerID, cut);
       },
       1, damaged(settings + ", " + lists + ", " + backgrounds, player + ", " + deal + ", " + moves), {},
       3},  // the player, and the moves no player (of the right size) names
      {"holding the lists but not the settings",
       [&] {
         WIBKeyFile file;
         ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0, 0), 0);
         ASSERT_EQ(file.Delete(kPref, 0), 0);
       },
       1, damaged(player + ", " + deal + ", " + moves + ", " + lists + ", " + backgrounds, settings), {}},
      // The history's two records come last in key order.
      {"whose count leaves out the player's history", [&] { setCount(count - 2); }, 1, damaged(all, "nothing"),
       {"\n'undh' ", "\n'undm' "}},
      {"counting no record", [&] { setCount(0); }, 1, damaged(all, "nothing"), {"\n'pref' 0\n", "\n'plyr' "}},
      {"whose index puts the deal past the end of the file",
       [&] {
         Bytes bytes = saved;
         bytes[EntryAt(bytes, kSave)] ^= 0x80;
         WriteFile(path, bytes);
       },
       1, damaged(settings + ", " + player + ", " + lists + ", " + backgrounds, deal + ", " + moves),
       {"cannot be believed", "\n'plyr' " + std::to_string(playerID) + "\n  check: passes\n"},
       2},  // the moves, over no deal
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    WriteFile(path, saved);
    row.damage();
    const Bytes before = ReadFile(path);
    const ToolRun run = Tool("'" + path + "'");
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(LastLine(run.out), row.last);
    for (const std::string& listed : row.listed) EXPECT_NE(run.out.find(listed), std::string::npos) << listed;
    int failing = 0;
    for (size_t at = 0; (at = run.out.find("check: fails", at)) != std::string::npos; ++at) ++failing;
    EXPECT_EQ(failing, row.failing) << run.out;
    EXPECT_EQ(ReadFile(path), before);  // looked at, never changed
  }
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
  ToolRun run = Tool(quoted);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("\nheader or index damaged: record reaches past the end of the file\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(ReadFile(path), bytes);
}

// A tool that only reads a file makes nothing in the home of whoever runs
// it: not even the game's per-user folder.
TEST_F(RecordsToolTest, LeavesTheHomeAsItWas) {
  const std::string home = std::string(std::getenv("HOME")) + "/someone else";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  ToolRun run = Tool(quoted, false, "HOME='" + home + "' ");
  EXPECT_EQ(run.status, 1);  // told what a salvage would do, which it does not do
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
// a file of either version with bytes there is listed whole, and the start
// takes it whole.
TEST_F(RecordsToolTest, BytesPastTheCountAreNoDamage) {
  const Bytes junk = Pattern(48, 0xC3);
  const Bytes files[] = {
      Builder().Header(1, 1, 140).Entry(140, 10, "note", 0).Raw(junk).At(140).Raw(Pattern(10, 1)).At(156).bytes,
      Builder().U16(0).U32(1).U32(140).Entry(140, 16, "note", 0).Raw(junk).At(140).Raw(Pattern(16, 1)).bytes,
  };
  for (const Bytes& file : files) {
    WriteFile(path, file);
    ToolRun run = Tool(quoted);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("1 records"), std::string::npos) << run.out;
    EXPECT_EQ(LastLine(run.out), "the game's start takes the file whole");
    EXPECT_EQ(ReadFile(path), file);
  }
}

// Without the game's strings the last line still gives the verdict, and
// says where the names of what is kept and lost would be.
TEST_F(RecordsToolTest, WithoutTheGamesStringsTheVerdictStands) {
  const std::string empty = std::string(std::getenv("HOME")) + "/no data";
  ASSERT_EQ(mkdir(empty.c_str(), 0700), 0);
  ToolRun run = Tool(quoted, false, "QEL_DEMO_DATA='" + empty + "' ");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(LastLine(run.out), "the game's start finds the file damaged, keeps a copy of it and makes a new file "
                               "(what it keeps and loses is named in " + empty + "/QEL.txt, which cannot be read)");
}

}  // namespace
