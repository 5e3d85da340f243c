#include "E2eSession.h"

#include <gdk/gdk.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/CCard.h"
#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/CPile.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/TableOffViews.h"
#include "framework/StringResources.h"
#include "platform/tarn.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "support/PrefsFiles.h"
#include "support/GdkTestEnv.h"
#include "support/ProgramUnderX.h"
#include "support/TableSize.h"
#include "support/TestSteps.h"

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Sample points of a card's face: a grid well inside the rounded corners,
// which rules out nearly every other face quickly; a face that passes it is
// compared pixel for pixel inside the same margin (the grid alone can miss
// what tells a club from a spade).
constexpr int kInset = 12;
constexpr int kGrid = 9;

// The card faces as the program draws them, and the Klondike layout, for
// the window size the program chose.  Made once per process.
struct Reference {
  bool ready = false;
  int16_t sizeCode = 0;
  GdkImage* sheet = nullptr;  // band 0 of the face sheet
  std::unique_ptr<CKlondike> layout;
};

Reference& Ref() {
  static Reference reference;
  return reference;
}

bool PrepareReference(int16_t sizeCode) {
  Reference& ref = Ref();
  if (ref.ready) return ref.sizeCode == sizeCode;
  if (!qeltest::InitGdkWithToplevel()) return false;
  LoadStringResources(QEL_DATA_DIR "/QEL.txt");
  // The pictures are read from the data folder of the source tree.
  tarn_setcdrompath(QEL_DATA_DIR);

  qeltest::UseTableSize(sizeCode);
  if (CardsOffView::Create() != 0) return false;
  gCardsOffView->Show();
  ref.sheet = gdk_drawable_get_image(gCardsOffView->drawable, 0, 0, 13 * gCardWidth, 4 * gCardHeight);

  // The layout of a Klondike deal at this size, dealt nowhere.
  const uint8_t autoPlay = gAutoPlayOption;
  gAutoPlayOption = 0;
  gDrawCommand.view = nullptr;
  ref.layout.reset(new CKlondike);
  ref.layout->ITheGame(0);
  gAutoPlayOption = autoPlay;

  ref.sizeCode = sizeCode;
  ref.ready = ref.sheet != nullptr;
  return ref.ready;
}

uint32_t Pixel(GdkImage* image, int x, int y) { return gdk_image_get_pixel(image, x, y); }

}  // namespace

std::string CardName(const Card& card) {
  static const char* kRanks = "?A23456789TJQK";
  static const char* kSuits = "?SCDH";
  if (!card.Known()) return "--";
  return std::string(1, kRanks[card.rank]) + kSuits[card.suit];
}

bool FitsOnTableau(const Card& s, const Card& d) {
  if (!s.Known()) return false;
  if (!d.Known()) return s.rank == 13;
  return s.Red() != d.Red() && s.rank == d.rank - 1;
}

int16_t FoundationOf(const Card& s) { return static_cast<int16_t>(9 + s.suit); }

bool FitsOnFoundation(const Card& s, const Card& d) {
  if (!s.Known()) return false;
  if (!d.Known()) return s.rank == 1;
  return s.suit == d.suit && s.rank == d.rank + 1;
}

// --------------------------------------------------------------- the program

Session::Session(const Start& start) {
  // The reader knows the cards as drawn without highlights, on a plain
  // table.
  PlayerRecord player = qeltest::PlainTablePlayer();
  player.optResultsDialog = start.resultsDialog ? 1 : 0;
  player.optAnimation = start.animation ? 1 : 0;
  if (start.gameType == 0) {
    if (!qeltest::WritePlayerOnlyPrefs(player)) return;
  } else {
    // Dealt at the size the reader already knows, if any, so that the size
    // metrics stay those of its faces.
    const int16_t size = Ref().ready ? Ref().sizeCode : 4;
    if (!qeltest::WritePlayerWithDealPrefs(player, start.gameType, start.seed, size)) return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(QEL_DEMO_BIN, QEL_DEMO_BIN, static_cast<char*>(nullptr));
    _exit(127);
  }
  ok_ = pid_ > 0 && WaitForWindow() && qeltest::WaitForFirstDeal(window_);
  // The toolbar buttons show at the program's first tick after the deal
  // (every 50 ms); a click on one before then goes to the table.
  SleepMs(120);
  ok_ = ok_ && qeltest::WaitUntilIdle(window_);
}

Session::~Session() {
  if (pid_ > 0 && !closed_) {
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; i++) SleepMs(20);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
}

int16_t Session::SizeCode() const { return Ref().sizeCode; }

bool Session::Close() {
  if (closed_) return true;
  const qeltest::Step step("closing the program's window and waiting for it to end");
  const auto end = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < end) {
    qeltest::RequestWindowClose(window_);
    // The quit picture stays five seconds unless clicked.
    qeltest::ClickOtherWindow(pid_, window_, 500);
    for (int i = 0; i < 10; i++) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        closed_ = true;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      }
      SleepMs(50);
    }
  }
  return false;
}

