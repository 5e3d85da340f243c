#include "framework/WIBKeyFile.h"

#include <errno.h>
#include <fcntl.h>
#include <glib.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/ErrorCode.h"
#include "framework/WholeFile.h"

using namespace KeyFileCodec;

WIBLinkedList* gKeyFileList = nullptr;

namespace {

const uint8_t kZeros[kMinSlotSize] = {};

uint64_t RoundUp4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

// The type as the four characters it is made of, for log lines.
struct TypeChars {
  explicit TypeChars(int32_t type) { PutU32(reinterpret_cast<uint8_t*>(text), uint32_t(type)); }
  char text[5] = {};
};

}  // namespace

// ---------------------------------------------------------------------------
// Descriptor operations

int32_t KeyFileRead(int fd, void* buffer, uint32_t n) {
  ssize_t got = read(fd, buffer, n);
  if (got < 0) {
    g_message("myread numread error 1: %d %X\n", int(got), unsigned(got));
    return kKeyErrRead;
  }
  if (size_t(got) != n) {
    g_message("myread numread error 2: %d %X\n", int(got), unsigned(got));
    return kKeyErrRead;
  }
  return 0;
}

int32_t KeyFileWrite(int fd, const void* buffer, uint32_t n) {
  ssize_t put = write(fd, buffer, n);
  return put >= 0 && size_t(put) == n ? 0 : kKeyErrWrite;
}

int32_t KeyFileSeek(int fd, off_t offset, int whence) {
  return lseek(fd, offset, whence) < 0 ? kKeyErrSeek : 0;
}

int32_t KeyFileTell(int fd, off_t* offset) {
  off_t at = lseek(fd, 0, SEEK_CUR);
  if (at < 0) {
    *offset = 0;
    return kKeyErrTell;
  }
  *offset = at;
  return 0;
}

