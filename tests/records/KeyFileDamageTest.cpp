// Damaged record files are refused with an error code and a description of
// the damage: nothing is read or sorted outside the file or the index,
// nothing is written to them, and the refused object is not used afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/ErrorCode.h"
#include "framework/WIBKeyFile.h"
#include "RecordFileBytes.h"

using namespace recordtest;

namespace {

// Two records: 'Wins' 1 (20 bytes at 156) and 'pref' 0 (10 bytes at 140).
Builder SoundHead(uint32_t count = 2, uint32_t dataStart = 140) {
  // A version-1 header whose count and data start default to those of the two records shown.
  return Builder().Header(1, count, dataStart);
}
// The 10-byte pattern goes at 140 and the 20-byte one at 156, and the bytes end at 176, where
// 'Wins' ends (156 + 20). The 'pref' slot runs from 140 to 156: 16 bytes for 10 of data.
Bytes Records(Builder b) {
  return b.At(140).Raw(Pattern(10, 1)).At(156).Raw(Pattern(20, 2)).At(176).bytes;
}
// The well-formed file that each damage case varies from. The index lists 'Wins' first although
// its data lies after that of 'pref', so index order need not follow data order.
Bytes Sound() { return Records(SoundHead().Entry(156, 20, "Wins", 1).Entry(140, 10, "pref", 0)); }

// resize truncates, or pads with zeros when size is larger. 172 cuts the last 4 bytes off the
// 'Wins' record, which should end at 176.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

struct DamageCase {
  const char* name;
  Bytes bytes;
  int32_t error;
};

// Worked numbers: a 'Wins' slot at 164 ends at 184, past 176. A 'pref' of 17 bytes at 140 ends at
// 157, past 'Wins' at 156. Offset 44 lies below the data start of 140. Data start 4 is inside the
// header. Old format, sharing: 44 + 16 = 60 goes past 50. Old format, past the end: 28 + 40 = 68,
// past 60.
std::vector<DamageCase> Cases() {
  // In the last case, 'pref' ends at 140 + 14 = 154, where 'Wins' begins; its slot still runs to
  // 156, so the records overlap as slots.
  return {
      {"empty file", {}, kKeyErrRead},
      {"truncated header", Cut(Sound(), 5), kKeyErrRead},
      {"header only", Cut(Sound(), 12), kKeyErrRead},
      {"unknown version", Records(Builder().Header(7, 2, 140).Entry(156, 20, "Wins", 1)), kKeyErrBadVersion},
      {"data start past the end", Records(SoundHead(2, 5000).Entry(156, 20, "Wins", 1).Entry(140, 10, "pref", 0)),
       kKeyErrRead},
      {"data start inside the header", Records(SoundHead(0, 4)), kKeyErrRead},
      {"count beyond the index area", Records(SoundHead(9).Entry(156, 20, "Wins", 1)), kKeyErrRead},
      {"count of 2^32-1", Records(SoundHead(0xFFFFFFFF).Entry(156, 20, "Wins", 1)), kKeyErrRead},
      {"slot past the end", Records(SoundHead().Entry(164, 20, "Wins", 1).Entry(140, 10, "pref", 0)), kKeyErrRead},
      {"size past the end", Records(SoundHead().Entry(156, 0x7FFFFFFF, "Wins", 1).Entry(140, 10, "pref", 0)),
       kKeyErrRead},
      {"size of 2^32-1", Records(SoundHead().Entry(156, 0xFFFFFFFF, "Wins", 1).Entry(140, 10, "pref", 0)),
       kKeyErrRead},
      {"size 0", Records(SoundHead().Entry(156, 0, "Wins", 1).Entry(140, 10, "pref", 0)), kKeyErrRead},
      {"offset near 2^32", Records(SoundHead().Entry(0xFFFFFFF0, 20, "Wins", 1).Entry(140, 10, "pref", 0)),
       kKeyErrRead},
      {"slot inside the index area", Records(SoundHead().Entry(44, 20, "Wins", 1).Entry(140, 10, "pref", 0)),
       kKeyErrRead},
      {"last slot cut short", Cut(Sound(), 172), kKeyErrRead},
      {"two records in one slot", Records(SoundHead().Entry(156, 20, "Wins", 1).Entry(156, 10, "pref", 0)),
       kKeyErrRead},
      {"a slot reaching into the next", Records(SoundHead().Entry(156, 20, "Wins", 1).Entry(140, 17, "pref", 0)),
       kKeyErrRead},
      {"one key twice", Records(SoundHead().Entry(156, 20, "Wins", 1).Entry(140, 10, "Wins", 1)), kKeyErrRead},
      {"old format: records sharing bytes",
       Builder().U16(0).U32(2).U32(42).Entry(44, 16, "pref", 0).Entry(50, 16, "Wins", 1).At(70).bytes, kKeyErrRead},
      {"old format: index past the end", Builder().U16(0).U32(2).U32(900).Entry(44, 16, "pref", 0).At(60).bytes,
       kKeyErrRead},
      {"old format: count beyond the index", Builder().U16(0).U32(3).U32(42).Entry(44, 16, "pref", 0).At(60).bytes,
       kKeyErrRead},
      {"old format: count of 2^32-1",
       Builder().U16(0).U32(0xFFFFFFFF).U32(26).Entry(28, 16, "pref", 0).At(60).bytes, kKeyErrRead},
      {"old format: record past the end", Builder().U16(0).U32(1).U32(26).Entry(28, 40, "pref", 0).At(60).bytes,
       kKeyErrRead},
      // A slot holds at least 16 bytes: the next record begins inside the
      // short one's slot, not inside its bytes.
      {"a record inside a short one's slot", Records(SoundHead().Entry(154, 20, "Wins", 1).Entry(140, 14, "pref", 0)),
       kKeyErrRead},
  };
}

// A control case: the undamaged bytes open writable, with two records, so the failures below come
// from the damage alone.
TEST(KeyFileDamage, SoundBaseFileOpens) {
  std::string path = std::string(std::getenv("HOME")) + "/prefs";
  WriteFile(path, Sound());
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0, 0), 0);
  EXPECT_EQ(file.Count(), 2u);
}

// The index area past the entries in use has no meaning: whatever lies
// there (entries in use once, a copy of one in use, bytes of any kind) is
// neither damage nor read as entries.
TEST(KeyFileDamage, WhatLiesPastTheCountIsNeitherDamageNorRead) {
  const Bytes junk = Pattern(16 * 6, 0xA5);
  const struct {
    const char* name;
    Bytes bytes;
    uint32_t count;
  } cases[] = {
      {"an entry in use once", Records(SoundHead(1).Entry(156, 20, "Wins", 1).Entry(140, 10, "pref", 0)), 1},
      {"a copy of the entry in use", Records(SoundHead(1).Entry(156, 20, "Wins", 1).Entry(156, 20, "Wins", 1)), 1},
      {"bytes of any kind", Records(SoundHead(1).Entry(156, 20, "Wins", 1).Raw(junk)), 1},
      {"old format: bytes of any kind",
       Builder().U16(0).U32(1).U32(140).Entry(140, 16, "pref", 0).Raw(junk).At(140).Raw(Pattern(16, 3)).bytes, 1},
  };
  std::string path = std::string(std::getenv("HOME")) + "/prefs";
  for (const auto& c : cases) {
    // Each case is opened read-only and writable, so neither mode rejects or reads what lies past
    // the count.
    for (int flags : {0, int(kKeyFileWritable)}) {
      SCOPED_TRACE(std::string(c.name) + (flags ? " (writable)" : " (read-only)"));
      WriteFile(path, c.bytes);
      WIBKeyFile file;
      ASSERT_EQ(file.Open(path.c_str(), flags, 0, 0), 0);
      EXPECT_EQ(file.Damage(), nullptr);
      EXPECT_EQ(file.Count(), c.count);
      int32_t types = 0;
      // One type, not two, shows that the 'pref' entries past the count are not read.
      EXPECT_EQ(file.CountTypes(&types), 0);
      EXPECT_EQ(types, 1);
    }
  }
}

// For each damaged case in both modes: Open returns the expected code and Damage() is set. The
// refused object answers kErrNotOpen, writes and Compact fail, and the file's bytes stay exactly
// as written.
TEST(KeyFileDamage, DamagedFilesAreRefusedUntouched) {
  std::string path = std::string(std::getenv("HOME")) + "/prefs";
  for (const DamageCase& c : Cases()) {
    for (int flags : {int(kKeyFileWritable), 0}) {
      SCOPED_TRACE(std::string(c.name) + (flags ? " (writable)" : " (read-only)"));
      // The file is rewritten before each open, so each mode starts from the same bytes.
      WriteFile(path, c.bytes);
      WIBKeyFile file;
      EXPECT_EQ(file.Open(path.c_str(), flags, 0, 0), c.error);
      EXPECT_NE(file.Damage(), nullptr) << "damage is told from a read error";
      int32_t n = -1;
      uint8_t byte = 0;
      EXPECT_EQ(file.CountTypes(&n), kErrNotOpen);
      EXPECT_EQ(file.Exists(FourCharCode("pref"), 0), kErrNotOpen);
      EXPECT_NE(file.Write(FourCharCode("pref"), 0, 1, &byte), 0);
      EXPECT_NE(file.Compact(), 0);
      EXPECT_EQ(ReadFile(path), c.bytes);
    }
  }
}

}  // namespace
