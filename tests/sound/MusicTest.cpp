// Music playback: the player's playlist through SDL_mixer's MIDI
// synthesiser, heard through SDL's disk audio driver.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DiskAudio.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "framework/WIBSound.h"
#include "platform/tarn.h"
#include "shell/Music.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/QELWindow.h"
#include "shell/SoundCache.h"
#include "support/TestHome.h"

namespace {

using soundtest::HasSound;
using soundtest::OutputSize;
using soundtest::WaitFor;

class MusicTest : public ::testing::Test {
 protected:
  // The songs are made once for all the tests.
  static void SetUpTestSuite() {
    songs_ = qeltest::MakeTempDir("songs");
    haveSongs_ = soundtest::MakeSongs(songs_);
  }
  static void TearDownTestSuite() { qeltest::RemoveTree(songs_); }

  void SetUp() override {
    if (!haveSongs_) GTEST_SKIP() << "the test songs could not be made";
    dir_ = qeltest::MakeTempDir("music");
    output_ = dir_ + "/mixed.raw";
    soundtest::UseDiskAudio(output_);
    setenv("QEL_DEMO_DATA", QEL_DATA_DIR, 1);
    tarn_setuppaths("qel_demo");
    gSoundOn = 1;
    gMusicOn = 1;
    gMusicNoPause = 0;
    gUseMusicCommand = 0;
    gMusicCommandLine[0] = '\0';
    gMusicVolume = 180;
    gCurrentSong = 0;
    gSongStartGuard = 1;
    gLastSongStart = {0, 0};

    player_ = &gPlayerTable[0];
    std::memset(player_, 0, sizeof *player_);
    player_->musicVolume = 180;
    SetPlaylist({"rising.mid", "falling.mid"});
    gCurrentPlayer = player_;
  }

  void TearDown() override {
    StopSound();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gCurrentPlayer = nullptr;
    gMusicNoPause = 1;
    gUseMusicCommand = 0;
    gMusicCommandLine[0] = '\0';
    gMusicListCount = 0;
    unsetenv("QEL_DEMO_DATA");
    soundtest::UseDummyAudio();
    gErrorCode = 0;
    qeltest::RemoveTree(dir_);
  }

  // The playlist plays these files of the test songs' folder, in this order.
  void SetPlaylist(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string path = songs_ + "/" + names[i];
      std::strncpy(player_->songPaths[i], path.c_str(), kSongPathSize - 1);
      player_->songOrder[i] = static_cast<int16_t>(i);
      player_->songFromCD[i] = 0;
    }
    player_->songCount = player_->playlistCount = static_cast<int16_t>(names.size());
  }

  // Makes the next start request come a clock second after the last one.
  static void LetASecondPass() { gLastSongStart.tv_sec -= 2; }

  // Presses 'm' as the player does to reach the next song: the first press
  // stops the music, the second (a clock second later) starts a song.
  static void NextSong() {
    PlayNextSong();
    LetASecondPass();
    PlayNextSong();
  }

  // Bytes the mixer writes while the test waits for about count buffers.
  void WaitForOutput(long bytes) {
    const long start = OutputSize(output_);
    ASSERT_TRUE(WaitFor([&] { return OutputSize(output_) >= start + bytes; }));
  }

  static std::string songs_;
  static bool haveSongs_;
  std::string dir_, output_;
  PlayerRecord* player_ = nullptr;
};

std::string MusicTest::songs_;
bool MusicTest::haveSongs_ = false;

TEST_F(MusicTest, ASongPlaysThroughTheSynthesiser) {
  StartSound();
  ASSERT_EQ(gSoundOpen, 1u);
  gCurrentSong = -1;
  PlayNextSong();
  EXPECT_EQ(gMusicPlaying, 0) << "the first request only records the time";
  EXPECT_EQ(gCurrentSong, 0);
  LetASecondPass();
  PlayNextSong();
  EXPECT_EQ(gCurrentSong, 1);
  ASSERT_EQ(gMusicPlaying, 1);
  ASSERT_NE(gCurrentMusic, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 90) << "the volume is set as the song starts";
  EXPECT_TRUE(WaitFor([] { return Mix_PlayingMusic() == 0; })) << "the song never ended";
  StopSound();
  EXPECT_TRUE(HasSound(output_));
}

TEST_F(MusicTest, ASongPausesAndResumesWithTheFocus) {
  StartSound();
  NextSong();
  ASSERT_EQ(gMusicPlaying, 1);

  QELWindow window;
  window.FocusOut();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  // Past the buffer that may have been mixed before the pause, the output is
  // silence.
  const long pausedAt = OutputSize(output_) + 16 * 1024;
  WaitForOutput(64 * 1024);
  EXPECT_FALSE(HasSound(output_, pausedAt)) << "a paused song was heard";
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "a paused song still counts as playing";

  window.FocusIn();
  EXPECT_EQ(Mix_PausedMusic(), 0);
  const long resumedAt = OutputSize(output_);
  EXPECT_TRUE(WaitFor([] { return Mix_PlayingMusic() == 0; })) << "the song never ended";
  StopSound();
  EXPECT_TRUE(HasSound(output_, resumedAt)) << "the resumed song was not heard";
}

