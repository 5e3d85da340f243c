// Saving in the real program, as a player meets it: a damaged file kept
// aside at the start with everything sound brought back, a save that fails
// told once with the last good save kept for the next start, the end asked
// by a signal saving as Quit does, and the program killed at any write of a
// save leaving a file that holds together: as it was before the save or as
// it is after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/SavedGameCodec.h"
#include "framework/KeyFileCodec.h"
#include "framework/WIBKeyFile.h"
#include "shell/PlayerCodec.h"
#include "shell/dialogs/DialogKit.h"
#include "support/PrefsFiles.h"
#include "support/ProgramUnderX.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/WindowShots.h"

namespace {

using Bytes = std::vector<uint8_t>;
using qeltest::TitleMatch;

// The longest wait for one step: a program that does not come to it fails
// the test well within a minute.
const int kTimeoutMs = 30000;
// Longer than the quit picture shows, shorter than the waits for windows.
const int kEndMs = 20000;
const char kFileName[] = "QEL Preferences";
// Titles: an alert, the question before a deal is abandoned, the results.
enum : int32_t { kAlertTitle = 9724, kAbandonTitle = 9710, kResultsTitle = 701 };

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// True while the process runs (it is not reaped here).
bool Running(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Waits while the process runs for the condition; false when it ended or
// the time ran out first.
bool WhileRunning(pid_t pid, const std::function<bool()>& done, int timeoutMs = kTimeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Running(pid)) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The visible window with the title, looked for while the process runs.
unsigned long WindowWhileRunning(pid_t pid, const std::string& title, TitleMatch match) {
  unsigned long window = 0;
  WhileRunning(pid, [&] { return (window = qeltest::WaitForWindowTitled(title, 0, match)) != 0; });
  return window;
}

// The process's wait status once it ended, -1 when it went on for timeoutMs.
int WaitForEnd(pid_t& pid, int timeoutMs = kTimeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid = -1;
  return status;
}
bool EndedCleanly(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// The lines of one record in what qel_records prints: from its heading
// ("'save' 1234", after the table of contents, whose lines have more blanks)
// to the next blank line.
std::string Section(const std::string& records, const std::string& heading) {
  size_t at = records.find("\n" + heading + " ");
  while (at != std::string::npos && records[at + heading.size() + 2] == ' ') at = records.find("\n" + heading + " ", at + 1);
  if (at == std::string::npos) return "";
  return records.substr(at + 1, records.find("\n\n", at + 1) - at - 1);
}
// The number after `field` in a section, or -1.
long Field(const std::string& section, const std::string& field) {
  const size_t at = section.find("  " + field + " ");
  return at == std::string::npos ? -1 : std::strtol(section.c_str() + at + field.size() + 3, nullptr, 10);
}

class Saving : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = qeltest::MissingXdotoolDisplay();
    if (!missing.empty()) GTEST_SKIP() << missing;
    dir_ = qeltest::MakeTempDir("saving");
    path_ = qeltest::PrefsFilePath();
    ASSERT_TRUE(qeltest::WritePlayerOnlyPrefs(qeltest::PlainTablePlayer()));
  }
  void TearDown() override {
    // A program still running ends on TERM as Quit ends it.
    EXPECT_TRUE(qeltest::StopProgram(pid_)) << "the program had to be killed";
    EXPECT_TRUE(qeltest::StopProgram(second_)) << "the second copy had to be killed";
    qeltest::RemoveTree(dir_);
  }

  // Starts the program and waits until its deal is on the table.
  ::testing::AssertionResult Start() {
    pid_ = qeltest::StartProgram();
    if (pid_ <= 0) return ::testing::AssertionFailure() << "the program did not start";
    return TakeMainWindow();
  }
  // Waits until the program's main window shows its deal, and gives it the
  // keyboard.
  ::testing::AssertionResult TakeMainWindow() {
    window_ = qeltest::WaitForMainWindow(pid_, "", kTimeoutMs, [&] { return Running(pid_); });
    if (!window_) return ::testing::AssertionFailure() << "the program showed no window";
    const ::testing::AssertionResult focused = qeltest::RunTool("xdotool windowfocus --sync " + std::to_string(window_));
    if (!focused) return focused;
    if (!qeltest::WaitForFirstDeal(window_))
      return ::testing::AssertionFailure() << "no deal: " << qeltest::WindowTitle(window_);
    return ::testing::AssertionSuccess();
  }
  // The table without the toolbar corner, once everything sent is handled.
  std::string Shoot() {
    EXPECT_TRUE(qeltest::WaitUntilIdle(window_)) << "the program did not get to its events";
    return qeltest::ShootTableWithoutToolbar(std::to_string(window_), dir_ + "/window.ppm");
  }
  // Presses the key; the table once the program has handled it.
  std::string Key(const char* key) {
    EXPECT_TRUE(qeltest::RunTool(std::string("xdotool key ") + key));
    return Shoot();
  }
  // Presses the key and waits until the program has handled it.
  void Press(const char* key) {
    EXPECT_TRUE(qeltest::RunTool(std::string("xdotool key ") + key));
    EXPECT_TRUE(qeltest::WaitUntilIdle(window_)) << "the program did not get to its events";
  }
  // Answers the dialog with the title with Return; false when none came.
  bool Answer(const std::string& title, TitleMatch match = TitleMatch::kWhole) {
    const unsigned long dialog = WindowWhileRunning(pid_, title, match);
    if (!dialog) return false;
    qeltest::RestPointerOn(dialog);
    if (!qeltest::RunTool("xdotool key Return")) return false;
    return WhileRunning(pid_, [&] { return qeltest::WaitUntilNoWindowTitled(title, 0, match); });
  }
  // Waits while the program runs until it has handled everything sent to it.
  bool Idle() { return WhileRunning(pid_, [&] { return qeltest::WaitUntilIdle(window_, 200); }); }
  // Game > New Deal, with the deal's abandon confirmed; its results are seen
  // (or left showing).
  bool NewDeal(bool closeResults = true) {
    if (!Idle() || !qeltest::RunTool("xdotool key F10")) return false;
    if (!WhileRunning(pid_, [] { return qeltest::WaitForPopupWindow(0) != 0; })) return false;
    // The menu opens with no item chosen: Down goes to the first.
    if (!qeltest::RunTool("xdotool key --delay 60 Down Return")) return false;
    if (!Answer(StringText(kAbandonTitle))) return false;
    const std::string results = StringText(kResultsTitle);
    if (closeResults) return Answer(results, TitleMatch::kPart);
    return WindowWhileRunning(pid_, results, TitleMatch::kPart) != 0;
  }
  // Closes the window as its close box does; a success once the program
  // ended with status 0.  The quit picture, shown before the last save, is
  // clicked away (it would stay five seconds); an alert after it would keep
  // the program waiting.
  ::testing::AssertionResult Close() {
    if (!qeltest::WaitUntilIdle(window_, kTimeoutMs))
      return ::testing::AssertionFailure() << "the program did not get to its events";
    if (!qeltest::RequestWindowClose(window_)) return ::testing::AssertionFailure() << "no display";
    qeltest::ClickOtherWindow(pid_, window_, kEndMs);
    const int status = WaitForEnd(pid_, kEndMs);
    if (status < 0) return ::testing::AssertionFailure() << "the program did not end (an alert waits?)";
    if (!EndedCleanly(status)) return ::testing::AssertionFailure() << "the program ended with status " << status;
    return ::testing::AssertionSuccess();
  }
  // The per-user folder as its links resolve.
  std::string RealFolder() {
    const std::string folder = path_.substr(0, path_.rfind('/'));
    char real[PATH_MAX];
    return realpath(folder.c_str(), real) ? real : folder;
  }
  std::string Records() { return qeltest::CommandOutput(std::string(QEL_TOOLS_DIR) + "/qel_records '" + path_ + "'"); }

  pid_t pid_ = -1;
  pid_t second_ = -1;  // a second copy beside the first
  unsigned long window_ = 0;
  std::string dir_, path_;
};

TEST_F(Saving, ADamagedFileIsKeptAsItWasAndWhatIsSoundComesBack) {
  ASSERT_TRUE(Start());
  for (int turn = 0; turn < 4; ++turn) Press("space");
  const std::string table = Shoot();
  ASSERT_TRUE(Close());
  const std::string before = Records();
  Bytes cut = ReadBytes(path_);
  cut.pop_back();
  WriteBytes(path_, cut);

  pid_ = qeltest::StartProgram();
  ASSERT_TRUE(Answer(StringText(kAlertTitle))) << "no alert told of the damage";
  ASSERT_TRUE(TakeMainWindow());
  EXPECT_TRUE(Shoot() == table) << "the deal in progress is not the one left";
  ASSERT_TRUE(Close());

  EXPECT_EQ(ReadBytes(path_ + ".damaged-1"), cut) << "the damaged file, kept as it was";
  const std::string after = Records();
  for (const char* record : {"'save'", "'Wins' 10", "'Wins' 12", "'bgGr'"})
    EXPECT_EQ(Section(after, record), Section(before, record)) << record;
  const std::string player = Section(before, "'plyr'");
  ASSERT_FALSE(player.empty());
  const size_t playedAt = player.find("  played ");
  ASSERT_NE(playedAt, std::string::npos) << player;
  const std::string played = player.substr(playedAt, player.find('\n', playedAt) - playedAt);
  EXPECT_NE(Section(after, "'plyr'").find(played), std::string::npos) << "the statistics";
}

TEST_F(Saving, AFileThatCannotBeReadIsNotDamageAndIsLeftAsItIs) {
  if (!qeltest::RunTool("strace -V >/dev/null 2>&1")) GTEST_SKIP() << "no strace";
  ASSERT_TRUE(Start());
  Press("space");
  ASSERT_TRUE(Close());
  const Bytes saved = ReadBytes(path_);

  // The first read of the file fails as a failing disk makes it fail.
  std::vector<std::string> strace{"strace", "-f", "-q", "-o", "/dev/null"};
  for (const std::string& name : {path_, RealFolder() + "/" + kFileName}) strace.insert(strace.end(), {"-P", name});
  strace.insert(strace.end(), {"-e", "trace=read", "-e", "inject=read:error=EIO:when=1"});
  pid_ = qeltest::StartProgramUnder(strace);
  ASSERT_TRUE(Answer(StringText(kAlertTitle))) << "not told that nothing is saved";
  window_ = WindowWhileRunning(pid_, " deal of ", TitleMatch::kPart);
  ASSERT_NE(window_, 0u) << "the program showed no deal";
  ASSERT_TRUE(qeltest::RunTool("xdotool windowfocus --sync " + std::to_string(window_)));
  Press("space");
  ASSERT_TRUE(Close());
  EXPECT_EQ(ReadBytes(path_), saved) << "the file was written over";
  struct stat info;
  EXPECT_NE(lstat((path_ + ".damaged-1").c_str(), &info), 0) << "taken for damage";
}

TEST_F(Saving, AFailedSaveIsToldOnceAndTheNextStartOpensTheLastGoodOne) {
  ASSERT_TRUE(Start());
  std::vector<std::string> tables{Shoot()};
  for (int turn = 1; turn <= 2; ++turn) tables.push_back(Key("space"));
  ASSERT_TRUE(Close());

  ASSERT_TRUE(Start());
  ASSERT_TRUE(Shoot() == tables[2]);
  Press("space");
  // From here on nothing can take the file's place: the place where the
  // new file is written first is taken.
  ASSERT_EQ(mkdir((path_ + ".new").c_str(), 0700), 0);
  ASSERT_TRUE(NewDeal());
  ASSERT_TRUE(Answer(StringText(kAlertTitle))) << "the failed save was not told";
  ASSERT_TRUE(Close()) << "a second alert, or an unclean end";
  ASSERT_EQ(rmdir((path_ + ".new").c_str()), 0);

  ASSERT_TRUE(Start());
  EXPECT_TRUE(Shoot() == tables[2]) << "not the last good save";
  EXPECT_TRUE(Key("BackSpace") == tables[1]);
  EXPECT_TRUE(Key("BackSpace") == tables[0]);
  EXPECT_TRUE(Close());
}

TEST_F(Saving, TerminateAndInterruptSaveAndEndAsQuitDoesAlsoWhileADialogWaits) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    ASSERT_TRUE(Start());
    const std::string before = Shoot();
    const std::string after = Key("space");
    ASSERT_EQ(kill(pid_, sig), 0);
    ASSERT_TRUE(EndedCleanly(WaitForEnd(pid_)));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Shoot() == after) << "the move was not kept";
    EXPECT_TRUE(Key("BackSpace") == before) << "the move cannot be taken back";
    ASSERT_TRUE(Close());
  }
  // Asked to end while a dialog waits (the results of an abandoned deal):
  // the dialog ends as if answered, the new deal follows and is saved with
  // the abandoned deal's result, and the program ends.
  ASSERT_TRUE(Start());
  Press("space");
  ASSERT_TRUE(NewDeal(false));
  ASSERT_EQ(kill(pid_, SIGTERM), 0);
  ASSERT_TRUE(EndedCleanly(WaitForEnd(pid_)));
  const std::string player = Section(Records(), "'plyr'");
  EXPECT_NE(player.find("  played             0 0 0 0 0 0 0 0 0 0 0 0 1 "), std::string::npos) << player;
  ASSERT_TRUE(Start());
  EXPECT_NE(qeltest::WindowTitle(window_).find("2nd deal"), std::string::npos) << qeltest::WindowTitle(window_);
  ASSERT_TRUE(Close());
}

