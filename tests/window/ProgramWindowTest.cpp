// The real program opens its main window and deals: a screenshot of the
// window (ImageMagick's import) shows the cards where the Klondike layout
// puts them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "shell/QELWindow.h"
#include "support/HeadlessGame.h"
#include "support/PrefsFiles.h"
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

// The rectangle of slot index of a Klondike pile at the largest window size,
// as the game's layout puts it (table coordinates).
WIBRect KlondikeSlot(int16_t pile, int16_t index) {
  qeltest::HeadlessGame game(kLastWindowSize, qeltest::HeadlessGame::kNoBuffers);
  game.Deal(12, 1, false);
  WIBRect r{};
  gGame->GetPile(pile)->GetCardRect(index, &r);
  return r;
}

TEST_F(ProgramWindowTest, MainWindowShowsTheDealtTableWhereTheLayoutPutsIt) {
  // The cards are told from the table beside them: a plain gradient table
  // (no random pattern) and no marked cards.
  ASSERT_TRUE(qeltest::WritePlayerOnlyPrefs(qeltest::PlainTablePlayer()));
  StartProgram();
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "the program showed no window";
  ASSERT_TRUE(qeltest::WaitForFirstDeal(std::stoul(window))) << qeltest::WindowTitle(std::stoul(window));

  // On the 1600 x 1200 screen the largest size fits: a table of 1460 x 850
  // below the menu bar.
  Screenshot shot;
  ASSERT_TRUE(Shoot(window, &shot));
  ASSERT_EQ(shot.width, 1460);
  ASSERT_GE(shot.height, 850);
  const int tableTop = shot.height - 850;
  auto rgb = [&](int x, int y) {
    const unsigned char* p = shot.At(x, tableTop + y);
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  const int kWhite = 0xffffff;
  // A card lies over (x, y) when the pixel differs from the table just left
  // of the slot, in the gap between two piles.
  auto cardAt = [&](const WIBRect& slot, int x, int y) { return rgb(x, y) != rgb(slot.left - 3, y); };
  // Each tableau pile of p - 1 cards (fewer when automatic play sent an ace
  // home): its top card's white face fills the place the layout gives it,
  // and the face-down cards under it show their backs in the strips left
  // showing.
  int dealt = 0;
  for (int16_t p = 2; p <= 8; p++) {
    SCOPED_TRACE("pile " + std::to_string(p));
    int16_t count = 0;
    for (int16_t i = 1; i <= p - 1; i++) {
      const WIBRect slot = KlondikeSlot(p, i);
      if (cardAt(slot, (slot.left + slot.right) / 2, slot.bottom - 5)) count = i;
    }
    dealt += count;
    if (count == 0) continue;
    const WIBRect top = KlondikeSlot(p, count);
    const int middle = (top.top + top.bottom) / 2;
    EXPECT_EQ(rgb(top.left + 4, middle), kWhite);
    EXPECT_EQ(rgb(top.right - 5, middle), kWhite);
    for (int16_t i = 1; i < count; i++) {
      const WIBRect under = KlondikeSlot(p, i);
      const int x = (under.left + under.right) / 2, y = under.top + 16;
      EXPECT_NE(rgb(x, y), kWhite) << "card " << i << " lies face up";
      EXPECT_TRUE(cardAt(under, x, y)) << "no card " << i;
    }
  }
  EXPECT_GE(dealt, 24) << "automatic play sends only a few cards of a fresh deal home";
  // The stock's 24 cards, face down.
  const WIBRect stock = KlondikeSlot(1, 1);
  const int stockBack = rgb((stock.left + stock.right) / 2, (stock.top + stock.bottom) / 2);
  EXPECT_NE(stockBack, kWhite);
  EXPECT_TRUE(cardAt(stock, (stock.left + stock.right) / 2, (stock.top + stock.bottom) / 2));
  EXPECT_EQ(waitpid(pid_, nullptr, WNOHANG), 0) << "the program ended";
}

}  // namespace
