// The file tool, qel_records, run as a user runs it (its listing thrown
// away) on files of 1,024, 2,048 and 4,096 players, each player with a deal
// and a history: its time should grow in step with the players.  The
// figure is the time from start to end; "cpu_s" is the tool's own CPU time
// per run.  The tool run is the build's own, or the one QEL_RECORDS_TOOL
// names (another build's, to compare).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/CSavedGame.h"
#include "engine/SavedGameCodec.h"
#include "engine/UndoCodec.h"
#include "framework/WIBKeyFile.h"
#include "shell/PlayerCodec.h"
#include "shell/PlayerRecord.h"
#include "shell/PrefsCheck.h"
#include "shell/PrefsCodec.h"

namespace {

std::string Tool() {
  const char* named = std::getenv("QEL_RECORDS_TOOL");
  return named && *named ? named : QEL_RECORDS_TOOL_PATH;
}

// A deal of Klondike from the seed, the whole deck face down in the stock.
std::vector<uint8_t> Deal(uint32_t seed) {
  static CSavedGame deal;
  deal = CSavedGame();
  std::snprintf(deal.title, sizeof deal.title, "Klondike");
  deal.gameType = kKlondikeGameType;
  deal.seed = seed;
  SavedPile& stock = deal.piles[CKlondike::kStock - 1];
  for (int16_t suit = 1; suit <= 4; ++suit)
    for (int16_t rank = 1; rank <= 13; ++rank) stock.cards[stock.count++] = CardByte(rank, suit, 0);
  std::vector<uint8_t> bytes(kSavedGameRecordSize);
  SavedGameCodec::Encode(bytes.data(), deal);
  return bytes;
}

// A file of this many players as the game would take it up whole: the
// settings, then for each player its record, its deal and a history of no
// move over that deal.
std::string PlayersFile(int players) {
  static std::map<int, std::string> made;
  std::string& path = made[players];
  if (!path.empty()) return path;
  path = qelbench::TempFolder() + "/players-" + std::to_string(players);
  WIBKeyFile file;
  if (file.Open(path.c_str(), kKeyFileWritable, kPrefsCreationWord, uint32_t(players) * 4 + 1) != 0) std::abort();
  auto write = [&file](const char (&type)[5], int16_t id, size_t size, const uint8_t* bytes) {
    if (file.Write(FourCharCode(type), id, int32_t(size), bytes) != 0) std::abort();
  };
  file.BeginSave();
  static PrefsData prefs;
  prefs.numPlayers = 1;
  std::vector<uint8_t> bytes(kPrefsRecordSize);
  PrefsCodec::Encode(bytes.data(), prefs);
  write("pref", 0, bytes.size(), bytes.data());
  static PlayerRecord player;
  bytes.assign(kPlayerRecordSize, 0);
  for (int16_t id = 1; id <= players; ++id) {
    player.id = player.saveID = player.undoID = id;
    std::snprintf(player.name, sizeof player.name, "Player %d", int(id));
    PlayerCodec::Encode(bytes.data(), player);
    write("plyr", id, bytes.size(), bytes.data());
    const std::vector<uint8_t> deal = Deal(uint32_t(id));
    write("save", id, deal.size(), deal.data());
    uint8_t header[UndoCodec::kHeaderSize], moves[UndoCodec::kRecordSize];
    UndoCodec::EncodeHeader(header, UndoCodec::Header{0, 0, 0, 100});
    UndoCodec::EncodeRecord(moves, UndoCodec::MakeDealRecord(1, uint32_t(id)));
    write("undh", id, sizeof header, header);
    write("undm", id, sizeof moves, moves);
  }
  if (file.EndSave() != 0) std::abort();
  return path;
}

// Runs the tool on the file, its output thrown away; its exit status.
int RunTool(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
    execl(Tool().c_str(), "qel_records", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_RecordsToolOnPlayers(benchmark::State& state) {
  const int players = int(state.range(0));
  const std::string path = PlayersFile(players);
  if (JudgePrefsFile(path.c_str(), nullptr, nullptr) != PrefsFileFound::kSound) {
    state.SkipWithError("the file made is not one the game's start takes whole");
    return;
  }
  const double cpuBefore = ChildrenCpuSeconds();
  for (auto _ : state) {
    if (RunTool(path) != 0) {
      state.SkipWithError(("the tool did not take the file whole: " + Tool()).c_str());
      return;
    }
  }
  state.counters["cpu_s"] = (ChildrenCpuSeconds() - cpuBefore) / double(state.iterations());
  state.counters["MB"] = double(std::filesystem::file_size(path)) / 1e6;
  state.SetItemsProcessed(state.iterations() * players);
}

BENCHMARK(BM_RecordsToolOnPlayers)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

}  // namespace
