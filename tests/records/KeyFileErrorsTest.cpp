// Error codes of the record file, its open modes, the queries by position,
// and writes that must neither over-read the caller's buffer nor report a
// failed write as success.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/ErrorCode.h"
#include "framework/WIBKeyFile.h"
#include "RecordFileBytes.h"

using namespace recordtest;

namespace {

const int32_t kPref = FourCharCode("pref");
const int32_t kPlyr = FourCharCode("plyr");

std::string TestPath(const char* name) { return std::string(std::getenv("HOME")) + "/" + name; }

TEST(KeyFileErrors, ClosedFileAnswersNotOpen) {
  WIBKeyFile file;
  uint8_t byte = 0;
  int32_t n = -1, size = -1;
  int16_t id = 0;
  void* block = &byte;
  EXPECT_EQ(file.Exists(kPref, 0), kErrNotOpen);
  EXPECT_EQ(file.GetSize(kPref, 0, &size), kErrNotOpen);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(file.Read(kPref, 0, &byte), kErrNotOpen);
  EXPECT_EQ(file.ReadAlloc(kPref, 0, &block), kErrNotOpen);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(file.Write(kPref, 0, 1, &byte), kErrNotOpen);
  EXPECT_EQ(file.Delete(kPref, 0), kErrNotOpen);
  EXPECT_EQ(file.Compact(), kErrNotOpen);
  EXPECT_EQ(file.CountIDs(kPref, &n), kErrNotOpen);
  EXPECT_EQ(file.CountTypes(&n), kErrNotOpen);
  EXPECT_EQ(file.GetIndID(kPref, 0, &id), kErrNotOpen);
  EXPECT_EQ(file.GetIndType(0, &n), kErrNotOpen);
}

TEST(KeyFileErrors, OpenModesAndCreation) {
  std::string path = TestPath("prefs");
  WIBKeyFile file;
  EXPECT_EQ(file.Open(path.c_str(), kKeyFileNoCreate, 0, 0), kKeyErrOpenFailed);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Open(TestPath("missing/prefs").c_str(), kKeyFileWritable, 0x81, 0), kKeyErrCreateFailed);

  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
  EXPECT_EQ(file.Open(path.c_str(), 0, 0, 0), kKeyErrOtherMode);  // read-only while writable
  EXPECT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0, 0), 0);  // same mode: fine
  uint8_t data[3] = {1, 2, 3};
  ASSERT_EQ(file.Write(kPref, 0, 3, data), 0);  // still open and writable

  // Creating over an existing file leaves it alone.
  Bytes before = ReadFile(path);
  EXPECT_EQ(WIBKeyFile::Create(path.c_str(), 50), 0);
  EXPECT_EQ(ReadFile(path), before);

  file.Close();
  ASSERT_EQ(file.Open(path.c_str(), 0, 0, 0), 0);
  EXPECT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0, 0), kKeyErrOtherMode);
  EXPECT_EQ(file.Write(kPref, 0, 3, data), kErrReadOnly);
  EXPECT_EQ(file.Delete(kPref, 0), kErrReadOnly);
  EXPECT_EQ(file.Compact(), kErrReadOnly);
  EXPECT_EQ(ReadFile(path), before);
}

TEST(KeyFileErrors, BadSizesAndMissingKeys) {
  std::string path = TestPath("prefs");
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
  uint8_t data[4] = {};
  EXPECT_EQ(file.Write(kPref, 0, 0, data), kKeyErrBadSize);
  EXPECT_EQ(file.Write(kPref, 0, -5, data), kKeyErrBadSize);
  ASSERT_EQ(file.Write(kPref, 0, 4, data), 0);

  int32_t size = -1;
  void* block = data;
  int16_t id;
  int32_t type;
  EXPECT_EQ(file.Exists(kPref, 1), kKeyErrNotFound);
  EXPECT_EQ(file.GetSize(kPlyr, 0, &size), kKeyErrNotFound);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(file.Read(kPref, -1, data), kKeyErrNotFound);
  EXPECT_EQ(file.ReadAlloc(kPref, 2, &block), kKeyErrNotFound);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(file.Delete(kPlyr, 0), kKeyErrNotFound);
  EXPECT_EQ(file.GetIndID(kPref, 1, &id), kKeyErrNotFound);
  EXPECT_EQ(file.GetIndID(kPref, -1, &id), kKeyErrNotFound);
  EXPECT_EQ(file.GetIndID(kPlyr, 0, &id), kKeyErrNotFound);
  EXPECT_EQ(file.GetIndType(1, &type), kKeyErrNotFound);
}

