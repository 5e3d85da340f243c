#include "shell/SoundCache.h"

#include <SDL/SDL_mixer.h>

#include <new>

#include "framework/ErrorCode.h"
#include "shell/WindowOperations.h"  // UpdateMenuChecks

SoundCache gSoundCache;
int16_t gLastSoundId = -1;

namespace {

enum : int16_t { kCachedSoundKind = 2 };
enum : int32_t { kFlightSound = 5003, kUndoFlightSound = 5004 };
enum : int32_t { kUnusedMixerArgument = 4 };

}  // namespace

// --------------------------------------------------------------- QELSound

QELSound::QELSound() : id(0), kind(0), reserved(0) {}

QELSound::~QELSound() {
  // A play that found no channel left -1, which would halt every channel;
  // and a channel that has moved on to another sample is not ours to stop.
  const int32_t channel = sound.channel;
  if (gSoundOpen && channel >= 0 && sound.GetChunk() && Mix_GetChunk(channel) == sound.GetChunk() &&
      Mix_Playing(channel))
    sound.Stop();
}

void QELSound::Init(int16_t soundId, int16_t soundKind) {
  reserved = 0;
  sound.Load(soundId);
  kind = soundKind;
}

int32_t QELSound::Play(int32_t loops) { return sound.Play(loops); }

// --------------------------------------------------------------- SoundCache

QELSound* SoundCache::Get(int16_t id) {
  for (int16_t i = 0; i < count; ++i) {
    if (entries[i].sound->id == id) {
      entries[i].uses += 1;
      QELSound* sound = entries[i].sound;
      // Asked for before the mixer opened (an alert while the preferences
      // load), the sound was cached without its sample: it is read now.
      // With the mixer open a sample that cannot be read is never cached,
      // so only such sounds come here.
      if (gSoundOpen && !sound->sound.GetChunk()) LoadLateSample(sound);
      return sound;
    }
  }
  if (count >= kCapacity) return nullptr;

  QELSound* sound = new (std::nothrow) QELSound;
  if (!sound) {
    DebugPrintf("Couldn't create new QELSound");
    return nullptr;
  }
  sound->Init(id, kCachedSoundKind);
  if (gErrorCode != 0) {
    // The error may be left over from elsewhere: one more attempt decides.
    DebugPrintf("Error Init'ing sound. Error #%d", gErrorCode);
    delete sound;
    SoundCacheIdle();
    gErrorCode = 0;
    sound = new (std::nothrow) QELSound;
    if (sound) sound->Init(id, kCachedSoundKind);
    if (!sound || gErrorCode != 0) {
      gErrorCode = 0;
      SoundCacheIdle();
      delete sound;
      return nullptr;
    }
  }
  entries[count].sound = sound;
  entries[count].uses = 1;
  sound->id = id;
  count += 1;
  return sound;
}

void SoundCache::LoadLateSample(QELSound* sound) {
  const int32_t earlier = gErrorCode;
  sound->sound.Load(sound->id);
  // A sample that still cannot be read stays silent and is tried again at
  // the next request; the error belongs to no caller.
  gErrorCode = earlier;
}

void SoundCache::Clear() {
  for (int16_t i = 0; i < count; ++i) {
    delete entries[i].sound;
    entries[i] = Entry{};
  }
  count = 0;
}

void SoundCacheIdle() {}

// --------------------------------------------------------------- playing

void PlaySound(int32_t id) {
  if (!gSoundOn) return;
  if (id == -1) {
    if (!gEventSoundsOn || gLastSoundId == -1) return;
    id = gLastSoundId;
  } else {
    gLastSoundId = static_cast<int16_t>(id);
  }
  QELSound* sound = gSoundCache.Get(static_cast<int16_t>(id));
  if (sound) sound->Play(0);
}

void PlayEventSound(int32_t moveKind) {
  if (moveKind == 0 || moveKind == 1 || moveKind == 3) return;
  PlaySound(moveKind == 6 ? kUndoFlightSound : kFlightSound);
}

// --------------------------------------------------------------- the switch

void StartSound() { OpenSoundMixer(kUnusedMixerArgument); }

void StopSound() {
  FreeCurrentMusic();
  gSoundCache.Clear();
  CloseSoundMixer();
}

void SwitchSound() {
  if (gSoundOn)
    StopSound();
  else
    StartSound();
  gSoundOn = !gSoundOn;
  UpdateMenuChecks();
  if (!gSoundOn) StopMusicUnlessEnabled();
}
