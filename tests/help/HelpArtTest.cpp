// The help and music pictures are made by tools/art/make_help_art.py: running
// it again gives the committed files byte for byte and leaves the
// string-resource file as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestHome.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

TEST(HelpArt, ScriptRemakesThePicturesExactly) {
  const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  if (std::system((python + " -c 'import PIL, numpy' >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "no python3 with PIL and numpy";
  const std::string out = qeltest::MakeTempDir("help-art");
  const fs::path resources = fs::path(out) / "QEL.txt";
  fs::copy_file(fs::path(QEL_DATA_DIR) / "QEL.txt", resources);
  const std::string command = python + " '" QEL_SOURCE_DIR "/tools/art/make_help_art.py' '" + out +
                              "/pixmaps' '" + resources.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  EXPECT_TRUE(Read(resources) == Read(fs::path(QEL_DATA_DIR) / "QEL.txt"))
      << "the help-picture block of data/QEL.txt differs from the script's";
  int made = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(out) / "pixmaps")) {
    const fs::path committed = fs::path(QEL_DATA_DIR) / "pixmaps" / entry.path().filename();
    ASSERT_TRUE(fs::exists(committed)) << committed << " is made by the script but not committed";
    EXPECT_TRUE(Read(entry.path()) == Read(committed)) << committed << " differs from the script's output";
    ++made;
  }
  // A help screen per game type, four topic screens, five topic pictures
  // and the heading.
  EXPECT_EQ(made, 23 + 4 + 5 + 1);
  qeltest::RemoveTree(out);
}

}  // namespace
