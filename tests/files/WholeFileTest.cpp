// Files written whole.  Through a symbolic link, the file the link names is
// replaced, or made when it is not there yet (a relative link read from its
// own folder, through every link of a chain), and the link stays.  A folder
// that takes no new file is found by the check made before any save, and a
// save there fails with everything left as it was.  Nothing is left beside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "framework/WIBKeyFile.h"
#include "framework/WholeFile.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace {

using qeltest::ReadFile;
using qeltest::WriteFile;

bool IsLink(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}
bool SameFile(const std::string& a, const std::string& b) {
  struct stat one, other;
  return stat(a.c_str(), &one) == 0 && stat(b.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

// A symbolic link at `at` naming `named`, its folder made first.
void Link(const std::string& named, const std::string& at) {
  std::filesystem::create_directories(std::filesystem::path(at).parent_path());
  if (symlink(named.c_str(), at.c_str()) != 0) ADD_FAILURE() << "no link at " << at;
}

// Every name below the folder, links not followed.
std::set<std::string> Tree(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.insert(entry.path().string());
  return names;
}

// Writes the bytes whole as the file at path: 0, or errno's value.
int Write(const std::string& path, const std::string& bytes) {
  int fd = -1;
  const int err = WriteWholeFile(path.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 WholeFileMode::kReplace, &fd);
  if (fd >= 0) close(fd);
  return err;
}

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = qeltest::MakeTempDir("wholefile"); }
  void TearDown() override { qeltest::RemoveTree(dir_); }

  std::string dir_;
};

struct Place {
  std::string path;    // the path the calls are given
  std::string target;  // the file that stands for it
};

TEST_F(WholeFile, ThroughALinkTheFileItNamesIsReplacedOrMadeAndTheLinkStays) {
  struct Case {
    const char* name;
    std::function<Place(const std::string& folder)> make;  // the links made
  };
  const std::vector<Case> cases = {
      {"no link", [](const std::string& f) { return Place{f + "/prefs", f + "/prefs"}; }},
      {"a link to a file",
       [](const std::string& f) {
         Link(f + "/kept/prefs", f + "/home/prefs");
         return Place{f + "/home/prefs", f + "/kept/prefs"};
       }},
      {"a relative link, read from its own folder",
       [](const std::string& f) {
         Link("../kept/prefs", f + "/home/prefs");
         return Place{f + "/home/prefs", f + "/kept/prefs"};
       }},
      {"a chain of relative links in three folders",
       [](const std::string& f) {
         Link("../b/second", f + "/a/prefs");
         Link("../c/prefs", f + "/b/second");
         return Place{f + "/a/prefs", f + "/c/prefs"};
       }},
  };
  for (const Case& c : cases) {
    for (bool made : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (made ? ", the file there" : ", to no file yet"));
      const std::string folder = dir_ + (made ? "/made" : "/new");
      const Place place = c.make(folder);
      ASSERT_FALSE(HasFailure());
      std::filesystem::create_directories(std::filesystem::path(place.target).parent_path());
      if (made) WriteFile(place.target, "old");
      const bool link = IsLink(place.path);
      std::set<std::string> tree = Tree(folder);

      // The check and the save change nothing but the file.
      EXPECT_EQ(CheckWholeFileWritable(place.path.c_str()), 0);
      EXPECT_EQ(Tree(folder), tree) << "the check left something behind";
      ASSERT_EQ(Write(place.path, "new"), 0);
      EXPECT_EQ(ReadFile(place.target), "new");
      EXPECT_EQ(IsLink(place.path), link) << "the link was replaced";
      tree.insert(place.target);
      EXPECT_EQ(Tree(folder), tree) << "a new file beside the old one, or a file in the wrong place";
      char target[PATH_MAX];
      ASSERT_EQ(WholeFileTarget(place.path.c_str(), target, sizeof target), 0);
      EXPECT_TRUE(SameFile(target, place.target)) << target;

      // A record file is made where the link points, and one there is left
      // alone.
      ASSERT_EQ(WIBKeyFile::Create(place.path.c_str(), 0), 0);
      EXPECT_EQ(ReadFile(place.target), "new");
      ASSERT_EQ(unlink(place.target.c_str()), 0);
      ASSERT_EQ(WIBKeyFile::Create(place.path.c_str(), 0), 0);
      EXPECT_EQ(IsLink(place.path), link) << "the link was replaced";
      EXPECT_EQ(Tree(folder), tree);
      WIBKeyFile file;
      EXPECT_EQ(file.Open(place.path.c_str(), kKeyFileNoCreate, 0, 0), 0) << "no record file made";
      qeltest::RemoveTree(folder);
    }
  }
}

