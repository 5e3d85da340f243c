// Table drawing: a whole dealt table into the first table buffer, one card,
// and the off-views made (and first rendered) for each window size.
#include <benchmark/benchmark.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/CDeckWithRedeal.h"
#include "engine/CFoundation.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/NewGame.h"
#include "engine/table/CardDrawing.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/OffViews.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "platform/tarn.h"
#include "shell/QELWindow.h"

namespace {

using qelbench::DataFolder;
using qelbench::Sync;

// Opens the display and loads the data folder's pictures once.
bool Ready() {
  // -1 means not tried, 0 means failed, 1 means ready; a failed first attempt is remembered, so
  // later calls return false without trying the display again.
  static int state = -1;
  if (state >= 0) return state == 1;
  state = 0;
  if (!gtk_init_check(nullptr, nullptr)) return false;
  std::string data = DataFolder();
  LoadStringResources((data + "/QEL.txt").c_str());
  tarn_setcdrompath(data.c_str());  // pictures come from the "CD" folder when one is known
  gCardCornerRadius = 8;
  gGameType = 12;
  // This runs after the corner radius and game type globals are set, and before any view is made.
  InitDrawColors();
  gDrawCommand.variant = kNormalVariant;
  state = 1;
  return true;
}

// Each benchmark calls this before AllocateOffViews, so the views are made with this size's
// metrics.
void UseWindowSize(int16_t code) {
  gWindowSize = code;
  SetWindowSizeMetrics();
  MakeCardMaskRegion();
}

// WIBRect takes top, left, bottom, right; with a 108 x 150 card, CardRect(200, 200) gives {200,
// 200, 350, 308}.
WIBRect CardRect(int left, int top) {
  return WIBRect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + gCardHeight),
                 static_cast<int16_t>(left + gCardWidth)};
}

// A Klondike deal: stock, waste, four foundations and seven play piles.
struct DealtTable {
  std::vector<std::unique_ptr<CPile>> piles;

  DealtTable() {
    // A card width of 108 gives gap 27 and step 135, so column k starts at 27 + 135 * k.
    const int cw = gCardWidth, ch = gCardHeight, gap = cw / 4, step = cw + gap;
    gDrawCommand.view = gOffscreen1;
    gGameInProgress = 1;
    // Card next has rank next % 13 + 1 and suit next / 13 + 1; next 14 is rank 2, suit 2. The 28
    // pile cards, 21 stock cards and 3 waste cards use all 52.
    int next = 0;  // deals the 52 cards in order
    auto take = [&next](int16_t* rank, int16_t* suit) {
      *rank = static_cast<int16_t>(next % 13 + 1);
      *suit = static_cast<int16_t>(next / 13 + 1);
      ++next;
    };
    auto stock = std::make_unique<CDeckWithRedeal>();
    WIBRect place = CardRect(gap, gap);
    stock->SetPosition(&place, 0, 0, 52, 1);
    auto waste = std::make_unique<CStack>();
    place = CardRect(gap + step, gap);
    waste->SetPosition(&place, 0, 0, 52, 1);
    for (int f = 0; f < 4; ++f) {
      auto foundation = std::make_unique<CFoundation>();
      // The stock and waste take columns 0 and 1 and the foundations take 3 to 6, so column 2 of
      // the top row stays empty.
      place = CardRect(gap + (3 + f) * step, gap);
      foundation->SetPosition(&place, 0, 0, 13, 1);
      foundation->SetBaseCard(1, static_cast<int16_t>(f + 1));
      piles.push_back(std::move(foundation));
    }
    for (int p = 0; p < 7; ++p) {
      auto pile = std::make_unique<CPile>();
      // The seven play piles sit one card height plus a gap lower, in columns 0 to 6.
      place = CardRect(gap + p * step, gap + ch + gap);
      pile->SetPosition(&place, 0, static_cast<int16_t>(ch / 5), 19, 1);
      for (int c = 0; c <= p; ++c) {
        int16_t rank, suit;
        take(&rank, &suit);
        // Only the last card dealt to each pile, where c equals p, is face up.
        pile->AddCard(rank, suit, c == p ? 1 : 0, 0);
      }
      piles.push_back(std::move(pile));
    }
    for (int c = 0; c < 21; ++c) {
      int16_t rank, suit;
      take(&rank, &suit);
      stock->AddCard(rank, suit, 0, 0);
    }
    for (int c = 0; c < 3; ++c) {
      int16_t rank, suit;
      take(&rank, &suit);
      waste->AddCard(rank, suit, 1, 0);
    }
    // The stock and waste go in last, so Draw paints them after the foundations and play piles.
    piles.push_back(std::move(stock));
    piles.push_back(std::move(waste));
  }

  // The whole table: background, then every pile.
  void Draw() {
    // Erasing over the buffer's whole bounds paints the background first, so every pile is drawn
    // onto a fresh table.
    gDrawCommand.view = gOffscreen1;
    gDrawCommand.src = gOffscreen1->image.bounds;
    gDrawCommand.mode = kErase;
    gOffscreen1->Update();
    for (auto& pile : piles) pile->Draw();
  }
};

void BM_DrawDealtTable(benchmark::State& state) {
  // SkipWithError returns void, so returning it ends the benchmark before any iteration.
  if (!Ready()) return state.SkipWithError("no X display");
  UseWindowSize(7);
  AllocateOffViews();
  // The views are rendered once before timing, so the loop measures only the table's drawing.
  RedrawOffViews();
  {
    DealtTable table;
    for (auto _ : state) {
      table.Draw();
      // Sync waits for the X server, so the time includes the server's drawing and not just the
      // queued requests.
      Sync();
    }
  }
  FreeOffViews();
}
BENCHMARK(BM_DrawDealtTable)->Unit(benchmark::kMillisecond);

void BM_DrawOneCard(benchmark::State& state) {
  if (!Ready()) return state.SkipWithError("no X display");
  UseWindowSize(7);
  AllocateOffViews();
  RedrawOffViews();
  gDrawCommand.view = gOffscreen1;
  WIBRect place = CardRect(200, 200);
  int16_t rank = 1;
  for (auto _ : state) {
    // Each card is suit 4 and face up; rank % 13 + 1 steps the rank 1 to 13 and wraps 13 back to
    // 1.
    DrawCard(rank, 4, &place, 1);
    Sync();
    rank = static_cast<int16_t>(rank % 13 + 1);
  }
  FreeOffViews();
}
BENCHMARK(BM_DrawOneCard)->Unit(benchmark::kMicrosecond);

void BM_AllocateOffViews(benchmark::State& state) {
  if (!Ready()) return state.SkipWithError("no X display");
  for (auto _ : state) {
    // DenseRange(1, 7) runs this once for each window size code from 1 to 7.
    UseWindowSize(static_cast<int16_t>(state.range(0)));
    AllocateOffViews();
    Sync();
  }
  FreeOffViews();
}
BENCHMARK(BM_AllocateOffViews)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

// Making the views and rendering them for the first time (the card sheet is
// stretched from its pictures, the background painted).
void BM_AllocateAndRenderOffViews(benchmark::State& state) {
  if (!Ready()) return state.SkipWithError("no X display");
  for (auto _ : state) {
    UseWindowSize(static_cast<int16_t>(state.range(0)));
    AllocateOffViews();
    // This differs from the benchmark above only by the first render, so the gap between the two
    // is the cost of rendering.
    RedrawOffViews();
    Sync();
  }
  FreeOffViews();
}
BENCHMARK(BM_AllocateAndRenderOffViews)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

}  // namespace
