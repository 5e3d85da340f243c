// The running program: its window, a clean quit, and the crash report after
// a signal.  Needs an X display (DISPLAY); skipped without one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <regex>
#include <string>

#include "ProgramProcess.h"
#include "support/ProgramUnderX.h"
#include "support/TestHome.h"

namespace {

using processtest::EnvChanges;
using processtest::ProgramProcess;
using processtest::ReadFile;
using processtest::WriteFile;

// WaitForWindow matches this as the start of the main window's title.
const char kTitle[] = "Quillmoor Solitaire";
const int kEndTimeoutMs = 20000;

// True only when the path exists and is a directory; a missing path or a plain file gives false.
bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct ProgramRunTest : ::testing::Test {
  void SetUp() override {
    // Every test here needs a display, so all of them are skipped without one.
    if (!qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    home = getenv("HOME");
    prefs = home + "/.tarn/qel_demo";
    report = prefs + "/stack-trace.txt";
    // The work folder holds the captured output, the tools folder and the argument log; TearDown
    // removes all of it.
    work = qeltest::MakeTempDir("run");
    tools = work + "/tools";
    wispLog = work + "/wisp-args.txt";
    mkdir(tools.c_str(), 0755);
    // A stand-in support tool that records its arguments, one a line.
    WriteFile(tools + "/tarn_wisp",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + wispLog + "'\nexit 7\n");
    // Made executable so the program can run it. Each argument goes on its own line of the log,
    // and the script exits with 7; the log's existence shows whether the tool ran.
    chmod((tools + "/tarn_wisp").c_str(), 0755);
    const char* path = getenv("PATH");
    // The tools folder comes first on PATH, so a search for tarn_wisp finds this script first.
    // SDL's dummy audio driver means no sound device is needed.
    env = {{"HOME", home},
           {"PATH", tools + ":" + (path ? path : "/usr/bin:/bin")},
           {"QEL_DEMO_DATA", std::nullopt},
           {"SDL_AUDIODRIVER", "dummy"}};
  }
  void TearDown() override { qeltest::RemoveTree(work); }

  // Starts the program and waits for its main window, or with anyWindow for
  // the first window it shows (an alert at start-up comes before the main
  // window).
  std::unique_ptr<ProgramProcess> StartWithWindow(std::vector<std::string> args = {},
                                                  bool anyWindow = false) {
    // args[0] is the full program path here, unlike the bare name used in the options tests.
    args.insert(args.begin(), processtest::ProgramPath());
    auto child = std::make_unique<ProgramProcess>(processtest::ProgramPath(), args, env, work);
    EXPECT_TRUE(child->started());
    ProgramProcess* running = child.get();
    // Both waits return 0 when the child ends first. With anyWindow, an empty title prefix matches
    // any visible window.
    window = anyWindow ? qeltest::WaitForVisibleWindow(child->pid(), "", 20000,
                                                       [running] { return running->Running(); })
                       : processtest::WaitForWindow(*child, kTitle);
    // EXPECT, not ASSERT, because a GoogleTest ASSERT cannot be used in a function that returns a
    // value; callers check window themselves.
    EXPECT_NE(window, 0u) << "no window; stderr: " << child->Stderr();
    return child;
  }

  // The arguments the support tool is expected to get.
  std::string WispArgs(const std::string& prefsFolder, bool withReport) const {
    char folder[PATH_MAX];
    std::string program = processtest::ProgramPath();
    // The expected product path is the folder holding the program, resolved by realpath to an
    // absolute path without links; it is empty if realpath fails.
    std::string dataFolder = realpath(program.substr(0, program.rfind('/')).c_str(), folder) ? folder : "";
    // Each flag and its value go on separate lines, as the script's printf writes them. The cdrom
    // value is empty, giving two newlines in a row.
    std::string args = "--product_name\nqel_demo\n--product_version\n1.0a Demo\n"
                       "--product_desc\nQuillmoor Solitaire 1.0a Demo\n"
                       "--product_path\n" + dataFolder + "\n--product_prefs\n" + prefsFolder +
                       "\n--product_cdrom\n\n";
    if (withReport) args += "--stack_trace\n" + prefsFolder + "/stack-trace.txt\n";
    return args;
  }

  std::string home, prefs, report, work, tools, wispLog;
  EnvChanges env;
  Window window = 0;
};

// A normal start creates the Backgrounds and Music subfolders. Closing the window then ends the
// program with status 0 and nothing on standard error.
TEST_F(ProgramRunTest, ClosingTheWindowQuitsWithStatusZero) {
  auto child = StartWithWindow({"--nosound"});
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(IsFolder(prefs + "/Backgrounds"));
  EXPECT_TRUE(IsFolder(prefs + "/Music"));
  ASSERT_TRUE(processtest::CloseAndWait(*child, window, kEndTimeoutMs));
  EXPECT_EQ(child->exitStatus(), 0);
  EXPECT_EQ(child->Stderr(), "");
}

// Backgrounds is a plain file: the program leaves its contents alone, still creates Music, keeps
// running and warns with that path.
TEST_F(ProgramRunTest, AFileInPlaceOfAFolderIsOnlyAWarning) {
  mkdir((home + "/.tarn").c_str(), 0700);
  mkdir(prefs.c_str(), 0700);
  WriteFile(prefs + "/Backgrounds", "not a folder");
  auto child = StartWithWindow();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(ReadFile(prefs + "/Backgrounds"), "not a folder");
  EXPECT_TRUE(IsFolder(prefs + "/Music"));
  ASSERT_TRUE(processtest::CloseAndWait(*child, window, kEndTimeoutMs));
  EXPECT_EQ(child->exitStatus(), 0);
  EXPECT_NE(child->Stderr().find("WARNING **"), std::string::npos) << child->Stderr();
  EXPECT_NE(child->Stderr().find(prefs + "/Backgrounds"), std::string::npos);
}

TEST_F(ProgramRunTest, SignalsWriteTheReportAndCrashesRunTheSupportTool) {
  // The same two lines as the version output, which every crash report below repeats.
  const std::string identity = "Quillmoor Solitaire 1.0a Demo\nBuilt with glibc-2.1 on ppc\n";
  // "Stack dump:" followed by a braced list of one or more tab-indented hexadecimal addresses.
  const std::string stackDump = "Stack dump:\n\\{\n(\t0x[0-9a-f]+\n)+\\}\n";
  enum Tool { kNotRun, kRunWithReport, kRunWithoutFolder };
  struct Case {
    const char* name;
    int sig;
    EnvChanges changes;      // over the test's environment
    int status;              // the program's exit status
    std::string reportRegex; // the report file (empty: none written)
    std::string stderrText;  // also on standard error
    Tool tool;
  };
  // Hangup ends with 1 and quit with 3, and neither runs the tool. The 7 expected for abort and
  // crash cases is also the script's exit code, while the crash without the tool ends with 255.
  const Case cases[] = {
      {"hangup", SIGHUP, {}, 1, "\nHangup signal caught, cleaning up\\.\n", "", kNotRun},
      {"quit", SIGQUIT, {}, 3, "\nInterrupt signal caught, cleaning up\\.\n", "", kNotRun},
      {"abort", SIGABRT, {}, 7, "\nBUG!  Exception triggered, cleaning up\\.\n" + identity, "", kRunWithReport},
      {"segmentation fault", SIGSEGV, {}, 7,
       "\nBUG! \\(Segmentation Fault\\)  Going down hard\\.\\.\\.\n" + identity + stackDump, "",
       kRunWithReport},
      // Without the support tool a crash ends with status 255.
      {"crash without the support tool", SIGSEGV, {{"PATH", "/usr/bin:/bin"}}, 255,
       "\nBUG! \\(Segmentation Fault\\)  Going down hard\\.\\.\\.\n" + identity + stackDump,
       "Unable to execute tarn_wisp - exiting\n", kNotRun},
      // Without a per-user folder the report goes to standard error only.
      {"crash without a per-user folder", SIGABRT, {{"HOME", "/" + std::string(5000, 'h')}}, 7, "",
       "\nBUG!  Exception triggered, cleaning up.\n", kRunWithoutFolder},
  };
  // Each case changes the fixture's environment, which is restored from base before each case and
  // after the loop.
  const EnvChanges base = env;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed first, so their presence afterwards can only come from this case.
    unlink(wispLog.c_str());
    unlink(report.c_str());
    env = base;
    for (const auto& [name, value] : c.changes) env[name] = value;
    // Without a per-user folder the program says at start-up that it cannot
    // save: the signal reaches it while that alert waits.
    auto child = StartWithWindow({}, true);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(kill(child->pid(), c.sig), 0);
    ASSERT_TRUE(child->Wait(kEndTimeoutMs));
    EXPECT_EQ(child->exitStatus(), c.status);

    const std::string written = ReadFile(report);
    // For the case with an empty pattern, the report must read as empty.
    EXPECT_TRUE(std::regex_match(written, std::regex(c.reportRegex))) << written;
    // Every report line also goes to standard error.
    EXPECT_NE(child->Stderr().find(written), std::string::npos) << child->Stderr();
    EXPECT_NE(child->Stderr().find(c.stderrText), std::string::npos) << child->Stderr();
    switch (c.tool) {
      case kNotRun:
        EXPECT_EQ(access(wispLog.c_str(), F_OK), -1) << "the support tool must not run";
        break;
      case kRunWithReport:
        EXPECT_EQ(ReadFile(wispLog), WispArgs(prefs, true));
        EXPECT_NE(child->Stderr().find("support@quillmoor.example"), std::string::npos);
        break;
      case kRunWithoutFolder:
        EXPECT_EQ(ReadFile(wispLog), WispArgs("", false));
        break;
    }
  }
  env = base;
}

// A link to another file is put where the report goes, after start-up. After a hangup, the
// target's contents must be unchanged, so the report is not written through the link. The exit
// status and message are as in the hangup case.
TEST_F(ProgramRunTest, TheReportNeverGoesThroughALinkInItsPlace) {
  const std::string target = work + "/someone-elses-file";
  WriteFile(target, "not the game's\n");
  auto child = StartWithWindow();
  ASSERT_NE(window, 0u);
  unlink(report.c_str());
  ASSERT_EQ(symlink(target.c_str(), report.c_str()), 0);
  ASSERT_EQ(kill(child->pid(), SIGHUP), 0);
  ASSERT_TRUE(child->Wait(kEndTimeoutMs));
  EXPECT_EQ(child->exitStatus(), 1);
  EXPECT_EQ(ReadFile(target), "not the game's\n");
  EXPECT_NE(child->Stderr().find("Hangup signal caught, cleaning up."), std::string::npos) << child->Stderr();
}

// A plain file named Music makes its folder creation fail, and the fatal warning then ends the
// program like an abort. The report has no stack dump, and the tool runs with it. There is no
// window wait, because the program ends during start-up.
TEST_F(ProgramRunTest, AFatalLogEndsInTheCrashReport) {
  // The toolkit's option makes warnings fatal; the failed folder gives one.
  mkdir((home + "/.tarn").c_str(), 0700);
  mkdir(prefs.c_str(), 0700);
  WriteFile(prefs + "/Music", "not a folder");
  ProgramProcess child(processtest::ProgramPath(),
                       {processtest::ProgramPath(), "--g-fatal-warnings"}, env, work);
  ASSERT_TRUE(child.Wait(kEndTimeoutMs));
  EXPECT_EQ(child.exitStatus(), 7);
  EXPECT_EQ(ReadFile(report), "\nBUG!  Exception triggered, cleaning up.\n"
                              "Quillmoor Solitaire 1.0a Demo\nBuilt with glibc-2.1 on ppc\n");
  EXPECT_EQ(ReadFile(wispLog), WispArgs(prefs, true));
  EXPECT_NE(child.Stderr().find("WARNING **"), std::string::npos) << child.Stderr();
}

}  // namespace