TEST_F(WholeFile, AFolderThatTakesNoNewFileIsFoundAndASaveThereChangesNothing) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string& folder)> make;  // answers the path
    int error;
  };
  const std::vector<Case> cases = {
      {"a folder with the new file's name",
       [](const std::string& f) {
         WriteFile(f + "/prefs", "old");
         std::filesystem::create_directory(f + "/prefs.new");
         return f + "/prefs";
       },
       EISDIR},
      {"the same beside the file a link names",
       [](const std::string& f) {
         Link("../kept/prefs", f + "/home/prefs");
         std::filesystem::create_directories(f + "/kept/prefs.new");
         WriteFile(f + "/kept/prefs", "old");
         return f + "/home/prefs";
       },
       EISDIR},
      {"a missing folder", [](const std::string& f) { return f + "/missing/prefs"; }, ENOENT},
      {"links in a ring",
       [](const std::string& f) {
         Link(f + "/other", f + "/prefs");
         Link(f + "/prefs", f + "/other");
         return f + "/prefs";
       },
       ELOOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir_ + "/case";
    std::filesystem::create_directory(folder);
    const std::string path = c.make(folder);
    ASSERT_FALSE(HasFailure());
    const std::set<std::string> tree = Tree(folder);
    EXPECT_EQ(CheckWholeFileWritable(path.c_str()), c.error);
    EXPECT_EQ(Write(path, "new"), c.error);
    EXPECT_EQ(WIBKeyFile::Create(path.c_str(), 0), c.error == EISDIR ? 0 : kKeyErrCreateFailed)
        << "a file there is left alone; none is made where none can be";
    EXPECT_EQ(Tree(folder), tree) << "something changed";
    for (const std::string& name : tree) {
      if (std::filesystem::is_regular_file(std::filesystem::symlink_status(name))) {
        EXPECT_EQ(ReadFile(name), "old") << name;
      }
    }
    qeltest::RemoveTree(folder);
  }
}

// Tries the check and a save of path in a child process as the user nobody
// (root writes in any folder): 0 when both fail with EACCES, 1 when not, 255
// when the child could not become nobody.
int AsNobody(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(255);
    const int check = CheckWholeFileWritable(path.c_str());
    const int save = Write(path, "new");
    _exit(check == EACCES && save == EACCES ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(WholeFile, AFolderTheUserMayNotWriteInIsFound) {
  // The folder is nobody's, for nobody to read only.
  const std::string folder = dir_ + "/theirs", path = folder + "/prefs";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  WriteFile(path, "old");
  ASSERT_EQ(chmod(dir_.c_str(), 0711), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
  // The folder is made writable again however the test ends, so that it
  // can be removed.
  struct Restore {
    const std::string& folder;
    ~Restore() { EXPECT_EQ(chmod(folder.c_str(), 0700), 0) << "the folder stays unwritable"; }
  } restore{folder};
  if (geteuid() == 0) {
    const int answer = AsNobody(path);
    if (answer == 255) GTEST_SKIP() << "cannot become nobody here";
    EXPECT_EQ(answer, 0) << "the check or the save did not fail with EACCES";
  } else {
    EXPECT_EQ(CheckWholeFileWritable(path.c_str()), EACCES);
    EXPECT_EQ(Write(path, "new"), EACCES);
  }
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(Tree(folder), std::set<std::string>{path});
}

}  // namespace