int32_t KeyFileTruncate(int fd, off_t length) {
  if (ftruncate(fd, length) != 0) {
    // Nothing to do: a failed cut only leaves free space at the end.
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Life cycle

WIBKeyFile::WIBKeyFile() {
  next = gKeyFileList;
  gKeyFileList = this;
}

WIBKeyFile::~WIBKeyFile() {
  Remove(&gKeyFileList);
  Close();
  std::free(scratch);
}

int32_t WIBKeyFile::Create(const char* path, uint32_t capacity) {
  uint64_t start = DataStartFor(std::max<uint64_t>(capacity, kDefaultCapacity));
  if (path == nullptr || start > uint64_t(INT32_MAX)) return kKeyErrCreateFailed;
  // A link that names no file yet is where the file is to be made.
  char target[PATH_MAX];
  if (WholeFileTarget(path, target, sizeof target) != 0) return kKeyErrCreateFailed;
  struct stat info;
  if (lstat(target, &info) == 0) return 0;

  uint8_t* blank = static_cast<uint8_t*>(std::calloc(start, 1));
  if (blank == nullptr) return kKeyErrNoMemory;
  Header header;
  header.version = kVersionCurrent;
  header.count = 0;
  header.dataStart = uint32_t(start);
  EncodeHeader(blank, header);
  int fd = -1;
  const int err = WriteWholeFile(target, blank, start, WholeFileMode::kOnlyIfMissing, &fd);
  std::free(blank);
  if (fd >= 0) close(fd);
  return err == 0 ? 0 : kKeyErrCreateFailed;
}

int32_t WIBKeyFile::Open(const char* path, int flags, int16_t createWord, uint32_t capacity) {
  bool wantWritable = (flags & kKeyFileWritable) != 0;
  if (fd >= 0) return wantWritable == (writable != 0) ? 0 : kKeyErrOtherMode;

  damage = nullptr;
  writable = wantWritable ? 1 : 0;
  if (!(flags & kKeyFileNoCreate)) {
    int32_t err = Create(path, capacity);
    if (err != 0) return err;
  }
  if (path == nullptr) return kKeyErrOpenFailed;
  fd = OpenRegularFile(path, writable ? O_RDWR : O_RDONLY);
  if (fd < 0) return kKeyErrOpenFailed;
  filePath = path;

  // A version-0 file opened for writing is rewritten in today's format, in
  // one step like every other change, and only once it has passed every
  // check: a file refused is left as it was.
  int32_t err = ReadHeader();
  const bool converting = err == 0 && version == kVersionOld && writable;
  if (converting) err = TakeCopy();
  if (err == 0) err = ReadIndex();
  if (err == 0) {
    SortAll();
    if (const char* damage = CheckUniqueKeys(index, count)) err = Damaged(damage);
  }
  if (err == 0) err = Verify();
  if (converting && err == 0) err = PutCopyInPlace();
  if (converting) DropCopy();
  // A file that failed any check is not used: without an index every later
  // operation answers kErrNotOpen.
  if (err != 0) DropIndex();
  return err;
}

int32_t WIBKeyFile::PeekHeader(const char* path, Header* header, uint64_t* fileSize) {
  if (path == nullptr) return kKeyErrOpenFailed;
  const int file = OpenRegularFile(path, O_RDONLY);
  if (file < 0) return kKeyErrOpenFailed;
  // The old format's header is the first ten bytes of today's: version,
  // count and data start lie where they lie in both.
  uint8_t bytes[kHeaderSize] = {};
  ssize_t got;
  do got = read(file, bytes, kOldHeaderSize);
  while (got < 0 && errno == EINTR);
  struct stat info;
  const bool sized = got >= 0 && fstat(file, &info) == 0;
  close(file);
  if (!sized) return kKeyErrRead;
  if (got != ssize_t(kOldHeaderSize)) return kKeyErrOpenFailed;
  *header = DecodeHeader(bytes);
  *fileSize = uint64_t(info.st_size);
  return 0;
}

int32_t WIBKeyFile::Close() {
  // A save still open when the file closes never reaches it.
  DropCopy();
  saveDepth = 0;
  saveError = 0;
  if (fd >= 0) {
    if (close(fd) != 0) g_warning("Failed to close file descriptor.");
    fd = -1;
  }
  DropIndex();
  return 0;
}

void WIBKeyFile::DropIndex() {
  std::free(index);
  index = nullptr;
  indexRoom = 0;
  count = 0;
}

// ---------------------------------------------------------------------------
// Index in memory

uint32_t WIBKeyFile::Room() const {
  return dataStart < kHeaderSize ? 0 : (dataStart - kHeaderSize) / kEntrySize;
}

// Makes room in memory for at least `entries` entries.  The block only ever
// grows, so it always holds every entry the index area on disk can hold.
int32_t WIBKeyFile::SetRoom(uint32_t entries) {
  if (index != nullptr && entries <= indexRoom) return 0;
  size_t n = std::max<size_t>({entries, indexRoom, 1});
  Entry* larger = static_cast<Entry*>(std::realloc(index, n * sizeof(Entry)));
  if (larger == nullptr) return kKeyErrNoMemory;
  index = larger;
  indexRoom = uint32_t(n);
  return 0;
}

uint8_t* WIBKeyFile::Scratch(uint64_t bytes) {
  // An empty index area still gets a buffer: no bytes are not "no memory".
  if (bytes == 0) bytes = 1;
  if (bytes > scratchSize) {
    uint8_t* larger = static_cast<uint8_t*>(std::realloc(scratch, bytes));
    if (larger == nullptr) return nullptr;
    scratch = larger;
    scratchSize = bytes;
  }
  return scratch;
}

bool WIBKeyFile::Find(int32_t type, int16_t id, uint32_t* position) const {
  uint32_t low = 0, high = count;
  while (low < high) {
    uint32_t mid = low + (high - low) / 2;
    int order = CompareKey(index[mid].type, index[mid].id, type, id);
    if (order == 0) {
      *position = mid;
      return true;
    }
    if (order < 0) low = mid + 1;
    else high = mid;
  }
  return false;
}

// Position of the first entry whose type is not below `type`.
uint32_t WIBKeyFile::FirstOfType(int32_t type) const {
  uint32_t low = 0, high = count;
  while (low < high) {
    uint32_t mid = low + (high - low) / 2;
    if (index[mid].type < type) low = mid + 1;
    else high = mid;
  }
  return low;
}

// Insertion sort of entries first..count-1 into the sorted part before them.
// An entry moves in front of earlier ones with a greater type, or the same
// type and a greater or equal id.
void WIBKeyFile::SortFrom(uint32_t first) {
  for (uint32_t k = first; k < count; ++k) {
    Entry moving = index[k];
    uint32_t j = k;
    while (j > 0) {
      const Entry& before = index[j - 1];
      bool passes = before.type > moving.type || (before.type == moving.type && before.id >= moving.id);
      if (!passes) break;
      index[j] = before;
      --j;
    }
    index[j] = moving;
  }
}

// The whole index in the order the insertion sort from entry 0 gives, in
// n log n: each entry passes every earlier one of an equal key, so entries
// of one key end up in the reverse of their order on disk.
void WIBKeyFile::SortAll() {
  std::reverse(index, index + count);
  std::stable_sort(index, index + count, [](const Entry& a, const Entry& b) {
    return CompareKey(a.type, a.id, b.type, b.id) < 0;
  });
}

// ---------------------------------------------------------------------------
// Header and index on disk

int32_t WIBKeyFile::ReadHeader() {
  if (fd < 0) return kKeyErrNotWritable;
  uint64_t fileSize = 0;
  int32_t err = FileEnd(&fileSize);
  if (err != 0) return err;
  // Even an old-format header is longer than a whole file this short.
  if (fileSize < kHeaderSize) return Damaged("file shorter than its header");
  uint8_t bytes[kHeaderSize];
  err = ReadAt(0, bytes, kHeaderSize);
  if (err != 0) return err;
  Header header = DecodeHeader(bytes);
  if (header.version != kVersionOld && header.version != kVersionCurrent &&
      header.version != kVersionConverted) {
    Damaged("unknown version");
    return kKeyErrBadVersion;
  }
  version = header.version;
  count = header.count;
  dataStart = header.dataStart;
  return 0;
}

int32_t WIBKeyFile::WriteHeader() {
  if (fd < 0 || !writable) return kKeyErrNotWritable;
  uint8_t bytes[kHeaderSize];
  EncodeHeader(bytes, Header{version, count, dataStart});
  return WriteAt(0, bytes, kHeaderSize);
}

// The whole index area, never a part of it: the entries in use, then zeros.
int32_t WIBKeyFile::WriteIndex() {
  if (fd < 0 || !writable || index == nullptr) return kKeyErrNotWritable;
  uint32_t areaBytes = dataStart - kHeaderSize;
  uint8_t* area = Scratch(areaBytes);
  if (area == nullptr) return kKeyErrNoMemory;
  EncodeIndex(area, areaBytes, index, count);
  return WriteAt(kHeaderSize, area, areaBytes);
}

int32_t WIBKeyFile::Damaged(const char* what) {
  damage = what;
  g_message(" * Damaged record file: %s", what);
  return kKeyErrRead;
}

// Reads the index area after the header has been read.  Nothing is trusted
// before it is checked against the file's real size, so a damaged header can
// neither make us read or sort outside the index nor allocate without bound.
int32_t WIBKeyFile::ReadIndex() {
  uint32_t entries = count;
  DropIndex();  // nothing is in use until the entries are read and checked
  uint64_t fileSize = 0;
  int32_t err = FileEnd(&fileSize);
  if (err != 0) return err;

  if (version == kVersionOld) {
    count = entries;
    return ConvertOldIndex(fileSize);
  }
  if (const char* damage = CheckIndexArea(entries, dataStart, fileSize, kHeaderSize))
    return Damaged(damage);

  uint32_t areaBytes = dataStart - kHeaderSize;
  if (SetRoom(Room()) != 0) return kKeyErrNoMemory;
  uint8_t* area = Scratch(areaBytes);
  if (area == nullptr) return kKeyErrNoMemory;
  if (areaBytes > 0) err = ReadAt(kHeaderSize, area, areaBytes);
  if (err != 0) return err;

  for (uint32_t i = 0; i < entries; ++i) {
    index[i] = DecodeEntry(area + size_t(i) * kEntrySize);
    if (const char* damage = CheckEntry(index[i], dataStart, fileSize, true)) return Damaged(damage);
  }
  // The rest of the area has no meaning: it may hold entries that were
  // in use once, or anything another writer left there.
  if (const char* damage = CheckOverlaps(index, entries, ClaimsWholeSlots(version))) return Damaged(damage);
  count = entries;
  return 0;
}

// A version-0 file has a 10-byte header and its index at offset 10.  The new
// index holds exactly count entries.  Opened for writing, records that would
// lie under the new index, or whose old slot may be smaller than a slot of
// today's format, move to the end of the file; then the new header and index
// are written.  Opened read-only, nothing is written.
int32_t WIBKeyFile::ConvertOldIndex(uint64_t fileSize) {
  uint32_t entries = count;
  count = 0;
  uint32_t oldStart = dataStart;
  if (const char* damage = CheckIndexArea(entries, oldStart, fileSize, kOldHeaderSize))
    return Damaged(damage);
  uint64_t newStart = DataStartFor(entries);
  if (newStart > uint64_t(INT32_MAX)) return Damaged("record count out of range");

  uint32_t areaBytes = oldStart - kOldHeaderSize;
  if (SetRoom(entries) != 0) return kKeyErrNoMemory;
  uint8_t* area = Scratch(areaBytes);
  if (area == nullptr) return kKeyErrNoMemory;
  int32_t err = areaBytes > 0 ? ReadAt(kOldHeaderSize, area, areaBytes) : 0;
  if (err != 0) return err;
  for (uint32_t i = 0; i < entries; ++i) {
    index[i] = DecodeEntry(area + size_t(i) * kEntrySize);
    if (const char* damage = CheckEntry(index[i], oldStart, fileSize, false)) return Damaged(damage);
  }
  if (const char* damage = CheckOverlaps(index, entries, ClaimsWholeSlots(kVersionOld))) return Damaged(damage);
  count = entries;

  if (writable) {
    if (fileSize < newStart) {
      err = SetFileEnd(newStart);
      if (err != 0) return err;
    }
    uint64_t slotsEnd = newStart;
    for (uint32_t i = 0; i < count; ++i) {
      if (index[i].offset < newStart || index[i].size < kMinSlotSize) {
        err = MoveToEnd(&index[i], newStart);
        if (err != 0) return err;
      }
      slotsEnd = std::max(slotsEnd, index[i].offset + SlotSize(index[i].size));
    }
    // An old record need not fill a whole slot of today's format: the file
    // grows to hold every slot, so that it opens again as it is now.
    uint64_t end = 0;
    err = FileEnd(&end);
    if (err == 0 && end < slotsEnd) err = SetFileEnd(slotsEnd);
    if (err != 0) return err;
  }
  version = kVersionConverted;
  dataStart = uint32_t(newStart);
  SortAll();  // the old index need not have been in order
  if (writable) {
    err = WriteHeader();
    if (err == 0) err = WriteIndex();
  }
  return err;
}

// Every record is read once, in index order, skipping the entries that the
// count of types does not see (type 0 at the very start).
int32_t WIBKeyFile::Verify() {
  uint32_t i = 0;
  while (i < count && index[i].type == 0) ++i;
  for (; i < count; ++i) {
    void* block = nullptr;
    int32_t err = ReadAlloc(index[i].type, index[i].id, &block);
    std::free(block);
    if (err != 0) {
      g_message(" * ReadAlloc('%4.4s',%d): %d", TypeChars(index[i].type).text, index[i].id, err);
      return err;
    }
  }
  return 0;
}

// Before a new key is added: when the index area is full, the record nearest
// to it moves to the end of the file and the area grows up to the lowest slot
// now in use.
int32_t WIBKeyFile::GrowIndex() {
  if (DataStartFor(uint64_t(count) + 1) <= dataStart) return 0;

  if (count == 0) {
    // No record lies anywhere, so the whole file after the header is free.
    uint32_t newStart = uint32_t(DataStartFor(kDefaultCapacity));
    if (SetRoom(kDefaultCapacity) != 0) return kKeyErrNoMemory;
    dataStart = newStart;
    return WriteIndex();
  }

  // One move is enough for a sound file; moving on while the lowest slot
  // still leaves no room guards against slots that share an offset.
  uint64_t lowest;
  do {
    Entry* first = &index[0];
    for (uint32_t i = 1; i < count; ++i)
      if (index[i].offset < first->offset) first = &index[i];
    int32_t err = MoveToEnd(first, 0);
    if (err != 0) return err;
    lowest = index[0].offset;
    for (uint32_t i = 1; i < count; ++i) lowest = std::min<uint64_t>(lowest, index[i].offset);
  } while (DataStartFor(uint64_t(count) + 1) > lowest);

  int32_t err = WriteIndex();  // still at the old area size
  if (err != 0) return err;
  uint32_t newStart = uint32_t(lowest);
  if (SetRoom((newStart - kHeaderSize) / kEntrySize) != 0) return kKeyErrNoMemory;
  dataStart = newStart;
  return 0;
}

// ---------------------------------------------------------------------------
// Record slots

int32_t WIBKeyFile::ReadAt(uint64_t offset, void* buffer, uint32_t n) {
  if (copy != nullptr) {
    if (offset > copySize || n > copySize - offset) return kKeyErrRead;
    std::memcpy(buffer, copy + offset, n);
    return 0;
  }
  int32_t err = KeyFileSeek(fd, off_t(offset), SEEK_SET);
  if (err == 0) err = KeyFileRead(fd, buffer, n);
  return err;
}

// Changes reach the copy of a save only: a change outside a save has one of
// its own (see EndChange), so the file itself is never written in place.
int32_t WIBKeyFile::WriteAt(uint64_t offset, const void* data, uint32_t n) {
  if (copy == nullptr) return kKeyErrWrite;
  const uint64_t end = offset + n;
  // Bytes written as they already stand change nothing to save.
  if (end <= copySize && std::memcmp(copy + offset, data, n) == 0) return 0;
  if (end > copyRoom) {
    const uint64_t room = std::max(end, copyRoom + copyRoom / 2);
    uint8_t* larger = static_cast<uint8_t*>(std::realloc(copy, size_t(room)));
    if (larger == nullptr) return kKeyErrNoMemory;
    copy = larger;
    copyRoom = room;
  }
  if (offset > copySize) std::memset(copy + copySize, 0, size_t(offset - copySize));
  std::memcpy(copy + offset, data, n);
  copySize = std::max(copySize, end);
  copyChanged = true;
  return 0;
}

int32_t WIBKeyFile::FileEnd(uint64_t* end) {
  if (copy != nullptr) {
    *end = copySize;
    return 0;
  }
  off_t at = 0;
  int32_t err = KeyFileSeek(fd, 0, SEEK_END);
  if (err == 0) err = KeyFileTell(fd, &at);
  *end = uint64_t(at);
  return err;
}

int32_t WIBKeyFile::SetFileEnd(uint64_t end) {
  if (copy == nullptr) return kKeyErrWrite;
  if (end <= copySize) {
    copyChanged = copyChanged || end < copySize;
    copySize = end;
    return 0;
  }
  return WriteAt(end - 1, kZeros, 1);
}

// Where a new slot for a record of `size` bytes goes: the end of the file
// (kept a multiple of 4), never inside the index area and never below floor.
int32_t WIBKeyFile::AppendOffset(uint64_t floor, uint32_t size, uint32_t* offset) {
  uint64_t end;
  int32_t err = FileEnd(&end);
  if (err != 0) return err;
  uint64_t at = std::max({RoundUp4(end), uint64_t(dataStart), floor});
  if (at + SlotSize(size) > UINT32_MAX) return kKeyErrWrite;  // offsets are 32-bit
  *offset = uint32_t(at);
  return 0;
}

// Writes a whole slot: the record's bytes, then zeros up to the slot size.
// Only `size` bytes of data are ever read.
int32_t WIBKeyFile::WriteRecord(uint32_t offset, const void* data, uint32_t size) {
  int32_t err = WriteAt(offset, data, size);
  uint32_t padding = uint32_t(SlotSize(size) - size);
  if (err == 0 && padding > 0) err = WriteAt(uint64_t(offset) + size, kZeros, padding);
  return err;
}

int32_t WIBKeyFile::ReadRecord(const Entry& entry, void* buffer) {
  return ReadAt(entry.offset, buffer, entry.size);
}

// Copies a record to a new slot at the end of the file (at or above floor);
// its entry takes the new offset only once the copy is written.
int32_t WIBKeyFile::MoveToEnd(Entry* entry, uint64_t floor) {
  uint8_t* buffer = Scratch(entry->size);
  if (buffer == nullptr) return kKeyErrNoMemory;
  int32_t err = ReadRecord(*entry, buffer);
  uint32_t at = 0;
  if (err == 0) err = AppendOffset(floor, entry->size, &at);
  if (err == 0) err = WriteRecord(at, buffer, entry->size);
  if (err == 0) entry->offset = at;
  return err;
}

// ---------------------------------------------------------------------------
// Queries

int32_t WIBKeyFile::Exists(int32_t type, int16_t id) const {
  if (!HasIndex()) return kErrNotOpen;
  uint32_t position;
  return Find(type, id, &position) ? 0 : kKeyErrNotFound;
}

int32_t WIBKeyFile::GetSize(int32_t type, int16_t id, int32_t* size) const {
  *size = 0;
  if (!HasIndex()) return kErrNotOpen;
  uint32_t position;
  if (!Find(type, id, &position)) return kKeyErrNotFound;
  *size = int32_t(index[position].size);
  return 0;
}

int32_t WIBKeyFile::Read(int32_t type, int16_t id, void* buffer) {
  if (!HasIndex()) return kErrNotOpen;
  uint32_t position;
  if (!Find(type, id, &position)) return kKeyErrNotFound;
  return ReadRecord(index[position], buffer);
}

int32_t WIBKeyFile::ReadAlloc(int32_t type, int16_t id, void** block) {
  *block = nullptr;
  int32_t size = 0;
  int32_t err = GetSize(type, id, &size);
  if (err != 0) return err;
  void* data = std::malloc(size_t(size));
  if (data == nullptr) return kErrOutOfMemory;
  err = Read(type, id, data);
  if (err != 0) {
    std::free(data);
    return err;
  }
  *block = data;
  return 0;
}

int32_t WIBKeyFile::CountIDs(int32_t type, int32_t* n) const {
  *n = 0;
  if (!HasIndex()) return kErrNotOpen;
  uint32_t i = FirstOfType(type);
  uint32_t first = i;
  while (i < count && index[i].type == type) ++i;
  *n = int32_t(i - first);
  return 0;
}

int32_t WIBKeyFile::GetIndID(int32_t type, int32_t n, int16_t* id) const {
  if (!HasIndex()) return kErrNotOpen;
  uint32_t first = FirstOfType(type);
  if (n < 0 || uint64_t(first) + uint32_t(n) >= count || index[first + n].type != type)
    return kKeyErrNotFound;
  *id = index[first + n].id;
  return 0;
}

int32_t WIBKeyFile::CountTypes(int32_t* n) const {
  *n = 0;
  if (!HasIndex()) return kErrNotOpen;
  int32_t previous = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (index[i].type != previous) {
      ++*n;
      previous = index[i].type;
    }
  }
  return 0;
}

int32_t WIBKeyFile::GetIndType(int32_t n, int32_t* type) const {
  if (!HasIndex()) return kErrNotOpen;
  int32_t previous = 0;
  int32_t seen = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (index[i].type == previous) continue;
    previous = index[i].type;
    if (seen++ == n) {
      *type = previous;
      return 0;
    }
  }
  return kKeyErrNotFound;
}

