/*
 * Points SDL's audio output at a file or at nothing through environment variables, then reads that
 * file back for non-zero bytes, polls a condition until a timeout, and builds songs with an
 * external script.
 */
#include "DiskAudio.h"

#include <sys/stat.h>

#include <cstdlib>
#include <thread>

#include "support/TestFiles.h"

namespace soundtest {

void UseDiskAudio(const std::string& path) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "5", 1);
}

void UseDummyAudio() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
}

// A missing or unreadable file counts as size 0.
long OutputSize(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

bool HasSound(const std::string& path, long offset) {
  const std::string bytes = qeltest::ReadFile(path);
  // Starting at offset skips bytes already there, so any non-zero byte after it counts as sound.
  for (size_t i = static_cast<size_t>(offset); i < bytes.size(); ++i)
    if (bytes[i] != 0) return true;
  return false;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is tested before the deadline, so one already true succeeds even with a zero
  // timeout.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool MakeSongs(const std::string& dir) {
  const std::string command =
      "python3 '" QEL_SOURCE_DIR "/tests/sound/make_songs.py' '" + dir + "' 2>/dev/null";
  // Any non-zero exit status gives false; the script's error output is discarded.
  return std::system(command.c_str()) == 0;
}

}  // namespace soundtest
