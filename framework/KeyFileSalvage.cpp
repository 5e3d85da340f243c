#include "framework/KeyFileSalvage.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "framework/WIBKeyFile.h"
#include "framework/WholeFile.h"

using namespace KeyFileCodec;

namespace {

// Copies at most this many damaged files beside the file: past it something
// else is wrong, and the folder is not filled up.
constexpr int kMostCopies = 999;

int ReadWholeFile(const char* path, std::vector<uint8_t>* bytes) {
  const int fd = OpenRegularFile(path, O_RDONLY);
  if (fd < 0) return errno;
  bytes->clear();
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int err = errno;
      close(fd);
      return err;
    }
    if (got == 0) break;
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  close(fd);
  return 0;
}

// The header of the file's bytes: the old format's is only ten bytes long,
// and a file may end with it.
Header HeaderOf(const std::vector<uint8_t>& file) {
  uint8_t bytes[kHeaderSize] = {};
  std::copy_n(file.begin(), std::min<size_t>(file.size(), kHeaderSize), bytes);
  return DecodeHeader(bytes);
}

bool Takes(const KeyFileSalvage& salvage, int32_t type) { return !salvage.takes || salvage.takes(type); }

// The entries the header says are in use, read where they lie: those that
// can be believed, and those that cannot (outside the file, claiming bytes
// another one claims, a key met twice).  An entry met again whole, key,
// place and size, is one entry.
void ReadNamedEntries(KeyFileSalvage* salvage, uint64_t first, uint64_t named, uint64_t indexEnd,
                      bool wholeSlots) {
  const std::vector<uint8_t>& file = salvage->file;
  std::vector<Entry> inside;
  std::set<std::tuple<int32_t, int16_t, uint32_t, uint32_t>> met;
  for (uint64_t i = 0; i < named; ++i) {
    const Entry entry = DecodeEntry(file.data() + first + i * kEntrySize);
    if (!Takes(*salvage, entry.type)) {
      ++salvage->passedOver;
      continue;
    }
    if (CheckEntry(entry, uint32_t(indexEnd), file.size(), false)) {
      salvage->lost.push_back(entry);
      continue;
    }
    if (met.emplace(entry.type, entry.id, entry.offset, entry.size).second) inside.push_back(entry);
  }
  const std::vector<bool> shared = MarkOverlaps(inside.data(), inside.size(), wholeSlots);
  const std::vector<bool> twice = MarkRepeatedKeys(inside.data(), inside.size());
  for (size_t i = 0; i < inside.size(); ++i)
    (shared[i] || twice[i] ? salvage->lost : salvage->entries).push_back(inside[i]);
}

// The first offset a record named by the entries before `end` lies at,
// where it lies inside the file and past its own entry; `end` when none.
uint64_t FirstRecordNamed(const std::vector<uint8_t>& file, uint64_t first, uint64_t end) {
  uint64_t lowest = end;
  for (uint64_t at = first; at + kEntrySize <= lowest; at += kEntrySize) {
    const Entry entry = DecodeEntry(file.data() + at);
    if (!CheckEntry(entry, uint32_t(std::min<uint64_t>(at + kEntrySize, UINT32_MAX)), file.size(), false))
      lowest = std::min<uint64_t>(lowest, entry.offset);
  }
  return lowest;
}

bool KeyBefore(const Entry& a, const Entry& b) { return CompareKey(a.type, a.id, b.type, b.id) < 0; }

// Whether the entries from `from` on are each in key order after the one
// before them.
bool InKeyOrder(const std::vector<Entry>& entries, size_t from) {
  for (size_t i = from + 1; i < entries.size(); ++i)
    if (!KeyBefore(entries[i - 1], entries[i])) return false;
  return true;
}