int32_t WIBKeyFile::GetIndEntry(uint32_t n, Entry* entry) const {
  if (!HasIndex()) return kErrNotOpen;
  if (n >= count) return kKeyErrNotFound;
  *entry = index[n];
  return 0;
}

// ---------------------------------------------------------------------------
// Changes

int32_t WIBKeyFile::Write(int32_t type, int16_t id, int32_t size, const void* data) {
  if (fd < 0) return kErrNotOpen;
  if (index == nullptr) return kErrOutOfMemory;
  if (!writable) return kErrReadOnly;
  if (size < 1) return kKeyErrBadSize;  // a request refused, not a failed write

  BeginSave();
  if (copy == nullptr) return EndChange(CopyMissing());
  return EndChange([&]() -> int32_t {
    uint32_t position;
    if (Find(type, id, &position)) {
      Entry& entry = index[position];
      uint32_t at = entry.offset;
      int32_t err = 0;
      if (size > int32_t(entry.size)) err = AppendOffset(0, uint32_t(size), &at);
      if (err == 0) err = WriteRecord(at, data, uint32_t(size));
      if (err != 0) return err;
      entry.offset = at;
      entry.size = uint32_t(size);
    } else {
      int32_t err = GrowIndex();
      uint32_t at = 0;
      if (err == 0) err = AppendOffset(0, uint32_t(size), &at);
      if (err == 0) err = WriteRecord(at, data, uint32_t(size));
      if (err != 0) return err;  // the new key stays out of the index
      index[count] = Entry{at, uint32_t(size), type, id};
      ++count;
      SortFrom(count - 1);
    }
    int32_t err = WriteIndex();
    if (err == 0) err = WriteHeader();
    return err;
  }());
}

