// The real program opens its main window and shows the table it composed:
// a screenshot of the window (ImageMagick's import) is checked pixel by
// pixel.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramUnderX.h"
#include "support/TestHome.h"

namespace {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Reads a binary PPM (P6, maximum 255) as import writes it.
bool ReadPpm(const std::string& path, Screenshot* shot) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  if (!(in >> magic >> shot->width >> shot->height >> maximum) || magic != "P6" || maximum != 255) return false;
  in.get();
  shot->rgb.resize(static_cast<size_t>(shot->width) * shot->height * 3);
  in.read(reinterpret_cast<char*>(shot->rgb.data()), static_cast<std::streamsize>(shot->rgb.size()));
  return static_cast<size_t>(in.gcount()) == shot->rgb.size();
}

// True when the bottom rows x columns of the picture are all black.
bool TableIsBlack(const Screenshot& shot, int columns, int rows) {
  if (shot.width < columns || shot.height < rows) return false;
  for (int y = shot.height - rows; y < shot.height; ++y)
    for (int x = 0; x < columns; ++x) {
      const unsigned char* p = shot.At(x, y);
      if (p[0] || p[1] || p[2]) return false;
    }
  return true;
}

class ProgramWindowTest : public qeltest::ProgramTest {
 protected:
  void SetUp() override {
    if (!qeltest::UsePrivateDisplay() && !qeltest::HaveDisplay()) GTEST_SKIP() << "no X display";
    dir_ = qeltest::MakeTempDir("shot");
  }

  bool Shoot(const std::string& window, Screenshot* shot) {
    const std::string path = dir_ + "/window.ppm";
    return qeltest::ShootWindow(window, path) && ReadPpm(path, shot);
  }
};

TEST_F(ProgramWindowTest, MainWindowShowsTheComposedTable) {
  StartProgram();
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "the program showed no window";

  // On the 1600 x 1200 screen the largest size fits: a table of 1460 x 850
  // (the rows above it are the menu bar's).  The table the start-up
  // composed is black until the first deal covers it.
  Screenshot shot;
  bool dealt = false;
  for (int tries = 0; tries < 50 && !dealt; ++tries) {
    ASSERT_TRUE(Shoot(window, &shot));
    dealt = !TableIsBlack(shot, 1460, 850);
    if (!dealt) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(shot.width, 1460);
  EXPECT_GE(shot.height, 850);
  EXPECT_TRUE(dealt);
  EXPECT_EQ(waitpid(pid_, nullptr, WNOHANG), 0) << "the program ended";
}

}  // namespace
