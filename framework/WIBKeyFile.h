// A single file of records, each addressed by a four-character type code and
// a signed 16-bit id.  The player's data (preferences, players, the saved
// deal, undo history, won seeds, background lists) all live in one of these.
//
// The index is held whole in memory, sorted by type then id; every change is
// written through at once, so after each Write the header and index on disk
// match memory.  Freed space is reclaimed only by Compact.  The byte layout is
// in KeyFileCodec.h.
//
// A change never reaches the file in pieces.  Between BeginSave and EndSave
// every change is made to a copy of the file held in memory, and the end of
// the save puts that copy in place of the file in one step (WholeFile.h): a
// crash or a failed write at any moment leaves the file as it was before the
// save or as it is after it.  A change made outside a save is a save of its
// own.
//
// Operations answer 0 or an error code: the key-file codes below, or the
// general codes of ErrorCode.h (kErrNotOpen when the file is not open or has
// no index, kErrOutOfMemory, kErrReadOnly).  They do not set gErrorCode.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "framework/KeyFileCodec.h"
#include "framework/WIBLinkedList.h"

enum : int32_t {
  kKeyErrOpenFailed = -31999,    // opening the file failed
  kKeyErrOtherMode = -31998,     // already open in the other mode
  kKeyErrBadVersion = -31997,    // header version is not 0, 1 or 0xFFFF
  kKeyErrNoMemory = -31996,      // no memory for the index or a record buffer
  kKeyErrNotFound = -31995,      // no such key, or no n-th type or id
  kKeyErrBadSize = -31994,       // Write with a size below 1
  kKeyErrCreateFailed = -31993,  // creating the file failed
  kKeyErrNotWritable = -31992,   // header or index written while closed or read-only
  kKeyErrRead = -31991,          // a read failed or was short; also a damaged header or index
  kKeyErrWrite = -31990,         // a write wrote fewer bytes than asked
  kKeyErrSeek = -31989,          // a seek failed
  kKeyErrTell = -31988,          // reading the current offset failed
};

// Flags of WIBKeyFile::Open.
enum : int {
  kKeyFileWritable = 1,  // open read-write (else read-only)
  kKeyFileNoCreate = 2,  // do not create a missing file
};

// The type code of four characters, first character in the high byte:
// FourCharCode("pref") == 0x70726566.
constexpr int32_t FourCharCode(const char (&code)[5]) {
  return int32_t((uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
                 (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3])));
}

// Head of the list of every key-file object in existence.
extern WIBLinkedList* gKeyFileList;

class WIBKeyFile : public WIBLinkedList {
 public:
  WIBKeyFile();   // closed; linked into gKeyFileList
  ~WIBKeyFile() override;  // unlinked and closed
  WIBKeyFile(const WIBKeyFile&) = delete;
  WIBKeyFile& operator=(const WIBKeyFile&) = delete;

  // Opens the file at path (flags: kKeyFileWritable, kKeyFileNoCreate; the
  // creation word has no effect).  Unless kKeyFileNoCreate is given, a missing
  // file is created first with room for max(capacity, 8) index entries.  The
  // header and index are checked against the file, every record is read
  // once, and a version-0 file that passes is converted.  When already
  // open: 0 if the requested mode matches, else kKeyErrOtherMode.  Anything
  // but a regular file (a folder, a pipe, a device) cannot be opened:
  // kKeyErrOpenFailed, and opening never waits for a writer.  After a
  // failure past the opening of the descriptor the object holds no index;
  // the caller closes it.
  int32_t Open(const char* path, int flags, int16_t createWord, uint32_t capacity);

  // Reads the header of the file at path and the file's size, without
  // opening it as a record file: for a version-0 file, one that Open for
  // writing rewrites in today's format once it has found it sound, the
  // count and data start of the old format.  0; kKeyErrRead when the read
  // fails; kKeyErrOpenFailed where no regular file holds a header to read
  // (Open then makes the file, or finds it damaged).
  static int32_t PeekHeader(const char* path, KeyFileCodec::Header* header, uint64_t* fileSize);

  // Why the last Open refused the file as damaged -- its header or index
  // does not hold together with the file -- or null.  A refusal for any
  // other reason (a read error, no memory, a file that cannot be opened)
  // says nothing about the file's bytes.
  const char* Damage() const { return damage; }

  // Creates an empty file (mode 0600) unless one exists at path, which is
  // left untouched and answers 0.  Where path is a symbolic link to no file
  // yet, the file is made where the link points.  The new file appears
  // whole or not at all.
  static int32_t Create(const char* path, uint32_t capacity);

  // Begins a save: the changes up to the matching EndSave reach the file
  // together or not at all.  Saves nest; only the outermost end writes.
  // Does nothing to a file that is not open for writing.
  void BeginSave();
  // Ends the save begun last.  The outermost end puts every change of the
  // save in place of the file and answers 0; when a change failed, or the
  // file cannot be replaced, it answers the first error, and the file and
  // this object are as they were at BeginSave.  An inner end answers the
  // first error so far and writes nothing.
  int32_t EndSave();
  bool Saving() const { return saveDepth > 0; }

  // Closes the descriptor (a failure is logged) and drops the index.
  int32_t Close();

