// The program's start-up, from the start of the process to the first dealt
// table on the screen at size 7, phase by phase:
//
//   toolkit      gtk_init (the display opened)
//   strings      QEL.txt loaded
//   windows      the main window and the rest of InitApplication, shown
//                (everything of InitApplication that is not below)
//   card sheets  the card-face sheet rendered (the pictures read and drawn)
//   off-views    the other table views made and rendered
//   first deal   from the window shown to the dealt table on the screen
//                (first expose, the deal, its drawing, the X server done;
//                automatic play is off, so no card flies)
//   total        the process's own start-up, in one piece
//
// Each repetition is a fresh process (the toolkit starts once per process):
// the benchmark forks before touching GTK, the child starts the program as
// main does and writes its phase times into a pipe.  The card sheets and
// off-views phases are measured in the child afterwards by making and
// rendering those views again from nothing (pictures read again), and are
// taken out of InitApplication's time to give "windows".
//
// Times are in milliseconds, wall clock ("_ms") and the child's CPU time
// ("_cpu_ms"); the machine is shared, so look at the CPU times and the
// medians.  Needs an X display of at least 1600 x 1200 (DISPLAY).
#include <benchmark/benchmark.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/support/BenchSupport.h"
#include "engine/CGame.h"
#include "engine/table/OffViews.h"
#include "engine/table/QELOffscreen.h"
#include "engine/table/TableOffViews.h"
#include "framework/PictureCache.h"
#include "framework/StringResources.h"
#include "platform/tarn.h"
#include "shell/QELApp.h"
#include "shell/QELStartup.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"

namespace {

enum Phase { kToolkit, kStrings, kWindows, kCardSheets, kOffViews, kFirstDeal, kTotal, kPhases };
const char* const kPhaseNames[kPhases] = {"toolkit", "strings",    "windows", "card_sheets",
                                          "off_views", "first_deal", "total"};

struct Times {
  double wall[kPhases];
  double cpu[kPhases];
  int ok;
};

double WallMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

// Wall and CPU readings at a point of the start-up.
struct Mark {
  double wall = WallMs();
  double cpu = CpuMs();
};

void Record(Times* times, Phase phase, const Mark& from, const Mark& to) {
  times->wall[phase] += to.wall - from.wall;
  times->cpu[phase] += to.cpu - from.cpu;
}

void Pump() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// The child: the start-up as main runs it, then the off-views again.
Times StartOnce(const std::string& data) {
  Times times{};
  const Mark start;
  if (!gtk_init_check(nullptr, nullptr)) return times;
  const Mark toolkit;
  Record(&times, kToolkit, start, toolkit);

  LoadStringResources((data + "/QEL.txt").c_str());
  tarn_setcdrompath(data.c_str());
  const Mark strings;
  Record(&times, kStrings, toolkit, strings);

  new QELApp;
  CreateMainWindow();
  InitApplication();
  const Mark shown;
  Record(&times, kWindows, strings, shown);
  // No automatic play at the deal: an ace dealt on top would add its flight
  // (a fixed 266 ms animation) to some starts and not to others.
  gAutoPlayOption = 0;

  // The first expose starts event handling, which deals; the tick is not
  // running, so nothing else happens meanwhile.
  for (int i = 0; i < 5000 && !gGame; i++) {
    Pump();
    if (!gGame) g_usleep(200);
  }
  Pump();
  qelbench::Sync();
  const Mark dealt;
  Record(&times, kFirstDeal, shown, dealt);
  Record(&times, kTotal, start, dealt);
  if (!gGame || gWindowSize != 7) return times;

  // The table views once more from nothing: the card sheet alone, then the
  // others (allocation included).
  ForgetCachedPictures();
  FreeOffViews();
  const Mark again;
  AllocateOffViews();
  gBackgroundOffView->Show();
  gOffscreen1->Show();
  gOffscreen2->Show();
  gMovingPileOffView->Show();
  gCardBackOffView->Show();
  gScoreIndentOffView->Show();
  gPileIndentOffView->Show();
  gCardBackOffView->Update();
  qelbench::Sync();
  const Mark others;
  gCardsOffView->Show();
  qelbench::Sync();
  const Mark sheets;
  Record(&times, kOffViews, again, others);
  Record(&times, kCardSheets, others, sheets);
  for (Phase phase : {kCardSheets, kOffViews}) {
    times.wall[kWindows] -= times.wall[phase];
    times.cpu[kWindows] -= times.cpu[phase];
  }
  times.ok = 1;
  return times;
}

bool RunChild(const std::string& data, Times* times) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(fds[0]);
    const Times result = StartOnce(data);
    ssize_t written = write(fds[1], &result, sizeof result);
    _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
  }
  close(fds[1]);
  ssize_t got = read(fds[0], times, sizeof *times);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got == static_cast<ssize_t>(sizeof *times) && times->ok == 1;
}

void BM_StartToFirstDeal(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no X display");
  const std::string data = qelbench::DataFolder();
  // A home of its own: start-up makes folders there.
  gchar* home = g_dir_make_tmp("qel-bench-XXXXXX", nullptr);
  if (home) setenv("HOME", home, 1);
  Times sum{};
  for (auto _ : state) {
    Times times{};
    if (!RunChild(data, &times)) {
      state.SkipWithError("the start-up did not reach a dealt table at size 7");
      break;
    }
    state.SetIterationTime(times.wall[kTotal] / 1e3);
    for (int p = 0; p < kPhases; p++) {
      sum.wall[p] += times.wall[p];
      sum.cpu[p] += times.cpu[p];
    }
  }
  const double n = static_cast<double>(state.iterations());
  for (int p = 0; p < kPhases; p++) {
    state.counters[std::string(kPhaseNames[p]) + "_ms"] = sum.wall[p] / n;
    state.counters[std::string(kPhaseNames[p]) + "_cpu_ms"] = sum.cpu[p] / n;
  }
  if (home) {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    g_free(home);
  }
}

// One start per iteration, five repetitions: look at the medians.
BENCHMARK(BM_StartToFirstDeal)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
