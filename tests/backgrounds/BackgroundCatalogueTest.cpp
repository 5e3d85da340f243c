// The background catalogue without a display: which pixmaps become patterns
// or pictures, the gradients read from the strings, the selection of a
// player's setting with its fallbacks, the random choice, and what is
// stored in the preferences file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BackgroundFolder.h"
#include "engine/UndoServices.h"
#include "framework/WIBKeyFile.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/BackgroundCatalogueCodec.h"
#include "shell/PlayerRecord.h"
#include "support/TestHome.h"

using bgtest::BackgroundFolder;

namespace {

// The catalogue is one global that every test shares, so the fixture resets it around each test.
BackgroundCatalogue& TheCatalogue() { return gBackgroundCatalogue; }

// Each test starts with an empty catalogue and a default player record that gCurrentPlayer points
// at. Select's fallbacks rewrite that record, and the tests read the result from player_.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    bgtest::ResetCatalogue();
    player_ = PlayerRecord();
    // gCurrentPlayer points into this fixture, so TearDown clears it before the fixture goes away.
    gCurrentPlayer = &player_;
  }
  void TearDown() override {
    gCurrentPlayer = nullptr;
    // Resetting afterwards as well clears the random flag and the entries, so neither carries into
    // the next test.
    bgtest::ResetCatalogue();
  }

  // Built-ins: 6001 square, 6002 missing, 6003 one pixel wider than high,
  // 6004 taller than wide, 6005 square, 6006 wide; three gradients.
  void InstallUsualFolder() {
    folder_.AddPixmap(6001, 8, 8);
    folder_.AddMissingPixmap(6002);
    // At 9 x 8 this is wider than high by a single pixel, which is already enough to make it a
    // picture and not a pattern.
    folder_.AddPixmap(6003, 9, 8);
    folder_.AddPixmap(6004, 6, 10);
    folder_.AddPixmap(6005, 4, 4);
    folder_.AddPixmap(6006, 20, 10);
    folder_.AddRandomNames();
    // The declared count of 3 matches the three definitions, so the list holds all of them.
    folder_.AddGradients(3, {"Dusk 0000 0000 0000 ffff 0000 0000", "Harbour 1 2 3 4 5 6",
                             "Claret ff 0 0 0 0 0"});
    folder_.Install();
    ::testing::internal::CaptureStderr();  // the warning for 6002
    TheCatalogue().Init();
    warnings_ = ::testing::internal::GetCapturedStderr();
  }

  void SetPlayer(int16_t kind, const char* name) {
    player_.backgroundKind = kind;
    std::strcpy(player_.backgroundName, name);
  }

  BackgroundFolder folder_;
  PlayerRecord player_;
  std::string warnings_;
};

TEST_F(Catalogue, ClassifiesBuiltInsByShapeAndSkipsMissingFiles) {
  InstallUsualFolder();
  BackgroundCatalogue& c = TheCatalogue();
  EXPECT_NE(warnings_.find("Failed to open " + folder_.PixmapPath("missing6002.xpm")), std::string::npos);
  // There are six pixmap lines but 6002 is missing, which leaves 5 files. 6001, 6004 and 6005 are
  // square or taller, giving 3 patterns; 6003 and 6006 are wider, giving 2 pictures.
  ASSERT_EQ(c.fileCount, 5);
  ASSERT_EQ(c.patternCount, 3);
  ASSERT_EQ(c.pictureCount, 2);
  struct Expected {
    BGInfo** list;
    int index;
    int16_t resID;
    const char* name;
    const char* file;
  } cases[] = {
      {c.patterns, 0, 6001, "Vorle #37", "bg6001.xpm"},
      {c.pictures, 0, 6003, "Built-in Pattern 3", "bg6003.xpm"},
      {c.patterns, 1, 6004, "Hearts & Diamonds", "bg6004.xpm"},
      {c.patterns, 2, 6005, "Woody Woodpickle", "bg6005.xpm"},
      {c.pictures, 1, 6006, "Clouds", "bg6006.xpm"},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.name);
    const BGInfo* info = e.list[e.index];
    EXPECT_EQ(info->resID, e.resID);
    EXPECT_STREQ(info->name, e.name);
    EXPECT_EQ(info->kind, kBGInfoFile);
    // Each entry's file position names its own file, gaps closed.
    ASSERT_GE(info->fileIndex, 0);
    ASSERT_LT(info->fileIndex, c.fileCount);
    EXPECT_EQ(std::string(c.files[info->fileIndex]), folder_.PixmapPath(e.file));
  }
}

