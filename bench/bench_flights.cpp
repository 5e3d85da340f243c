// What a card flight and a card flip cost the processor while they run, on
// the real drawing path: the program started at size 7 on an X display, the
// frames composed in the table buffers and copied to the main window.
//
// Each iteration is one whole animation: a card flying home across the
// table (kind 0, 266 ms), a three-card sub-pile flying (kind 2, 399 ms), or
// the top card of a pile turned over (13 frames, about 117 ms).  The counter
// "core_percent" is the process's CPU time over the animation's wall time,
// in percent of one core (the X server's work is not in it); "wall_ms" is
// the animation's length.  Needs an X display (DISPLAY).
#include <benchmark/benchmark.h>
#include <time.h>

#include "bench/support/BenchSupport.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/MoveAnimation.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/SystemServices.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"

namespace {

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Sums CPU and wall time over the animations and reports their ratio.
class Meter {
 public:
  explicit Meter(benchmark::State& state) : state_(state) {}
  void Start() {
    wall_ = Seconds(CLOCK_MONOTONIC);
    cpu_ = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  }
  void Stop() {
    wallSum_ += Seconds(CLOCK_MONOTONIC) - wall_;
    cpuSum_ += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_;
  }
  ~Meter() {
    if (wallSum_ > 0) state_.counters["core_percent"] = 100.0 * cpuSum_ / wallSum_;
    if (state_.iterations() > 0)
      state_.counters["wall_ms"] = 1e3 * wallSum_ / static_cast<double>(state_.iterations());
  }

 private:
  benchmark::State& state_;
  double wall_ = 0, cpu_ = 0, wallSum_ = 0, cpuSum_ = 0;
};

// Shows the whole table buffer again, so that each flight starts on a clean
// screen.
void ShowTable() {
  gDrawCommand.src = gDrawCommand.dst = WIBRect{0, 0, gWindowHeight, gWindowWidth};
  gDrawCommand.mode = kCopyOffscreen1;
  gMainWindow->Update();
  qelbench::Sync();
}

// A face-up card flies from the bottom right of the table back to the top
// of the first play pile (the way a refused drop flies home).
void BM_CardFlight(benchmark::State& state) {
  if (!qelbench::StartedProgram()) return state.SkipWithError("no display, or not at size 7");
  gAnimationOption = 1;
  CPile* pile = gGame->piles[2];
  WIBRect home{};
  pile->GetCardRect(static_cast<int16_t>(pile->GetNumCards() + 1), &home);
  const WIBRect from{static_cast<int16_t>(gWindowHeight - gCardHeight - 20),
                     static_cast<int16_t>(gWindowWidth - gCardWidth - 20),
                     static_cast<int16_t>(gWindowHeight - 20), static_cast<int16_t>(gWindowWidth - 20)};
  Meter meter(state);
  for (auto _ : state) {
    state.PauseTiming();
    ShowTable();
    state.ResumeTiming();
    meter.Start();
    WIBPoint velocity{3, -4};
    WIBRect start = from, end = home;
    AnimateCardMove(1, 1, &start, &end, &velocity, 0);
    meter.Stop();
  }
  ShowTable();
}

void BM_SubPileFlight(benchmark::State& state) {
  if (!qelbench::StartedProgram()) return state.SkipWithError("no display, or not at size 7");
  gAnimationOption = 1;
  const int16_t ranks[4] = {0, 9, 8, 7}, suits[4] = {0, 1, 2, 1};
  const int16_t spacing = 33;
  const WIBRect from{40, 600, static_cast<int16_t>(40 + gCardHeight + 2 * spacing),
                     static_cast<int16_t>(600 + gCardWidth)};
  const WIBRect to{400, 100, static_cast<int16_t>(400 + gCardHeight + 2 * spacing),
                   static_cast<int16_t>(100 + gCardWidth)};
  Meter meter(state);
  for (auto _ : state) {
    state.PauseTiming();
    ShowTable();
    state.ResumeTiming();
    meter.Start();
    WIBPoint velocity{0, 0};
    WIBRect start = from, end = to;
    AnimatePileMove(3, ranks, suits, &start, &end, &velocity, spacing, 2);
    meter.Stop();
  }
  ShowTable();
}

// The top card of the longest play pile turned over (face down, then face
// up again on the next iteration).
void BM_CardFlip(benchmark::State& state) {
  if (!qelbench::StartedProgram()) return state.SkipWithError("no display, or not at size 7");
  gAnimationOption = 1;
  CPile* pile = gGame->piles[2];
  for (int16_t p = 3; p <= 8; p++)
    if (gGame->piles[p]->GetNumCards() > pile->GetNumCards()) pile = gGame->piles[p];
  Meter meter(state);
  for (auto _ : state) {
    meter.Start();
    pile->FlipAnimation();
    meter.Stop();
  }
}

// The floor under the flights: the frame loop's wait alone, one wake-up
// per clock millisecond for as long as a card flight, nothing drawn.  What
// a wake-up costs depends on the machine (a virtual machine pays far more).
void BM_FrameWaitsOnly(benchmark::State& state) {
  Meter meter(state);
  for (auto _ : state) {
    meter.Start();
    const uint32_t start = GetMilliseconds();
    uint32_t reading = start;
    while (reading - start < CardFlightDuration(0)) reading = WaitForMilliseconds(reading, 1);
    meter.Stop();
  }
}

BENCHMARK(BM_FrameWaitsOnly)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardFlight)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubPileFlight)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardFlip)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