bool Session::WaitForWindow() {
  const qeltest::Step step("waiting for the program's window and its place");
  const auto end = Clock::now() + std::chrono::seconds(15);
  while (Clock::now() < end) {
    const unsigned long window = qeltest::WaitForMainWindow(pid_, "Quillmoor Solitaire", 0);
    if (window) {
      window_ = window;
      const std::string id = std::to_string(window);
      int x = 0, y = 0, width = 0, height = 0;
      const std::string geometry = qeltest::CommandOutput("xdotool getwindowgeometry --shell " + id);
      for (const char* key : {"X=", "Y=", "WIDTH=", "HEIGHT="}) {
        const size_t at = geometry.find(std::string("\n") + key);
        const size_t start = at == std::string::npos ? geometry.find(key) : at + 1;
        if (start == std::string::npos) return false;
        const int value = std::atoi(geometry.c_str() + start + std::strlen(key));
        if (key[0] == 'X') x = value;
        if (key[0] == 'Y') y = value;
        if (key[0] == 'W') width = value;
        if (key[0] == 'H') height = value;
      }
      // The table fills the window's width and its bottom (the menu bar,
      // when there is one, lies above it).
      for (int16_t code = kFirstWindowSize; code <= kLastWindowSize; code++) {
        const WindowSizeInfo& size = kWindowSizes[code - 1];
        if (size.width == width && size.height <= height) {
          if (code == 2 && height >= kWindowSizes[2].height) continue;  // 2 and 3 share the width
          if (!PrepareReference(code)) return false;
          // The table's size metrics of this process are the program's
          // window's: a test before may have left those of another size.
          qeltest::UseTableSize(code);
          originX_ = x;
          originY_ = y + height - size.height;
          return true;
        }
      }
    }
    SleepMs(100);
  }
  return false;
}

void Session::Settle() {
  // The program has handled everything sent to it (flights and automatic
  // play run inside the handlers) and its drawing is on the screen.
  EXPECT_TRUE(qeltest::WaitUntilIdle(window_)) << "the program did not get to its events";
}

// --------------------------------------------------------------- reading the table

WIBRect Session::SlotRect(int16_t pile, int16_t index) const {
  WIBRect r{};
  Ref().layout->piles[pile]->GetCardRect(index, &r);
  return r;
}

WIBRect Session::TopRect(const Table& table, int16_t pile) const {
  return SlotRect(pile, table.index[pile]);
}

namespace {

GdkImage* gScreen = nullptr;

}  // namespace

bool Session::FaceAt(const WIBRect& rect, Card* card) {
  GdkImage* sheet = Ref().sheet;
  if (rect.top < 0 || rect.left < 0 || rect.bottom > gWindowHeight || rect.right > gWindowWidth)
    return false;
  const int width = rect.right - rect.left - 2 * kInset;
  const int height = rect.bottom - rect.top - 2 * kInset;
  for (int16_t suit = 1; suit <= 4; suit++) {
    for (int16_t rank = 1; rank <= 13; rank++) {
      const WIBRect& face = gCardFaceRects[(suit - 1) * 13 + rank];
      bool same = true;
      for (int i = 0; same && i < kGrid; i++) {
        for (int j = 0; same && j < kGrid; j++) {
          const int dx = kInset + width * j / (kGrid - 1);
          const int dy = kInset + height * i / (kGrid - 1);
          same = Pixel(gScreen, rect.left + dx, rect.top + dy) == Pixel(sheet, face.left + dx, face.top + dy);
        }
      }
      for (int dy = kInset; same && dy < kInset + height; dy++)
        for (int dx = kInset; same && dx < kInset + width; dx++)
          same = Pixel(gScreen, rect.left + dx, rect.top + dy) == Pixel(sheet, face.left + dx, face.top + dy);
      if (same) {
        *card = Card{rank, suit};
        return true;
      }
    }
  }
  return false;
}

std::vector<Card> Session::FacesAt(const std::vector<WIBRect>& rects) {
  std::vector<Card> cards(rects.size());
  gScreen = gdk_drawable_get_image(gdk_get_default_root_window(), originX_, originY_, gWindowWidth,
                                   gWindowHeight);
  if (!gScreen) return cards;
  for (size_t i = 0; i < rects.size(); i++) FaceAt(rects[i], &cards[i]);
  g_object_unref(gScreen);
  gScreen = nullptr;
  return cards;
}

std::string Session::Mismatch() {
  std::vector<int16_t> piles;
  std::vector<WIBRect> rects;
  std::vector<Card> expected;
  for (int16_t p = 2; p <= gGame->GetNumPiles(); p++) {
    const CPile* pile = gGame->GetPile(p);
    const int16_t n = pile->GetNumCards();
    WIBRect rect{};
    pile->GetCardRect(n > 0 ? n : 1, &rect);
    Card card;
    if (n > 0 && pile->IsCardFaceUp(n)) {
      const CCard* top = pile->GetCardRecord(n);
      card = Card{top->rank, top->suit};
    }
    piles.push_back(p);
    rects.push_back(rect);
    expected.push_back(card);
  }
  const std::vector<Card> shown = FacesAt(rects);
  std::string differences;
  for (size_t i = 0; i < piles.size(); i++)
    if (CardName(shown[i]) != CardName(expected[i]))
      differences += "pile " + std::to_string(piles[i]) + " shows " + CardName(shown[i]) + " where " +
                     CardName(expected[i]) + " belongs\n";
  return differences;
}

