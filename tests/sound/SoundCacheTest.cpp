// The sound cache and PlaySound, heard through SDL's disk audio driver.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "DiskAudio.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "framework/WIBSound.h"
#include "platform/tarn.h"
#include "shell/Players.h"
#include "shell/SoundCache.h"
#include "support/TestHome.h"

namespace {

using soundtest::HasSound;
using soundtest::OutputSize;
using soundtest::WaitFor;

// Each test gets its own temporary folder whose mixed.raw receives the disk driver's output; the
// driver is chosen before any StartSound, since the path is read when the mixer opens.
class SoundCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = qeltest::MakeTempDir("soundcache");
    output_ = dir_ + "/mixed.raw";
    soundtest::UseDiskAudio(output_);
    setenv("QEL_DEMO_DATA", QEL_DATA_DIR, 1);
    // QEL_DEMO_DATA must be set first: the shown tarn_setuppaths takes the data path from it, and
    // the samples are looked up there.
    tarn_setuppaths("qel_demo");
    LoadStringResources(QEL_DATA_DIR "/QEL.txt");
    gSoundOn = 1;
    gEventSoundsOn = 1;
    // -1 means nothing has been played, so a later check against an id shows that PlaySound
    // recorded it.
    gLastSoundId = -1;
    gErrorCode = 0;
  }

  void TearDown() override {
    StopSound();
    // Shutting SDL's audio down as well as the mixer lets the next test open the device afresh on
    // its own file.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    FreeStringResources();
    // Removed so the "nosound" entry set by one test does not keep the mixer closed in later
    // tests.
    tarn_removeconfig("nosound");
    unsetenv("QEL_DEMO_DATA");
    soundtest::UseDummyAudio();
    gSoundOn = 1;
    gErrorCode = 0;
    qeltest::RemoveTree(dir_);
  }

  // Lets every channel finish, then closes the mixer so that the output
  // file is complete.
  void FinishAndClose() {
    // Mix_Playing(-1) counts busy channels over all of them; waiting for zero means the whole
    // sample has been mixed before StopSound closes the file.
    EXPECT_TRUE(WaitFor([] { return Mix_Playing(-1) == 0; })) << "a sound never ended";
    StopSound();
  }

  std::string dir_, output_;
};

TEST_F(SoundCacheTest, AFlightIsReallyMixed) {
  StartSound();
  ASSERT_EQ(gSoundOpen, 1u);
  PlayEventSound(2);
  EXPECT_EQ(Mix_Playing(-1), 1);
  FinishAndClose();
  EXPECT_TRUE(HasSound(output_));
  EXPECT_EQ(gSoundCache.Count(), 0) << "stopping sound empties the cache";
  EXPECT_EQ(gSoundOpen, 0u);
}

TEST_F(SoundCacheTest, SoundOffIsSilentAndLeavesTheCacheAlone) {
  StartSound();
  ASSERT_EQ(gSoundOpen, 1u);
  gSoundOn = 0;
  // With sound off neither request loads a sample nor records an id, so the cache stays empty and
  // the last id stays -1.
  PlaySound(5003);
  PlayEventSound(6);
  EXPECT_EQ(gSoundCache.Count(), 0);
  EXPECT_EQ(gLastSoundId, -1);
  // Let the mixer write a good stretch of output, all of it silence.
  ASSERT_TRUE(WaitFor([this] { return OutputSize(output_) > 64 * 1024; }));
  StopSound();
  EXPECT_FALSE(HasSound(output_));
}

TEST_F(SoundCacheTest, NosoundCachesEmptySamplesAndWritesNothing) {
  tarn_insertconfig("nosound", "1");
  StartSound();
  EXPECT_EQ(gSoundOpen, 0u);
  PlaySound(5000);
  EXPECT_EQ(gSoundCache.Count(), 1);
  EXPECT_EQ(gSoundCache.Get(5000)->sound.GetChunk(), nullptr);
  EXPECT_EQ(gLastSoundId, 5000);
  StopSound();
  // A size of 0 shows the device was never opened, since the driver writes a buffer every few
  // milliseconds once it is.
  EXPECT_EQ(OutputSize(output_), 0) << "the sound device was opened";
}

