// Dragging a card over the table in the real main window at the largest
// size (7, 1460 x 850): the work of one pointer motion, for one card and
// for a sub-pile; and the 50 ms tick when there is nothing to do, alone and
// as the main loop runs it (wake-ups included), beside a plain sleep loop.
//
// Needs an X display (DISPLAY); the X server's own work is not in the CPU
// times, the "synced" variants wait for it and show the wall time.
#include <benchmark/benchmark.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <time.h>

#include <string>

#include "bench/support/BenchSupport.h"
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/Dragging.h"
#include "engine/NewGame.h"
#include "engine/table/DrawCommand.h"
#include "engine/table/QELOffscreen.h"
#include "framework/StringResources.h"
#include "platform/tarn.h"
#include "shell/QELApp.h"
#include "shell/QELStartup.h"
#include "shell/QELWindow.h"

namespace {

using qelbench::DataFolder;
using qelbench::Sync;

void Pump() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

QELApp* Started() { return qelbench::StartedProgram(); }

// The top card of the tableau pile with the most cards, and where it lies.
struct Grip {
  int16_t pile = 0, index = 0;
  WIBRect rect{};
};

// Turns every card of the longest pile face up and shows the table again,
// so that the pile holds a long sub-pile to drag.
void OpenLongestPile() {
  int16_t longest = 2;
  for (int16_t p = 3; p <= 8; p++)
    if (gGame->piles[p]->GetNumCards() > gGame->piles[longest]->GetNumCards()) longest = p;
  CPile* pile = gGame->piles[longest];
  for (int16_t i = 1; i <= pile->GetNumCards(); i++) pile->GetCardRecord(i)->faceUp = 1;
  gDrawCommand.view = gOffscreen1;
  gGame->DrawGame();
  gDrawCommand.src = gDrawCommand.dst = WIBRect{0, 0, gWindowHeight, gWindowWidth};
  gDrawCommand.mode = kCopyOffscreen1;
  gMainWindow->Update();
}

Grip TopOfLongestPile(bool lowestFaceUp) {
  Grip grip;
  for (int16_t p = 2; p <= 8; p++) {
    const int16_t n = gGame->piles[p]->GetNumCards();
    if (n > 0 && (grip.pile == 0 || n > gGame->piles[grip.pile]->GetNumCards())) grip.pile = p;
  }
  CPile* pile = gGame->piles[grip.pile];
  grip.index = pile->GetNumCards();
  if (lowestFaceUp)
    while (grip.index > 1 && pile->IsCardFaceUp(static_cast<int16_t>(grip.index - 1))) grip.index--;
  pile->GetCardRect(grip.index, &grip.rect);
  return grip;
}

// The pointer's path: a wide loop over the table, in steps of `step`
// pixels, so that the image passes over piles that take it and piles that
// do not (highlights come and go).
WIBPoint PathPoint(int i, int step) {
  const int width = gWindowWidth - 300, height = gWindowHeight - 300;
  const int perimeter = 2 * (width + height);
  int d = (i * step) % perimeter;
  int h = 150, v = 150;
  if (d < width) {
    h += d;
  } else if ((d -= width) < height) {
    h += width;
    v += d;
  } else if ((d -= height) < width) {
    h += width - d;
    v += height;
  } else {
    v += height - (d - width);
  }
  return WIBPoint{static_cast<int16_t>(v), static_cast<int16_t>(h)};
}

void DragMotions(benchmark::State& state, bool subPile, int step, bool synced) {
  if (!Started()) {
    state.SkipWithError("no display, or the window is not at size 7");
    return;
  }
  if (subPile) OpenLongestPile();
  const Grip grip = TopOfLongestPile(subPile);
  const WIBPoint press{static_cast<int16_t>(grip.rect.top + 10), static_cast<int16_t>(grip.rect.left + 10)};
  gLastMousePoint = {press.h, press.v};
  if (subPile && grip.index < gGame->piles[grip.pile]->GetNumCards())
    gGame->BeginDragCards(grip.pile, grip.index);
  else
    gGame->BeginDragCard(grip.pile, grip.index);
  const bool many = gTrackingMode == kTrackCardsDrag;

  int i = 0;
  for (auto _ : state) {
    const WIBPoint p = PathPoint(i++, step);
    gLastMousePoint = {p.h, p.v};
    if (many)
      gGame->TrackCardsDrag();
    else
      gGame->TrackCardDrag();
    if (synced) Sync();
  }
  state.counters["cards"] = many ? static_cast<double>(gMovingPileCount) : 1.0;

  // Put the card back without a move, as a release over nothing would.
  gLastMousePoint = {press.h, press.v};
  if (many)
    gGame->TrackCardsDrag();
  else
    gGame->TrackCardDrag();
  gThrowEnabled = 0;
  if (many)
    gGame->EndCardsDrag();
  else
    gGame->EndCardDrag();
  gThrowEnabled = 1;
  gTrackingMode = kTrackNothing;
  Sync();
  Pump();
}

void BM_DragOneCard(benchmark::State& state) { DragMotions(state, false, 7, false); }
void BM_DragOneCardSynced(benchmark::State& state) { DragMotions(state, false, 7, true); }
void BM_DragOneCardFast(benchmark::State& state) { DragMotions(state, false, 200, false); }
void BM_DragSubPile(benchmark::State& state) { DragMotions(state, true, 7, false); }
void BM_DragSubPileSynced(benchmark::State& state) { DragMotions(state, true, 7, true); }

// The tick with nothing to do: a deal in progress, nothing tracked, no key
// held, the pointer resting.
void BM_IdleTick(benchmark::State& state) {
  QELApp* app = Started();
  if (!app) {
    state.SkipWithError("no display, or the window is not at size 7");
    return;
  }
  timespec start{}, end{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  for (auto _ : state) app->Idle();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
  // The share of one core the tick takes at 20 ticks a second, in percent.
  const double seconds = static_cast<double>(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) * 1e-9;
  state.counters["core_percent"] = 100.0 * 20.0 * seconds / static_cast<double>(state.iterations());
}

// The same tick as the program runs it: a 50 ms timeout of the main loop,
// the loop asleep in between.  Each iteration is one second (20 ticks); the
// counter is the process's CPU time over that second, wake-ups included.
void BM_IdleSecondOfTicks(benchmark::State& state) {
  QELApp* app = Started();
  if (!app) {
    state.SkipWithError("no display, or the window is not at size 7");
    return;
  }
  struct Ticks {
    QELApp* app;
    int left;
    GMainLoop* loop;
  } ticks{app, 0, g_main_loop_new(nullptr, FALSE)};
  auto tick = [](gpointer data) -> gboolean {
    auto* t = static_cast<Ticks*>(data);
    t->app->Idle();
    if (--t->left > 0) return TRUE;
    g_main_loop_quit(t->loop);
    return FALSE;
  };
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    ticks.left = 20;
    timespec w0{}, c0{}, w1{}, c1{};
    clock_gettime(CLOCK_MONOTONIC, &w0);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    g_timeout_add(50, tick, &ticks);
    g_main_loop_run(ticks.loop);
    clock_gettime(CLOCK_MONOTONIC, &w1);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    wall += (w1.tv_sec - w0.tv_sec) + (w1.tv_nsec - w0.tv_nsec) * 1e-9;
    cpu += (c1.tv_sec - c0.tv_sec) + (c1.tv_nsec - c0.tv_nsec) * 1e-9;
  }
  g_main_loop_unref(ticks.loop);
  if (wall > 0) state.counters["core_percent"] = 100.0 * cpu / wall;
}

// The floor under a second of ticks: 20 sleeps of 50 ms and nothing else.
// What a wake-up costs depends on the machine (a virtual machine pays far
// more), so compare the second of ticks with this.
void BM_IdleSecondOfSleepsOnly(benchmark::State& state) {
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    timespec w0{}, c0{}, w1{}, c1{};
    clock_gettime(CLOCK_MONOTONIC, &w0);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    for (int i = 0; i < 20; i++) g_usleep(50000);
    clock_gettime(CLOCK_MONOTONIC, &w1);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    wall += (w1.tv_sec - w0.tv_sec) + (w1.tv_nsec - w0.tv_nsec) * 1e-9;
    cpu += (c1.tv_sec - c0.tv_sec) + (c1.tv_nsec - c0.tv_nsec) * 1e-9;
  }
  if (wall > 0) state.counters["core_percent"] = 100.0 * cpu / wall;
}

BENCHMARK(BM_DragOneCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragOneCardSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragOneCardFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragSubPile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragSubPileSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleSecondOfTicks)->Iterations(2)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleSecondOfSleepsOnly)->Iterations(2)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
