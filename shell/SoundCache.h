// Sound effects by SOUND resource number.  Every part of the program asks
// for a sound through PlaySound; the sample is read from its file on the
// first request and kept in the sound cache for the later ones.
#pragma once

#include <cstdint>

#include "framework/WIBSound.h"
#include "shell/Music.h"    // MusicTick, PlayNextSong
#include "shell/Players.h"  // gSoundOn, gEventSoundsOn

// One cached sound.
struct QELSound {
  // The sample is empty and has no channel until it is loaded and played.
  QELSound();
  // Stops the channel of the last play while it still plays this sample,
  // and frees the sample.
  ~QELSound();

  // Loads the sample of SOUND resource id (a failure sets the error code)
  // and sets the kind.
  void Init(int16_t soundId, int16_t soundKind);
  // Plays the sample loops + 1 times on the first free channel.
  int32_t Play(int32_t loops);

  int16_t id;    // the SOUND resource number it was loaded for
  int16_t kind;  // 2 for every sound of the cache
  WIBSound sound;
  uint32_t reserved;

  QELSound(const QELSound&) = delete;
  QELSound& operator=(const QELSound&) = delete;
};

// Up to 100 loaded sounds, filled in order and emptied only as a whole.  A
// sound asked for while the mixer is closed is cached without its sample,
// which is read at the first request after the mixer has opened.
class SoundCache {
 public:
  static constexpr int16_t kCapacity = 100;

  // The cached sound of id, loaded on its first request; null when it
  // cannot be loaded or the cache is full.
  QELSound* Get(int16_t id);
  // Destroys every cached sound.
  void Clear();

  int16_t Count() const { return count; }
  uint32_t Uses(int16_t index) const { return entries[index].uses; }

 private:
  // Reads the sample of a sound cached while the mixer was closed.
  static void LoadLateSample(QELSound* sound);

  struct Entry {
    QELSound* sound = nullptr;
    uint32_t uses = 0;  // 1 when cached, one more for every later request
  };
  Entry entries[kCapacity];
  int16_t count = 0;
};

extern SoundCache gSoundCache;
// The last id given to PlaySound (-1 before the first).
extern int16_t gLastSoundId;

// Plays the sound once when sound is on.  Id -1 replays the last sound when
// event sounds are on.
void PlaySound(int32_t id);

// The sound of a card flight of a move kind: none for kinds 0, 1 and 3, 5004
// for an undo (6), 5003 for every other kind.
void PlayEventSound(int32_t moveKind);

// Opens the mixer (unless "nosound").
void StartSound();
// Halts and frees the song, empties the cache and closes the mixer.
void StopSound();
// The sound switch: turns every sound and the music off when sound is on,
// else opens the mixer and turns sound on.
void SwitchSound();

// Room for upkeep between the two attempts at loading a sample; does nothing.
void SoundCacheIdle();
