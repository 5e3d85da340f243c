// Old-format and empty record files open, and open again after the first
// open has converted or written them: a converted file whose records do
// not fill whole slots of today's format, and a file with no records.  A
// read-only open leaves every one of them as it was: the same file, with
// the same bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/WIBKeyFile.h"
#include "RecordFileBytes.h"

using namespace recordtest;

namespace {

struct OpenCase {
  const char* name;
  Bytes bytes;
  std::vector<std::pair<const char*, Bytes>> records;  // type 'pref', ids 0, 1, ...
};

std::vector<OpenCase> Cases() {
  return {
      {"no records, data start 12", Builder().Header(1, 0, 12).bytes, {}},
      {"old format, one 18-byte record ending the file",
       Builder().U16(0).U32(1).U32(26).Entry(32, 18, "pref", 0).At(32).Raw(Pattern(18, 3)).bytes,
       {{"pref", Pattern(18, 3)}}},
      {"old format, records of 21 and 17 bytes",
       Builder().U16(0).U32(2).U32(42).Entry(42, 21, "pref", 0).Entry(63, 17, "pref", 1)
           .At(42).Raw(Pattern(21, 5)).Raw(Pattern(17, 9)).bytes,
       {{"pref", Pattern(21, 5)}, {"pref", Pattern(17, 9)}}},
      {"old format, a 5-byte record under the new index",
       Builder().U16(0).U32(1).U32(26).Entry(26, 5, "pref", 0).At(26).Raw(Pattern(5, 7)).bytes,
       {{"pref", Pattern(5, 7)}}},
  };
}

TEST(KeyFileOldAndEmpty, OpenAndOpenAgain) {
  const std::string path = std::string(std::getenv("HOME")) + "/prefs";
  for (const OpenCase& c : Cases()) {
    for (int flags : {int(kKeyFileWritable), 0}) {
      SCOPED_TRACE(std::string(c.name) + (flags ? " (writable)" : " (read-only)"));
      WriteFile(path, c.bytes);
      struct stat written;
      ASSERT_EQ(stat(path.c_str(), &written), 0);
      for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first open" : "second open");
        WIBKeyFile file;
        ASSERT_EQ(file.Open(path.c_str(), flags, 0, 0), 0);
        ASSERT_EQ(file.Count(), c.records.size());
        for (size_t i = 0; i < c.records.size(); ++i) {
          Bytes back(c.records[i].second.size());
          ASSERT_EQ(file.Read(FourCharCode("pref"), int16_t(i), back.data()), 0);
          EXPECT_EQ(back, c.records[i].second);
        }
        // Only an open for writing converts the old format: a read-only
        // one neither writes the file nor puts another in its place.
        if (!flags) {
          struct stat now;
          ASSERT_EQ(stat(path.c_str(), &now), 0);
          EXPECT_EQ(now.st_ino, written.st_ino) << "a read-only open replaced the file";
          EXPECT_EQ(ReadFile(path), c.bytes) << "a read-only open wrote the file";
        }
        if (flags && pass == 1) {
          // The file takes new records and still opens afterwards.
          const Bytes more = Pattern(30, 11);
          ASSERT_EQ(file.Write(FourCharCode("Wins"), 4, 30, more.data()), 0);
          file.Close();
          WIBKeyFile again;
          ASSERT_EQ(again.Open(path.c_str(), flags, 0, 0), 0);
          EXPECT_EQ(again.Count(), c.records.size() + 1);
        }
      }
    }
  }
}

}  // namespace