TEST(KeyFileErrors, BadVersionIsRefused) {
  std::string path = TestPath("prefs");
  WriteFile(path, Builder().Header(2, 0, 140).At(140).bytes);
  WIBKeyFile file;
  EXPECT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0, 0), kKeyErrBadVersion);
  int32_t n;
  EXPECT_EQ(file.CountTypes(&n), kErrNotOpen);  // a refused file is not used
}

TEST(KeyFileQueries, TypesAndIdsInIndexOrder) {
  std::string path = TestPath("prefs");
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
  uint8_t byte = 7;
  for (int16_t id : {5, -3, 12}) ASSERT_EQ(file.Write(kPlyr, id, 1, &byte), 0);
  ASSERT_EQ(file.Write(kPref, 0, 1, &byte), 0);
  ASSERT_EQ(file.Write(FourCharCode("Wins"), 22, 1, &byte), 0);

  int32_t n = 0, type = 0;
  int16_t id = 0;
  ASSERT_EQ(file.CountTypes(&n), 0);
  EXPECT_EQ(n, 3);
  const int32_t expectedTypes[] = {FourCharCode("Wins"), kPlyr, kPref};
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(file.GetIndType(i, &type), 0);
    EXPECT_EQ(type, expectedTypes[i]);
  }
  ASSERT_EQ(file.CountIDs(kPlyr, &n), 0);
  EXPECT_EQ(n, 3);
  const int16_t expectedIds[] = {-3, 5, 12};
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(file.GetIndID(kPlyr, i, &id), 0);
    EXPECT_EQ(id, expectedIds[i]);
  }
  ASSERT_EQ(file.CountIDs(FourCharCode("none"), &n), 0);
  EXPECT_EQ(n, 0);
}

