// The program's command line and start-up files, run without any display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "ProgramProcess.h"
#include "support/TestHome.h"

namespace {

using processtest::EnvChanges;
using processtest::RunToEnd;
using processtest::WriteFile;

// The exact text expected on standard output for help and for any unrecognised option. The
// comparison below is whole-string, so a change to the program's help text must be copied here
// character for character, including the closing blank line.
const char kUsage[] =
    "Quillmoor Solitaire, made by the Quillmoor Solitaire team\n"
    "https://quillmoor.example/\n"
    "Technical support is only available with the full game\n"
    "\n"
    "Usage: qel_demo [options]\n"
    "     [-h | --help]            Display this help message\n"
    "     [-v | --version]         Display the game version\n"
    "     [-s | --nosound]         Do not access the soundcard\n"
    "     [-d | --deleteprefs]     Delete the preferences file upon startup\n"
    "\n";

// The exact version text. The first test compares standard output to it in full;
// OddEnvironmentsDoNotStopTheProgram compares only the tail, because start-up messages may come
// before it.
const char kVersion[] = "Quillmoor Solitaire 1.0a Demo\nBuilt with glibc-2.1 on ppc\n";

// Each test gets a fresh output folder for the captured standard output and error. HOME is passed
// on unchanged. DISPLAY and QEL_DEMO_DATA are removed, so the child never reaches a display and
// reads no data-folder files unless a test sets one.
struct ProgramOptionsTest : ::testing::Test {
  void SetUp() override {
    home = getenv("HOME");
    output = qeltest::MakeTempDir("out");
    // A nullopt value removes the variable, so these two are absent from the child even when the
    // test runner has them set.
    env = {{"HOME", home}, {"DISPLAY", std::nullopt}, {"QEL_DEMO_DATA", std::nullopt}};
  }
  void TearDown() override { qeltest::RemoveTree(output); }

  // Makes the per-user folders, so that start-up has nothing to announce.
  void MakePerUserFolder() {
    // Errors are ignored, so calling this when the folders already exist does no harm. The outer
    // folder must be made first, because mkdir does not create parents.
    mkdir((home + "/.tarn").c_str(), 0700);
    mkdir((home + "/.tarn/qel_demo").c_str(), 0700);
  }

