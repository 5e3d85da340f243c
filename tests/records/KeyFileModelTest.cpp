// Random puts, replacements, deletions, compactions and re-openings checked
// against an in-memory map.  Besides the answers of the object, the file on
// disk is parsed independently after the steps: header and index must match
// the map, entries be sorted, and slots lie inside the file without overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "framework/WIBKeyFile.h"
#include "RecordFileBytes.h"

using namespace recordtest;

namespace {

using Key = std::pair<int32_t, int16_t>;  // ordered as the index: type, then id
using Model = std::map<Key, Bytes>;

uint32_t Be32(const Bytes& b, size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// Parses the file as the documented layout says and compares it with the map.
void CheckFileOnDisk(const std::string& path, const Model& model) {
  Bytes file = ReadFile(path);
  ASSERT_GE(file.size(), 12u);
  EXPECT_EQ((file[0] << 8) | file[1], 1);
  uint32_t count = Be32(file, 2), dataStart = Be32(file, 6);
  ASSERT_EQ(count, model.size());
  ASSERT_LE(12 + 16 * uint64_t(count), dataStart);
  ASSERT_LE(dataStart, file.size());

  std::vector<std::pair<uint32_t, uint32_t>> slots;  // offset, slot size
  auto expected = model.begin();
  for (uint32_t i = 0; i < count; ++i, ++expected) {
    size_t at = 12 + 16 * size_t(i);
    uint32_t offset = Be32(file, at), size = Be32(file, at + 4);
    Key key{int32_t(Be32(file, at + 8)), int16_t((file[at + 12] << 8) | file[at + 13])};
    ASSERT_EQ(key, expected->first) << "entry " << i;
    ASSERT_EQ(size, expected->second.size());
    uint32_t slot = (std::max<uint32_t>(size, 16) + 3) & ~3u;
    EXPECT_EQ(offset % 4, 0u);
    ASSERT_GE(offset, dataStart);
    ASSERT_LE(uint64_t(offset) + slot, file.size());
    EXPECT_TRUE(std::equal(expected->second.begin(), expected->second.end(), file.begin() + offset));
    slots.emplace_back(offset, slot);
  }
  std::sort(slots.begin(), slots.end());
  for (size_t i = 1; i < slots.size(); ++i)
    ASSERT_LE(slots[i - 1].first + slots[i - 1].second, slots[i].first) << "overlapping slots";
}

// Asks the object for every key in index order and every record's bytes.
void CheckObject(WIBKeyFile& file, const Model& model) {
  int32_t types = 0;
  ASSERT_EQ(file.CountTypes(&types), 0);
  std::vector<int32_t> modelTypes;
  for (const auto& item : model)
    if (modelTypes.empty() || modelTypes.back() != item.first.first) modelTypes.push_back(item.first.first);
  ASSERT_EQ(size_t(types), modelTypes.size());
  auto expected = model.begin();
  for (int32_t t = 0; t < types; ++t) {
    int32_t type = 0, ids = 0;
    ASSERT_EQ(file.GetIndType(t, &type), 0);
    ASSERT_EQ(type, modelTypes[size_t(t)]);
    ASSERT_EQ(file.CountIDs(type, &ids), 0);
    for (int32_t n = 0; n < ids; ++n, ++expected) {
      int16_t id = 0;
      ASSERT_EQ(file.GetIndID(type, n, &id), 0);
      ASSERT_EQ(Key(type, id), expected->first);
      void* block = nullptr;
      ASSERT_EQ(file.ReadAlloc(type, id, &block), 0);
      const uint8_t* bytes = static_cast<const uint8_t*>(block);
      EXPECT_EQ(Bytes(bytes, bytes + expected->second.size()), expected->second);
      std::free(block);
    }
  }
  EXPECT_EQ(expected, model.end());
}

TEST(KeyFileModel, RandomOperationsMatchAMap) {
  const int32_t types[] = {FourCharCode("pref"), FourCharCode("plyr"), FourCharCode("Wins"),
                           FourCharCode("\x90neg")};
  std::string path = std::string(std::getenv("HOME")) + "/prefs";
  std::mt19937 random(20240531);
  auto below = [&](uint32_t n) { return uint32_t(random() % n); };

  Model model;
  WIBKeyFile file;
  ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);

  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    Key key{types[below(4)], int16_t(int(below(48)) - 6)};
    uint32_t choice = below(100);
    if (choice < 55) {
      // Mostly small records, now and then a large one; replacements both
      // shrink and grow.
      uint32_t size = below(10) == 0 ? 1 + below(3000) : 1 + below(48);
      Bytes data = Pattern(size, uint8_t(random()));
      ASSERT_EQ(file.Write(key.first, key.second, int32_t(size), data.data()), 0);
      model[key] = data;
    } else if (choice < 72) {
      int32_t expected = model.erase(key) ? 0 : kKeyErrNotFound;
      ASSERT_EQ(file.Delete(key.first, key.second), expected);
    } else if (choice < 75) {
      ASSERT_EQ(file.Compact(), 0);
      ASSERT_NO_FATAL_FAILURE(CheckFileOnDisk(path, model));
    } else if (choice < 80) {
      file.Close();
      if (below(2) == 0) {  // a look through a read-only open on the way
        ASSERT_EQ(file.Open(path.c_str(), 0, 0, 0), 0);
        ASSERT_NO_FATAL_FAILURE(CheckObject(file, model));
        file.Close();
      }
      ASSERT_EQ(file.Open(path.c_str(), kKeyFileWritable, 0x81, 0), 0);
    } else {
      auto found = model.find(key);
      int32_t size = -1;
      if (found == model.end()) {
        ASSERT_EQ(file.GetSize(key.first, key.second, &size), kKeyErrNotFound);
      } else {
        ASSERT_EQ(file.GetSize(key.first, key.second, &size), 0);
        Bytes back(size_t(size), 0);
        ASSERT_EQ(file.Read(key.first, key.second, back.data()), 0);
        ASSERT_EQ(back, found->second);
      }
    }
    if (step % 97 == 0) {
      ASSERT_NO_FATAL_FAILURE(CheckFileOnDisk(path, model));
      ASSERT_NO_FATAL_FAILURE(CheckObject(file, model));
    }
  }
  ASSERT_NO_FATAL_FAILURE(CheckFileOnDisk(path, model));
  ASSERT_NO_FATAL_FAILURE(CheckObject(file, model));
}

}  // namespace