// The program's first start, a stock turn, a New Deal (the abandoned deal
// counted) and a quit, killed at the n-th call of a system call that writes
// the file (or the new file that takes its place), for every n.  After each
// kill the file holds together: the statistics count the abandoned deal
// only beside the new deal (never beside the abandoned one, which would come
// back to be counted again), a history belongs to the deal beside it, and
// the next start finds nothing damaged.  One test a kind of call, so that
// the kinds run beside each other.
struct KillCase {
  const char* name;
  const char* calls;  // strace's names for the kind
  // Kills at the least: the file is made with one write and one link, and
  // the saves of a first start, a New Deal (the abandoned deal's and the new
  // one's) and a quit write and rename once each.
  int least;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillAtAnyWrite : public Saving, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillAtAnyWrite, LeavesTheFileAsBeforeOrAfterTheSave) {
  if (!qeltest::RunTool("strace -V >/dev/null 2>&1")) GTEST_SKIP() << "no strace";
  const std::string call = GetParam().calls;
  int kills = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(call + " #" + std::to_string(n));
    ASSERT_EQ(std::system(("rm -f '" + path_ + "'*").c_str()), 0);  // a first start
    const std::string log = dir_ + "/strace.log";
    std::vector<std::string> strace{"strace", "-f", "-q", "-o", log};
    // The file by the name the program gives it, and by the one its
    // descriptors resolve to; and the new file that takes its place.
    for (const std::string& name : {path_, RealFolder() + "/" + kFileName})
      for (const char* suffix : {"", ".new"}) strace.insert(strace.end(), {"-P", name + suffix});
    strace.insert(strace.end(), {"-e", "trace=" + call, "-e",
                                 "inject=" + call + ":signal=KILL:when=" + std::to_string(n)});
    pid_ = qeltest::StartProgramUnder(strace);
    ASSERT_GT(pid_, 0);
    window_ = WindowWhileRunning(pid_, " deal of ", TitleMatch::kPart);
    // The first deal, once it is saved: the one the New Deal abandons.
    long firstSeed = -1;
    if (window_ && Idle()) firstSeed = Field(Section(Records(), "'save'"), "seed");
    if (window_ &&
        qeltest::RunTool("xdotool windowfocus --sync " + std::to_string(window_) + " key space >/dev/null 2>&1") &&
        NewDeal() && Idle())
      qeltest::RequestWindowClose(window_);
    const int status = WaitForEnd(pid_);
    ASSERT_GE(status, 0) << "the program neither ended nor was killed";
    std::stringstream traced;
    traced << std::ifstream(log).rdbuf();
    if (traced.str().find("killed by SIGKILL") == std::string::npos) {
      EXPECT_TRUE(EndedCleanly(status)) << traced.str();
      break;  // every call of this kind has had its kill
    }
    ++kills;

    const std::string records = Records();
    const std::string save = Section(records, "'save'"), history = Section(records, "'undh'"),
                      moves = Section(records, "'undm'"), player = Section(records, "'plyr'");
    const size_t seedAt = moves.find(", seed ");
    if (seedAt != std::string::npos && !save.empty()) {
      EXPECT_EQ(std::strtoul(moves.c_str() + seedAt + 7, nullptr, 10), static_cast<unsigned long>(Field(save, "seed")))
          << "a history beside another deal\n" << records;
    }
    if (!player.empty()) {
      std::istringstream playedLine(player.substr(player.find("  played ") + 9));
      long played = 0;
      for (int type = 0; type <= 12; ++type) playedLine >> played;  // Klondike is type 12
      if (played == 1) {
        EXPECT_NE(Field(save, "seed"), firstSeed) << "the abandoned deal counted, yet kept\n" << records;
        EXPECT_TRUE(Field(history, "count") == 0 && Field(history, "moveMade") == 0)
            << "the new deal's history holds moves\n" << records;
      }
    }

    // The next start finds a file that holds together: it comes to its
    // deal with nothing asked (an alert would hold the start).
    pid_ = qeltest::StartProgram();
    const unsigned long main = qeltest::WaitForMainWindow(pid_, "", kEndMs, [&] { return Running(pid_); });
    EXPECT_TRUE(main != 0 && qeltest::WaitForTitle(main, " deal of ", kEndMs))
        << "the next start did not come to its deal\n" << records;
    EXPECT_TRUE(qeltest::StopProgram(pid_)) << "the next start did not end on TERM";
    pid_ = -1;
  }
  EXPECT_GE(kills, GetParam().least) << "fewer kills than the file's making and the saves make";
}