// How many of the `named` entries from `first` on are the index the game
// wrote.  The game writes its entries in key order, no key twice: the
// entries counted past the run it wrote in that order were taken in by a
// wrong count where they cannot be the rest of that index with one entry
// damaged -- one entry alone that repeats a key of the run, or several that
// go on from neither the run nor the run without its last entry.  Where
// the two cannot be told apart, every entry counted stays in use.  Only
// entries of the types taken are weighed: no other type is the game's.
uint64_t EntriesWritten(const KeyFileSalvage& salvage, uint64_t first, uint64_t named) {
  std::vector<Entry> taken;
  std::vector<uint64_t> at;  // the place of each one among the entries named
  for (uint64_t i = 0; i < named; ++i) {
    const Entry entry = DecodeEntry(salvage.file.data() + first + i * kEntrySize);
    if (!Takes(salvage, entry.type)) continue;
    taken.push_back(entry);
    at.push_back(i);
  }
  size_t run = 1;
  while (run < taken.size() && KeyBefore(taken[run - 1], taken[run])) ++run;
  if (run >= taken.size()) return named;
  const size_t past = taken.size() - run;
  bool tookIn;
  if (past == 1) {
    tookIn = std::any_of(taken.begin(), taken.begin() + long(run), [&](const Entry& e) {
      return CompareKey(e.type, e.id, taken[run].type, taken[run].id) == 0;
    });
  } else {
    // The run's last entry damaged: the rest goes on from the one before it.
    const bool lastOfRunDamaged =
        InKeyOrder(taken, run) && (run < 2 || KeyBefore(taken[run - 2], taken[run]));
    // The first entry past the run damaged: the rest goes on from the run.
    const bool firstPastDamaged = InKeyOrder(taken, run + 1) && KeyBefore(taken[run - 1], taken[run + 1]);
    tookIn = !lastOfRunDamaged && !firstPastDamaged;
  }
  return tookIn ? at[run] : named;
}

void ReadEntries(KeyFileSalvage* salvage) {
  salvage->entries.clear();
  salvage->lost.clear();
  salvage->passedOver = 0;
  salvage->spareFrom = salvage->spareTo = 0;
  salvage->spareEndKnown = false;
  const std::vector<uint8_t>& file = salvage->file;
  const uint64_t fileSize = file.size();
  const uint32_t first = salvage->oldLayout ? kOldHeaderSize : kHeaderSize;
  if (fileSize < first) return;
  const Header header = HeaderOf(file);
  const bool wholeSlots = ClaimsWholeSlots(header.version);
  const bool holds = !CheckIndexArea(header.count, header.dataStart, fileSize, first);
  // Where the header holds together, its count names the entries in use.
  // Where it does not, a count the file cannot hold names nothing, and the
  // entries a count names end before a data start inside the file and
  // before the first record they name: bytes of records, or past the index
  // area, are no entries.
  uint64_t named = first + uint64_t(header.count) * kEntrySize <= fileSize ? header.count : 0;
  if (!holds && named > 0) {
    // The entries that start before the data start; the last of them may
    // reach past it, when that is a few bytes off.
    if (header.dataStart >= first && header.dataStart <= fileSize)
      named = std::min<uint64_t>(named, (header.dataStart - first + kEntrySize - 1) / kEntrySize);
    const uint64_t records = FirstRecordNamed(file, first, first + named * kEntrySize);
    named = (records - first) / kEntrySize;
  }
  named = EntriesWritten(*salvage, first, named);
  const uint64_t indexEnd = first + named * kEntrySize;
  ReadNamedEntries(salvage, first, named, indexEnd, wholeSlots);

  // Past the entries in use: up to the data start where the header holds
  // together, else up to the records, and never past the first record
  // believed.
  uint64_t areaEnd = holds ? header.dataStart : fileSize;
  for (const Entry& e : salvage->entries) areaEnd = std::min<uint64_t>(areaEnd, e.offset);
  salvage->spareFrom = indexEnd;
  salvage->spareTo = std::max(areaEnd, indexEnd);
  salvage->spareEndKnown = holds;
}

}  // namespace

int32_t ReadKeyFileSalvage(const char* path, bool (*takes)(int32_t type), KeyFileSalvage* salvage) {
  salvage->takes = takes;
  salvage->entries.clear();
  salvage->lost.clear();
  if (ReadWholeFile(path, &salvage->file) != 0) return kKeyErrRead;
  // An old-format file has its index two bytes earlier.
  salvage->oldLayout =
      salvage->file.size() >= kOldHeaderSize && HeaderOf(salvage->file).version == kVersionOld;
  ReadEntries(salvage);
  return 0;
}