int32_t WIBKeyFile::Delete(int32_t type, int16_t id) {
  if (fd < 0) return kErrNotOpen;
  if (index == nullptr) return kErrOutOfMemory;
  if (!writable) return kErrReadOnly;
  uint32_t position;
  if (!Find(type, id, &position)) return kKeyErrNotFound;
  BeginSave();
  if (copy == nullptr) return EndChange(CopyMissing());
  std::memmove(&index[position], &index[position + 1], (count - position - 1) * sizeof(Entry));
  --count;
  int32_t err = WriteIndex();
  if (err == 0) err = WriteHeader();
  return EndChange(err);
}

// 1. The new data start leaves room for the entries in use (at least 8) and
//    goes into the header.  (An index area that grows first has the records
//    in its way moved out.)
// 2. Every record is copied past the end of the file -- past the end of the
//    compacted data, too, so that step 3 never overwrites a copy.
// 3. The copies are written back to back from the new data start.
// 4. The file is cut after the last slot.
// Like every change, the whole of it reaches the file in one step.
int32_t WIBKeyFile::Compact() {
  if (fd < 0) return kErrNotOpen;
  if (index == nullptr) return kErrOutOfMemory;
  if (!writable) return kErrReadOnly;

  uint64_t newStart = std::max(DataStartFor(count), DataStartFor(kDefaultCapacity));
  uint64_t total = 0;
  for (uint32_t i = 0; i < count; ++i) total += SlotSize(index[i].size);
  if (newStart + 2 * total > UINT32_MAX) return kKeyErrWrite;  // offsets are 32-bit
  if (SetRoom(uint32_t((newStart - kHeaderSize) / kEntrySize)) != 0) return kKeyErrNoMemory;

  BeginSave();
  if (copy == nullptr) return EndChange(CopyMissing());
  return EndChange([&]() -> int32_t {
    int32_t err = 0;
    // Only an index area smaller than the default (a converted old file)
    // grows here; the records in its way move out first.
    for (uint32_t i = 0; i < count && err == 0; ++i)
      if (index[i].offset < newStart) err = MoveToEnd(&index[i], newStart + total);
    if (err != 0) return err;
    dataStart = uint32_t(newStart);
    for (uint32_t i = 0; i < count && err == 0; ++i) err = MoveToEnd(&index[i], newStart + total);
    if (err != 0) return err;

    uint32_t at = uint32_t(newStart);
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t* buffer = Scratch(index[i].size);
      if (buffer == nullptr) return kKeyErrNoMemory;
      err = ReadRecord(index[i], buffer);
      if (err == 0) err = WriteRecord(at, buffer, index[i].size);
      if (err != 0) return err;
      index[i].offset = at;
      at += uint32_t(SlotSize(index[i].size));
    }
    err = WriteIndex();
    if (err == 0) err = WriteHeader();
    if (err == 0) err = SetFileEnd(at);
    return err;
  }());
}

