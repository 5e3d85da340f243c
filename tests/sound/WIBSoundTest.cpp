/*
 * Exercises the sample loader and mixer wrapper against SDL_mixer using WAV files generated on the
 * fly. Each SetUp builds a temporary data folder holding two valid samples, one non-sample and a
 * string table that maps SOUND ids 1 to 4 to file names. It then points the data path at that
 * folder and selects SDL's dummy audio driver. Each test opens the mixer itself, sometimes after
 * swapping the driver, and TearDown closes everything and undoes the config, CD path and
 * environment so every test starts alike. The last test captures the mixed output through SDL's
 * disk driver and checks it frame by frame.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/tarn.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "framework/WIBSound.h"
#include "support/TestHome.h"

namespace {

// A mono 16-bit PCM WAV at 22050 Hz whose every sample is value.
void WriteWav(const std::string& path, int frames, int16_t value) {
  // Each frame is one 16-bit sample written low byte first, as WAV requires, so 1000 frames give
  // 2000 data bytes.
  std::string data;
  for (int i = 0; i < frames; ++i) {
    data.push_back(static_cast<char>(value & 0xFF));
    data.push_back(static_cast<char>((value >> 8) & 0xFF));
  }
  auto u32 = [](uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The RIFF size counts what follows its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
  // the data chunk header make 36, plus the samples. The fmt fields are PCM, one channel, 22050
  // Hz, a byte rate of 44100, block align 2 and 16 bits.
  std::string header = "RIFF" + u32(36 + data.size()) + "WAVE" + "fmt " + u32(16) + u16(1) +
                       u16(1) + u32(22050) + u32(22050 * 2) + u16(2) + u16(16) + "data" +
                       u32(data.size());
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before any load.
  std::ofstream(path, std::ios::binary) << header << data;
}

class WIBSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver lets the mixer open with no audio hardware present.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = qeltest::MakeTempDir("sound");
    data_ = dir_ + "/data";
    mkdir(data_.c_str(), 0700);
    mkdir((data_ + "/sounds").c_str(), 0700);
    // The two samples differ only in length, 1000 and 500 frames, so a chunk's size tells which
    // file was loaded.
    WriteWav(data_ + "/sounds/long.wav", 1000, 1000);
    WriteWav(data_ + "/sounds/short.wav", 500, 1000);
    std::ofstream(data_ + "/sounds/bad.wav") << "not a sample";
    // Id 3 names a file that does not exist and id 4 the non-sample; id 99, used later, has no
    // entry at all.
    std::ofstream(data_ + "/QEL.txt") << "1 SOUND \"long.wav\"\n"
                                         "2 SOUND \"short.wav\"\n"
                                         "3 SOUND \"missing.wav\"\n"
                                         "4 SOUND \"bad.wav\"\n";
    LoadStringResources((data_ + "/QEL.txt").c_str());
    setenv("QEL_DEMO_DATA", data_.c_str(), 1);
    tarn_setuppaths("qel_demo");
    gErrorCode = 0;
  }

  void TearDown() override {
    // CloseSoundMixer is harmless when the mixer is already closed, so this is safe for tests that
    // never opened it or failed to.
    CloseSoundMixer();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    FreeStringResources();
    // Undoes the nosound setting and CD path that some tests change.
    tarn_removeconfig("nosound");
    tarn_setcdrompath("");
    unsetenv("QEL_DEMO_DATA");
    gErrorCode = 0;
    qeltest::RemoveTree(dir_);
  }

  std::string dir_, data_;
};

TEST_F(WIBSoundTest, OpensTheMixerWithTheGamesFormat) {
  OpenSoundMixer(4);
  ASSERT_EQ(gSoundOpen, 1u);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
  EXPECT_EQ(rate, 22050);
  // Signed 16-bit big-endian stereo at 22050 Hz, whatever format the sample files use.
  EXPECT_EQ(format, AUDIO_S16MSB);
  EXPECT_EQ(channels, 2);

  CloseSoundMixer();
  EXPECT_EQ(gSoundOpen, 0u);
  EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0);
  CloseSoundMixer();  // closing again is harmless
  EXPECT_EQ(gSoundOpen, 0u);
}

TEST_F(WIBSoundTest, NosoundLeavesTheDeviceAloneAndSamplesEmpty) {
  tarn_insertconfig("nosound", "1");
  OpenSoundMixer(4);
  EXPECT_EQ(gSoundOpen, 0u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the sound device must not be touched";

  WIBSound sound;
  sound.Load(1);
  EXPECT_EQ(sound.GetChunk(), nullptr);
  EXPECT_EQ(gErrorCode, 0) << "a closed mixer loads nothing and reports nothing";
  EXPECT_EQ(sound.Play(0), -1);
  EXPECT_EQ(sound.channel, -1);
  sound.Stop();
}

TEST_F(WIBSoundTest, NoSoundDeviceLeavesTheGameSilentAndRunning) {
  // An unknown driver name makes the open fail, which the game must report on stderr and then
  // survive.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  OpenSoundMixer(4);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(gSoundOpen, 0u);
  EXPECT_EQ(err.rfind("Couldn't open SDL mixer: ", 0), 0u) << err;
  EXPECT_EQ(err.back(), '\n');

  WIBSound sound;
  sound.Load(1);
  EXPECT_EQ(sound.GetChunk(), nullptr);
  EXPECT_EQ(sound.Play(0), -1);
}

TEST_F(WIBSoundTest, LoadsFromTheDataFolderOrTheCdAndReplacesTheOldSample) {
  OpenSoundMixer(4);
  ASSERT_EQ(gSoundOpen, 1u);
  WIBSound sound;
  sound.Load(1);
  ASSERT_NE(sound.GetChunk(), nullptr);
  // alen counts output bytes: each mono frame becomes a 4-byte stereo 16-bit frame.
  EXPECT_EQ(sound.GetChunk()->alen, 1000u * 4) << "1000 mono frames become stereo 16-bit";

  // A known game CD takes precedence over the data folder.
  std::string cd = dir_ + "/cd";
  mkdir(cd.c_str(), 0700);
  mkdir((cd + "/sounds").c_str(), 0700);
  WriteWav(cd + "/sounds/long.wav", 300, 1000);
  // With a CD path set, loading the same id again swaps the 1000-frame chunk for the CD's
  // 300-frame one, 1200 bytes.
  tarn_setcdrompath(cd.c_str());
  sound.Load(1);
  ASSERT_NE(sound.GetChunk(), nullptr);
  EXPECT_EQ(sound.GetChunk()->alen, 300u * 4);
  EXPECT_EQ(gErrorCode, 0);
}

TEST_F(WIBSoundTest, UnreadableSamplesLeaveNoChunkAndSetTheErrorCode) {
  OpenSoundMixer(4);
  ASSERT_EQ(gSoundOpen, 1u);
  for (int16_t id : {3, 4, 99}) {  // missing file, not a sample, no SOUND entry
    SCOPED_TRACE(id);
    WIBSound sound;
    // A valid chunk loaded first shows that a failed load also drops the previous sample.
    sound.Load(2);
    ASSERT_NE(sound.GetChunk(), nullptr);
    gErrorCode = 0;
    sound.Load(id);
    EXPECT_EQ(sound.GetChunk(), nullptr) << "the old sample is gone too";
    EXPECT_NE(gErrorCode, 0);
    EXPECT_EQ(sound.Play(0), -1);
    gErrorCode = 0;
  }
}

TEST_F(WIBSoundTest, StopHaltsTheLastChannelOrEveryChannelAfterAFailedPlay) {
  OpenSoundMixer(4);
  ASSERT_EQ(gSoundOpen, 1u);
  WIBSound looping;
  looping.Load(1);
  // Two plays of one sample take two different channels, and the object keeps only the latest in
  // channel.
  int first = looping.Play(-1);
  int second = looping.Play(-1);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_NE(first, second);
  EXPECT_EQ(looping.channel, second);

  WIBSound neverPlayed;
  neverPlayed.Stop();
  EXPECT_TRUE(Mix_Playing(first) && Mix_Playing(second)) << "nothing to stop before a first play";

  looping.Stop();
  EXPECT_FALSE(Mix_Playing(second));
  EXPECT_TRUE(Mix_Playing(first)) << "only the channel of the last play stops";

  // The failed play leaves channel at -1, so the following Stop reaches every channel.
  WIBSound empty;
  empty.Load(3);
  EXPECT_EQ(empty.Play(0), -1);
  empty.Stop();
  EXPECT_FALSE(Mix_Playing(first)) << "channel -1 halts every channel";
}

// The 4-byte stereo frames of a raw output file: those holding the test's
// sample 0x1234 on both sides, silent ones, and any other.
struct FrameCount {
  size_t bytes = 0, matching = 0, other = 0;
};

FrameCount CountFrames(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FrameCount count;
  count.bytes = bytes.size();
  // Only whole 4-byte frames are inspected; a trailing partial frame counts in bytes alone. The
  // output is big-endian, so the sample 0x1234 appears as bytes 0x12 0x34 on each side.
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    bool silent = bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 0 && bytes[i + 3] == 0;
    bool sample = bytes[i] == 0x12 && bytes[i + 1] == 0x34 && bytes[i + 2] == 0x12 && bytes[i + 3] == 0x34;
    if (sample) ++count.matching;
    else if (!silent) ++count.other;
  }
  return count;
}

TEST_F(WIBSoundTest, MixedOutputIsBigEndianStereo) {
  std::string raw = dir_ + "/out.raw";
  // The disk driver writes the mixed stream to this file instead of a device.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "5", 1);
  // Every frame of this sample is recognisable, so any change to a value made in mixing shows up
  // as an other frame.
  WriteWav(data_ + "/sounds/long.wav", 3000, 0x1234);
  OpenSoundMixer(4);
  ASSERT_EQ(gSoundOpen, 1u);
  WIBSound sound;
  sound.Load(1);
  int channel = sound.Play(0);
  ASSERT_GE(channel, 0);
  // The mixer's writer reaches the file a buffer at a time: wait until every
  // frame of the sound is there (the signal), with a generous time-out.
  FrameCount count;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    count = CountFrames(raw);
    if (count.matching >= 3000 && !Mix_Playing(channel)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(Mix_Playing(channel));
  // Closing the mixer stops the writer before the final count.
  CloseSoundMixer();
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");

  count = CountFrames(raw);
  EXPECT_EQ(count.bytes % 4, 0u);
  const size_t matching = count.matching, other = count.other;
  EXPECT_EQ(matching, 3000u) << "every frame once, high byte first, on both sides";
  EXPECT_EQ(other, 0u);
}

}  // namespace
