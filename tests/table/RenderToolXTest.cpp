// The review tool renders the sample table at sizes 1, 4 and 7.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <string>

#include "TableTestEnv.h"
#include "support/ProgramUnderX.h"
#include "support/TestHome.h"

namespace tabletest {
namespace {

// Skips without an X display; otherwise runs the render_table tool with a fresh temporary output
// folder and the data folder as its two arguments, discarding its standard output.
TEST(RenderTool, WritesOnePngPerWindowSize) {
  if (!InitDisplay()) GTEST_SKIP() << "no X display";
  std::string folder = qeltest::MakeTempDir("render");
  std::string command = std::string(QEL_TOOLS_DIR) + "/render_table " + folder + " " QEL_DATA_DIR " >/dev/null";
  ASSERT_TRUE(qeltest::RunTool(command));
  const struct {
    int code, width, height;
  } sizes[] = {{1, 508, 302}, {4, 800, 500}, {7, 1460, 850}};
  for (const auto& size : sizes) {
    std::string path = folder + "/table_size" + std::to_string(size.code) + ".png";
    int width = 0, height = 0;
    // gdk_pixbuf_get_file_info reads only the image header and returns null if the file is missing
    // or unreadable, so each size code must have produced its own table_size<code>.png; for
    // example, code 4 must be 800 by 500.
    ASSERT_NE(gdk_pixbuf_get_file_info(path.c_str(), &width, &height), nullptr) << path;
    EXPECT_EQ(width, size.width);
    EXPECT_EQ(height, size.height);
  }
  qeltest::RemoveTree(folder);
}

}  // namespace
}  // namespace tabletest
