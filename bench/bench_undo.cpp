// Undo and redo of a 1,000-move history, and FreeCell's hint search on a
// full table.  Without a display: table buffers and a main window that draw
// nothing, a millisecond clock that advances on every reading (so waits end
// at once), animation off.  The figures are the engine's own work.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/CCardList.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndoManager.h"
#include "engine/GameServices.h"
#include "engine/NewGame.h"
#include "engine/table/QELOffscreen.h"
#include "framework/Random.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "tools/SilentViews.h"

namespace {

uint32_t gBenchNow = 0;
uint32_t BenchClock() { return gBenchNow += 10; }

// Installs them for the whole run (buffers: 1 with, 0 without).
void InstallViews(bool buffers) {
  static SilentOffscreen* buffer1 = new SilentOffscreen;
  static SilentOffscreen* buffer2 = new SilentOffscreen;
  static SilentWindow* window = new SilentWindow;
  gOffscreen1 = buffers ? buffer1 : nullptr;
  gOffscreen2 = buffers ? buffer2 : nullptr;
  gMainWindow = buffers ? window : nullptr;
  gDrawCommand.view = gOffscreen1;
}

// A deal of the named game from the seed, as the new-game operation deals
// it, on a table without buffers.
void DealHeadless(const char* name, uint32_t seed, bool autoPlay, bool buffers) {
  gMillisecondClock = BenchClock;
  gAnimationOption = 0;
  InstallViews(buffers);
  ApplyWindowSize(4);
  delete gGame;
  gAutoPlayOption = autoPlay ? 1 : 0;
  gGame = MakeGameNamed(name);
  std::strcpy(gGame->name, name);
  gUndoManager.ResetAndUpdateMenu();
  gUndoManager.SetAutoPlayAtDeal(gAutoPlayOption);
  SeedRandom(seed);
  gInUndoRedo = 1;
  gGame->ITheGame(0);
  gInUndoRedo = 0;
}

struct Move {
  int16_t from, index, to;
};

// One random legal move (drop or stock click); false when none exists.
bool RandomMove(std::mt19937* random) {
  std::vector<Move> moves;
  for (int16_t from = 2; from <= gGame->GetNumPiles(); from++) {
    CPile* pile = gGame->GetPile(from);
    for (int16_t i = 1; i <= pile->GetNumCards(); i++) {
      if (!pile->IsCardFaceUp(i)) continue;
      for (int16_t to = 2; to <= gGame->GetNumPiles(); to++) {
        if (to != from && gGame->ValidMove(from, i, to, gGame->GetPile(to)->GetNumCards()) == 1)
          moves.push_back({from, i, to});
      }
    }
  }
  if (gGame->wasteIndex != 0) moves.push_back({1, 0, 1});
  if (moves.empty()) return false;
  const Move& move = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(*random)];
  if (move.from == 1)
    gGame->ClickStock(0);
  else
    gGame->SendCards(move.from, move.index, move.to, kMoveFling);
  return true;
}

// A Klondike deal with a history of 1,000 player's moves (and the forced
// moves that came with them).
int16_t PlayThousandMoves() {
  DealHeadless("Klondike", 2024, true, true);
  std::mt19937 random(2024);
  for (int i = 0; i < 1000; i++) {
    if (!RandomMove(&random)) break;
  }
  return gUndoManager.GetCount();
}

void BM_UndoThousandMoves(benchmark::State& state) {
  const int16_t records = PlayThousandMoves();
  int64_t steps = 0;
  for (auto _ : state) {
    while (gCanUndo) {
      gUndoManager.Undo();
      steps++;
    }
    state.PauseTiming();
    while (gCanRedo) gUndoManager.Redo();
    state.ResumeTiming();
  }
  state.counters["records"] = records;
  state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UndoThousandMoves)->Unit(benchmark::kMillisecond);

void BM_RedoThousandMoves(benchmark::State& state) {
  const int16_t records = PlayThousandMoves();
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    while (gCanUndo) gUndoManager.Undo();
    state.ResumeTiming();
    while (gCanRedo) {
      gUndoManager.Redo();
      steps++;
    }
  }
  state.counters["records"] = records;
  state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedoThousandMoves)->Unit(benchmark::kMillisecond);

void BM_FreeCellHintsFullTable(benchmark::State& state) {
  // Without buffers the hinted cards are only listed: drawing a buried card
  // highlighted needs the display's masks.
  DealHeadless("FreeCell", 77, false, false);
  int16_t hints = 0;
  for (auto _ : state) {
    gHiliteList.Clear();
    gGame->ShowHints();
    hints = gHiliteList.GetCount();
  }
  state.counters["hints"] = hints;
}
BENCHMARK(BM_FreeCellHintsFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace
