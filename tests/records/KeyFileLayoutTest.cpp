// Byte-exact layout of the record file: every expected file here is laid out
// by hand from the documented format, never by the code under test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/WIBKeyFile.h"
#include "RecordFileBytes.h"

using namespace recordtest;

namespace {

const int32_t kPref = FourCharCode("pref");
const int32_t kWins = FourCharCode("Wins");

struct KeyFileLayoutTest : ::testing::Test {
  std::string path = std::string(std::getenv("HOME")) + "/records";
  WIBKeyFile file;

  void OpenWritable() { ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0); }
  void Put(int32_t type, int16_t id, const Bytes& data) {
    ASSERT_EQ(file.Write(type, id, int32_t(data.size()), data.data()), 0);
  }
  uint32_t OffsetOf(int32_t type, int16_t id) {
    KeyFileCodec::Entry entry;
    for (uint32_t n = 0; file.GetIndEntry(n, &entry) == 0; ++n)
      if (entry.type == type && entry.id == id) return entry.offset;
    ADD_FAILURE() << "no entry";
    return 0;
  }
};

TEST(FourCharCodeTest, FirstCharacterIsTheHighByte) {
  EXPECT_EQ(FourCharCode("pref"), 0x70726566);
  EXPECT_LT(FourCharCode("\xFF" "abc"), 0);  // compared as signed
}

TEST_F(KeyFileLayoutTest, NewFileIsHeaderAndRoomForEightEntries) {
  OpenWritable();
  Bytes expected = Builder().Header(1, 0, 140).At(140).bytes;
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(KeyFileLayoutTest, CapacityAboveEightWidensTheIndexArea) {
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 20), 0);
  EXPECT_EQ(ReadFile(path), Builder().Header(1, 0, 332).At(332).bytes);
}

TEST_F(KeyFileLayoutTest, FirstRecordOfTenBytes) {
  OpenWritable();
  Bytes record = Pattern(10, 0xA0);
  Put(kPref, 0, record);
  Bytes expected = Builder()
                       .Header(1, 1, 140)
                       .Entry(140, 10, "pref", 0)
                       .At(140)
                       .Raw(record)
                       .At(156)  // the 16-byte slot is padded with zeros
                       .bytes;
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(KeyFileLayoutTest, SlotSizesAndSignedKeyOrder) {
  OpenWritable();
  Bytes r17 = Pattern(17, 1), r16 = Pattern(16, 50), r3 = Pattern(3, 90);
  Put(kPref, 1, r17);   // 20-byte slot at 140
  Put(kPref, -1, r16);  // 16-byte slot at 160; id -1 sorts first
  Put(FourCharCode("\x80zzz"), 7, r3);  // negative type sorts before all
  Bytes expected = Builder()
                       .Header(1, 3, 140)
                       .Entry(176, 3, "\x80zzz", 7)
                       .Entry(160, 16, "pref", -1)
                       .Entry(140, 17, "pref", 1)
                       .At(140).Raw(r17).At(160).Raw(r16).At(176).Raw(r3).At(192)
                       .bytes;
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(KeyFileLayoutTest, RewriteKeepsOffsetUnlessTheRecordGrows) {
  OpenWritable();
  Put(kPref, 0, Pattern(20, 1));
  Put(kWins, 0, Pattern(8, 2));
  Put(kPref, 0, Pattern(20, 3));  // same size: in place
  EXPECT_EQ(OffsetOf(kPref, 0), 140u);
  Put(kPref, 0, Pattern(5, 4));  // smaller: in place, the rest of its slot zeroed
  EXPECT_EQ(OffsetOf(kPref, 0), 140u);
  Put(kPref, 0, Pattern(21, 5));  // larger: moves to the end
  EXPECT_EQ(OffsetOf(kPref, 0), 176u);

  Bytes expected = Builder()
                       .Header(1, 2, 140)
                       .Entry(160, 8, "Wins", 0)  // 'W' sorts before 'p'
                       .Entry(176, 21, "pref", 0)
                       .At(140).Raw(Pattern(5, 4)).At(156).Raw(Pattern(4, 3 + 16))  // the old record's tail
                       .At(160).Raw(Pattern(8, 2)).At(176).Raw(Pattern(21, 5)).At(200)
                       .bytes;
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(KeyFileLayoutTest, NinthKeyMovesTheLowestRecordAndGrowsTheIndex) {
  OpenWritable();
  for (int16_t id = 0; id < 9; ++id) Put(kWins, id, Pattern(10, uint8_t(id * 16)));

  // Record 0 left offset 140 for the end (268); the index area now reaches
  // the lowest slot in use (156) and holds nine entries; record 8 follows.
  Builder expected;
  expected.Header(1, 9, 156).Entry(268, 10, "Wins", 0);
  for (int16_t id = 1; id < 8; ++id) expected.Entry(156 + 16 * (id - 1), 10, "Wins", id);
  expected.Entry(284, 10, "Wins", 8);
  for (int16_t id = 1; id < 8; ++id) expected.At(156 + 16 * (id - 1)).Raw(Pattern(10, uint8_t(id * 16)));
  expected.At(268).Raw(Pattern(10, 0)).At(284).Raw(Pattern(10, 8 * 16)).At(300);
  EXPECT_EQ(ReadFile(path), expected.bytes);
}

TEST_F(KeyFileLayoutTest, CompactPacksRecordsAfterTheSmallestIndex) {
  OpenWritable();
  Put(kPref, 0, Pattern(10, 1));
  Put(kPref, 1, Pattern(30, 2));
  Put(kWins, 3, Pattern(17, 3));
  Put(kPref, 1, Pattern(40, 4));     // moves; leaves a hole
  Put(kPref, 2, Pattern(12, 5));
  ASSERT_EQ(file.Delete(kPref, 2), 0);  // another hole
  ASSERT_EQ(file.Compact(), 0);

  Bytes expected = Builder()
                       .Header(1, 3, 140)
                       .Entry(140, 17, "Wins", 3)  // in index order
                       .Entry(160, 10, "pref", 0)
                       .Entry(176, 40, "pref", 1)
                       .At(140).Raw(Pattern(17, 3)).At(160).Raw(Pattern(10, 1))
                       .At(176).Raw(Pattern(40, 4)).At(216)
                       .bytes;
  EXPECT_EQ(ReadFile(path), expected);

  // The compacted file opens again with the same records.
  file.Close();
  ASSERT_EQ(file.Open(path.c_str(), 0, 0, 0), 0);
  Bytes back(40);
  ASSERT_EQ(file.Read(kPref, 1, back.data()), 0);
  EXPECT_EQ(back, Pattern(40, 4));
}

TEST_F(KeyFileLayoutTest, CompactKeepsRoomForEveryEntry) {
  OpenWritable();
  for (int16_t id = 0; id < 20; ++id) Put(kWins, id, Pattern(4, uint8_t(id)));
  ASSERT_EQ(file.Compact(), 0);
  Builder expected;
  expected.Header(1, 20, 332);
  for (int16_t id = 0; id < 20; ++id) expected.Entry(332 + 16 * id, 4, "Wins", id);
  for (int16_t id = 0; id < 20; ++id) expected.At(332 + 16 * id).Raw(Pattern(4, uint8_t(id)));
  expected.At(332 + 16 * 20);
  EXPECT_EQ(ReadFile(path), expected.bytes);
}

TEST_F(KeyFileLayoutTest, CompactOfAnEmptyFileLeavesTheDefaultIndex) {
  OpenWritable();
  Put(kPref, 0, Pattern(100, 1));
  ASSERT_EQ(file.Delete(kPref, 0), 0);
  ASSERT_EQ(file.Compact(), 0);
  EXPECT_EQ(ReadFile(path), Builder().Header(1, 0, 140).At(140).bytes);
}

TEST_F(KeyFileLayoutTest, DeleteRewritesHeaderAndIndex) {
  OpenWritable();
  Put(kPref, 0, Pattern(10, 1));
  Put(kPref, 1, Pattern(10, 2));
  ASSERT_EQ(file.Delete(kPref, 0), 0);
  Bytes expected = Builder()
                       .Header(1, 1, 140)
                       .Entry(156, 10, "pref", 1)
                       .At(140).Raw(Pattern(10, 1)).At(156).Raw(Pattern(10, 2)).At(172)
                       .bytes;
  EXPECT_EQ(ReadFile(path), expected);
}

// A version-0 file: 10-byte header, index at offset 10.  Record A (8 bytes)
// has a slot smaller than today's minimum and moves; record B stays.
Bytes OldFormatFile() {
  return Builder()
      .U16(0).U32(2).U32(42)  // old header: version, count, data start
      .Entry(52, 20, "bgGr", 2)
      .Entry(44, 8, "bgGr", 1)
      .At(44).Raw(Pattern(8, 0x10))
      .At(52).Raw(Pattern(20, 0x40))
      .bytes;
}

TEST_F(KeyFileLayoutTest, OldFormatIsConvertedWhenOpenedWritable) {
  WriteFile(path, OldFormatFile());
  OpenWritable();
  EXPECT_EQ(file.Version(), 0xFFFF);
  Bytes expected = Builder()
                       .Header(0xFFFF, 2, 44)
                       .Entry(72, 8, "bgGr", 1)
                       .Entry(52, 20, "bgGr", 2)
                       .At(44).Raw(Pattern(8, 0x10))  // the old slot, now free space
                       .At(52).Raw(Pattern(20, 0x40))
                       .At(72).Raw(Pattern(8, 0x10)).At(88)
                       .bytes;
  EXPECT_EQ(ReadFile(path), expected);

  // Treated like version 1 from now on.
  file.Close();
  OpenWritable();
  Bytes back(8);
  ASSERT_EQ(file.Read(FourCharCode("bgGr"), 1, back.data()), 0);
  EXPECT_EQ(back, Pattern(8, 0x10));
}

TEST_F(KeyFileLayoutTest, ConvertedOldFileCompactsToTheDefaultIndexRoom) {
  WriteFile(path, OldFormatFile());
  OpenWritable();
  ASSERT_EQ(file.Compact(), 0);  // the index area grows from 44 to 140
  Bytes expected = Builder()
                       .Header(0xFFFF, 2, 140)
                       .Entry(140, 8, "bgGr", 1)
                       .Entry(156, 20, "bgGr", 2)
                       .At(140).Raw(Pattern(8, 0x10))
                       .At(156).Raw(Pattern(20, 0x40)).At(176)
                       .bytes;
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(KeyFileLayoutTest, OldFormatOpenedReadOnlyIsReadButNotWritten) {
  WriteFile(path, OldFormatFile());
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileNoCreate, 0, 0), 0);
  Bytes a(8), b(20);
  ASSERT_EQ(file.Read(FourCharCode("bgGr"), 1, a.data()), 0);
  ASSERT_EQ(file.Read(FourCharCode("bgGr"), 2, b.data()), 0);
  EXPECT_EQ(a, Pattern(8, 0x10));
  EXPECT_EQ(b, Pattern(20, 0x40));
  EXPECT_EQ(ReadFile(path), OldFormatFile());
}

}  // namespace
