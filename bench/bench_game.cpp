// Dealing Klondike headless: the deal alone, the deal with automatic play
// and a full pass through the stock, and the whole new-game operation.  The
// table buffers and the window execute nothing, and the millisecond clock
// advances on every reading, so the waits of card turns take no real time:
// the figures are the engine's own work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/BenchSupport.h"
#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/NewGame.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/Random.h"
#include "framework/StringResources.h"
#include "framework/SystemServices.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "tools/SilentViews.h"

namespace {

uint32_t gFakeNow = 0;
uint32_t FakeClock() { return gFakeNow++; }

void SetUpTable() {
  static bool done = false;
  if (done) return;
  done = true;
  gMillisecondClock = FakeClock;
  gOffscreen1 = new SilentOffscreen;
  gOffscreen2 = new SilentOffscreen;
  gMainWindow = new SilentWindow;
  gDrawCommand.view = gOffscreen1;
  gDrawCommand.variant = 2;
  gWindowSize = 4;
  const WindowSizeInfo& size = kWindowSizes[3];
  gWindowWidth = size.width;
  gWindowHeight = size.height;
  gCardWidth = size.cardWidth;
  gCardHeight = size.cardHeight;
  gAnimationOption = 0;
  // The game names and the title's words.
  LoadStringResources((qelbench::DataFolder() + "/QEL.txt").c_str());
}

CKlondike* DealOne(uint32_t seed, uint8_t autoPlay) {
  auto* game = new CKlondike;
  gGame = game;
  gAutoPlayOption = autoPlay;
  SeedRandom(seed);
  gInUndoRedo = 1;
  game->ITheGame(0);
  gInUndoRedo = 0;
  return game;
}

void BM_DealKlondike(benchmark::State& state) {
  SetUpTable();
  uint32_t seed = 1;
  for (auto _ : state) {
    CKlondike* game = DealOne(seed++, 0);
    benchmark::DoNotOptimize(game->GetPile(1)->GetNumCards());
    delete game;
    gGame = nullptr;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("deals");
}
BENCHMARK(BM_DealKlondike);

// The deal with automatic play, then eight turns of the stock (each followed
// by automatic play) and the recycle: every card passes the rules.
void BM_DealAndAutoPlay(benchmark::State& state) {
  SetUpTable();
  uint32_t seed = 1;
  int64_t home = 0;
  for (auto _ : state) {
    CKlondike* game = DealOne(seed++, 1);
    for (int turn = 0; turn < 9; turn++) game->ClickStock(0);
    home += game->CountFoundationCards();
    gUndoManager.Reset();
    delete game;
    gGame = nullptr;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["cards_home_per_deal"] =
      benchmark::Counter(static_cast<double>(home) / static_cast<double>(state.iterations()));
  state.SetLabel("deals");
}
BENCHMARK(BM_DealAndAutoPlay);

// The new-game operation as the menu runs it: the old game disposed, the
// next one named, seeded, dealt with automatic play and titled.
void BM_NewGame(benchmark::State& state) {
  SetUpTable();
  gAutoPlayOption = 1;
  gGameType = kKlondikeGameType;
  for (auto _ : state) {
    NewGame(0, 0);
    benchmark::DoNotOptimize(gGame->seed);
  }
  delete gGame;
  gGame = nullptr;
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("deals");
}
BENCHMARK(BM_NewGame);

}  // namespace
