// A file written whole in one step.  The bytes go into a new file beside it
// (the path followed by ".new", mode 0600), which is flushed to the disk and
// then renamed over the path: whoever opens the path, and whatever happens
// to the program meanwhile, finds the old file or the new one whole, never
// a part of either.  Where the path is a symbolic link, the file it names is
// the one replaced (or made, when the link names no file yet), beside
// itself, and the link stays.
#pragma once

#include <cstdint>

// How WriteWholeFile treats a file already at the path.
enum class WholeFileMode {
  kReplace,        // the new file takes its place
  kOnlyIfMissing,  // it is left alone, and nothing is written
};

// Writes size bytes as the file at path.  Answers 0 with the new file's
// descriptor (open for reading and writing) in *fd, or -1 there when
// kOnlyIfMissing found a file; on failure errno's value, and nothing is
// left behind: the file at path is as it was.
int WriteWholeFile(const char* path, const uint8_t* bytes, uint64_t size, WholeFileMode mode,
                   int* fd);

// The name of the file beside path that WriteWholeFile writes first.
void WholeFileScratchPath(const char* path, char* out, unsigned long outSize);

// The file that stands for path: path itself, or the file that the
// symbolic link there names (through every link of a chain, relative ones
// read from their own folder), whether that file exists yet or not.  0, or
// errno's value (ELOOP for a chain that does not end).
int WholeFileTarget(const char* path, char* out, unsigned long outSize);

// Whether a file at path can be replaced whole: its new file can be made
// beside it (the folder takes a new file, and nothing of the new file's
// name stands in the way).  0, or errno's value.  Nothing is left behind.
int CheckWholeFileWritable(const char* path);

// Opens the regular file at path (open's flags, O_CLOEXEC added) without
// ever waiting: a pipe or a device could keep an open waiting for ever,
// and its bytes are not a file's.  The descriptor, in blocking mode, or -1
// with errno set (EINVAL for anything but a regular file).
int OpenRegularFile(const char* path, int flags);