Table Session::Read() {
  Table table;
  gScreen = gdk_drawable_get_image(gdk_get_default_root_window(), originX_, originY_, gWindowWidth,
                                   gWindowHeight);
  if (!gScreen) return table;
  // Tableau: the highest slot that shows a whole face holds the top card.
  for (int16_t pile = CKlondike::kFirstTableau; pile <= CKlondike::kLastTableau; pile++)
    for (int16_t i = 20; i >= 1; i--)
      if (FaceAt(SlotRect(pile, i), &table.top[pile])) {
        table.index[pile] = i;
        break;
      }
  // Stacks: the top card sits a pixel further up and right for every five
  // cards below it.
  for (int16_t pile : {9, 10, 11, 12, 13})
    for (int16_t i = Ref().layout->piles[pile]->GetCapacity(); i >= 1; i--)
      if (FaceAt(SlotRect(pile, i), &table.top[pile])) {
        table.index[pile] = i;
        break;
      }
  g_object_unref(gScreen);
  gScreen = nullptr;
  return table;
}

// --------------------------------------------------------------- the pointer

void Session::Xdo(const std::string& args) { qeltest::RunTool("xdotool " + args); }

// Every pointer action waits until the program has handled it, so that the
// program sees each one as its own sample, however slowly it runs.  The
// pointer is driven from this process (XTest): one drag has dozens of
// samples.
void Session::Press(int16_t h, int16_t v) {
  MoveTo(h, v, 1000, 0);
  EXPECT_TRUE(qeltest::PressPointerButton(1));
  Settle();
}

void Session::ReleaseButton() {
  EXPECT_TRUE(qeltest::ReleasePointerButton(1));
  Settle();
}

void Session::Key(const std::string& name) {
  Xdo("windowfocus --sync " + std::to_string(window_));
  Xdo("key " + name);
  Settle();
}

void Session::Drag(int16_t h, int16_t v, int16_t toH, int16_t toV) {
  Press(h, v);
  MoveTo(toH, toV, 48, 0);
  Hold();
  ReleaseButton();
  Settle();
}

void Session::Play(const qeltest::PlayerMove& move) {
  auto rectOf = [](int16_t pile, int16_t index) {
    WIBRect r{};
    gGame->GetPile(pile)->GetCardRect(index, &r);
    return r;
  };
  if (move.from == 1) {
    const CPile* stock = gGame->GetPile(1);
    const WIBRect r = rectOf(1, stock->GetNumCards() > 0 ? stock->GetNumCards() : 1);
    Click(static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2));
    Settle();
    return;
  }
  const WIBRect card = rectOf(move.from, move.index);
  int16_t gripV = static_cast<int16_t>((card.top + card.bottom) / 2);
  if (move.index < gGame->GetPile(move.from)->GetNumCards()) {
    // Only a strip of a card with cards on it shows.
    const WIBRect next = rectOf(move.from, static_cast<int16_t>(move.index + 1));
    gripV = static_cast<int16_t>(card.top + (next.top - card.top) / 2);
  }
  const int16_t gripH = static_cast<int16_t>((card.left + card.right) / 2);
  // The card is let go exactly over the place it takes on the other pile.
  const WIBRect landing = rectOf(move.to, static_cast<int16_t>(gGame->GetPile(move.to)->GetNumCards() + 1));
  Drag(gripH, gripV, static_cast<int16_t>(landing.left + gripH - card.left),
       static_cast<int16_t>(landing.top + gripV - card.top));
}

void Session::Click(int16_t h, int16_t v) {
  Press(h, v);
  ReleaseButton();
}

void Session::MoveTo(int16_t h, int16_t v, int16_t step, int pauseMs) {
  const int dh = h - pointerH_, dv = v - pointerV_;
  int steps = std::max(std::abs(dh), std::abs(dv)) / std::max<int16_t>(step, 1);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; i++) {
    const int x = originX_ + pointerH_ + dh * i / steps;
    const int y = originY_ + pointerV_ + dv * i / steps;
    qeltest::MovePointer(x, y);
    Settle();
    // At least this long between two samples (a slower machine only adds
    // to it): the drag keeps one sample per millisecond.
    if (pauseMs > 0) SleepMs(pauseMs);
  }
  pointerH_ = h;
  pointerV_ = v;
}

void Session::Hold() {
  // Samples on the spot, each handled on its own a few milliseconds apart:
  // the drag's trail of ten samples holds no speed.
  for (int i = 0; i < 12; i++) {
    const int x = originX_ + pointerH_ + (i % 2);
    qeltest::MovePointer(x, originY_ + pointerV_);
    Settle();
    SleepMs(2);
  }
  qeltest::MovePointer(originX_ + pointerH_, originY_ + pointerV_);
  Settle();
  SleepMs(2);
}

}  // namespace e2e
