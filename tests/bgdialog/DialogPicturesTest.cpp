// The pictures of the backgrounds and display dialogs are made by
// tools/art/make_bgdialog_art.py: running it again reproduces the committed
// files byte for byte.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestHome.h"

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BackgroundsDialogPictures, TheScriptReproducesTheCommittedFiles) {
  if (std::system("/usr/bin/python3 -c 'import PIL, numpy' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-pil or python3-numpy missing";
  const std::string dir = qeltest::MakeTempDir("bgdialog-art");
  const std::string command = std::string("/usr/bin/python3 ") + QEL_SOURCE_DIR +
                              "/tools/art/make_bgdialog_art.py " + dir + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int files = 0;
  DIR* folder = opendir(dir.c_str());
  ASSERT_NE(folder, nullptr);
  while (dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    ++files;
    EXPECT_EQ(ReadWhole(dir + "/" + name), ReadWhole(std::string(QEL_DATA_DIR) + "/pixmaps/" + name)) << name;
  }
  closedir(folder);
  EXPECT_EQ(files, 8);
  qeltest::RemoveTree(dir);
}

}  // namespace
