#include "framework/WIBSound.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <glib.h>

#include <cstdio>

#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "platform/tarn.h"

uint32_t gSoundOpen = 0;

namespace {

constexpr int kMixerRate = 22050;
constexpr int kMixerChannels = 2;
constexpr int kMixerBufferFrames = 1024;

// The folder the samples come from: the game CD when one is known, else the
// data folder (used as it stands, no slash added or removed).
const char* SoundBaseFolder() {
  return tarn_hascdrom() ? tarn_getcdrompath() : tarn_getdatapath();
}

}  // namespace

void OpenSoundMixer(int16_t unused) {
  if (tarn_getconfigbool("nosound")) return;
  if (Mix_OpenAudio(kMixerRate, AUDIO_S16MSB, kMixerChannels, kMixerBufferFrames) < 0) {
    fprintf(stderr, "Couldn't open SDL mixer: %s\n", SDL_GetError());
    return;
  }
  gSoundOpen = 1;
}

void CloseSoundMixer() {
  if (gSoundOpen) {
    Mix_HaltMusic();
    Mix_CloseAudio();
  }
  gSoundOpen = 0;
}

WIBSound::WIBSound() : settings{256, 256, -1, 0}, channel(-1), chunk(nullptr), hasPlayed(false) {}

WIBSound::~WIBSound() {
  if (chunk) Mix_FreeChunk(chunk);
}

void WIBSound::Load(int16_t id) {
  if (!gSoundOpen) return;
  const char* name = nullptr;
  if (!GetSoundName(id, &name)) {
    // No such sound: the same outcome as a file that cannot be read.
    LoadPath(nullptr);
    return;
  }
  gchar* path = g_strdup_printf("%s/sounds/%s", SoundBaseFolder(), name);
  LoadPath(path);
  g_free(path);
}

void WIBSound::LoadPath(const char* path) {
  if (chunk) {
    Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  SDL_RWops* file = path ? SDL_RWFromFile(path, "rb") : nullptr;
  if (file) chunk = Mix_LoadWAV_RW(file, 1);  // closes the file itself
  if (!chunk) SetErrorCode(kErrSoundFile);
}

int32_t WIBSound::Play(int32_t loops) {
  if (!gSoundOpen) return -1;
  channel = Mix_PlayChannelTimed(-1, chunk, loops, -1);
  hasPlayed = true;
  return channel;
}

void WIBSound::Stop() {
  if (gSoundOpen && hasPlayed) Mix_HaltChannel(channel);
}
