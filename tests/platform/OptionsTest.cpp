/*
 * Tests the command-line layer. Options registered into a process-wide table drive both the usage
 * text and tarn_parseopts. Parsing stores each recognised option in the configuration store and
 * reports missing arguments. It moves other words behind for tarn_getremainingargs, and ends the
 * process with status 0 for help, version and unknown options. Rows are registered once, and each
 * test resets the product identity first.
 */
#include <getopt.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PlatformTestUtil.h"
#include "platform/tarn.h"
#include "support/TestHome.h"

namespace {

using platformtest::ConfigKeys;
using platformtest::ReadFile;
using platformtest::WriteFile;

// The option table is process-wide: every test here shares these rows.
void RegisterRowsOnce() {
  // The static flag keeps later tests from registering the same rows a second time.
  static bool done = false;
  if (done) return;
  done = true;
  tarn_register_option("help", 'h', "Display this help message", kTarnArgNone);
  tarn_register_option("version", 'v', "Display the game version", kTarnArgNone);
  tarn_register_option("nosound", 's', "Do not access the soundcard", kTarnArgNone);
  tarn_register_option("level", 'l', "Start at this level", kTarnArgRequired);
  tarn_register_option("tag", 't', "Tag the run", kTarnArgOptional);
  // '7' is not a letter, so usage shows only --seven. quiet has no description, and odd has the
  // unknown kind 99; usage still lists odd and parsing stores it as 1.
  tarn_register_option("seven", '7', "Not a letter", kTarnArgNone);
  tarn_register_option("quiet", 'Q', nullptr, kTarnArgNone);
  tarn_register_option("odd", 'o', "Unknown kind", 99);
}

struct OptionsTest : ::testing::Test {
  void SetUp() override {
    RegisterRowsOnce();
    tarn_initialize("qel_demo", "1.0a Demo", "Quillmoor Solitaire");
  }

  // Runs the parsing loop over a fresh argument vector.
  void Parse(std::vector<std::string> words) {
    // args owns the strings and argv points into them, so args is kept as a member that outlives
    // the parse.
    args = std::move(words);
    argv.clear();
    for (std::string& word : args) argv.push_back(word.data());
    argv.push_back(nullptr);
    optind = 0;  // start the C library's scanner afresh
    tarn_parseopts(static_cast<int>(args.size()), argv.data(), nullptr);
  }