TEST_F(Catalogue, GradientsTakeTheFirstWordAsNameAndStopAtAMissingString) {
  // The count of 5 promises two more strings than exist. The second definition's first word is 300
  // characters long, to test how the name is cut.
  folder_.AddGradients(5, {"Dusk 0 0 0 ffff ffff ffff", std::string(300, 'x') + " 1 2 3 4 5 6", "Sunrise 1 1 1 2 2 2"});
  folder_.Install();
  TheCatalogue().Init();
  BackgroundCatalogue& c = TheCatalogue();
  ASSERT_EQ(c.gradientCount, 3);  // 10004 and 10005 do not exist
  EXPECT_STREQ(c.gradients[0]->name, "Dusk");
  EXPECT_EQ(c.gradients[0]->resID, 10001);
  EXPECT_EQ(c.gradients[0]->kind, kBGInfoGradient);
  // The 300-character word is cut to 255 characters, which fills the 256-byte name field with its
  // terminator, as the codec lays it out at bytes 4 to 259.
  EXPECT_EQ(std::strlen(c.gradients[1]->name), 255u);
  EXPECT_STREQ(c.gradients[2]->name, "Sunrise");
  EXPECT_EQ(c.gradients[2]->resID, 10003);
  // No random-name strings: none is taken, and nothing reads them.
  EXPECT_EQ(c.randomNames[0], nullptr);
  // A kind with no entries gives a Count of -1, not 0. Here that holds for patterns and pictures
  // as well as for the absent random names.
  EXPECT_EQ(c.Count(kBGPattern), -1);
  EXPECT_EQ(c.Count(kBGPicture), -1);
  EXPECT_EQ(c.Count(kBGRandom), -1);
}

TEST_F(Catalogue, PathsTooLongForAPreferencesSlotAreSkipped) {
  BackgroundFolder deep(5);  // well over 255 characters with "/pixmaps/bg6001.xpm"
  deep.AddPixmap(6001, 8, 8);
  deep.Install();
  ASSERT_GT(deep.PixmapPath("bg6001.xpm").size(), 255u);
  ::testing::internal::CaptureStderr();
  TheCatalogue().Init();
  ::testing::internal::GetCapturedStderr();
  // The only path is longer than a preferences slot can hold, so it takes no file slot and makes
  // no pattern.
  EXPECT_EQ(TheCatalogue().fileCount, 0);
  EXPECT_EQ(TheCatalogue().patternCount, 0);
}

TEST_F(Catalogue, SelectFindsTheLastEntryOfThatNameOrFallsBackToTheFirstPattern) {
  InstallUsualFolder();
  BackgroundCatalogue& c = TheCatalogue();
  // A second entry of the same name in the pattern list.
  std::strcpy(c.patterns[2]->name, "Vorle #37");
  // The name is found at indices 0 and 2 and index 2 wins, so the search keeps the last match.
  EXPECT_EQ(c.Select(kBGPattern, "Vorle #37"), 0);
  EXPECT_EQ(c.currentKind, kBGPattern);
  EXPECT_EQ(c.currentIndex, 2);

  // "Claret" is the third gradient definition, hence index 2.
  EXPECT_EQ(c.Select(kBGGradient, "Claret"), 0);
  EXPECT_EQ(c.currentKind, kBGGradient);
  EXPECT_EQ(c.currentIndex, 2);
  // The duplicate is undone so that the fallbacks below land on a first pattern that again has a
  // name of its own.
  std::strcpy(c.patterns[2]->name, "Woody Woodpickle");

  struct {
    int16_t kind;
    const char* name;
  } unknown[] = {{kBGPicture, "No such picture"}, {7, "Vorle #37"}, {kBGGradient, "Vorle #37"}};
  for (const auto& u : unknown) {
    SCOPED_TRACE(u.name);
    SetPlayer(u.kind, u.name);
    // A fallback still counts as success, so Select returns 0.
    EXPECT_EQ(c.Select(u.kind, u.name), 0);
    EXPECT_EQ(c.currentKind, kBGPattern);
    EXPECT_EQ(c.currentIndex, 0);
    EXPECT_EQ(player_.backgroundKind, kBGPattern);
    EXPECT_STREQ(player_.backgroundName, "Vorle #37");
  }
}

