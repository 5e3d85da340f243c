#include "framework/KeyFileSalvage.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "framework/WIBKeyFile.h"
#include "framework/WholeFile.h"

using namespace KeyFileCodec;

namespace {

// Copies at most this many damaged files beside the file: past it something
// else is wrong, and the folder is not filled up.
constexpr int kMostCopies = 999;

int ReadWholeFile(const char* path, std::vector<uint8_t>* bytes) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return EINVAL;
  }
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

void ReadEntries(KeyFileSalvage* salvage) {
  salvage->entries.clear();
  salvage->outside.clear();
  const std::vector<uint8_t>& file = salvage->file;
  const uint64_t fileSize = file.size();
  if (fileSize < kHeaderSize) return;
  const Header header = DecodeHeader(file.data());
  const uint32_t first = salvage->oldLayout ? kOldHeaderSize : kHeaderSize;
  const uint64_t areaEnd = header.dataStart >= first && header.dataStart <= fileSize ? header.dataStart
                                                                                      : fileSize;
  for (uint64_t at = first; at + kEntrySize <= areaEnd; at += kEntrySize) {
    const Entry entry = DecodeEntry(file.data() + at);
    if (entry.size < 1) continue;  // an unused entry
    if (entry.offset < first || uint64_t(entry.offset) + entry.size > fileSize) {
      salvage->outside.push_back(entry);
      continue;
    }
    salvage->entries.push_back(entry);
  }
}

}  // namespace

int32_t ReadKeyFileSalvage(const char* path, KeyFileSalvage* salvage) {
  salvage->entries.clear();
  salvage->outside.clear();
  if (ReadWholeFile(path, &salvage->file) != 0) return kKeyErrRead;
  // An old-format file has its index two bytes earlier.
  salvage->oldLayout =
      salvage->file.size() >= kHeaderSize && DecodeHeader(salvage->file.data()).version == kVersionOld;
  ReadEntries(salvage);
  return 0;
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
