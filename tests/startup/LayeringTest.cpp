// The layers include downward only: shell, then engine, then framework, then
// platform.  A file of a lower layer that includes a header of a layer above
// it fails here, naming the file, the line and the header.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Layers from the bottom up; a file may include its own layer and those below.
const std::vector<std::string> kLayers = {"platform", "framework", "engine", "shell"};

int LayerOf(const std::string &relativePath) {
  const std::string top = relativePath.substr(0, relativePath.find('/'));
  for (size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == top) return static_cast<int>(i);
  return -1;
}

// Every upward include of the sources under root, as "file:line: header".
std::vector<std::string> UpwardIncludes(const fs::path &root) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  for (const std::string &layer : kLayers) {
    const fs::path folder = root / layer;
    if (!fs::is_directory(folder)) continue;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string relative = fs::relative(entry.path(), root).generic_string();
      const int own = LayerOf(relative);
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        if (LayerOf(match[1]) > own)
          found.push_back(relative + ":" + std::to_string(number) + ": " + match[1].str());
      }
    }
  }
  return found;
}

void WriteFile(const fs::path &path, const std::string &text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(Layering, NoSourceIncludesAHeaderOfAHigherLayer) {
  std::string list;
  for (const std::string &hit : UpwardIncludes(QEL_SOURCE_DIR)) list += hit + "\n";
  EXPECT_EQ(list, "");
}

// The scan itself: a small tree with one include of each direction.
TEST(Layering, ScanFindsOnlyUpwardIncludes) {
  const fs::path root = fs::temp_directory_path() / ("qel_layers_" + std::to_string(getpid()));
  fs::remove_all(root);
  WriteFile(root / "shell/A.cpp", "#include \"engine/B.h\"\n#include \"shell/A.h\"\n");
  WriteFile(root / "engine/table/B.cpp",
            "#include \"framework/C.h\"\n  #  include \"shell/A.h\"\n// "
            "#include \"shell/X.h\"\n");
  WriteFile(root / "framework/C.h", "#include <gtk/gtk.h>\n#include \"engine/B.h\"\n");
  WriteFile(root / "platform/D.cpp", "#include \"platform/tarn.h\"\n");
  std::vector<std::string> found = UpwardIncludes(root);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"engine/table/B.cpp:2: shell/A.h",
                                             "framework/C.h:2: engine/B.h"}));
  fs::remove_all(root);
}

}  // namespace