TEST_F(Catalogue, RandomSettingsChooseTheirKindAndKeepTheChoiceWhileItStands) {
  InstallUsualFolder();
  BackgroundCatalogue& c = TheCatalogue();
  struct {
    const char* name;
    int16_t kind;
  } cases[] = {{"Random Gradient", kBGGradient},
               {"Random Pattern", kBGPattern},
               {"Random Picture", kBGPicture},
               {"Anything else", kBGGradient}};
  // A random name that is none of the three kind names lands on a gradient. In every case the
  // index must lie inside that kind's count.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Clearing the flag makes every case draw anew instead of showing the previous case's choice
    // again.
    gRandomBackgroundChosen = 0;
    EXPECT_EQ(c.Select(kBGRandom, each.name), 0);
    EXPECT_EQ(gRandomBackgroundChosen, 1);
    EXPECT_EQ(c.currentKind, each.kind);
    EXPECT_GE(c.currentIndex, 0);
    EXPECT_LT(c.currentIndex, c.Count(each.kind));
    EXPECT_EQ(c.randomKind, c.currentKind);
    EXPECT_EQ(c.randomIndex, c.currentIndex);
  }
  // While the choice stands, any random setting shows it again.
  const int16_t kind = c.currentKind, index = c.currentIndex;
  // The flag is still 1 from the last case, so "Random Picture" shows the standing choice and does
  // not draw a picture.
  EXPECT_EQ(c.Select(kBGRandom, "Random Picture"), 0);
  EXPECT_EQ(c.currentKind, kind);
  EXPECT_EQ(c.currentIndex, index);
}

TEST_F(Catalogue, RandomChoicesLandOnlyOnKindsThatHaveEntries) {
  folder_.AddPixmap(6001, 8, 8);  // one pattern, nothing else
  folder_.AddRandomNames();
  folder_.Install();
  TheCatalogue().Init();
  BackgroundCatalogue& c = TheCatalogue();
  // With only one pattern, requests for any type, a picture or a gradient all land on it. Twenty
  // draws, each with the flag cleared, make a lucky pass unlikely.
  for (const char* name : {"Random Any Type", "Random Picture", "Random Gradient"}) {
    for (int draw = 0; draw < 20; ++draw) {
      gRandomBackgroundChosen = 0;
      ASSERT_EQ(c.Select(kBGRandom, name), 0) << name;
      ASSERT_EQ(c.currentKind, kBGPattern) << name;
      ASSERT_EQ(c.currentIndex, 0) << name;
    }
  }
}

TEST_F(Catalogue, AnEmptyCatalogueSelectsNothingAndNeverLoops) {
  folder_.AddRandomNames();
  folder_.Install();
  TheCatalogue().Init();
  BackgroundCatalogue& c = TheCatalogue();
  SetPlayer(kBGRandom, "Random Any Type");
  // With nothing to select, Select returns non-zero for a random name and for a named pattern
  // alike, and leaves currentIndex at -1.
  EXPECT_NE(c.Select(kBGRandom, "Random Any Type"), 0);
  EXPECT_EQ(c.currentIndex, -1);
  EXPECT_NE(c.Select(kBGPattern, "Vorle #37"), 0);
  EXPECT_EQ(c.currentIndex, -1);
  int16_t kind = kBGRandom;
  char name[256] = "Random Any Type";
  // SetDefault still sets the pattern kind, but with no first pattern to name it empties the name.
  c.SetDefault(&kind, name);
  EXPECT_EQ(kind, kBGPattern);
  EXPECT_STREQ(name, "");
}

