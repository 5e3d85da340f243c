/*
 * Runs the Python picture scripts of tools/art into a scratch folder and compares their output
 * byte for byte with the committed data files. RunScript builds and runs the shell command;
 * ExpectCommittedPictures walks the output folder. The two public checks prepare the folder (the
 * second also a copy of QEL.txt), run the script, compare the results, and remove the folder
 * whatever the outcome.
 */
#include "support/ArtScripts.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace qeltest {

namespace {

// Runs tools/art/<script> with the given arguments; false (and a failure)
// when it failed.
bool RunScript(const std::string& script, const std::string& arguments) {
  // Output is discarded; system() answers 0 only when the shell ran the script and it exited with
  // status 0.
  const std::string command =
      std::string("/usr/bin/python3 ") + QEL_SOURCE_DIR + "/tools/art/" + script + " " + arguments + " >/dev/null";
  if (std::system(command.c_str()) == 0) return true;
  ADD_FAILURE() << script << " failed";
  return false;
}

// Expects every file of dir to equal the committed one in data/pixmaps;
// answers how many there are.
int ExpectCommittedPictures(const std::string& dir) {
  int files = 0;
  if (DIR* folder = opendir(dir.c_str())) {
    while (dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      // Every file is counted even when it differs, so the count reports what the script wrote.
      ++files;
      EXPECT_EQ(ReadFile(dir + "/" + name), ReadFile(std::string(QEL_DATA_DIR) + "/pixmaps/" + name)) << name;
    }
    closedir(folder);
  } else {
    ADD_FAILURE() << "no folder " << dir;
  }
  return files;
}

}  // namespace

bool HaveArtPython() {
  return std::system("/usr/bin/python3 -c 'import PIL, numpy' 2>/dev/null") == 0;
}

int ExpectScriptRemakesCommittedPictures(const std::string& script) {
  const std::string dir = MakeTempDir("art");
  // -1 for a failed run keeps it distinct from a run that wrote nothing (0).
  const int files = RunScript(script, dir) ? ExpectCommittedPictures(dir) : -1;
  RemoveTree(dir);
  return files;
}

int ExpectScriptRemakesCommittedPicturesAndBlock(const std::string& script) {
  const std::string dir = MakeTempDir("art");
  const std::string pictures = dir + "/pixmaps", resources = dir + "/QEL.txt";
  const std::string committed = ReadFile(std::string(QEL_DATA_DIR) + "/QEL.txt");
  // The script rewrites its own block inside this copy; an unchanged copy afterwards means its
  // block equals the committed one.
  WriteFile(resources, committed);
  int files = -1;
  if (RunScript(script, pictures + " " + resources)) {
    EXPECT_TRUE(ReadFile(resources) == committed)
        << "the block " << script << " writes into data/QEL.txt differs from the committed one";
    files = ExpectCommittedPictures(pictures);
  }
  RemoveTree(dir);
  return files;
}

}  // namespace qeltest