INSTANTIATE_TEST_SUITE_P(Saving, KillAtAnyWrite,
                         ::testing::Values(KillCase{"write", "write", 5},
                                           KillCase{"rename", "rename,renameat,renameat2", 4},
                                           KillCase{"link", "link,linkat", 1}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

// Where the index entry of the first record of a type lies in a file's
// bytes, or 0.
size_t EntryAt(const Bytes& file, int32_t type) {
  const uint32_t count = KeyFileCodec::GetU32(&file[2]);
  for (size_t at = KeyFileCodec::kHeaderSize; at < KeyFileCodec::kHeaderSize + count * KeyFileCodec::kEntrySize;
       at += KeyFileCodec::kEntrySize) {
    const KeyFileCodec::Entry entry = KeyFileCodec::DecodeEntry(&file[at]);
    if (entry.type == type) return at;
  }
  return 0;
}
uint32_t OffsetOf(const Bytes& file, int32_t type) { return KeyFileCodec::GetU32(&file[EntryAt(file, type)]); }

// Damage that leaves the file's structure whole, in a file the program
// wrote after four stock turns: each is kept as a copy and told, and the
// start after the one that told it finds nothing more to copy.  One test a
// damage, so that they run beside each other.
struct WholeDamageCase {
  const char* name;
  void (*damage)(Bytes& file);
};
void PrintTo(const WholeDamageCase& c, std::ostream* os) { *os << c.name; }

class DamageThatLeavesTheStructureWhole : public Saving, public ::testing::WithParamInterface<WholeDamageCase> {};

TEST_P(DamageThatLeavesTheStructureWhole, IsKeptAndToldOnce) {
  ASSERT_TRUE(Start());
  for (int turn = 0; turn < 4; ++turn) Press("space");
  ASSERT_TRUE(Close());
  Bytes damaged = ReadBytes(path_);
  ASSERT_NE(EntryAt(damaged, FourCharCode("undm")), 0u);
  GetParam().damage(damaged);
  ASSERT_NE(damaged, ReadBytes(path_));
  WriteBytes(path_, damaged);

  pid_ = qeltest::StartProgram();
  ASSERT_TRUE(Answer(StringText(kAlertTitle))) << "the damage was not told";
  ASSERT_TRUE(TakeMainWindow());
  ASSERT_TRUE(Close());
  EXPECT_EQ(ReadBytes(path_ + ".damaged-1"), damaged) << "the damaged file, kept as it was";

  // An alert would hold the start before its deal.
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Close());
  struct stat info;
  EXPECT_NE(lstat((path_ + ".damaged-2").c_str(), &info), 0) << "a second copy at the next start";
}

INSTANTIATE_TEST_SUITE_P(
    Saving, DamageThatLeavesTheStructureWhole,
    ::testing::Values(
        WholeDamageCase{"AByteOfThePlayersDealId",
                        [](Bytes& f) { f[OffsetOf(f, FourCharCode("plyr")) + PlayerCodec::kSaveIDAt + 1] ^= 1; }},
        WholeDamageCase{"AByteOfThePlayersHistoryId",
                        [](Bytes& f) { f[OffsetOf(f, FourCharCode("plyr")) + PlayerCodec::kUndoIDAt + 1] ^= 1; }},
        WholeDamageCase{"TheRecordCountOneLower",
                        [](Bytes& f) { KeyFileCodec::PutU32(&f[2], KeyFileCodec::GetU32(&f[2]) - 1); }},
        WholeDamageCase{"ThePlayersEntryOnThePreferencesRecord",
                        [](Bytes& f) {
                          KeyFileCodec::PutU32(&f[EntryAt(f, FourCharCode("plyr"))], OffsetOf(f, FourCharCode("pref")));
                        }},
        WholeDamageCase{"TheDealsEntryAByteLate",
                        [](Bytes& f) {
                          KeyFileCodec::PutU32(&f[EntryAt(f, FourCharCode("save"))], OffsetOf(f, FourCharCode("save")) + 1);
                        }},
        WholeDamageCase{"AHistoryThatFailsItsChecks",
                        [](Bytes& f) { f[OffsetOf(f, FourCharCode("undh")) + 7] = 0x7F; }},  // its position
        WholeDamageCase{"ADealOfAGameThisProgramDoesNotPlay",
                        [](Bytes& f) { f[OffsetOf(f, FourCharCode("save"))] ^= 0x20; }},  // "klondike"
        WholeDamageCase{"ADealInPilesItsGameLacks",
                        [](Bytes& f) {
                          // The stock's cards go to the block of pile 41.
                          const size_t piles = OffsetOf(f, FourCharCode("save")) + SavedGameCodec::kPilesAt;
                          std::swap_ranges(&f[piles], &f[piles + SavedGameCodec::kPileBlockSize],
                                           &f[piles + 40 * SavedGameCodec::kPileBlockSize]);
                        }}),
    [](const ::testing::TestParamInfo<WholeDamageCase>& info) { return info.param.name; });

// Killed while the alert of a damaged file waits (a crash, a power cut),
// the program has already put in its place a new file holding all that a
// save writes, the settings and every list of won deals among them, even
// where the damaged file's could not be carried over: the next start finds
// nothing damaged, and one damage is told once.
TEST_F(Saving, KilledWhileTheDamageIsToldTheNextStartFindsNothingDamaged) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Close());
  Bytes damaged = ReadBytes(path_);
  for (int32_t type : {FourCharCode("pref"), FourCharCode("Wins")})
    KeyFileCodec::PutU32(&damaged[EntryAt(damaged, type)], uint32_t(damaged.size()));  // past the end
  WriteBytes(path_, damaged);

  pid_ = qeltest::StartProgram();
  ASSERT_NE(WindowWhileRunning(pid_, StringText(kAlertTitle), TitleMatch::kWhole), 0u) << "the damage was not told";
  ASSERT_EQ(kill(pid_, SIGKILL), 0);
  ASSERT_GE(WaitForEnd(pid_, kEndMs), 0);
  pid_ = -1;
  EXPECT_EQ(ReadBytes(path_ + ".damaged-1"), damaged) << "the damaged file, kept as it was";

  // An alert would hold the start before its deal.
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Close());
  struct stat info;
  EXPECT_NE(lstat((path_ + ".damaged-2").c_str(), &info), 0) << "a second copy at the next start";
}

