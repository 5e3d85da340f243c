// A button's face drawn into a real table buffer on a display: the picture
// is centred in the button's place through its mask, and the button takes
// the picture's own rectangle for its clicks.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/table/CMyButton.h"
#include "engine/table/QELOffscreen.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "platform/tarn.h"
#include "shell/QELWindow.h"
#include "support/GdkTestEnv.h"
#include "support/RecordingViews.h"
#include "support/TestHome.h"

namespace {

class ButtonFace : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qeltest::InitGdkWithToplevel()) GTEST_SKIP() << "no X display";
    dir_ = qeltest::MakeTempDir("buttonface");
    mkdir((dir_ + "/pixmaps").c_str(), 0700);
    // 8102: 30 x 20, red with a transparent top-left pixel; 8103 blue.
    WriteFace("face.xpm", 'r', true);
    WriteFace("pressed.xpm", 'b', false);
    std::ofstream resources(dir_ + "/QEL.txt");
    resources << "8102 PIXMAP \"face.xpm\"\n8103 PIXMAP \"pressed.xpm\"\n";
    resources.close();
    LoadStringResources((dir_ + "/QEL.txt").c_str());
    tarn_setcdrompath(dir_.c_str());
    gWindowWidth = 636;
    gWindowHeight = 340;
    gErrorCode = 0;
    ASSERT_EQ(QELOffscreen::Create(&buffer_), 0);
    window_ = new qeltest::RecordingWindow;
    qeltest::InstallTableViews(buffer_, nullptr, window_);
    // A white table under the button.
    buffer_->SetForeColor(0xFFFF, 0xFFFF, 0xFFFF);
    buffer_->PaintRect(WIBRect{0, 0, 340, 636});
  }
  void TearDown() override {
    qeltest::RemoveTableViews();
    delete buffer_;
    delete window_;
    tarn_setcdrompath("");
    FreeStringResources();
    if (!dir_.empty()) qeltest::RemoveTree(dir_);
  }
  void WriteFace(const std::string& name, char colour, bool holeAtCorner) {
    std::ofstream out(dir_ + "/pixmaps/" + name);
    out << "/* XPM */\nstatic char *f[] = {\n\"30 20 3 1\",\n\"r c #FF0000\",\n\"b c #0000FF\",\n\". c None\",\n";
    for (int y = 0; y < 20; ++y) {
      std::string row(30, colour);
      if (holeAtCorner && y == 0) row[0] = '.';
      out << "\"" << row << "\"" << (y < 19 ? "," : "") << "\n";
    }
    out << "};\n";
  }
  uint32_t Pixel(int x, int y) { return qeltest::PixelAt(buffer_->image.pixmap, x, y); }

  std::string dir_;
  QELOffscreen* buffer_ = nullptr;
  qeltest::RecordingWindow* window_ = nullptr;
};

TEST_F(ButtonFace, IsCentredInItsPlaceAndNarrowsTheButtonToThePicture) {
  CGiveUpButton button;
  button.SetPicture(8102);
  button.Show();
  // (40 - 30) / 2 = 5 across and (25 - 20) / 2 = 2 down from (30, 576).
  EXPECT_EQ(button.rect.top, 32);
  EXPECT_EQ(button.rect.left, 581);
  EXPECT_EQ(button.rect.bottom, 52);
  EXPECT_EQ(button.rect.right, 611);
  const uint32_t red = qeltest::PixelOf(0xFFFF, 0, 0), white = qeltest::PixelOf(0xFFFF, 0xFFFF, 0xFFFF);
  EXPECT_EQ(Pixel(582, 33), red);
  EXPECT_EQ(Pixel(581, 32), white);  // the transparent corner
  EXPECT_EQ(Pixel(580, 40), white);
  // The pressed look covers the same rectangle and leaves the button's.
  button.DrawPressed();
  EXPECT_EQ(Pixel(582, 33), qeltest::PixelOf(0, 0, 0xFFFF));
  EXPECT_EQ(button.rect.left, 581);
  WIBPoint edge{32, 580};
  EXPECT_EQ(button.Contains(&edge), 0);  // clicks are tested against the picture
}

}  // namespace
