// The sound device and sound samples.  Everything does nothing while the
// mixer is closed, so the game runs silently without a sound device or with
// the "nosound" setting.
#pragma once

#include <cstdint>

struct Mix_Chunk;

// 1 while the mixer is open, else 0.
extern uint32_t gSoundOpen;

// Error code set when a sample file is missing or cannot be decoded.
enum : int32_t { kErrSoundFile = -43 };

// Opens the audio output (22050 Hz, signed 16-bit big-endian, stereo, a
// buffer of 1024 frames) unless "nosound" is set.  A failure prints one line
// on standard error and leaves the mixer closed.  The argument has no effect.
void OpenSoundMixer(int16_t unused);

// Halts the music and closes the mixer when it is open; gSoundOpen := 0.
void CloseSoundMixer();

// One sample, played on the first free mixer channel.  Samples must not
// outlive the mixer.
class WIBSound {
 public:
  WIBSound();
  virtual ~WIBSound();

  // Loads the sound file named by SOUND resource id from the "sounds" folder
  // of the CD (when one is known) or of the data folder, replacing any sample
  // loaded before.  A missing or unreadable file leaves no sample and sets
  // the error code.  Does nothing while the mixer is closed.
  void Load(int16_t id);

  // Plays the sample loops + 1 times; answers the channel, or -1 when the
  // mixer is closed, there is no sample or every channel is busy.
  int32_t Play(int32_t loops);

  // Halts the channel of the last play (-1, after a failed play, halts every
  // channel); a sample that never played has nothing to stop.
  void Stop();

  Mix_Chunk* GetChunk() const { return chunk; }

  // Four settings written at construction (256, 256, -1, 0); nothing reads them.
  int16_t settings[4];
  // The result of the last Play; -1 before the first.
  int32_t channel;

 private:
  // Loads path into the sample, freeing the old one first.
  void LoadPath(const char* path);

  Mix_Chunk* chunk;
  bool hasPlayed;

  WIBSound(const WIBSound&) = delete;
  WIBSound& operator=(const WIBSound&) = delete;
};