// Asked to end while an alert of the start-up waits (a second copy finds
// the player's folder taken): the alert closes and the program ends.
TEST_F(Saving, TerminateWhileAStartUpAlertWaitsEndsTheProgram) {
  ASSERT_TRUE(Start());
  second_ = qeltest::StartProgram();
  ASSERT_NE(WindowWhileRunning(second_, StringText(kAlertTitle), TitleMatch::kWhole), 0u) << "no alert";
  ASSERT_EQ(kill(second_, SIGTERM), 0);
  const int status = WaitForEnd(second_, 10000);  // the one that ignores the signal is killed at the end
  EXPECT_TRUE(EndedCleanly(status)) << "status " << status;
  EXPECT_TRUE(Close()) << "the first copy";
}

// A preferences file kept as a symbolic link stays one: saves replace the
// file it names.
TEST_F(Saving, APreferencesFileThatIsALinkStaysALink) {
  ASSERT_TRUE(Start());
  Press("space");
  ASSERT_TRUE(Close());
  const std::string kept = dir_ + "/elsewhere";
  ASSERT_EQ(mkdir(kept.c_str(), 0700), 0);
  ASSERT_EQ(rename(path_.c_str(), (kept + "/prefs").c_str()), 0);
  ASSERT_EQ(symlink((kept + "/prefs").c_str(), path_.c_str()), 0);
  const Bytes before = ReadBytes(kept + "/prefs");

  ASSERT_TRUE(Start());
  const std::string table = Key("space");
  ASSERT_TRUE(Close());
  struct stat info;
  ASSERT_EQ(lstat(path_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced";
  EXPECT_NE(ReadBytes(kept + "/prefs"), before) << "the file the link names got no save";
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Shoot() == table) << "the last move did not come back";
  ASSERT_TRUE(Close());
}

// A per-user folder that takes no new file is told at the start, once; the
// game then plays without saving and ends cleanly.
// Nothing can be saved there, but the player's own file is shown for the
// session, and left as it is; one holding a record the loaders would drop
// is not shown (the session starts from the defaults), and is left as it
// is too.
TEST_F(Saving, AFolderThatTakesNoNewFileIsToldAtTheStart) {
  ASSERT_TRUE(Start());
  Press("space");
  ASSERT_TRUE(Close());
  {
    // The player has played 33 deals: the deal on the table is the 34th.
    const int32_t kPlyr = FourCharCode("plyr");
    WIBKeyFile file;
    ASSERT_EQ(file.Open(path_.c_str(), kKeyFileWritable | kKeyFileNoCreate, 0, 0), 0);
    int16_t id = 0;
    ASSERT_EQ(file.GetIndID(kPlyr, 0, &id), 0);
    Bytes player(kPlayerRecordSize);
    ASSERT_EQ(file.Read(kPlyr, id, player.data()), 0);
    KeyFileCodec::PutU32(&player[PlayerCodec::kStatisticsAt + 4 * (23 + 12)], 33);  // Klondike's played count
    ASSERT_EQ(file.Write(kPlyr, id, kPlayerRecordSize, player.data()), 0);
  }
  const Bytes saved = ReadBytes(path_);
  // The deal the title names: the player's 34th, or a new player's first.
  auto playWithoutSaving = [&](pid_t pid, const char* deal = "34th") {
    pid_ = pid;
    ASSERT_TRUE(Answer(StringText(kAlertTitle))) << "not told at the start";
    ASSERT_TRUE(TakeMainWindow());
    EXPECT_NE(qeltest::WindowTitle(window_).find(deal), std::string::npos)
        << "not the " << deal << " deal: " << qeltest::WindowTitle(window_);
    Press("space");
    ASSERT_TRUE(Close()) << "a second alert, or an unclean end";
  };

  // Where the new file goes, a folder stands.
  ASSERT_EQ(mkdir((path_ + ".new").c_str(), 0700), 0);
  ASSERT_NO_FATAL_FAILURE(playWithoutSaving(qeltest::StartProgram()));
  EXPECT_EQ(ReadBytes(path_), saved);
  Bytes damaged = saved;
  damaged[OffsetOf(damaged, FourCharCode("save"))] ^= 0x20;  // a deal of a game this program does not play
  WriteBytes(path_, damaged);
  ASSERT_NO_FATAL_FAILURE(playWithoutSaving(qeltest::StartProgram(), "1st"));
  EXPECT_EQ(ReadBytes(path_), damaged);
  WriteBytes(path_, saved);
  ASSERT_EQ(rmdir((path_ + ".new").c_str()), 0);

  // An ordinary user's folder of mode 0500 (root writes in any folder).
  const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  if (std::system((asNobody + " test -x '" + QEL_DEMO_BIN + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no ordinary user can run the program here";
  const std::string home = dir_ + "/nobody";
  const std::string theirs = home + path_.substr(std::string(std::getenv("HOME")).size());
  ASSERT_EQ(std::system(("mkdir -p '" + theirs.substr(0, theirs.rfind('/')) + "' && cp '" + path_ + "' '" + theirs +
                         "' && chmod 0755 '" + dir_ + "' && chown -R 65534:65534 '" + home + "' && chmod 0500 '" +
                         theirs.substr(0, theirs.rfind('/')) + "'")
                            .c_str()),
            0);
  ASSERT_NO_FATAL_FAILURE(playWithoutSaving(qeltest::StartProgramUnder(
      {"env", "HOME=" + home, "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"})));
  EXPECT_EQ(ReadBytes(theirs), saved);
  ASSERT_EQ(chmod(theirs.substr(0, theirs.rfind('/')).c_str(), 0700), 0);
}

}  // namespace
