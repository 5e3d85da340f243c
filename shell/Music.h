// Music: the current player's playlist of MIDI songs, played one song at a
// time on SDL_mixer's music channel through its built-in synthesiser.
#pragma once

#include <sys/time.h>

#include <cstdint>

#include "framework/WIBFileSpec.h"

struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

constexpr int kMusicListSize = 100;

// Index of the current song in the play order (-1: none).
extern int32_t gCurrentSong;
// A song was started and has not been stopped.
extern uint8_t gMusicPlaying;
// The loaded song.
extern Mix_Music* gCurrentMusic;
// Music volume 0-256 last set, and the volume handed to the mixer (0-128).
extern int16_t gMusicVolume;
extern int16_t gMixerMusicVolume;
// While set, the next start request only records the time in gLastSongStart.
extern uint8_t gSongStartGuard;
extern struct timeval gLastSongStart;
// Base folder of the songs marked as lying on the game CD (made on first use:
// a path record made before the program's entry would create the
// per-user folder before the platform support has set it up).
WIBFileSpec& CDMusicFolderSpec();

// The song list from which a new playlist is made.
struct MusicListEntry {
  char* path;  // a 256-byte buffer
  uint32_t fromCD;
};
extern MusicListEntry MusicList[kMusicListSize];
extern int32_t gMusicListCount;

// Starts the next song of the playlist (the key 'm').
void PlayNextSong();
// Starts song n of the play order.  A song starts only on a request that
// comes a clock second or more after an earlier one that found the start
// guard set; that earlier request stops the music and records the time.
void PlaySong(int16_t n);
// The music upkeep of the 50 ms tick and of the modal dialogs: it never
// starts or advances a song by itself.
void MusicTick();
// Halts the music when a song was started.
void StopMusic();
// Halts the music and releases the loaded song (before the mixer closes).
void FreeCurrentMusic();
// Stops the music unless both music and sound are on.
void StopMusicUnlessEnabled();
// Pauses (resume 0, the window lost the focus) or resumes (1) the song,
// unless the player asked for music that does not pause.
void PauseMusic(int16_t resume);
// Sets the music volume (0-256); the current player keeps it.
void SetMusicVolume(int16_t volume);
// Keeps the player's external music command line while it is in use.  The
// command is never run: songs always play through the built-in synthesiser.
int32_t SetMusicCommand(const char* command);
// Copies the song list into the current player's playlist.
void StoreMusicList();
// Start-up's first step for the music; nothing to do.
void MusicInit();
// Start-up's choice of the first song: a player without a playlist gets the
// song list, then a random song of the playlist becomes current.  No song is
// started.
void ChooseFirstSong();