TEST_F(MusicTest, PausingIsOffWhileThePlayerKeepsMusicGoing) {
  StartSound();
  NextSong();
  ASSERT_EQ(gMusicPlaying, 1);
  gMusicNoPause = 1;
  PauseMusic(0);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  gMusicNoPause = 0;
  StopMusic();
  PauseMusic(0);
  EXPECT_EQ(Mix_PausedMusic(), 0) << "nothing to pause once stopped";
}

TEST_F(MusicTest, TheKeyMovesThroughThePlaylistAndWrapsAround) {
  StartSound();
  SetPlaylist({"rising.mid", "falling.mid", "rising.mid"});
  gCurrentSong = 2;
  PlayNextSong();
  EXPECT_EQ(gCurrentSong, 0);
  LetASecondPass();
  PlayNextSong();
  EXPECT_EQ(gCurrentSong, 1);
  EXPECT_EQ(gMusicPlaying, 1);

  // The next press stops the song; a second press within the same clock
  // second does not start one.
  PlayNextSong();
  EXPECT_EQ(gMusicPlaying, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  gettimeofday(&gLastSongStart, nullptr);
  gLastSongStart.tv_sec += 5;  // still "the same second" as far as the guard goes
  PlayNextSong();
  EXPECT_EQ(gMusicPlaying, 0);
  EXPECT_EQ(gCurrentSong, 0);
}

TEST_F(MusicTest, AnUnloadableSongMovesOn) {
  StartSound();
  SetPlaylist({"rising.mid", "missing.mid", "falling.mid"});
  gCurrentSong = 0;
  PlayNextSong();
  ASSERT_EQ(gCurrentSong, 1);
  LetASecondPass();
  PlaySong(1);
  EXPECT_EQ(gMusicPlaying, 0);
  EXPECT_EQ(gCurrentMusic, nullptr);
  EXPECT_EQ(gCurrentSong, 2) << "the failed song is passed over";
  LetASecondPass();
  PlaySong(2);
  EXPECT_EQ(gMusicPlaying, 0) << "the guard is set again after every start attempt";
  LetASecondPass();
  PlaySong(2);
  EXPECT_EQ(gMusicPlaying, 1) << "the next request plays the following song";
}

TEST_F(MusicTest, TheOrderNeverLeavesThePlaylist) {
  StartSound();
  // Two presses from the current song request song 1 of the play order.
  const struct {
    int16_t songCount;
    int16_t order1;  // the path index of song 1
    int32_t current;
    int32_t expectedSong;  // gCurrentSong after the two presses
    uint8_t playing;
  } cases[] = {
      {2, 1, 1, 1, 1},     // path 1 plays
      {2, 150, 1, 0, 0},   // a path index beyond the record: passed over
      {2, -3, 1, 0, 0},    // a negative path index: passed over
      {-2, 1, 0, -1, 0},   // a negative count: no songs
      {0, 1, 0, -1, 0},    // no songs
      {2, 1, -7, 1, 1},    // a broken current song starts from the beginning
      {2, 1, 77, 1, 1},    // a current song beyond the playlist wraps
  };
  for (const auto& c : cases) {
    SetPlaylist({"falling.mid", "rising.mid"});
    player_->songCount = c.songCount;
    player_->songOrder[1] = c.order1;
    gCurrentSong = c.current;
    PlayNextSong();
    LetASecondPass();
    PlayNextSong();
    EXPECT_EQ(gCurrentSong, c.expectedSong) << "count " << c.songCount << " order " << c.order1
                                            << " current " << c.current;
    EXPECT_EQ(gMusicPlaying, c.playing) << "count " << c.songCount << " order " << c.order1;
    EXPECT_GE(gCurrentSong, -1);
    EXPECT_LT(gCurrentSong, c.songCount > 0 ? c.songCount : 1);
    StopMusic();
  }
  // A count larger than the record holds plays only the record's songs.
  SetPlaylist({"falling.mid"});
  player_->songCount = 500;
  gCurrentSong = kMaxSongs - 1;
  PlayNextSong();
  EXPECT_EQ(gCurrentSong, 0);
  PlaySong(kMaxSongs);
  PlaySong(-5);
  EXPECT_EQ(gCurrentSong, 0);
}

TEST_F(MusicTest, NoMusicWithoutMixerPlayerOrSwitches) {
  // No mixer at all.
  gCurrentSong = 0;
  NextSong();
  EXPECT_EQ(gCurrentSong, -1);
  EXPECT_EQ(gMusicPlaying, 0);

  StartSound();
  const struct {
    uint8_t sound, music;
    bool player;
  } cases[] = {{0, 1, true}, {1, 0, true}, {1, 1, false}};
  for (const auto& c : cases) {
    gSoundOn = c.sound;
    gMusicOn = c.music;
    gCurrentPlayer = c.player ? player_ : nullptr;
    gCurrentSong = 0;
    NextSong();
    EXPECT_EQ(gCurrentSong, -1);
    EXPECT_EQ(gMusicPlaying, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
  }
}

TEST_F(MusicTest, SwitchingSoundOffStopsAndReleasesTheSong) {
  StartSound();
  NextSong();
  ASSERT_EQ(gMusicPlaying, 1);
  SwitchSound();
  EXPECT_EQ(gSoundOn, 0);
  EXPECT_EQ(gMusicPlaying, 0);
  EXPECT_EQ(gCurrentMusic, nullptr);
  EXPECT_EQ(gSoundOpen, 0u);
  SwitchSound();
  EXPECT_EQ(gSoundOpen, 1u);
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "switching sound on starts no song";
}

TEST_F(MusicTest, MusicOffStopsTheSongButSoundOnKeepsIt) {
  StartSound();
  NextSong();
  ASSERT_EQ(gMusicPlaying, 1);
  StopMusicUnlessEnabled();
  EXPECT_EQ(gMusicPlaying, 1);
  gMusicOn = 0;
  StopMusicUnlessEnabled();
  EXPECT_EQ(gMusicPlaying, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MusicTest, VolumeChoices) {
  const struct {
    int16_t volume;
    int16_t mixer;
  } cases[] = {{256, 128}, {181, 90}, {0, 0}, {257, 256}, {-1, 256}};
  for (const auto& c : cases) {
    SetMusicVolume(c.volume);
    EXPECT_EQ(gMixerMusicVolume, c.mixer) << c.volume;
    EXPECT_EQ(gMusicVolume, c.volume);
    EXPECT_EQ(player_->musicVolume, c.volume) << "the player keeps the value given";
  }
  StartSound();
  NextSong();
  ASSERT_EQ(gMusicPlaying, 1);
  SetMusicVolume(100);
  EXPECT_EQ(Mix_VolumeMusic(-1), 50);
  SetMusicVolume(300);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(MusicTest, AStoredMusicCommandIsKeptButNeverRun) {
  const std::string marker = dir_ + "/ran";
  const std::string command = "touch " + marker + " #";
  EXPECT_EQ(SetMusicCommand(command.c_str()), 0);
  EXPECT_STREQ(gMusicCommandLine, "") << "kept only while the command is in use";

  gUseMusicCommand = 1;
  EXPECT_EQ(SetMusicCommand(command.c_str()), 0);
  EXPECT_EQ(std::string(gMusicCommandLine), command);
  const std::string longCommand(400, 'x');
  SetMusicCommand(longCommand.c_str());
  EXPECT_EQ(std::strlen(gMusicCommandLine), 255u);
  SetMusicCommand(nullptr);
  EXPECT_EQ(std::strlen(gMusicCommandLine), 255u);

  SetMusicCommand(command.c_str());
  StartSound();
  NextSong();
  ASSERT_EQ(gMusicPlaying, 1);
  EXPECT_TRUE(WaitFor([] { return Mix_PlayingMusic() == 0; })) << "the song never ended";
  StopSound();
  EXPECT_TRUE(HasSound(output_)) << "the song was played by the synthesiser";
  struct stat info;
  EXPECT_NE(stat(marker.c_str(), &info), 0) << "the stored command was run";
}

TEST_F(MusicTest, TheFirstSongIsChosenFromThePlaylist) {
  ChooseFirstSong();
  EXPECT_EQ(gCurrentSong, 0) << "nothing is chosen without a mixer";

  StartSound();
  for (int i = 0; i < 20; ++i) {
    gCurrentSong = -5;
    ChooseFirstSong();
    EXPECT_GE(gCurrentSong, 0);
    EXPECT_LT(gCurrentSong, 2);
  }
  EXPECT_EQ(gMusicPlaying, 0) << "no song is started at start-up";

  // A player without a playlist takes the (empty) song list.
  player_->playlistCount = 0;
  ChooseFirstSong();
  EXPECT_EQ(player_->songCount, 0);
  EXPECT_EQ(gCurrentSong, -1);
}

TEST_F(MusicTest, TheSongListBecomesThePlaylist) {
  char first[256] = "/songs/one.mid";
  std::string longPath(300, 'p');
  std::vector<char> second(longPath.begin(), longPath.end());
  second.push_back('\0');
  MusicList[0] = {first, 0};
  MusicList[1] = {second.data(), 0x101};
  gMusicListCount = 2;
  StoreMusicList();
  EXPECT_EQ(player_->songCount, 2);
  EXPECT_EQ(player_->playlistCount, 2);
  EXPECT_STREQ(player_->songPaths[0], "/songs/one.mid");
  EXPECT_EQ(std::strlen(player_->songPaths[1]), 255u);
  EXPECT_EQ(player_->songFromCD[0], 0);
  EXPECT_EQ(player_->songFromCD[1], 1);
  EXPECT_EQ(player_->songOrder[1], 1);
  MusicList[0] = MusicList[1] = {nullptr, 0};
}

}  // namespace
