/*
 * Checks the launchers that hand control to an outside tool found on PATH. Each passes the
 * product's identity, folders and CD path, then either the game's own arguments or a stack-trace
 * file. Every launch runs inside EXPECT_EXIT, so the PATH change and the process change stay in a
 * child process. The tool records its arguments and exits with 7 to show it ran.
 */
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "PlatformTestUtil.h"
#include "platform/tarn.h"
#include "support/TestHome.h"

namespace {

using platformtest::ReadFile;
using platformtest::WriteFile;

// A stand-in tool on PATH that writes its arguments, one a line, to a file.
struct LaunchersTest : ::testing::Test {
  void SetUp() override {
    dir = qeltest::MakeTempDir("tools");
    log = dir + "/args.txt";
    tarn_initialize("qel_demo", "1.0a Demo", "Quillmoor Solitaire");
    // QEL_DEMO_DATA is set only while paths are set up, which gives the /data/folder that
    // ProductArgs expects. It is then unset so later tests do not see it.
    setenv("QEL_DEMO_DATA", "/data/folder", 1);
    ::testing::internal::CaptureStdout();
    tarn_setuppaths("/bin/true");
    ::testing::internal::GetCapturedStdout();
    unsetenv("QEL_DEMO_DATA");
    tarn_setcdrompath("");
  }
  void TearDown() override { qeltest::RemoveTree(dir); }

  void MakeTool(const std::string& name) {
    const std::string path = dir + "/" + name;
    // The script writes each argument on its own line to the log and exits with 7.
    WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log + "'\nexit 7\n");
    chmod(path.c_str(), 0755);
  }

  // The arguments every launch starts with. The product_cdrom value is the empty last line while
  // no CD path is set.
  std::string ProductArgs() const {
    return "--product_name\nqel_demo\n--product_version\n1.0a Demo\n"
           "--product_desc\nQuillmoor Solitaire 1.0a Demo\n--product_path\n/data/folder\n"
           "--product_prefs\n" + std::string(tarn_getprefspath()) + "\n--product_cdrom\n\n";
  }

  std::string dir;
  std::string log;
};

TEST_F(LaunchersTest, UpdateToolGetsTheProductAndTheCommandLine) {
  MakeTool("tarn_update");
  char* argv[] = {const_cast<char*>("prog"), const_cast<char*>("-u"),
                  const_cast<char*>("--nosound"), const_cast<char*>("--update"), nullptr};
  EXPECT_EXIT(
      {
        setenv("PATH", dir.c_str(), 1);
        tarn_launch_update(4, argv);
      },
      ::testing::ExitedWithCode(7), "");
  // The program name and --nosound follow a -- separator, while -u and --update are left out.
  EXPECT_EQ(ReadFile(log), ProductArgs() + "--\nprog\n--nosound\n");
}

TEST_F(LaunchersTest, SupportToolGetsTheStackTraceOnlyWhenGiven) {
  MakeTool("tarn_wisp");
  tarn_setcdrompath("/media/cdrom");
  EXPECT_EXIT(
      {
        setenv("PATH", dir.c_str(), 1);
        tarn_launch_wisp("/tmp/stack-trace.txt");
      },
      ::testing::ExitedWithCode(7), "");
  std::string withCd = ProductArgs();
  // Puts the CD path into the empty line that ends ProductArgs.
  withCd.replace(withCd.size() - 1, 1, "/media/cdrom\n");
  EXPECT_EQ(ReadFile(log), withCd + "--stack_trace\n/tmp/stack-trace.txt\n");

  tarn_setcdrompath("");
  EXPECT_EXIT(
      {
        setenv("PATH", dir.c_str(), 1);
        tarn_launch_wisp("");
      },
      ::testing::ExitedWithCode(7), "");
  // An empty trace path adds no --stack_trace pair.
  EXPECT_EQ(ReadFile(log), ProductArgs());
}

TEST_F(LaunchersTest, MissingToolEndsWithStatus255) {
  EXPECT_EXIT(
      {
        setenv("PATH", dir.c_str(), 1);
        tarn_launch_wisp(nullptr);
      },
      ::testing::ExitedWithCode(255), "^Unable to execute tarn_wisp - exiting\n$");
  EXPECT_EXIT(
      {
        unsetenv("PATH");
        setenv("PATH", dir.c_str(), 1);
        tarn_launch_update(0, nullptr);
      },
      ::testing::ExitedWithCode(255), "^Unable to execute tarn_update - exiting\n$");
}

TEST(FatalLogs, EndInAbortAndOtherLogsGoOn) {
  // Once the handler is installed, g_error ends in SIGABRT, and the earlier warning is still
  // printed before it.
  EXPECT_EXIT(
      {
        tarn_install_fatal_log_handler();
        g_warning("just a warning");
        g_error("fatal trouble %d", 42);
      },
      ::testing::KilledBySignal(SIGABRT), "just a warning(.|\n)*ERROR \\*\\*: fatal trouble 42");
}

}  // namespace
