// Keyed record file: writing, opening, reading and compacting 10,000 records
// of 20 to 28,000 bytes (sizes drawn from a fixed seed), each done as one
// save; the save the game makes of a player's file (about 94 KB) at every
// deal and at quit; and opening an index of 60,000 entries that lie in the
// reverse of key order, which the open sorts.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "framework/WIBKeyFile.h"

namespace {

constexpr int kRecords = 10000;

struct Key {
  int32_t type;
  int16_t id;
  int32_t size;
};

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = [] {
    const int32_t types[] = {FourCharCode("plyr"), FourCharCode("save"), FourCharCode("undm"),
                             FourCharCode("bgPt")};
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> size(20, 28000);
    std::vector<Key> made;
    for (int i = 0; i < kRecords; ++i) made.push_back({types[i % 4], int16_t(i / 4), size(random)});
    std::shuffle(made.begin(), made.end(), random);  // keys arrive in no order
    return made;
  }();
  return keys;
}

const std::vector<uint8_t>& Data() {
  static const std::vector<uint8_t> data = [] {
    std::vector<uint8_t> bytes(28000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 31);
    return bytes;
  }();
  return data;
}

int64_t TotalBytes() {
  int64_t total = 0;
  for (const Key& key : Keys()) total += key.size;
  return total;
}

void WriteAll(const std::string& path) {
  WIBKeyFile file;
  if (file.Open(path.c_str(), kKeyFileWritable, 0x81, 0) != 0) std::abort();
  file.BeginSave();
  for (const Key& key : Keys())
    if (file.Write(key.type, key.id, key.size, Data().data()) != 0) std::abort();
  if (file.EndSave() != 0) std::abort();
}

// A file of all records, then a third of them rewritten larger so that the
// file holds free space for compaction to reclaim.
const std::string& FragmentedFile() {
  static const std::string path = [] {
    std::string made = qelbench::TempFolder() + "/fragmented";
    WriteAll(made);
    WIBKeyFile file;
    if (file.Open(made.c_str(), kKeyFileWritable, 0, 0) != 0) std::abort();
    file.BeginSave();
    for (size_t i = 0; i < Keys().size(); i += 3) {
      const Key& key = Keys()[i];
      int32_t larger = std::min(key.size + 100, 28000);
      if (file.Write(key.type, key.id, larger, Data().data()) != 0) std::abort();
    }
    if (file.EndSave() != 0) std::abort();
    return made;
  }();
  return path;
}

void BM_WriteNewFile(benchmark::State& state) {
  std::string path = qelbench::TempFolder() + "/write";
  for (auto _ : state) {
    state.PauseTiming();
    unlink(path.c_str());
    state.ResumeTiming();
    WriteAll(path);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}

// Opening reads the header and index and reads every record once.
void BM_OpenAndVerify(benchmark::State& state) {
  const std::string& path = FragmentedFile();
  for (auto _ : state) {
    WIBKeyFile file;
    if (file.Open(path.c_str(), kKeyFileNoCreate, 0, 0) != 0) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ReadAll(benchmark::State& state) {
  WIBKeyFile file;
  if (file.Open(FragmentedFile().c_str(), kKeyFileNoCreate, 0, 0) != 0) std::abort();
  std::vector<uint8_t> buffer(28000);
  for (auto _ : state) {
    for (const Key& key : Keys())
      if (file.Read(key.type, key.id, buffer.data()) != 0) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Compact(benchmark::State& state) {
  std::string path = qelbench::TempFolder() + "/compact";
  uintmax_t before = std::filesystem::file_size(FragmentedFile()), after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(FragmentedFile(), path, std::filesystem::copy_options::overwrite_existing);
    WIBKeyFile file;
    if (file.Open(path.c_str(), kKeyFileWritable, 0, 0) != 0) std::abort();
    state.ResumeTiming();
    if (file.Compact() != 0) std::abort();
    state.PauseTiming();
    after = std::filesystem::file_size(path);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.counters["MB_before"] = double(before) / 1e6;
  state.counters["MB_after"] = double(after) / 1e6;
}

// A player's file as the game keeps it: 'pref', 23 won-deal lists (two of
// 300 seeds), the background lists, the player, the deal and a history of
// 200 moves.
struct StoredRecord {
  int32_t type;
  int16_t id;
  int32_t size;
};
std::vector<StoredRecord> PlayersFile() {
  std::vector<StoredRecord> records{{FourCharCode("pref"), 0, 51264}, {FourCharCode("bgGr"), 0, 2096},
                                    {FourCharCode("bgPP"), 0, 1310},  {FourCharCode("bgPt"), 0, 262},
                                    {FourCharCode("plyr"), 1, 27924}, {FourCharCode("save"), 2, 5960},
                                    {FourCharCode("undh"), 3, 10},    {FourCharCode("undm"), 3, 201 * 20}};
  for (int16_t t = 0; t < 23; ++t) records.push_back({FourCharCode("Wins"), t, t == 10 || t == 12 ? 1204 : 4});
  return records;
}

// One save of the game: the deal, its history, the player and 'pref' go
// into a copy of the file, which is written beside it, flushed to the disk
// and renamed over it.
void BM_SaveOfAPlayersFile(benchmark::State& state) {
  const std::string path = qelbench::TempFolder() + "/player";
  WIBKeyFile file;
  if (file.Open(path.c_str(), kKeyFileWritable, 0x81, 0) != 0) std::abort();
  file.BeginSave();
  for (const StoredRecord& r : PlayersFile())
    if (file.Write(r.type, r.id, r.size, Data().data()) != 0) std::abort();
  if (file.EndSave() != 0) std::abort();
  // Every save changes every record it writes (bytes written as they stand
  // would make the save write nothing).
  std::vector<uint8_t> data = Data();
  for (auto _ : state) {
    ++data[0];
    file.BeginSave();
    for (const StoredRecord& r : PlayersFile())
      if (r.type != FourCharCode("Wins") && file.Write(r.type, r.id, r.size, data.data()) != 0) std::abort();
    if (file.EndSave() != 0) std::abort();
  }
  state.counters["KB"] = double(std::filesystem::file_size(path)) / 1e3;
}

// 60,000 one-byte records, their entries in descending key order.
const std::string& ReversedIndexFile() {
  static const std::string path = [] {
    using namespace KeyFileCodec;
    constexpr uint32_t kEntries = 60000;
    const uint32_t dataStart = uint32_t(DataStartFor(kEntries));
    std::vector<uint8_t> bytes(dataStart + kEntries * kMinSlotSize, 0);
    EncodeHeader(bytes.data(), Header{kVersionCurrent, kEntries, dataStart});
    for (uint32_t i = 0; i < kEntries; ++i) {
      const uint32_t key = kEntries - 1 - i;  // descending
      const Entry entry{dataStart + i * kMinSlotSize, 1, key < 30000 ? FourCharCode("bgPP") : FourCharCode("bgPt"),
                        int16_t(key % 30000)};
      EncodeEntry(&bytes[kHeaderSize + i * kEntrySize], entry);
    }
    std::string made = qelbench::TempFolder() + "/reversed";
    FILE* out = std::fopen(made.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) std::abort();
    return made;
  }();
  return path;
}

// Opening sorts the index once: n log n, however the entries lie.
void BM_OpenReversedIndex(benchmark::State& state) {
  const std::string& path = ReversedIndexFile();
  for (auto _ : state) {
    WIBKeyFile file;
    if (file.Open(path.c_str(), kKeyFileNoCreate, 0, 0) != 0) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * 60000);
}

BENCHMARK(BM_WriteNewFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveOfAPlayersFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndVerify)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Compact)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenReversedIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