// ---------------------------------------------------------------------------
// Saves

void WIBKeyFile::BeginSave() {
  if (saveDepth++ > 0 || !HasIndex() || !writable) return;
  saveError = TakeCopy();
}

int32_t WIBKeyFile::EndSave() {
  if (saveDepth == 0) return 0;
  if (--saveDepth > 0) return saveError;
  int32_t err = saveError;
  if (copy != nullptr) {
    if (err == 0 && copyChanged) err = PutCopyInPlace();
    if (err != 0) {
      // The file was not touched: the object goes back to what it holds.
      version = savedVersion;
      count = savedCount;
      dataStart = savedDataStart;
      if (count > 0) std::memcpy(index, savedIndex, size_t(count) * sizeof(Entry));
    }
  }
  DropCopy();
  saveError = 0;
  return err;
}

// Why a change cannot be made: the save could not take its copy of the
// file.  Nothing is changed then, in the file or in the index.
int32_t WIBKeyFile::CopyMissing() const { return saveError != 0 ? saveError : kKeyErrWrite; }

int32_t WIBKeyFile::EndChange(int32_t err) {
  if (err != 0 && saveError == 0) saveError = err;
  const int32_t end = EndSave();
  if (err != 0) return err;
  return saveDepth == 0 ? end : 0;
}

