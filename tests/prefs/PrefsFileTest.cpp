// The preferences file: a first start's defaults, the 'pref' record and the
// won-seed lists kept across a restart, damaged and unusable files, the
// lock that keeps a second copy from writing, and the default lists read
// from their text.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/UndoServices.h"
#include "engine/WonSeedLists.h"
#include "framework/KeyFileCodec.h"
#include "framework/StringResources.h"
#include "framework/SystemServices.h"
#include "framework/WIBFileSpec.h"
#include "platform/tarn.h"
#include "shell/PlayerRecord.h"
#include "shell/PrefsFile.h"
#include "shell/QELWindow.h"
#include "support/PrefsFiles.h"

namespace {

const int32_t kPref = FourCharCode("pref");
const int32_t kWins = FourCharCode("Wins");
WIBRect gFakeScreen = {0, 0, 1024, 1280};
void FakeScreen(WIBRect* bounds) { *bounds = gFakeScreen; }

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Our own strings: the file's name and two default lists.
    strings_ = std::string(std::getenv("HOME")) + "/strings.txt";
    std::ofstream(strings_) << "814 \"Test Prefs\"\n"
                               "11010 \"2 1a 2b\"\n"
                               "11012 \"3 5 6 7\"\n";
    LoadStringResources(strings_.c_str());
    gPrefsScreenBounds = FakeScreen;
    gFakeScreen = WIBRect{0, 0, 1024, 1280};
    WIBFileSpec folder;
    mkdir(folder.path, 0700);
    path_ = qeltest::PrefsFilePath();
  }
  void TearDown() override {
    ClosePrefsFile();
    delete gPrefsData;
    gPrefsData = nullptr;
    FreeWonSeedLists();
    tarn_removeconfig("deleteprefs");
    gPrefsScreenBounds = GetScreenBounds;
    gCurrentPlayer = nullptr;
    gNumPlayers = 0;
    FreeStringResources();
  }
  // A restart: the file closed and everything read again.
  void Restart() {
    ClosePrefsFile();
    FreeWonSeedLists();
    LoadPrefs();
  }

  std::string strings_;
  std::string path_;
};

TEST_F(PrefsFile, FirstStartTakesTheLargestFittingSizeCentredAndTheDefaultLists) {
  LoadPrefs();
  EXPECT_TRUE(PrefsFileIsSaving());
  EXPECT_EQ(path_.substr(path_.size() - 10), "Test Prefs");
  EXPECT_EQ(gWindowSize, 6);
  EXPECT_EQ(gWindowWidth, 1210);
  EXPECT_EQ(gWindowHeight, 740);
  WIBPoint origin;
  GetPrefsWindowOrigin(&origin);
  EXPECT_EQ(origin.h, 35);
  EXPECT_EQ(origin.v, 142);
  EXPECT_EQ(gGameType, kKlondikeGameType);
  EXPECT_EQ(gCurrentPlayerIndex, 0);
  ASSERT_NE(gWinnableDeals[10], nullptr);
  EXPECT_EQ(gWinnableDeals[10][0], 2u);
  EXPECT_EQ(gWinnableDeals[10][2], 0x2Bu);
  EXPECT_EQ(gWinnableDeals[12][0], 3u);
  EXPECT_EQ(gWinnableDeals[0][0], 0u);  // no text: an empty list
}

TEST_F(PrefsFile, ASmallScreenTakesTheSmallestSizeAndMayPlaceItOffScreen) {
  gFakeScreen = WIBRect{0, 0, 300, 400};
  LoadPrefs();
  EXPECT_EQ(gWindowSize, 1);
  WIBPoint origin;
  GetPrefsWindowOrigin(&origin);
  EXPECT_LT(origin.v, 0);
  EXPECT_LT(origin.h, 0);
}

TEST_F(PrefsFile, WhatIsSavedComesBackAtTheNextStart) {
  LoadPrefs();
  gWindowSize = 3;
  gWindowWidth = kWindowSizes[2].width;
  gWindowHeight = kWindowSizes[2].height;
  gGameType = 10;
  StorePrefsWindowOrigin(WIBPoint{-7, 20});
  uint32_t* list = new uint32_t[3]{2, 0xDEADBEEF, 9};
  SetWonSeedList(3, list);
  SavePrefs();

  gWindowSize = 6;
  gGameType = 12;
  Restart();
  EXPECT_EQ(gWindowSize, 3);
  EXPECT_EQ(gWindowWidth, kWindowSizes[2].width);
  EXPECT_EQ(gGameType, 10);
  WIBPoint origin;
  GetPrefsWindowOrigin(&origin);
  EXPECT_EQ(origin.v, -7);
  EXPECT_EQ(origin.h, 20);
  ASSERT_EQ(gWinnableDeals[3][0], 2u);
  EXPECT_EQ(gWinnableDeals[3][1], 0xDEADBEEFu);
  // Stored lists are read as stored, not from the text.
  EXPECT_EQ(gWinnableDeals[10][0], 2u);
}

TEST_F(PrefsFile, AMissingListIsTakenFromItsText) {
  LoadPrefs();
  SavePrefs();
  ASSERT_EQ(gPrefsFile.Delete(kWins, 12), 0);
  SetWonSeedList(10, new uint32_t[2]{1, 0x99});
  SavePrefs();
  gPrefsFile.Delete(kWins, 12);
  Restart();
  EXPECT_EQ(gWinnableDeals[12][0], 3u);
  EXPECT_EQ(gWinnableDeals[12][3], 7u);
  EXPECT_EQ(gWinnableDeals[10][0], 1u);
}

// A file holding some lists of won deals and not others is damaged: every
// save writes all of them, one that could not be made as an empty list.
TEST_F(PrefsFile, EverySaveWritesTheListOfEveryGameType) {
  LoadPrefs();
  delete[] gWinnableDeals[4];
  gWinnableDeals[4] = nullptr;  // no memory was found for it
  SavePrefs();
  int32_t lists = 0;
  EXPECT_EQ(gPrefsFile.CountIDs(kWins, &lists), 0);
  EXPECT_EQ(lists, kNumGameTypes);
  Restart();
  EXPECT_FALSE(Exists(path_ + ".damaged-1")) << "a file the game wrote was taken for damage";
  EXPECT_EQ(gWinnableDeals[4][0], 0u);
}

TEST_F(PrefsFile, EveryTenthSaveCompactsAndTheCountSurvivesARestart) {
  LoadPrefs();
  for (int i = 0; i < 7; ++i) SavePrefs();
  Restart();
  EXPECT_EQ(gPrefsData->saveCounter, 7);
  // Rewrite a larger list so that the file holds a free slot.
  SetWonSeedList(0, new uint32_t[40]());
  gWinnableDeals[0][0] = 39;
  SavePrefs();  // 8
  SetWonSeedList(0, new uint32_t[1]{0});
  SavePrefs();  // 9: the list's old slot is now free space
  const size_t before = FileBytes(path_).size();
  SavePrefs();  // 10: compacted
  EXPECT_EQ(gPrefsData->saveCounter, 0);
  EXPECT_LT(FileBytes(path_).size(), before);
}

TEST_F(PrefsFile, APrefsRecordOfTheWrongSizeOrVersionIsDroppedAndTheRestKept) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant == 0 ? "51,263 bytes" : "version 2");
    LoadPrefs();
    SetWonSeedList(3, new uint32_t[3]{2, 0xDEADBEEF, 9});
    SavePrefs();
    std::vector<uint8_t> pref(variant == 0 ? 51263 : 51264, 0);
    if (variant == 1) pref[1] = 2;
    ASSERT_EQ(gPrefsFile.Write(kPref, 0, int32_t(pref.size()), pref.data()), 0);
    ClosePrefsFile();
    const std::vector<uint8_t> damaged = FileBytes(path_);
    Restart();
    EXPECT_TRUE(PrefsFileIsSaving());
    EXPECT_EQ(FileBytes(path_ + ".damaged-" + std::to_string(variant + 1)), damaged);
    EXPECT_EQ(gWindowSize, 6);  // the defaults, stored in the dropped record's place
    std::vector<uint8_t> stored(kPrefsRecordSize);
    ASSERT_EQ(gPrefsFile.Read(kPref, 0, stored.data()), 0);
    EXPECT_EQ(KeyFileCodec::GetU16(&stored[2]), 6);
    ASSERT_EQ(gWinnableDeals[3][0], 2u);
    EXPECT_EQ(gWinnableDeals[3][1], 0xDEADBEEFu);
    Restart();
  }
}

