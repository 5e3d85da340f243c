// The program's frame played with the real pointer: the cursor over the
// table (the open hand, the arrow over a toolbar button, the closed hand
// while a card is carried; never the start-up watch once play begins), and
// the toolbar's new-deal button dealing anew.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <thread>
#include <vector>

#include "SessionTest.h"
#include "engine/CKlondike.h"
#include "framework/WIBCursorData.h"
#include "shell/QELWindow.h"
#include "support/ProgramUnderX.h"
#include "support/TestHome.h"

// Last: Xlib's macros clash with the window's member names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>

using namespace e2e;

namespace {

// A cursor's shape as the X server shows it: its hot spot and the number of
// pixels it covers.
struct Shape {
  int hotX = -1, hotY = -1, covered = -1;
  bool operator==(const Shape& o) const { return hotX == o.hotX && hotY == o.hotY && covered == o.covered; }
};

Shape ShapeOf(int16_t number) {
  const CursorBitmap& bitmap = kCursorBitmaps[number];
  Shape shape{bitmap.hotX, bitmap.hotY, 0};
  for (uint8_t byte : bitmap.mask) shape.covered += __builtin_popcount(byte);
  return shape;
}

// The pointer's cursor now (through the XFixes library, loaded when present).
bool ShowingShape(Shape* shape) {
  using GetImage = XFixesCursorImage* (*)(Display*);
  static GetImage getImage = [] {
    void* library = dlopen("libXfixes.so.3", RTLD_NOW);
    return library ? reinterpret_cast<GetImage>(dlsym(library, "XFixesGetCursorImage")) : nullptr;
  }();
  if (!getImage) return false;
  XFixesCursorImage* image = getImage(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()));
  if (!image) return false;
  shape->hotX = image->xhot;
  shape->hotY = image->yhot;
  shape->covered = 0;
  for (int i = 0; i < image->width * image->height; ++i)
    if ((image->pixels[i] >> 24) & 0xFF) ++shape->covered;
  XFree(image);
  return true;
}

// Waits (up to five seconds) for the cursor to take a shape, or to be none
// of the given ones when `not` is set.
bool WaitForShape(const std::vector<Shape>& shapes, bool differ) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    Shape now;
    if (!ShowingShape(&now)) return false;
    bool any = false;
    for (const Shape& s : shapes) any = any || now == s;
    if (differ ? !any : any) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class Shell : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Shape probe;
    if (!ShowingShape(&probe)) GTEST_SKIP() << "no XFixes";
  }
};

TEST_F(Shell, TheCursorIsTheHandOverTheTableTheArrowOverAButtonAndTheGrabWhileCarrying) {
  const Shape hand = ShapeOf(10), grab = ShapeOf(11);
  ASSERT_FALSE(hand == grab);
  // An empty stretch of the table below the cards.
  session->MoveTo(static_cast<int16_t>(gWindowWidth / 2), static_cast<int16_t>(gWindowHeight - 8));
  EXPECT_TRUE(WaitForShape({hand}, false)) << "no open hand over the table";
  // The help button in the top-right corner.
  session->MoveTo(static_cast<int16_t>(gWindowWidth - 40), 14);
  EXPECT_TRUE(WaitForShape({hand, grab}, true)) << "no arrow over the help button";

  // Carry the top card of a tableau pile a little way.
  const Table table = session->Read();
  int16_t pile = 0;
  for (int16_t p = CKlondike::kFirstTableau; p <= CKlondike::kLastTableau && !pile; ++p)
    if (table.top[p].Known()) pile = p;
  ASSERT_NE(pile, 0);
  const WIBRect card = session->TopRect(table, pile);
  const auto h = static_cast<int16_t>((card.left + card.right) / 2);
  const auto v = static_cast<int16_t>(card.top + 10);
  session->Press(h, v);
  session->MoveTo(static_cast<int16_t>(h + 15), static_cast<int16_t>(v + 40));
  EXPECT_TRUE(WaitForShape({grab}, false)) << "no closed hand while carrying a card";
  session->MoveTo(h, v);
  session->ReleaseButton();
}

TEST_F(Shell, TheNewDealButtonDealsAgain) {
  const Table before = session->Read();
  // The new-deal button shows until the first move, 25 rows high from row 30.
  session->Click(static_cast<int16_t>(gWindowWidth - 40), 42);
  session->Settle();
  const Table after = session->Read();
  int same = 0;
  for (int16_t p = CKlondike::kFirstTableau; p <= CKlondike::kLastTableau; ++p)
    if (before.top[p].rank == after.top[p].rank && before.top[p].suit == after.top[p].suit) ++same;
  EXPECT_LT(same, 7) << "the deal did not change";
}

}  // namespace