  int32_t Exists(int32_t type, int16_t id) const;
  int32_t GetSize(int32_t type, int16_t id, int32_t* size) const;

  // Copies the record into buffer, which must hold GetSize bytes.
  int32_t Read(int32_t type, int16_t id, void* buffer);

  // *block := a new block (malloc; the caller frees it with free) holding
  // the record, or null on failure.
  int32_t ReadAlloc(int32_t type, int16_t id, void** block);

  // Stores size bytes from data under the key.  A record no larger than the
  // old one is written in place, a larger or new one at the end of the file.
  // Only size bytes are read from data; the rest of the slot is zeros.
  int32_t Write(int32_t type, int16_t id, int32_t size, const void* data);

  // Removes the key; its slot becomes free space.
  int32_t Delete(int32_t type, int16_t id);

  // Rewrites the file with the index room it needs (at least 8 entries) and
  // the records back to back after it.  On an error the file still holds
  // every record at the offset its index on disk names.
  int32_t Compact();

  // Number of records of a type; id of the n-th (from 0) in ascending order.
  int32_t CountIDs(int32_t type, int32_t* n) const;
  int32_t GetIndID(int32_t type, int32_t n, int16_t* id) const;

  // Number of distinct types, found by counting type changes along the index
  // from 0 (so a leading type 0 is not counted); the n-th of them.
  int32_t CountTypes(int32_t* n) const;
  int32_t GetIndType(int32_t n, int32_t* type) const;

  // Inspection for tools and tests.
  bool IsOpen() const { return fd >= 0; }
  uint16_t Version() const { return version; }
  uint32_t Count() const { return count; }
  uint32_t DataStart() const { return dataStart; }
  // The n-th entry in index order; kKeyErrNotFound past the end.
  int32_t GetIndEntry(uint32_t n, KeyFileCodec::Entry* entry) const;

 private:
  using Entry = KeyFileCodec::Entry;
  using Header = KeyFileCodec::Header;

  bool HasIndex() const { return fd >= 0 && index != nullptr; }
  uint32_t Room() const;
  int32_t SetRoom(uint32_t entries);
  uint8_t* Scratch(uint64_t bytes);
  void DropIndex();
  bool Find(int32_t type, int16_t id, uint32_t* position) const;
  uint32_t FirstOfType(int32_t type) const;
  void SortFrom(uint32_t first);
  void SortAll();

  int32_t ReadHeader();
  int32_t WriteHeader();
  int32_t ReadIndex();
  int32_t ConvertOldIndex(uint64_t fileSize);
  int32_t WriteIndex();
  int32_t Verify();
  int32_t GrowIndex();
  int32_t Damaged(const char* what);

  // The file's bytes: the file itself, or its copy while a save runs.
  int32_t ReadAt(uint64_t offset, void* buffer, uint32_t n);
  int32_t WriteAt(uint64_t offset, const void* data, uint32_t n);
  int32_t FileEnd(uint64_t* end);
  int32_t SetFileEnd(uint64_t end);

  int32_t AppendOffset(uint64_t floor, uint32_t size, uint32_t* offset);
  int32_t WriteRecord(uint32_t offset, const void* data, uint32_t size);
  int32_t ReadRecord(const Entry& entry, void* buffer);
  int32_t MoveToEnd(Entry* entry, uint64_t floor);

  // The copy of a save: taken, put in place of the file, or dropped with
  // the index going back to what the file holds.
  int32_t TakeCopy();
  int32_t PutCopyInPlace();
  void DropCopy();
  // Ends a change begun with BeginSave: its error counts for the whole save.
  int32_t EndChange(int32_t err);
  int32_t CopyMissing() const;

  uint8_t writable = 0;
  uint16_t version = 0;
  uint32_t count = 0;       // entries in use
  uint32_t dataStart = 0;   // end of the index area
  Entry* index = nullptr;   // the index area's entries, the first count sorted
  uint32_t indexRoom = 0;   // entries allocated, at least Room()
  int fd = -1;
  uint8_t* scratch = nullptr;  // encoded index area or a record being moved
  uint64_t scratchSize = 0;
  std::string filePath;        // where the file is, to replace it at a save's end
  const char* damage = nullptr;

  // A save in progress.
  int saveDepth = 0;
  int32_t saveError = 0;
  uint8_t* copy = nullptr;     // the file's bytes, changed as the save goes
  bool copyChanged = false;    // a save that changed no byte writes nothing
  uint64_t copySize = 0;
  uint64_t copyRoom = 0;
  // What the object held at the save's start.
  uint16_t savedVersion = 0;
  uint32_t savedCount = 0;
  uint32_t savedDataStart = 0;
  Entry* savedIndex = nullptr;
};

// Descriptor operations, each mapping its system call's failure to a code.
int32_t KeyFileRead(int fd, void* buffer, uint32_t n);         // kKeyErrRead
int32_t KeyFileWrite(int fd, const void* buffer, uint32_t n);  // kKeyErrWrite
int32_t KeyFileSeek(int fd, off_t offset, int whence);         // kKeyErrSeek
int32_t KeyFileTell(int fd, off_t* offset);                    // kKeyErrTell
int32_t KeyFileTruncate(int fd, off_t length);                 // always 0