// The file's bytes and the index as they are now, to change the one and go
// back to the other.
int32_t WIBKeyFile::TakeCopy() {
  DropCopy();
  uint64_t size = 0;
  int32_t err = FileEnd(&size);
  if (err != 0) return err;
  // Before the index is read (a file being converted) there is no index to
  // go back to, and the count is the header's, not yet checked.
  const uint32_t entriesInUse = index != nullptr ? count : 0;
  uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size_t(std::max<uint64_t>(size, 1))));
  Entry* entries = static_cast<Entry*>(std::malloc(std::max<size_t>(entriesInUse, 1) * sizeof(Entry)));
  if (bytes == nullptr || entries == nullptr) {
    std::free(bytes);
    std::free(entries);
    return kKeyErrNoMemory;
  }
  for (uint64_t at = 0; at < size && err == 0;) {
    const uint32_t chunk = uint32_t(std::min<uint64_t>(size - at, uint64_t(1) << 30));
    err = KeyFileSeek(fd, off_t(at), SEEK_SET);
    if (err == 0) err = KeyFileRead(fd, bytes + at, chunk);
    at += chunk;
  }
  if (err != 0) {
    std::free(bytes);
    std::free(entries);
    return err;
  }
  if (entriesInUse > 0) std::memcpy(entries, index, size_t(entriesInUse) * sizeof(Entry));
  copy = bytes;
  copyChanged = false;
  copySize = copyRoom = size;
  savedIndex = entries;
  savedVersion = version;
  savedCount = entriesInUse;
  savedDataStart = dataStart;
  return 0;
}

int32_t WIBKeyFile::PutCopyInPlace() {
  int replaced = -1;
  if (WriteWholeFile(filePath.c_str(), copy, copySize, WholeFileMode::kReplace, &replaced) != 0)
    return kKeyErrWrite;
  if (close(fd) != 0) g_warning("Failed to close file descriptor.");
  fd = replaced;
  return 0;
}

void WIBKeyFile::DropCopy() {
  std::free(copy);
  copy = nullptr;
  copySize = copyRoom = 0;
  std::free(savedIndex);
  savedIndex = nullptr;
}