  std::vector<std::string> args;
  std::vector<char*> argv;
};

TEST_F(OptionsTest, UsageText) {
  ::testing::internal::CaptureStdout();
  // Rows print in registration order, the folder part of the program path is dropped from the
  // usage line, and the closing words follow the rows.
  tarn_usage("/usr/games/qel_demo", "Some closing words\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Quillmoor Solitaire, made by the Quillmoor Solitaire team\n"
            "https://quillmoor.example/\n"
            "Technical support is only available with the full game\n"
            "\n"
            "Usage: qel_demo [options]\n"
            "     [-h | --help]        Display this help message\n"
            "     [-v | --version]     Display the game version\n"
            "     [-s | --nosound]     Do not access the soundcard\n"
            "     [-l | --level]       Start at this level\n"
            "     [-t | --tag]         Tag the run\n"
            "     [     --seven]       Not a letter\n"
            "     [-Q | --quiet]\n"
            "     [-o | --odd]         Unknown kind\n"
            "Some closing words\n"
            "\n");
}

TEST_F(OptionsTest, FullGameUsageGivesTheSupportBlock) {
  // The demo flag is put back before any check, so a failing check cannot leave later tests with
  // the full-game text.
  tarn_setdemo(0);
  ::testing::internal::CaptureStdout();
  tarn_usage("qel", nullptr);
  std::string text = ::testing::internal::GetCapturedStdout();
  tarn_setdemo(1);
  EXPECT_EQ(text.find("only available with the full game"), std::string::npos);
  EXPECT_NE(text.find("\n          e-mail support@quillmoor.example\n"), std::string::npos);
  EXPECT_NE(text.find("\nUsage: qel [options]\n"), std::string::npos);
}

TEST_F(OptionsTest, RecognisedOptionsGoIntoTheStore) {
  ConfigKeys keys{"nosound", "level", "tag", "odd", "seven"};
  tarn_setconfigdefault("default");

  // -nos works as a long option given with one dash and a shortened name, and --level=9 takes its
  // value after the =.
  Parse({"qel_demo", "-nos", "--level=9", "-7", "--odd"});
  EXPECT_STREQ(tarn_getconfig("nosound"), "1");
  EXPECT_STREQ(tarn_getconfig("level"), "9");
  EXPECT_STREQ(tarn_getconfig("seven"), "1");
  EXPECT_STREQ(tarn_getconfig("odd"), "1");

  keys.Clear();
  // Here -l takes its value from the next word.
  Parse({"qel_demo", "--nosound", "-l", "3"});
  EXPECT_STREQ(tarn_getconfig("nosound"), "1");
  EXPECT_STREQ(tarn_getconfig("level"), "3");
}

TEST_F(OptionsTest, OptionsOverrideTheFiles) {
  ConfigKeys keys{"nosound"};
  const std::string dir = qeltest::MakeTempDir("opts");
  // The file stores NOSOUND as off. Parsing afterwards replaces it with 1 under the same key,
  // since keys match in any case.
  WriteFile(dir + "/userprofile.txt", "NOSOUND = off\n");
  tarn_loadconfigfile((dir + "/userprofile.txt").c_str());
  qeltest::RemoveTree(dir);
  Parse({"qel_demo", "--nosound"});
  EXPECT_STREQ(tarn_getconfig("nosound"), "1");
  EXPECT_EQ(tarn_getconfigbool("nosound"), 1);
  tarn_removeconfig("nosound");
  EXPECT_STREQ(tarn_getconfig("nosound"), nullptr) << "only one key was stored";
}

TEST_F(OptionsTest, MissingArguments) {
  ConfigKeys keys{"level", "tag", "nosound"};
  tarn_setconfigdefault("default");
  ::testing::internal::CaptureStderr();
  // -l comes last with no value, so an error line is printed and level keeps reading the default.
  Parse({"qel_demo", "--nosound", "-l"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR: Missing argument for option -l\n");
  // --tag takes an optional value, so with none given the key is stored with a null value.
  Parse({"qel_demo", "--tag"});
  EXPECT_STREQ(tarn_getconfig("level"), "default") << "not stored";
  EXPECT_EQ(tarn_getconfig("tag"), nullptr) << "stored without a value";
}

TEST_F(OptionsTest, ArgumentsThatAreNotOptionsAreMovedBehind) {
  ConfigKeys keys{"nosound"};
  // Non-option words keep their order behind the options and come back null-terminated from
  // tarn_getremainingargs.
  Parse({"qel_demo", "first", "--nosound", "second"});
  EXPECT_STREQ(tarn_getconfig("nosound"), "1");
  char** rest = tarn_getremainingargs();
  ASSERT_NE(rest, nullptr);
  EXPECT_STREQ(rest[0], "first");
  EXPECT_STREQ(rest[1], "second");
  EXPECT_EQ(rest[2], nullptr);
}

TEST_F(OptionsTest, HelpVersionAndUnknownOptionsEndWithStatusZero) {
  const std::vector<std::string> cases[] = {
      {"qel_demo", "--help"}, {"qel_demo", "-help"}, {"qel_demo", "-h"},     {"qel_demo", "-v"},
      {"qel_demo", "--bogus"}, {"qel_demo", "-x"},   {"qel_demo", "--version", "--nosound"},
  };
  for (const auto& words : cases) {
    SCOPED_TRACE(words[1]);
    EXPECT_EXIT(Parse(words), ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(OptionsTest, VersionLines) {
  const std::string dir = qeltest::MakeTempDir("version");
  const std::string out = dir + "/out";
  // stdout is redirected inside the child so the version lines reach a file the parent can read.
  EXPECT_EXIT(
      {
        freopen(out.c_str(), "w", stdout);
        Parse({"qel_demo", "-v"});
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(out), "Quillmoor Solitaire 1.0a Demo\nBuilt with glibc-2.1 on ppc\n");
  qeltest::RemoveTree(dir);
}

TEST_F(OptionsTest, RowsBeyond255AreIgnored) {
  const std::string dir = qeltest::MakeTempDir("rows");
  const std::string out = dir + "/out";
  EXPECT_EXIT(
      {
        for (int i = 0; i < 300; i++) {
          std::string name = "opt" + std::to_string(i);
          tarn_register_option(name.c_str(), 0, nullptr, kTarnArgNone);
        }
        freopen(out.c_str(), "w", stdout);
        tarn_usage("qel_demo", nullptr);
        exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The 8 earlier rows plus opt0..opt246 make 255 rows.
  std::string usage = ReadFile(out);
  // 8 rows registered here before, so the table fills at opt246.
  EXPECT_NE(usage.find("--opt246]"), std::string::npos);
  EXPECT_EQ(usage.find("--opt247]"), std::string::npos);
  qeltest::RemoveTree(dir);
}

}  // namespace