TEST(KeyFileQueries, LeadingTypeZeroIsNotCountedAsAType) {
  std::string path = TestPath("prefs");
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
  uint8_t byte = 1;
  ASSERT_EQ(file.Write(0, 1, 1, &byte), 0);
  ASSERT_EQ(file.Write(kPref, 1, 1, &byte), 0);
  int32_t n = 0, type = 0;
  ASSERT_EQ(file.CountTypes(&n), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(file.GetIndType(0, &type), 0);
  EXPECT_EQ(type, kPref);
  EXPECT_EQ(file.Exists(0, 1), 0);  // the record itself is there
}

// The record sits at the very end of a readable page; the next page cannot
// be touched.  A write that read a whole slot from the caller would fault.
TEST(KeyFileWrites, NeverReadPastTheCallersBuffer) {
  long page = sysconf(_SC_PAGESIZE);
  uint8_t* pages = static_cast<uint8_t*>(
      mmap(nullptr, size_t(page) * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(pages + page, size_t(page), PROT_NONE), 0);

  std::string path = TestPath("prefs");
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
  for (int32_t size : {1, 10, 17, 30}) {
    uint8_t* record = pages + page - size;
    std::memset(record, 0xEE, size_t(size));
    ASSERT_EQ(file.Write(kPref, int16_t(size), size, record), 0);
    ASSERT_EQ(file.Write(kPref, int16_t(size), size, record), 0);  // in place too
  }
  Bytes bytes = ReadFile(path);
  // The one-byte record's slot: its byte, then zeros.
  Bytes slot(bytes.begin() + 140, bytes.begin() + 156);
  EXPECT_EQ(slot, Builder().Raw({0xEE}).At(16).bytes);
  munmap(pages, size_t(page) * 2);
}

// A folder where the file's replacement is written first: nothing can be
// put in place of the file until it goes.
struct BlockedReplacement {
  explicit BlockedReplacement(const std::string& path) : scratch(path + ".new") {
    EXPECT_EQ(mkdir(scratch.c_str(), 0700), 0);
  }
  ~BlockedReplacement() { rmdir(scratch.c_str()); }
  std::string scratch;
};

TEST(KeyFileWrites, FailedWritesAreReportedAndLeaveTheFileAndTheIndexAlone) {
  std::string path = TestPath("prefs");
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
  uint8_t data[40] = {};
  ASSERT_EQ(file.Write(kPref, 0, 20, data), 0);
  Bytes before = ReadFile(path);
  {
    BlockedReplacement blocked(path);
    EXPECT_EQ(file.Write(kPref, 1, 20, data), kKeyErrWrite);  // new key: stays out
    EXPECT_EQ(file.Exists(kPref, 1), kKeyErrNotFound);
    EXPECT_EQ(file.Write(kPref, 0, 40, data), kKeyErrWrite);  // growing record: stays put
    int32_t size = 0;
    ASSERT_EQ(file.GetSize(kPref, 0, &size), 0);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(file.Delete(kPref, 0), kKeyErrWrite);
    EXPECT_EQ(file.Exists(kPref, 0), 0);
    EXPECT_EQ(file.Compact(), kKeyErrWrite);
    EXPECT_EQ(ReadFile(path), before);
  }
  // Once the way is free the object writes on from where the file stands.
  ASSERT_EQ(file.Write(kPref, 1, 20, data), 0);
  file.Close();
  ASSERT_EQ(file.Open(path.c_str(), 0, 0, 0), 0);
  EXPECT_EQ(file.Count(), 2u);
}

TEST(KeyFileSaves, ASaveReachesTheFileWholeOrNotAtAll) {
  std::string path = TestPath("prefs");
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
  uint8_t small[10] = {1}, large[300] = {2};
  ASSERT_EQ(file.Write(kPref, 0, 10, small), 0);
  const Bytes before = ReadFile(path);

  // Nothing of a save shows in the file before its end, nested saves
  // included; a failed end leaves file and index as before the save.
  file.BeginSave();
  ASSERT_EQ(file.Write(kPref, 0, 300, large), 0);
  file.BeginSave();
  ASSERT_EQ(file.Write(kPlyr, 7, 10, small), 0);
  EXPECT_EQ(file.EndSave(), 0);
  ASSERT_EQ(file.Delete(kPref, 0), 0);
  EXPECT_EQ(ReadFile(path), before);
  {
    BlockedReplacement blocked(path);
    EXPECT_EQ(file.EndSave(), kKeyErrWrite);
  }
  EXPECT_EQ(ReadFile(path), before);
  int32_t size = 0;
  ASSERT_EQ(file.GetSize(kPref, 0, &size), 0);
  EXPECT_EQ(size, 10);
  EXPECT_EQ(file.Exists(kPlyr, 7), kKeyErrNotFound);

  // The same save, ended with the way free, is all there.
  file.BeginSave();
  ASSERT_EQ(file.Write(kPref, 0, 300, large), 0);
  ASSERT_EQ(file.Write(kPlyr, 7, 10, small), 0);
  EXPECT_EQ(file.Compact(), 0);
  EXPECT_EQ(file.EndSave(), 0);
  file.Close();
  ASSERT_EQ(file.Open(path.c_str(), 0, 0, 0), 0);
  ASSERT_EQ(file.GetSize(kPref, 0, &size), 0);
  EXPECT_EQ(size, 300);
  EXPECT_EQ(file.Exists(kPlyr, 7), 0);
}

TEST(KeyFileSaves, ASaveThatChangesNoByteWritesNothing) {
  std::string path = TestPath("prefs");
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
  uint8_t data[10] = {1, 2, 3};
  ASSERT_EQ(file.Write(kPref, 0, 10, data), 0);
  const Bytes before = ReadFile(path);
  // With nothing to put in place of the file, not even a blocked way to it
  // makes the bytes as they stand fail, in a save or alone.
  BlockedReplacement blocked(path);
  file.BeginSave();
  EXPECT_EQ(file.Write(kPref, 0, 10, data), 0);
  EXPECT_EQ(file.EndSave(), 0);
  EXPECT_EQ(file.Write(kPref, 0, 10, data), 0);
  EXPECT_EQ(ReadFile(path), before);
}

TEST(KeyFileSaves, TheFileIsMadeForItsOwnerOnlyAndOnlyARegularFileOpens) {
  std::string path = TestPath("prefs");
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
  uint8_t byte = 0;
  ASSERT_EQ(file.Write(kPref, 0, 1, &byte), 0);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  file.Close();

  // A pipe would make the open wait for a writer for ever; a folder is no
  // file either.  Neither is damage, and neither is touched.
  const std::string pipe = TestPath("pipe"), folder = TestPath("folder");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  for (const std::string& other : {pipe, folder}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(file.Open(other.c_str(), kKeyFileWritable, 0x81, 0), kKeyErrOpenFailed);
    EXPECT_EQ(file.Damage(), nullptr);
    ASSERT_EQ(lstat(other.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode) || S_ISDIR(info.st_mode));
  }
}

}  // namespace