TEST_F(PrefsFile, ADamagedFileIsReplacedButOneThatCannotBeOpenedIsLeftAlone) {
  // Not a record file at all: kept aside, and a new one takes its place.
  std::ofstream(path_) << "this is not a record file";
  LoadPrefs();
  EXPECT_TRUE(PrefsFileIsSaving());
  ClosePrefsFile();
  EXPECT_NE(FileBytes(path_).size(), 25u);
  const std::vector<uint8_t> text = FileBytes(path_ + ".damaged-1");
  EXPECT_EQ(std::string(text.begin(), text.end()), "this is not a record file");

  // A folder or a pipe where the file should be cannot be opened: nothing
  // is deleted, nothing saved, and the pipe makes nobody wait.
  unlink(path_.c_str());
  ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);
  std::ofstream(path_ + "/keep") << "x";
  LoadPrefs();
  EXPECT_FALSE(PrefsFileIsSaving());
  EXPECT_EQ(gWindowSize, 6);  // the defaults
  SavePrefs();
  EXPECT_TRUE(Exists(path_ + "/keep"));
  ClosePrefsFile();

  ASSERT_EQ(system(("rm -r '" + path_ + "'").c_str()), 0);
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  LoadPrefs();
  EXPECT_FALSE(PrefsFileIsSaving());
  SavePrefs();
  struct stat info;
  ASSERT_EQ(lstat(path_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_FALSE(Exists(path_ + ".damaged-2"));
}

TEST_F(PrefsFile, WithoutAPerUserFolderThePlayGoesOnUnsaved) {
  WIBFileSpec folder;
  std::string dir = folder.path;
  dir.pop_back();  // no trailing slash
  ASSERT_EQ(rmdir(dir.c_str()), 0);
  std::ofstream(dir) << "a file where the folder should be";
  LoadPrefs();
  EXPECT_FALSE(PrefsFileIsSaving());
  EXPECT_NE(gPrefsData, nullptr);
  SavePrefs();
  unlink(dir.c_str());
}

TEST_F(PrefsFile, ASecondCopyDoesNotWriteTheFileItCannotLock) {
  LoadPrefs();
  gGameType = 10;
  SavePrefs();
  ClosePrefsFile();
  const std::vector<uint8_t> before = FileBytes(path_);

  // Another copy holds the lock (on the per-user folder).
  WIBFileSpec folder;
  const int other = open(folder.path, O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  FreeWonSeedLists();
  tarn_insertconfig("deleteprefs", "1");  // not even this deletes it
  LoadPrefs();
  EXPECT_FALSE(PrefsFileIsSaving());
  gGameType = 3;
  SavePrefs();
  EXPECT_EQ(FileBytes(path_), before);
  close(other);
}

// Settings kept elsewhere and linked before the first start: the file is
// made where the link points, and the link stays.
TEST_F(PrefsFile, ALinkToAFileNotMadeYetIsWhereTheFileIsMade) {
  const std::string elsewhere = std::string(std::getenv("HOME")) + "/elsewhere";
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_EQ(symlink((elsewhere + "/prefs").c_str(), path_.c_str()), 0);
  LoadPrefs();
  EXPECT_TRUE(PrefsFileIsSaving());
  gGameType = 10;
  SavePrefs();
  Restart();
  EXPECT_EQ(gGameType, 10);
  struct stat info;
  ASSERT_EQ(lstat(path_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_TRUE(Exists(elsewhere + "/prefs"));
  ClosePrefsFile();
  unlink(path_.c_str());
  ASSERT_EQ(system(("rm -r '" + elsewhere + "'").c_str()), 0);
}

TEST_F(PrefsFile, DeletePrefsStartsWithANewFile) {
  LoadPrefs();
  gGameType = 10;
  SavePrefs();
  tarn_insertconfig("deleteprefs", "yes");
  Restart();
  EXPECT_TRUE(PrefsFileIsSaving());
  EXPECT_EQ(gGameType, kKlondikeGameType);
  EXPECT_NE(gPrefsFile.Exists(kPref, 0), 0);
}

TEST(DefaultSeedList, CountThenHexSeedsEachAfterOneBlank) {
  struct Case {
    const char* text;
    std::vector<uint32_t> list;
  };
  const std::vector<Case> cases = {
      {"3 1a 2b 3c", {3, 0x1A, 0x2B, 0x3C}},
      {"3 1a", {1, 0x1A}},                  // only the seeds that are there count
      {"0", {0}},
      {"-4 1 2", {0}},                      // a negative count: empty
      {"many 1 2", {0}},                    // no readable count: empty
      {"", {0}},
      {nullptr, {0}},
      {"2 ffffffff 0", {2, 0xFFFFFFFF, 0}},
      {"3 1 zz 3", {1, 1}},                 // reading stops at the first bad seed
      {"99999 7", {1, 7}},                  // a huge count reads what is there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(none)");
    std::unique_ptr<uint32_t[]> list(ParseDefaultSeedList(c.text));
    ASSERT_TRUE(list);
    std::vector<uint32_t> got(list.get(), list.get() + list[0] + 1);
    EXPECT_EQ(got, c.list);
  }
}

}  // namespace