TEST_F(Catalogue, AFirstRandomSelectionDrawsEvenWhenTheFlagIsAlreadySet) {
  InstallUsualFolder();
  SetPlayer(kBGRandom, "Random Picture");
  gRandomBackgroundChosen = 1;  // set by the start-up before any choice was made
  // No random choice exists yet, so Select draws a picture even though the flag says a choice was
  // made, and it leaves the player's random setting as it is.
  EXPECT_EQ(TheCatalogue().Select(kBGRandom, "Random Picture"), 0);
  EXPECT_EQ(TheCatalogue().currentKind, kBGPicture);
  EXPECT_EQ(player_.backgroundKind, kBGRandom);  // the setting is kept
}

// The layout is fileIndex in bytes 0–1, resID in bytes 2–3, a 256-byte name in bytes 4–259 and
// kind in bytes 260–261, all big-endian. For example -1 gives FF FF, 10003 gives 0x2713, and
// kBGInfoGradient is expected to encode as 2.
TEST(BGInfoCodec, LaysTheEntryOutBigEndianIn262Bytes) {
  BGInfo info{};
  info.fileIndex = -1;
  info.resID = 10003;
  std::strcpy(info.name, "Dusk");
  info.kind = kBGInfoGradient;
  uint8_t bytes[BGInfoCodec::kSize];
  // Filling with 0xAA first means the zeros checked after "Dusk" and at byte 259 must have been
  // written by Encode.
  std::memset(bytes, 0xAA, sizeof bytes);
  BGInfoCodec::Encode(info, bytes);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2], 0x27);
  EXPECT_EQ(bytes[3], 0x13);
  EXPECT_EQ(std::memcmp(bytes + 4, "Dusk\0\0", 6), 0);
  EXPECT_EQ(bytes[259], 0);
  EXPECT_EQ(bytes[260], 0x00);
  EXPECT_EQ(bytes[261], 0x02);
  BGInfo back{};
  BGInfoCodec::Decode(bytes, &back);
  EXPECT_EQ(back.fileIndex, -1);
  EXPECT_EQ(back.resID, 10003);
  EXPECT_STREQ(back.name, "Dusk");
  EXPECT_EQ(back.kind, kBGInfoGradient);
}

TEST_F(Catalogue, StoresEachNonEmptyListInThePreferencesFile) {
  const std::string dir = qeltest::MakeTempDir("bgprefs");
  const std::string file = dir + "/prefs";
  // The preferences file must be open and writable before Init, because Init stores the lists into
  // it.
  ASSERT_EQ(gPrefsFile.Open(file.c_str(), kKeyFileWritable, 0, 0), 0);
  folder_.AddPixmap(6001, 8, 8);
  folder_.AddPixmap(6004, 6, 10);
  folder_.AddGradients(1, {"Dusk 0 0 0 1 1 1"});
  folder_.Install();
  TheCatalogue().Init();
  int32_t size = 0;
  EXPECT_EQ(gPrefsFile.GetSize(FourCharCode("bgPP"), 0, &size), 0);
  // The two patterns, 6001 and 6004, make two 262-byte records under "bgPP".
  EXPECT_EQ(size, 2 * BGInfoCodec::kSize);
  EXPECT_EQ(gPrefsFile.GetSize(FourCharCode("bgGr"), 0, &size), 0);
  EXPECT_EQ(size, BGInfoCodec::kSize);
  uint8_t bytes[2 * BGInfoCodec::kSize];
  ASSERT_EQ(gPrefsFile.Read(FourCharCode("bgPP"), 0, bytes), 0);
  BGInfo second{};
  BGInfoCodec::Decode(bytes + BGInfoCodec::kSize, &second);
  EXPECT_STREQ(second.name, "Hearts & Diamonds");
  // The second pattern, 6004, sits at file position 1 and is stored with that index.
  EXPECT_EQ(second.fileIndex, 1);
  // No pictures: the empty list is refused by the file and not stored.
  EXPECT_NE(gPrefsFile.GetSize(FourCharCode("bgPt"), 0, &size), 0);
  // The file is closed before its folder is removed.
  gPrefsFile.Close();
  qeltest::RemoveTree(dir);
}

}  // namespace