  std::string home;
  std::string output;
  EnvChanges env;
};

// The per-user folders are made first so that no "Creating ..." line comes before the expected
// text on standard output.
TEST_F(ProgramOptionsTest, HelpVersionAndUnknownOptionsPrintAndEndWithStatusZero) {
  MakePerUserFolder();
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  // The cases show that single-dash long forms and abbreviations ("-help", "-vers") are accepted.
  // A path in args[0] does not change the output, and --help still wins after --nosound. Unknown
  // options print the usage and end with status 0, not an error.
  const Case cases[] = {
      {{"qel_demo", "--help"}, kUsage},
      {{"qel_demo", "-help"}, kUsage},
      {{"qel_demo", "-h"}, kUsage},
      {{"/some/where/qel_demo", "--nosound", "--help"}, kUsage},
      {{"qel_demo", "--bogus"}, kUsage},
      {{"qel_demo", "-x"}, kUsage},
      {{"qel_demo", "-v"}, kVersion},
      {{"qel_demo", "--version"}, kVersion},
      {{"qel_demo", "-vers"}, kVersion},
      {{"qel_demo", "--sync", "--version"}, kVersion},  // the toolkit's own option is taken away
  };
  for (const Case& c : cases) {
    // The trace names only the last argument, so the cases ending in "--help" or "--version" share
    // a label.
    SCOPED_TRACE(c.args.back());
    auto result = RunToEnd(c.args, env, output);
    // ASSERT stops the loop on a hang: a child that has not ended still reports -1 and its output
    // may be incomplete.
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
}

// This test alone does not make the per-user folders beforehand, so start-up must create them
// itself before the version text is printed.
TEST_F(ProgramOptionsTest, FirstStartMakesThePerUserFolder) {
  auto result = RunToEnd({"qel_demo", "--version"}, env, output);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exitStatus, 0);
  struct stat info;
  // The ".tarn" folder itself is made silently before main, by the
  // preferences folder's path record; the platform support then finds
  // it and reports only the program's own folder.
  EXPECT_EQ(result.out,
            "Creating qel_demo preferences directory: " + home + "/.tarn/qel_demo\n" + kVersion);
  ASSERT_EQ(stat((home + "/.tarn").c_str(), &info), 0);
  // Masking with 0777 drops the file-type bits, leaving only permission bits; 0700 means access
  // for the owner only.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((home + "/.tarn/qel_demo").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Option parsing succeeds here, and the run fails only when the toolkit tries to open the missing
// display. The status and message come from the toolkit, so only a substring of standard error is
// checked.
TEST_F(ProgramOptionsTest, WithoutADisplayAPlainStartEndsWithTheToolkitsMessage) {
  MakePerUserFolder();
  auto result = RunToEnd({"qel_demo", "--nosound"}, env, output);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.err.find("cannot open display"), std::string::npos) << result.err;
}

// Files with the same name lie in three folders: ".tarn", the folder named by QEL_DEMO_DATA, and
// the program's own folder. The expected standard error lists their errors in that order, so the
// test also fixes the read order. None of the parse errors stops the program.
TEST_F(ProgramOptionsTest, ConfigurationFilesAreReadFromTheirThreeFolders) {
  MakePerUserFolder();
  const std::string data = qeltest::MakeTempDir("data");
  env["QEL_DEMO_DATA"] = data;
  WriteFile(home + "/.tarn/userprofile.txt", "nosound=1\nbroken\n");
  // There is no newline after "[open section", so parsing hits the end of file inside a section
  // name, and that message carries no line number.
  WriteFile(data + "/userprofile.txt", "deleteprefs=0\n[open section");
  WriteFile(home + "/.tarn/qel_demo/userprofile.txt", "# mine\r\nnosound = off\r\nalso broken\r\n");

  auto result = RunToEnd({"qel_demo", "--version"}, env, output);
  // The data folder is removed before the assertions, so a failing ASSERT cannot leave it behind;
  // TearDown removes only the output folder.
  qeltest::RemoveTree(data);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, kVersion);
  EXPECT_EQ(result.err,
            "Parse error in " + home + "/.tarn/userprofile.txt on line 2: end of line before rvalue\n"
            "Parse error in " + data + "/userprofile.txt: end of file reached while in section name.\n"
            "Parse error in " + home + "/.tarn/qel_demo/userprofile.txt on line 3: end of line before rvalue\n");
}

TEST_F(ProgramOptionsTest, OddEnvironmentsDoNotStopTheProgram) {
  // 5001 characters, longer than the 4096-byte PATH_MAX of Linux, so no path built from it can
  // fit.
  const std::string longPath = "/" + std::string(5000, 'x');
  struct OddCase {
    EnvChanges changes;
    std::string warning;  // the one warning expected on standard error, if any
  };
  const OddCase cases[] = {
      {{{"HOME", longPath}}, "HOME is too long for the per-user folder path"},
      {{{"QEL_DEMO_DATA", longPath}}, ""},
      {{{"PATH", std::nullopt}}, ""},
      {{{"PATH", "/no/such/folder:/nor/this:"}}, ""},
      {{{"HOME", home + "/not/yet/made"}}, "Could not create .tarn directory"},
  };
  // The per-user folder is not made here. Where HOME is usable, a "Creating ..." line can
  // therefore come before the version text, which is why only the tail of standard output is
  // compared.
  for (const auto& [changes, warning] : cases) {
    EnvChanges runEnv = env;
    for (const auto& [name, value] : changes) runEnv[name] = value;
    // A value is cut to 40 characters so the long path does not flood the trace; a removed
    // variable shows as "(unset)".
    SCOPED_TRACE(changes.begin()->first + "=" + changes.begin()->second.value_or("(unset)").substr(0, 40));
    // Started by its bare name, so that PATH is searched.
    auto result = RunToEnd({"qel_demo", "--version"}, runEnv, output);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.exitStatus, 0);
    // Guards the substr below: with output shorter than the version, the subtraction would wrap as
    // size_t and substr would throw.
    ASSERT_GE(result.out.size(), sizeof kVersion - 1);
    // sizeof counts the closing NUL of kVersion, hence the 1 subtracted.
    EXPECT_EQ(result.out.substr(result.out.size() - (sizeof kVersion - 1)), kVersion);
    if (warning.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_NE(result.err.find(warning), std::string::npos) << result.err;
    }
  }
}

}  // namespace