TEST_F(SoundCacheTest, NoSoundDeviceLeavesTheCacheSilent) {
  // An unknown driver makes opening the mixer fail; the failure message on standard error is
  // captured and dropped.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  StartSound();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(gSoundOpen, 0u);
  PlaySound(5001);
  PlayEventSound(4);
  // Both requests are cached with empty samples, and the failed open leaves no error code behind.
  EXPECT_EQ(gSoundCache.Count(), 2);
  EXPECT_EQ(gErrorCode, 0);
}

// An alert shown while the preferences load comes before the mixer opens:
// its sound, cached without a sample then, is heard once the mixer is open.
TEST_F(SoundCacheTest, ASoundAskedForBeforeTheMixerOpensIsHeardOnceItIs) {
  ASSERT_EQ(gSoundOpen, 0u);
  PlaySound(14500);
  ASSERT_EQ(gSoundCache.Count(), 1);
  StartSound();
  ASSERT_EQ(gSoundOpen, 1u);
  // The same id asked for again with the mixer open gets its sample loaded into the existing
  // entry: the count stays 1 and the chunk is now set.
  PlaySound(14500);
  EXPECT_EQ(gSoundCache.Count(), 1);
  EXPECT_NE(gSoundCache.Get(14500)->sound.GetChunk(), nullptr);
  EXPECT_EQ(Mix_Playing(-1), 1);
  FinishAndClose();
  EXPECT_TRUE(HasSound(output_));
}

TEST_F(SoundCacheTest, SwitchingSoundOffAndOnAgain) {
  StartSound();
  PlaySound(5000);
  ASSERT_EQ(gSoundCache.Count(), 1);

  SwitchSound();
  EXPECT_EQ(gSoundOn, 0);
  EXPECT_EQ(gSoundOpen, 0u);
  EXPECT_EQ(gSoundCache.Count(), 0);
  PlaySound(5001);
  EXPECT_EQ(gSoundCache.Count(), 0);
  EXPECT_EQ(gLastSoundId, 5000);

  SwitchSound();
  EXPECT_EQ(gSoundOn, 1);
  EXPECT_EQ(gSoundOpen, 1u);
  EXPECT_EQ(gSoundCache.Count(), 0) << "nothing is loaded until asked for";
  PlaySound(5001);
  EXPECT_EQ(gSoundCache.Count(), 1);
  FinishAndClose();
  EXPECT_TRUE(HasSound(output_)) << "the mixer opened again is heard";
}

TEST_F(SoundCacheTest, ASampleIsLoadedOnceAndPlayedAgain) {
  StartSound();
  QELSound* first = gSoundCache.Get(5003);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->sound.GetChunk(), nullptr);
  EXPECT_EQ(first->id, 5003);
  EXPECT_EQ(first->kind, 2);
  Mix_Chunk* chunk = first->sound.GetChunk();
  EXPECT_EQ(gSoundCache.Get(5003), first);
  EXPECT_EQ(first->sound.GetChunk(), chunk) << "the file is read only once";
  EXPECT_EQ(gSoundCache.Count(), 1);
  // Uses(0) counts the requests answered from the first slot: the loading Get and the repeat, 2 in
  // all.
  EXPECT_EQ(gSoundCache.Uses(0), 2u);
}

TEST_F(SoundCacheTest, EveryGameSoundHasASample) {
  StartSound();
  const int ranges[][2] = {{5000, 5004},   {7000, 7001},   {10000, 10001}, {12100, 12103},
                           {12200, 12203}, {13700, 13702}, {14001, 14005}, {14500, 14500}};
  for (const auto& range : ranges) {
    for (int id = range[0]; id <= range[1]; ++id) {
      QELSound* sound = gSoundCache.Get(static_cast<int16_t>(id));
      ASSERT_NE(sound, nullptr) << id;
      EXPECT_NE(sound->sound.GetChunk(), nullptr) << id;
    }
  }
}

TEST_F(SoundCacheTest, AMissingSampleIsNotCachedAndClearsTheError) {
  StartSound();
  // Id 42 has no sample: Get answers null without caching anything and leaves gErrorCode at 0, yet
  // PlaySound still records 42 as the last id.
  EXPECT_EQ(gSoundCache.Get(42), nullptr);  // no SOUND entry
  EXPECT_EQ(gSoundCache.Count(), 0);
  EXPECT_EQ(gErrorCode, 0);
  PlaySound(42);
  EXPECT_EQ(gLastSoundId, 42);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundCacheTest, AnErrorLeftFromElsewhereCostsOneRetry) {
  StartSound();
  // A leftover nonzero error code makes the first load fail; Get retries once, succeeds and clears
  // the code.
  gErrorCode = -108;
  QELSound* sound = gSoundCache.Get(5002);
  ASSERT_NE(sound, nullptr);
  EXPECT_NE(sound->sound.GetChunk(), nullptr);
  EXPECT_EQ(gErrorCode, 0);
  EXPECT_EQ(gSoundCache.Count(), 1);
}

TEST_F(SoundCacheTest, AFullCacheRefusesNewSoundsButPlaysItsOwn) {
  // Without a mixer every id is cached, with an empty sample.
  for (int16_t id = 1; id <= 100; ++id) ASSERT_NE(gSoundCache.Get(id), nullptr) << id;
  // The cache holds 100 sounds: id 101 is refused while ids already held are still returned, and
  // only Clear makes room again.
  EXPECT_EQ(gSoundCache.Count(), 100);
  EXPECT_EQ(gSoundCache.Get(101), nullptr);
  EXPECT_NE(gSoundCache.Get(1), nullptr);
  EXPECT_NE(gSoundCache.Get(100), nullptr);
  EXPECT_EQ(gSoundCache.Count(), 100);
  gSoundCache.Clear();
  EXPECT_EQ(gSoundCache.Count(), 0);
  EXPECT_NE(gSoundCache.Get(101), nullptr);
}

TEST_F(SoundCacheTest, FlightSoundsByMoveKind) {
  const struct {
    int32_t kind;
    int16_t sound;
  } cases[] = {{0, -1}, {1, -1}, {3, -1}, {2, 5003},  {4, 5003},
               {5, 5003}, {7, 5003}, {-1, 5003}, {6, 5004}};
  for (const auto& c : cases) {
    gLastSoundId = -1;
    PlayEventSound(c.kind);
    EXPECT_EQ(gLastSoundId, c.sound) << "move kind " << c.kind;
  }
}

TEST_F(SoundCacheTest, ReplayingTheLastSoundNeedsEventSounds) {
  // -1 replays the last sound; with none played yet nothing is cached, and with event sounds off
  // the replay leaves the use count at 1.
  PlaySound(-1);
  EXPECT_EQ(gSoundCache.Count(), 0) << "nothing played yet";
  PlaySound(7000);
  gEventSoundsOn = 0;
  PlaySound(-1);
  EXPECT_EQ(gSoundCache.Uses(0), 1u);
  gEventSoundsOn = 1;
  PlaySound(-1);
  EXPECT_EQ(gSoundCache.Uses(0), 2u);
  EXPECT_EQ(gLastSoundId, 7000);
}

TEST_F(SoundCacheTest, ASoundThatFoundNoChannelStopsNoOtherSound) {
  StartSound();
  // With a single channel, busy with 12100, the next Play fails with -1; the refused sound's
  // destructor must leave channel 0 playing.
  Mix_AllocateChannels(1);
  PlaySound(12100);  // a long sample takes the only channel
  ASSERT_EQ(Mix_Playing(0), 1);
  {
    QELSound refused;
    refused.Init(5003, 2);
    EXPECT_EQ(refused.Play(0), -1);
  }
  EXPECT_EQ(Mix_Playing(0), 1) << "destroying the refused sound halted the other one";
  Mix_AllocateChannels(MIX_CHANNELS);
}

TEST_F(SoundCacheTest, DestroyingAPlayingSoundStopsIt) {
  StartSound();
  PlaySound(12100);
  ASSERT_EQ(Mix_Playing(-1), 1);
  // Clearing destroys the cached sounds, and destroying one that plays halts its channel.
  gSoundCache.Clear();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
