#include "shell/Music.h"

#include <SDL/SDL_mixer.h>
#include <glib.h>

#include <cstdio>
#include <cstring>

#include "framework/ErrorCode.h"
#include "framework/Random.h"
#include "framework/WIBSound.h"
#include "platform/tarn.h"
#include "shell/PlayerRecord.h"
#include "shell/Players.h"
#include "shell/WindowOperations.h"  // UpdateMenuChecks

int32_t gCurrentSong = 0;
uint8_t gMusicPlaying = 0;
Mix_Music* gCurrentMusic = nullptr;
int16_t gMusicVolume = 180;
int16_t gMixerMusicVolume = 64;
uint8_t gSongStartGuard = 1;
struct timeval gLastSongStart = {0, 0};
MusicListEntry MusicList[kMusicListSize] = {};
int32_t gMusicListCount = 0;

namespace {

constexpr int16_t kMaxMusicVolume = 256;

// The songs playback cycles through: the player's song count, none when it
// is negative and at most the record's room for songs.
int16_t PlaylistLength(const PlayerRecord* player) {
  if (!player || player->songCount <= 0) return 0;
  return player->songCount < kMaxSongs ? player->songCount : static_cast<int16_t>(kMaxSongs);
}

// Music is heard only with the mixer open, sound and music on and a current
// player with songs.
bool MusicWanted() {
  return gSoundOpen && gSoundOn && gMusicOn && PlaylistLength(gCurrentPlayer) > 0;
}

// The song after song n of a play order of count songs (the first from none).
int32_t SongAfter(int32_t n, int16_t count) { return n < 0 ? 0 : (n + 1) % count; }

// Loads the song at path index i of the player's playlist; null when the
// index lies outside the playlist or the file cannot be loaded.
Mix_Music* LoadSong(const PlayerRecord* player, int16_t i) {
  if (i < 0 || i >= kMaxSongs) return nullptr;
  char path[kSongPathSize];
  std::memcpy(path, player->songPaths[i], sizeof path);
  path[kSongPathSize - 1] = '\0';
  if (player->songFromCD[i] != 1) return path[0] ? Mix_LoadMUS(path) : nullptr;
  if (!tarn_hascdrom()) return nullptr;
  gchar* onCD = g_strdup_printf("%s/%s", CDMusicFolderSpec().path, path);
  Mix_Music* song = onCD ? Mix_LoadMUS(onCD) : nullptr;
  g_free(onCD);
  return song;
}

void ReleaseSong() {
  if (gCurrentMusic) Mix_FreeMusic(gCurrentMusic);
  gCurrentMusic = nullptr;
}

}  // namespace

WIBFileSpec& CDMusicFolderSpec() {
  static WIBFileSpec spec;
  return spec;
}

void PlayNextSong() {
  if (!MusicWanted()) {
    gCurrentSong = -1;
    return;
  }
  gCurrentSong = SongAfter(gCurrentSong, PlaylistLength(gCurrentPlayer));
  PlaySong(static_cast<int16_t>(gCurrentSong));
}

void PlaySong(int16_t n) {
  if (!MusicWanted()) return;
  const int16_t count = PlaylistLength(gCurrentPlayer);
  if (n < 0 || n >= count) return;
  if (gMusicPlaying == 1) StopMusic();

  struct timeval now;
  gettimeofday(&now, nullptr);
  if (gSongStartGuard) {
    gLastSongStart = now;
    gSongStartGuard = 0;
    return;
  }
  if (now.tv_sec < gLastSongStart.tv_sec + 1) return;

  gSongStartGuard = 1;
  ReleaseSong();
  gCurrentMusic = LoadSong(gCurrentPlayer, gCurrentPlayer->songOrder[n]);
  if (!gCurrentMusic) {
    gCurrentSong = SongAfter(gCurrentSong, count);
    return;
  }
  if (Mix_PlayMusic(gCurrentMusic, 0) == -1) {
    ReleaseSong();
    g_print("Bad Music Chunk\n");
    return;
  }
  gMusicPlaying = 1;
  SetMusicVolume(gMusicVolume);
  UpdateMenuChecks();
}

void MusicTick() {}

void StopMusic() {
  if (gMusicPlaying != 1) return;
  if (gSoundOpen && Mix_PlayingMusic()) Mix_HaltMusic();
  gMusicPlaying = 0;
}

void FreeCurrentMusic() {
  StopMusic();
  if (gSoundOpen) Mix_HaltMusic();
  ReleaseSong();
}

void StopMusicUnlessEnabled() {
  if (!(gMusicOn == 1 && gSoundOn == 1)) StopMusic();
}

void PauseMusic(int16_t resume) {
  if (!gMusicPlaying || gMusicNoPause != 0) return;
  if (resume == 1)
    Mix_ResumeMusic();
  else
    Mix_PauseMusic();
}

void SetMusicVolume(int16_t volume) {
  gMusicVolume = volume;
  if (static_cast<uint16_t>(volume) > kMaxMusicVolume) {
    DebugPrintf("Invalid music volume choice");
    gMixerMusicVolume = kMaxMusicVolume;  // the mixer takes it as its maximum
  } else {
    gMixerMusicVolume = static_cast<int16_t>(volume / 2);
  }
  if (gCurrentPlayer) gCurrentPlayer->musicVolume = gMusicVolume;
  if (gMusicPlaying == 1) Mix_VolumeMusic(gMixerMusicVolume);
}

int32_t SetMusicCommand(const char* command) {
  if (!gUseMusicCommand) return 0;
  if (command && command != gMusicCommandLine) {
    std::strncpy(gMusicCommandLine, command, sizeof gMusicCommandLine - 1);
    gMusicCommandLine[sizeof gMusicCommandLine - 1] = '\0';
  }
  // The line is only kept with the player: stored text is never run as a
  // program, so songs keep playing through the built-in synthesiser.
  return 0;
}

void StoreMusicList() {
  if (!gCurrentPlayer) return;
  int32_t count = gMusicListCount < 0 ? 0 : gMusicListCount;
  if (count > kMusicListSize) count = kMusicListSize;
  for (int32_t i = 0; i < count; ++i) {
    char* path = gCurrentPlayer->songPaths[i];
    if (MusicList[i].path) std::strncpy(path, MusicList[i].path, kSongPathSize - 1);
    path[kSongPathSize - 1] = '\0';
    gCurrentPlayer->songFromCD[i] = static_cast<uint8_t>(MusicList[i].fromCD & 0xFF);
    gCurrentPlayer->songOrder[i] = static_cast<int16_t>(i);
  }
  gCurrentPlayer->songCount = static_cast<int16_t>(count);
  gCurrentPlayer->playlistCount = static_cast<int16_t>(count);
}

void MusicInit() {}

void ChooseFirstSong() {
  if (!gSoundOpen || !gCurrentPlayer) return;
  if (gCurrentPlayer->playlistCount <= 0) StoreMusicList();
  const int16_t count = PlaylistLength(gCurrentPlayer);
  gCurrentSong = count != 0 ? Random(static_cast<uint32_t>(count)) : -1;
}
