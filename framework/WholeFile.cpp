#include "framework/WholeFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

const char kScratchSuffix[] = ".new";

int WriteAllBytes(int fd, const uint8_t* bytes, uint64_t size) {
  while (size > 0) {
    const size_t chunk = size > (uint64_t(1) << 30) ? size_t(1) << 30 : size_t(size);
    const ssize_t put = write(fd, bytes, chunk);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (put == 0) return EIO;
    bytes += put;
    size -= uint64_t(put);
  }
  return 0;
}

// The folder's own entry for the new name reaches the disk too; a failure
// here changes nothing about what the folder names now.
void SyncFolderOf(const char* path) {
  char folder[PATH_MAX];
  std::snprintf(folder, sizeof folder, "%s", path);
  char* slash = std::strrchr(folder, '/');
  if (slash == folder) slash[1] = '\0';
  else if (slash) *slash = '\0';
  else std::snprintf(folder, sizeof folder, ".");
  const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

}  // namespace

void WholeFileScratchPath(const char* path, char* out, unsigned long outSize) {
  std::snprintf(out, outSize, "%s%s", path, kScratchSuffix);
}

int WriteWholeFile(const char* path, const uint8_t* bytes, uint64_t size, WholeFileMode mode,
                   int* fd) {
  *fd = -1;
  if (path == nullptr || path[0] == '\0') return ENOENT;
  char scratch[PATH_MAX];
  if (std::strlen(path) + sizeof kScratchSuffix > sizeof scratch) return ENAMETOOLONG;
  WholeFileScratchPath(path, scratch, sizeof scratch);

  // What a save that never ended left behind (or anything else of that
  // name) goes first; the new file is ours alone, and no link is followed.
  if (unlink(scratch) != 0 && errno != ENOENT) return errno;
  const int out = open(scratch, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) return errno;

  int err = WriteAllBytes(out, bytes, size);
  if (err == 0 && fsync(out) != 0) err = errno;
  bool leftAlone = false;
  if (err == 0 && mode == WholeFileMode::kOnlyIfMissing) {
    // A second name that can only be made while the path is free.
    if (link(scratch, path) != 0) {
      err = errno;
      leftAlone = err == EEXIST;
    }
    unlink(scratch);
  } else if (err == 0 && rename(scratch, path) != 0) {
    err = errno;
  }
  if (err != 0) {
    close(out);
    unlink(scratch);
    return leftAlone ? 0 : err;
  }
  SyncFolderOf(path);
  *fd = out;
  return 0;
}
