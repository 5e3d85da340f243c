// SDL's "disk" audio driver for the sound tests: the mixer writes what it
// mixes into a file, so a test can tell whether anything was heard.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace soundtest {

// Points SDL's audio output at the disk driver writing into path (read when
// the mixer opens).  The driver writes a buffer every few milliseconds.
void UseDiskAudio(const std::string& path);
// Restores the silent "dummy" driver the other tests use.
void UseDummyAudio();

// Bytes written to the output file so far (0 when there is none).
long OutputSize(const std::string& path);
// True when the file holds, from byte offset on, a sample that is not zero.
bool HasSound(const std::string& path, long offset = 0);

// Checks condition every few milliseconds until it holds or timeoutMs pass.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000);

// Writes the test songs (tests/sound/make_songs.py) into dir; false when
// python3 is missing or the script failed.
bool MakeSongs(const std::string& dir);

}  // namespace soundtest
