#include "framework/WholeFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kScratchSuffix[] = ".new";

// Links followed before a chain is taken for a loop, as the kernel does.
constexpr int kMostLinks = 40;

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

// Makes the empty new file beside path, ours alone, and puts its name in
// scratch: what a save that never ended left there (or anything else of
// that name) goes first, and no link is followed.  The descriptor, or -1
// with errno set.
int MakeScratch(const char* path, char (&scratch)[PATH_MAX]) {
  if (std::strlen(path) + sizeof kScratchSuffix > sizeof scratch) {
    errno = ENAMETOOLONG;
    return -1;
  }
  WholeFileScratchPath(path, scratch, sizeof scratch);
  if (unlink(scratch) != 0 && errno != ENOENT) return -1;
  return open(scratch, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

void WholeFileScratchPath(const char* path, char* out, unsigned long outSize) {
  std::snprintf(out, outSize, "%s%s", path, kScratchSuffix);
}

int WholeFileTarget(const char* path, char* out, unsigned long outSize) {
  if (std::strlen(path) >= outSize) return ENAMETOOLONG;
  std::snprintf(out, outSize, "%s", path);
  // Each link is read by hand: a link may name a file not made yet, which
  // realpath would refuse.  A relative link is read from its own folder.
  for (int links = 0;; ++links) {
    struct stat info;
    if (lstat(out, &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    if (links == kMostLinks) return ELOOP;
    char named[PATH_MAX];
    const ssize_t n = readlink(out, named, sizeof named - 1);
    if (n < 0) return errno;
    named[n] = '\0';
    char next[PATH_MAX];
    const char* slash = std::strrchr(out, '/');
    int written;
    if (named[0] == '/' || !slash) written = std::snprintf(next, sizeof next, "%s", named);
    else written = std::snprintf(next, sizeof next, "%.*s/%s", int(slash - out), out, named);
    if (written < 0 || size_t(written) >= sizeof next || size_t(written) >= outSize) return ENAMETOOLONG;
    std::snprintf(out, outSize, "%s", next);
  }
}

int WriteWholeFile(const char* path, const uint8_t* bytes, uint64_t size, WholeFileMode mode,
                   int* fd) {
  *fd = -1;
  if (path == nullptr || path[0] == '\0') return ENOENT;
  char target[PATH_MAX];
  if (mode == WholeFileMode::kReplace) {
    if (const int err = WholeFileTarget(path, target, sizeof target)) return err;
    path = target;
  }
  char scratch[PATH_MAX];
  const int out = MakeScratch(path, scratch);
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

int CheckWholeFileWritable(const char* path) {
  if (path == nullptr || path[0] == '\0') return ENOENT;
  char target[PATH_MAX];
  if (const int err = WholeFileTarget(path, target, sizeof target)) return err;
  char scratch[PATH_MAX];
  const int out = MakeScratch(target, scratch);
  if (out < 0) return errno;
  close(out);
  unlink(scratch);
  return 0;
}

int OpenRegularFile(const char* path, int flags) {
  const int fd = open(path, flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info;
  int err = 0;
  if (fstat(fd, &info) != 0) err = errno;
  else if (!S_ISREG(info.st_mode)) err = EINVAL;
  if (err != 0) {
    close(fd);
    errno = err;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}
