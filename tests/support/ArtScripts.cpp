#include "support/ArtScripts.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace qeltest {

bool HaveArtPython() {
  return std::system("/usr/bin/python3 -c 'import PIL, numpy' 2>/dev/null") == 0;
}

int ExpectScriptRemakesCommittedPictures(const std::string& script) {
  const std::string dir = MakeTempDir("art");
  const std::string command =
      std::string("/usr/bin/python3 ") + QEL_SOURCE_DIR + "/tools/art/" + script + " " + dir + " >/dev/null";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << script << " failed";
    RemoveTree(dir);
    return -1;
  }
  int files = 0;
  if (DIR* folder = opendir(dir.c_str())) {
    while (dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      ++files;
      EXPECT_EQ(ReadFile(dir + "/" + name), ReadFile(std::string(QEL_DATA_DIR) + "/pixmaps/" + name)) << name;
    }
    closedir(folder);
  } else {
    ADD_FAILURE() << "no folder " << dir;
  }
  RemoveTree(dir);
  return files;
}

}  // namespace qeltest