void TakeGuessedEntries(KeyFileSalvage* salvage, const std::function<bool(const Entry&)>& wanted) {
  const std::vector<uint8_t>& file = salvage->file;
  const bool wholeSlots = ClaimsWholeSlots(HeaderOf(file).version);
  std::set<std::pair<int32_t, int16_t>> keys;
  for (const Entry& e : salvage->entries) keys.emplace(e.type, e.id);
  for (const Entry& e : salvage->lost) keys.emplace(e.type, e.id);
  std::map<uint64_t, Entry> taken;  // by offset; no two claim a byte in common
  for (const Entry& e : salvage->entries) taken[e.offset] = e;
  for (uint64_t at = salvage->spareFrom; at + kEntrySize <= salvage->spareTo; at += kEntrySize) {
    const Entry entry = DecodeEntry(file.data() + at);
    // Records lie after the index area: past its end where that is known,
    // else at least past this entry.
    const uint64_t floor = salvage->spareEndKnown ? salvage->spareTo : at + kEntrySize;
    if (!Takes(*salvage, entry.type) || CheckEntry(entry, uint32_t(floor), file.size(), false)) continue;
    if (keys.count({entry.type, entry.id})) continue;
    // Only the records on either side of it in offset order can meet it.
    const auto after = taken.lower_bound(entry.offset);
    if (after != taken.end() && ClaimsMeet(after->second, entry, wholeSlots)) continue;
    if (after != taken.begin() && ClaimsMeet(std::prev(after)->second, entry, wholeSlots)) continue;
    if (!wanted(entry)) continue;
    taken[entry.offset] = entry;
    keys.emplace(entry.type, entry.id);
    salvage->entries.push_back(entry);
    // The index never reaches into a record it names.
    salvage->spareTo = std::min<uint64_t>(salvage->spareTo, entry.offset);
  }
}

bool KeyFileSalvage::HeldNothing() const {
  const uint32_t first = oldLayout ? kOldHeaderSize : kHeaderSize;
  if (file.size() < first) return false;
  const Header header = HeaderOf(file);
  const bool knownVersion = oldLayout ? header.version == kVersionOld
                                      : header.version == kVersionCurrent || header.version == kVersionConverted;
  if (!knownVersion || header.count != 0 || header.dataStart != file.size() ||
      (header.dataStart - first) % kEntrySize != 0)
    return false;
  return std::all_of(file.begin() + first, file.end(), [](uint8_t b) { return b == 0; });
}

void ReadOtherLayout(KeyFileSalvage* salvage) {
  salvage->oldLayout = !salvage->oldLayout;
  ReadEntries(salvage);
}

int KeepDamagedCopy(const char* path, const std::vector<uint8_t>& bytes, std::string* copyPath) {
  for (int n = 1; n <= kMostCopies; ++n) {
    char name[4096 + 32];
    std::snprintf(name, sizeof name, "%s.damaged-%d", path, n);
    struct stat info;
    if (lstat(name, &info) == 0) continue;
    int fd = -1;
    const int err = WriteWholeFile(name, bytes.data(), bytes.size(), WholeFileMode::kOnlyIfMissing, &fd);
    if (err != 0) return err;
    if (fd < 0) continue;  // that name is taken
    close(fd);
    *copyPath = name;
    return 0;
  }
  return EEXIST;
}

int32_t WriteKeyFile(const char* path, const std::vector<KeyFileRecord>& records) {
  std::vector<Entry> index;
  const uint64_t start = DataStartFor(std::max<uint64_t>(records.size(), kDefaultCapacity));
  uint64_t end = start;
  for (const KeyFileRecord& record : records) {
    Entry entry;
    entry.offset = uint32_t(end);
    entry.size = record.size;
    entry.type = record.type;
    entry.id = record.id;
    index.push_back(entry);
    end += SlotSize(record.size);
    if (end > UINT32_MAX) return kKeyErrWrite;  // offsets are 32-bit
  }

  std::vector<uint8_t> bytes(size_t(end), 0);
  for (size_t i = 0; i < records.size(); ++i)
    std::copy(records[i].bytes, records[i].bytes + records[i].size, bytes.begin() + index[i].offset);
  std::sort(index.begin(), index.end(), [](const Entry& a, const Entry& b) {
    return CompareKey(a.type, a.id, b.type, b.id) < 0;
  });
  Header header;
  header.version = kVersionCurrent;
  header.count = uint32_t(index.size());
  header.dataStart = uint32_t(start);
  EncodeHeader(bytes.data(), header);
  EncodeIndex(bytes.data() + kHeaderSize, size_t(start - kHeaderSize), index.data(), header.count);

  int fd = -1;
  if (WriteWholeFile(path, bytes.data(), bytes.size(), WholeFileMode::kReplace, &fd) != 0)
    return kKeyErrWrite;
  close(fd);
  return 0;
}
