// Loading the string resources: the project's own QEL.txt, and a large
// synthetic file for how the reader scales.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "framework/StringResources.h"

namespace {

// The path is built once, at static initialisation, from the QEL_DATA_DIR macro, so every
// benchmark here reads the same file.
const std::string kResourceFile = std::string(QEL_DATA_DIR) + "/QEL.txt";

// 20,000 entries of every kind: short and long texts, escapes, continuations.
std::string MakeLargeFile() {
  // The process id in the name keeps two runs at the same time from writing into one file.
  std::string path = "/tmp/qel-bench-strings-" + std::to_string(getpid()) + ".txt";
  std::ofstream out(path);
  const char* kinds[] = {"", "MENU ", "SOUND ", "PIXMAP "};
  for (int i = 0; i < 20000; ++i) {
    out << "// entry " << i << "\n";
    // Entry i gets kind i % 4, so entry 5 reads `5 MENU "Text number 5`.
    out << i << ' ' << kinds[i % 4] << '"' << "Text number " << i;
    // Entry 0 gets all three extras, because 0 is a multiple of 7, 11 and 13; so does entry 1001,
    // which is 7 * 11 * 13.
    if (i % 7 == 0) out << "\\nwith a second line";
    if (i % 11 == 0) out << " continued \\\n on the next line";
    if (i % 13 == 0) out << ' ' << std::string(300, 'x');
    out << "\"\n";
  }
  return path;
}

void BM_LoadQELFile(benchmark::State& state) {
  for (auto _ : state) {
    LoadStringResources(kResourceFile.c_str());
    FreeStringResources();
  }
  std::ifstream in(kResourceFile, std::ios::ate | std::ios::binary);
  // Opening with ios::ate puts the read position at the end, so tellg gives the file's size in
  // bytes, which is counted once per iteration.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(in.tellg()));
}
BENCHMARK(BM_LoadQELFile)->Unit(benchmark::kMicrosecond);

void BM_LoadLargeFile(benchmark::State& state) {
  std::string path = MakeLargeFile();
  for (auto _ : state) {
    LoadStringResources(path.c_str());
    FreeStringResources();
  }
  state.SetItemsProcessed(state.iterations() * 20000);
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadLargeFile)->Unit(benchmark::kMillisecond);

void BM_Lookup(benchmark::State& state) {
  LoadStringResources(kResourceFile.c_str());
  const int32_t ids[] = {0, 102, 315, 503, 5000, 12101, 14500, 99999};
  size_t i = 0;
  for (auto _ : state) {
    const char* text = nullptr;
    // i++ % 8 cycles through the eight ids in turn, and DoNotOptimize keeps both the result and
    // the text from being dropped.
    benchmark::DoNotOptimize(GetMenuText(ids[i++ % 8], &text));
    benchmark::DoNotOptimize(text);
  }
  FreeStringResources();
}
BENCHMARK(BM_Lookup);

}  // namespace
