// The picture generator reproduces the committed pictures: a fresh run of
// tools/art/make_art.py writes every XPM file of data/pixmaps and the picture
// block of data/QEL.txt byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/TestHome.h"

namespace fs = std::filesystem;

namespace {

const char kPython[] = "/usr/bin/python3";  // the Debian packages install their modules for it

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The lines from "pictures: begin" to "pictures: end" of the resource file.
std::string CommittedPictureBlock() {
  const std::string text = ReadFile(fs::path(QEL_DATA_DIR) / "QEL.txt");
  const std::string begin = "// --- pictures: begin", end = "// --- pictures: end ---\n";
  size_t from = text.find(begin), to = text.find(end);
  if (from == std::string::npos || to == std::string::npos) return "";
  return text.substr(from, to + end.size() - from);
}

// Why the generator cannot run here (its Debian packages are missing), or "".
std::string MissingTools() {
  std::string probe = std::string(kPython) + " -c 'import PIL, numpy' >/dev/null 2>&1";
  if (std::system(probe.c_str()) != 0) return "needs python3-pil and python3-numpy";
  for (const char* font : {"DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSerif-Bold.ttf"})
    if (!fs::exists(fs::path("/usr/share/fonts/truetype/dejavu") / font))
      return "needs fonts-dejavu-core and fonts-dejavu-extra";
  return "";
}

TEST(ArtScript, ReproducesTheCommittedPicturesAndTheirList) {
  std::string missing = MissingTools();
  if (!missing.empty()) GTEST_SKIP() << "the picture generator " << missing;
  const std::string out = qeltest::MakeTempDir("art");
  const std::string block = out + "/pictures.txt";
  const std::string command = std::string(kPython) + " '" QEL_SOURCE_DIR "/tools/art/make_art.py' '" + out +
                              "' '" + block + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  EXPECT_TRUE(ReadFile(block) == CommittedPictureBlock()) << "the picture block of QEL.txt differs";
  const fs::path committed = fs::path(QEL_DATA_DIR) / "pixmaps";
  std::set<std::string> made;
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() != ".xpm") continue;
    const std::string name = entry.path().filename();
    made.insert(name);
    ASSERT_TRUE(fs::exists(committed / name)) << name << " is made but not committed";
    EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(committed / name)) << name << " differs from a fresh run";
  }
  EXPECT_FALSE(made.empty());
  qeltest::RemoveTree(out);
}

}  // namespace
