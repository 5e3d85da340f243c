// File specifications, folder tests and removal.  Each test has a fresh HOME.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "framework/WIBFileSpec.h"
#include "platform/tarn.h"
#include "support/TestHome.h"

namespace {

std::string Home() { return std::getenv("HOME"); }

bool IsDir(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// While set, the running user's entry of the password database names this
// folder as its home (see getpwent below): a test of the no-HOME rule then
// works in a folder of its own, never in the real user's home.
const char* gPasswdHome = nullptr;

// Makes a folder below base whose absolute path has exactly `length`
// characters, out of components short enough for the file system.
std::string FolderOfLength(const std::string& base, size_t length) {
  mkdir(base.c_str(), 0700);  // may exist already
  std::string path = base;
  while (path.size() < length) {
    size_t left = length - path.size() - 1;  // after the slash
    size_t part = left > 200 ? 100 : left;   // never leave a remainder of 0
    path += "/" + std::string(part, 'd');
    EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path;
  }
  EXPECT_EQ(path.size(), length);
  return path;
}

// Restores the working folder and HOME when a test changed them.
struct FileSpecTest : ::testing::Test {
  void SetUp() override {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    startDir = here;
    home = Home();
    char real[PATH_MAX];
    ASSERT_NE(realpath(home.c_str(), real), nullptr);
    realHome = real;
  }
  void TearDown() override {
    gPasswdHome = nullptr;
    ASSERT_EQ(chdir(startDir.c_str()), 0);
    setenv("HOME", home.c_str(), 1);
  }
  std::string startDir, home, realHome;
};

}  // namespace

// The password database as the code under test reads it: the library's
// entries, the running user's with gPasswdHome as its home while that is set.
extern "C" struct passwd* getpwent() {
  using GetPasswdEntry = struct passwd* (*)();
  static const auto next = reinterpret_cast<GetPasswdEntry>(dlsym(RTLD_NEXT, "getpwent"));
  struct passwd* entry = next ? next() : nullptr;
  if (!entry || !gPasswdHome || entry->pw_uid != getuid()) return entry;
  static struct passwd own;
  own = *entry;
  own.pw_dir = const_cast<char*>(gPasswdHome);
  return &own;
}

namespace {

TEST_F(FileSpecTest, DefaultIsThePerUserFolderAndCreatesTarn) {
  WIBFileSpec spec;
  EXPECT_STREQ(spec.path, (home + "/./.tarn/qel_demo/").c_str());
  EXPECT_EQ(spec.type, 0u);
  EXPECT_TRUE(IsDir(home + "/.tarn"));
  struct stat info;
  ASSERT_EQ(stat((home + "/.tarn").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_FALSE(Exists(home + "/.tarn/qel_demo"));  // made at start-up, not here
}

TEST_F(FileSpecTest, APathOnlySpecHoldsTheSamePathAndMakesNothing) {
  WIBFileSpec spec{WIBFileSpec::PathOnly{}};
  EXPECT_STREQ(spec.path, (home + "/./.tarn/qel_demo/").c_str());
  EXPECT_FALSE(Exists(home + "/.tarn"));
}

TEST_F(FileSpecTest, WithoutHomeTheFolderIsInTheHomeOfThePasswordDatabase) {
  const std::string passwdHome = home + "/passwd-home";
  ASSERT_EQ(mkdir(passwdHome.c_str(), 0700), 0);
  gPasswdHome = passwdHome.c_str();
  ASSERT_EQ(chdir(home.c_str()), 0);
  unsetenv("HOME");
  ASSERT_EQ(std::string(tarn_gethome()), passwdHome) << "the running user has no entry";
  WIBFileSpec spec;
  EXPECT_EQ(std::string(spec.path), passwdHome + "/./.tarn/qel_demo/");
  EXPECT_TRUE(IsDir(passwdHome + "/.tarn"));
  EXPECT_FALSE(Exists(home + "/.tarn")) << "nothing in the working folder";
}

TEST_F(FileSpecTest, HomeTooLongForThePathIsRefusedNotCut) {
  // HOME + "/./.tarn/qel_demo/" is 18 characters more than HOME.
  std::string fits = FolderOfLength(realHome, 255 - 18);
  setenv("HOME", fits.c_str(), 1);
  WIBFileSpec exact;
  EXPECT_EQ(std::strlen(exact.path), 255u);
  EXPECT_STREQ(exact.path, (fits + "/./.tarn/qel_demo/").c_str());

  for (size_t length : {size_t(255 - 17), size_t(300), size_t(4000)}) {
    SCOPED_TRACE(length);
    std::string tooLong = FolderOfLength(realHome + "/long" + std::to_string(length), length);
    setenv("HOME", tooLong.c_str(), 1);
    WIBFileSpec spec;
    EXPECT_STREQ(spec.path, "");
    EXPECT_FALSE(Exists(tooLong + "/.tarn"));
  }
}

TEST_F(FileSpecTest, SetPathTakesUpTo255Characters) {
  WIBFileSpec spec;
  std::string longest(255, 'p');
  EXPECT_EQ(spec.SetPath(longest.c_str()), 0);
  EXPECT_EQ(std::string(spec.path), longest);
  EXPECT_EQ(spec.SetPath(std::string(256, 'q').c_str()), 1);
  EXPECT_EQ(spec.SetPath(nullptr), 1);
  EXPECT_EQ(std::string(spec.path), longest);  // refused paths change nothing
}

TEST_F(FileSpecTest, WorkingDirectoryGetsASlashWhileItFits) {
  for (size_t length : {size_t(100), size_t(254), size_t(255), size_t(400)}) {
    SCOPED_TRACE(length);
    std::string folder = FolderOfLength(realHome + "/wd" + std::to_string(length), length);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    WIBFileSpec spec;
    ASSERT_EQ(spec.SetToWorkingDirectory(), 0);
    std::string expected = length <= 254 ? folder + "/" : folder.substr(0, 255);
    EXPECT_EQ(std::string(spec.path), expected);
  }
}

TEST_F(FileSpecTest, RemovedWorkingDirectoryAnswersOneAndChangesNothing) {
  std::string gone = realHome + "/gone";
  ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
  ASSERT_EQ(chdir(gone.c_str()), 0);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  WIBFileSpec spec;
  ASSERT_EQ(spec.SetPath("/kept"), 0);
  EXPECT_EQ(spec.SetToWorkingDirectory(), 1);
  EXPECT_STREQ(spec.path, "/kept");
}

TEST_F(FileSpecTest, IsNotDirectory) {
  Touch(home + "/file");
  ASSERT_EQ(symlink((home + "/.").c_str(), (home + "/dirlink").c_str()), 0);
  EXPECT_EQ(IsNotDirectory(home.c_str()), 0);
  EXPECT_EQ(IsNotDirectory((home + "/dirlink").c_str()), 0);
  EXPECT_EQ(IsNotDirectory((home + "/file").c_str()), 1);
  EXPECT_EQ(IsNotDirectory((home + "/missing").c_str()), 1);
  EXPECT_EQ(IsNotDirectory(""), 1);
}

TEST_F(FileSpecTest, DeleteFileOrDirRemovesOnlyFilesAndEmptyFolders) {
  struct Case {
    const char* name;
    int answer;
    bool remains;
  };
  ASSERT_EQ(mkdir((home + "/empty").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((home + "/full").c_str(), 0700), 0);
  Touch(home + "/full/inside");
  Touch(home + "/file");
  Touch(home + "/target");
  ASSERT_EQ(symlink((home + "/target").c_str(), (home + "/filelink").c_str()), 0);
  ASSERT_EQ(symlink((home + "/empty").c_str(), (home + "/dirlink").c_str()), 0);
  ASSERT_EQ(mkfifo((home + "/fifo").c_str(), 0600), 0);

  const Case cases[] = {
      {"file", 0, false},
      {"dirlink", 1, true},  // a link to a folder is no folder to rmdir
      {"empty", 0, false},
      {"full", 1, true},
      {"missing", 1, false},
      {"fifo", 1, true},
      {"filelink", 0, false},  // the link goes, its target stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = home + "/" + c.name;
    EXPECT_EQ(DeleteFileOrDir(path.c_str()), c.answer);
    EXPECT_EQ(Exists(path), c.remains);
  }
  EXPECT_TRUE(Exists(home + "/full/inside"));
  EXPECT_TRUE(Exists(home + "/target"));
}

}  // namespace
