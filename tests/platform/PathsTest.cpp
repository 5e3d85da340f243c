/*
 * Tests the product identity and folder set-up. tarn_initialize sets the names and the demo flag.
 * tarn_setuppaths takes the data folder from the data variable or from the program's own location,
 * and creates the per-user folder under the home folder. tarn_readconfig reads userprofile.txt
 * from three folders, with later files winning. SavedEnv members of the fixture save the
 * environment variables the tests change and put them back.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "PlatformTestUtil.h"
#include "platform/tarn.h"
#include "support/TestHome.h"

namespace {

using platformtest::ConfigKeys;
using platformtest::WriteFile;

std::string Resolved(const std::string& path) {
  char buffer[PATH_MAX];
  // realpath fills buffer and returns it, or returns null on failure, which becomes an empty
  // string.
  return realpath(path.c_str(), buffer) ? buffer : "";
}

// Saves an environment variable and puts it back afterwards.
class SavedEnv {
 public:
  // had_ tells an empty value apart from an unset variable, so the destructor can unset the
  // variable again.
  explicit SavedEnv(const char* name) : name_(name) {
    const char* value = getenv(name);
    if (value) saved_ = value;
    had_ = value != nullptr;
  }
  ~SavedEnv() {
    if (had_) setenv(name_.c_str(), saved_.c_str(), 1);
    else unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::string saved_;
  bool had_ = false;
};

struct PathsTest : ::testing::Test {
  void SetUp() override {
    tarn_initialize("qel_demo", "1.0a Demo", "Quillmoor Solitaire");
    unsetenv("QEL_DEMO_DATA");
    home = getenv("HOME");
    work = qeltest::MakeTempDir("paths");
  }
  void TearDown() override { qeltest::RemoveTree(work); }

  // An executable file at dir/name.
  std::string MakeProgram(const std::string& dir, const std::string& name) {
    mkdir(dir.c_str(), 0755);
    std::string path = dir + "/" + name;
    WriteFile(path, "#!/bin/sh\n");
    chmod(path.c_str(), 0755);
    return path;
  }

  // Runs the folder set-up quietly (it reports folders it creates).
  void SetUpPaths(const char* argv0) {
    ::testing::internal::CaptureStdout();
    tarn_setuppaths(argv0);
    ::testing::internal::GetCapturedStdout();
  }

  // These members are built before SetUp and destroyed after TearDown, so PATH and QEL_DEMO_DATA
  // are restored even when a test stops partway.
  SavedEnv savedPath{"PATH"};
  SavedEnv savedData{"QEL_DEMO_DATA"};
  std::string home;
  std::string work;
};

TEST_F(PathsTest, IdentityAndDemoFlag) {
  EXPECT_STREQ(tarn_getshortname(), "qel_demo");
  EXPECT_STREQ(tarn_getversion(), "1.0a Demo");
  // The description is the name, a space and the version.
  EXPECT_STREQ(tarn_getdescription(), "Quillmoor Solitaire 1.0a Demo");
  EXPECT_EQ(tarn_isdemo(), 1);
  // Over-long names are cut, never overflow.
  std::string longName(300, 'n');
  tarn_initialize(longName.c_str(), longName.c_str(), longName.c_str());
  // A 300-character name is cut to 99 characters.
  EXPECT_EQ(std::string(tarn_getshortname()), std::string(99, 'n'));
}

TEST_F(PathsTest, PerUserFolderIsMadeWithMode0700AndAnnounced) {
  ::testing::internal::CaptureStdout();
  // The first run creates two folders and prints a line for each on stdout. The per-user folder
  // gets mode 0700.
  tarn_setuppaths("/bin/true");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Creating Tarn preferences directory: " + home + "/.tarn/\n"
            "Creating qel_demo preferences directory: " + home + "/.tarn/qel_demo\n");
  EXPECT_EQ(std::string(tarn_getprefspath()), home + "/.tarn/qel_demo");
  struct stat info;
  ASSERT_EQ(stat(tarn_getprefspath(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  ::testing::internal::CaptureStdout();
  tarn_setuppaths("/bin/true");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "existing folders are left alone";
}

TEST_F(PathsTest, DataFolderIsTheProgramsFolderWithLinksResolved) {
  const std::string real = MakeProgram(work + "/real", "game");
  mkdir((work + "/links").c_str(), 0755);
  ASSERT_EQ(symlink(real.c_str(), (work + "/links/game").c_str()), 0);

  // Both the link and the program's folder are resolved, so the data folder is the real one.
  SetUpPaths((work + "/links/game").c_str());
  EXPECT_EQ(std::string(tarn_getdatapath()), Resolved(work + "/real"));

  // Found through PATH by its bare name; missing and empty elements are passed over.
  setenv("PATH", ("/no/such/folder::" + work + "/links").c_str(), 1);
  SetUpPaths("game");
  EXPECT_EQ(std::string(tarn_getdatapath()), Resolved(work + "/real"));

  // "~" stands for the home folder.
  MakeProgram(home + "/bin", "homegame");
  setenv("PATH", "/no/such/folder:~/bin", 1);
  SetUpPaths("homegame");
  EXPECT_EQ(std::string(tarn_getdatapath()), Resolved(home + "/bin"));

  // Not found anywhere: unknown.
  setenv("PATH", "/no/such/folder:/neither", 1);
  SetUpPaths("game");
  EXPECT_STREQ(tarn_getdatapath(), "");
}

TEST_F(PathsTest, CurrentFolderStandsInForDotAndForAnUnsetPath) {
  MakeProgram(work, "game");
  char saved[PATH_MAX];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(work.c_str()), 0);

  // The working folder is restored before the checks, so a failing check leaves it as it was.
  setenv("PATH", "/no/such/folder:.", 1);
  SetUpPaths("game");
  std::string viaDot = tarn_getdatapath();
  unsetenv("PATH");
  SetUpPaths("game");
  std::string viaUnset = tarn_getdatapath();

  ASSERT_EQ(chdir(saved), 0);
  EXPECT_EQ(viaDot, Resolved(work));
  EXPECT_EQ(viaUnset, Resolved(work));
}

TEST_F(PathsTest, DataFolderVariableWinsUnlessTooLong) {
  setenv("QEL_DEMO_DATA", "/some/data/folder", 1);
  SetUpPaths("/no/such/program");
  EXPECT_STREQ(tarn_getdatapath(), "/some/data/folder");

  // A 5001-character value is too long, so the data folder falls back to the program's folder,
  // which is /bin for /bin/true.
  setenv("QEL_DEMO_DATA", ("/" + std::string(5000, 'd')).c_str(), 1);
  SetUpPaths("/bin/true");
  EXPECT_EQ(std::string(tarn_getdatapath()), Resolved("/bin"));
}

TEST_F(PathsTest, OverLongHomeLeavesThePerUserFolderUnknown) {
  // An over-long HOME leaves the per-user folder empty rather than cutting the path.
  setenv("HOME", ("/" + std::string(5000, 'h')).c_str(), 1);
  SetUpPaths("/bin/true");
  EXPECT_STREQ(tarn_getprefspath(), "");
  ConfigKeys keys{};
  tarn_readconfig();  // must not read or build any over-long path
}

TEST_F(PathsTest, HomeComesFromThePasswordDatabaseWhenUnset) {
  unsetenv("HOME");
  struct passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(tarn_gethome(), entry->pw_dir);
}

TEST_F(PathsTest, ConfigurationFilesAreReadInOrder) {
  ConfigKeys keys{"first", "second", "third"};
  const std::string data = work + "/data";
  mkdir(data.c_str(), 0755);
  setenv("QEL_DEMO_DATA", data.c_str(), 1);
  SetUpPaths("/bin/true");

  // Files are read from home/.tarn, then the data folder, then the per-user folder. Each later
  // file replaces earlier keys, and THIRD matches third.
  WriteFile(home + "/.tarn/userprofile.txt", "first=home\nsecond=home\nthird=home\n");
  WriteFile(data + "/userprofile.txt", "second=data\nthird=data\n");
  WriteFile(std::string(tarn_getprefspath()) + "/userprofile.txt", "THIRD=user\n");
  tarn_readconfig();

  EXPECT_STREQ(tarn_getconfig("first"), "home");
  EXPECT_STREQ(tarn_getconfig("second"), "data");
  EXPECT_STREQ(tarn_getconfig("third"), "user");
  EXPECT_STREQ(tarn_getconfig("not-there"), "") << "the default during start-up is the empty string";
}

TEST_F(PathsTest, CdromFolder) {
  EXPECT_EQ(tarn_hascdrom(), 0);
  tarn_setcdrompath("/media/cdrom");
  EXPECT_EQ(tarn_hascdrom(), 1);
  EXPECT_STREQ(tarn_getcdrompath(), "/media/cdrom");
  std::string longPath(5000, 'c');
  tarn_setcdrompath(longPath.c_str());
  // A longer CD path is cut to 4094 characters, and an empty path means there is no CD.
  EXPECT_EQ(std::string(tarn_getcdrompath()), std::string(4094, 'c'));
  tarn_setcdrompath("");
  EXPECT_EQ(tarn_hascdrom(), 0);
}

}  // namespace
